#pragma once
#include <QFile>
#include <QString>
#include <QWidget>
#include <memory>

#include "common/Bytes.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SimLine.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualClock.h"
#include "window/Program.h"

namespace capdesk::test {

// The whole program on a simulated line, a virtual clock, a scripted prompter and a fresh folder
// (made under folderParent when one is given).
class Harness {
 public:
  explicit Harness(const QString& folderParent = QString());
  ~Harness();

  // Creates the program; a test may prepare files in folder before it.
  Program& Start();
  Program& program() { return *program_; }
  App& app() { return program_->app(); }
  Form& form1() { return program_->app().form1; }

  void Click(const QString& name);
  void SetText(const QString& name, const QString& text);
  void ForgetLine();  // forget what start-up did on the line and in the boxes

  // The operator closes the main window: the close reaches the program the next time it lets
  // window events run, as a window manager's request does.
  void CloseMainWindowAtNextEvents();
  // Window events run as in the program's main loop, between two handlers, for a while.
  void RunMainLoop();
  bool MainWindowClosed() const;

  VirtualClock clock;
  SimLine line{clock};
  ScriptedPrompter prompter;
  QtEventPump pump;
  TempFolder folder;
  // The folder the program is started in: folder itself, unless a test names another by its bytes.
  QByteArray programFolder = QFile::encodeName(folder.Path());

 private:
  std::unique_ptr<Program> program_;
};

// A left press and release on w, as the mouse gives them: labels and frames react to these, not to click().
void ClickOn(QWidget* w);

Bytes B(std::initializer_list<int> bytes);
QString Hex(const Bytes& bytes);

}  // namespace capdesk::test
