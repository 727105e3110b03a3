#pragma once
#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <memory>

#include "install/InstallSeams.h"
#include "install/SplashWindow.h"
#include "install/UserFiles.h"

namespace install {

struct InstallerSeams {
  Prompter& prompter;
  Clock& clock;
  EventPump& pump;
  ProcessStarter& starter;
  ShellFolders& shell;
  QByteArray installerFolder;  // the folder of the installer's own executable, by its bytes
};

// How a run ended, for the process's exit status.
enum class Outcome { Installed, Damaged, NoExecutable };

// "Form1": the main window no user sees. Its load runs the whole installation in one pass.
class Installer {
 public:
  explicit Installer(const InstallerSeams& seams);
  ~Installer();

  // The load of the main window: splash, the frozen wait, then RunInstall.
  Outcome Start();
  // The installation itself (the click of the hidden Command12).
  void RunInstall();

  static QString ApplicationTitle();

 private:
  QString WelcomeText() const;
  void Fail(Outcome outcome, const MessageRequest& message);
  // Returns false when the shortcut could not be written; a folder that is "" is skipped.
  bool MakeShortcut(const QByteArray& folder, const UserFile& executable);
  void OfferToStart(const UserFile& executable, const QByteArray& userFiles, bool allShortcutsWritten);
  void UnloadAll();

  InstallerSeams seams_;
  std::unique_ptr<QWidget> form1_;
  QPushButton* command12_;
  std::unique_ptr<SplashWindow> form2_;
  Outcome outcome_ = Outcome::Installed;
};

}  // namespace install
