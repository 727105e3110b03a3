#include "install/Installer.h"

#include "install/GbkText.h"
#include "install/ShellLayer.h"
#include "install/UserFiles.h"

namespace install {
namespace {

constexpr int64_t kSplashWaitMs = 5000;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

QString Installer::ApplicationTitle() { return Utf8("字幕机"); }

Installer::Installer(const InstallerSeams& seams) : seams_(seams), form1_(std::make_unique<QWidget>()) {
  form1_->setObjectName(QStringLiteral("Form1"));
  form1_->setWindowTitle(ApplicationTitle());
  command12_ = new QPushButton(form1_.get());
  command12_->setObjectName(QStringLiteral("Command12"));
  QObject::connect(command12_, &QPushButton::clicked, [this] { RunInstall(); });
}

Installer::~Installer() = default;

QString Installer::WelcomeText() const {
  const QByteArray config = FindConfigText(FindUserFilesFolder(seams_.installerFolder));
  return config.isEmpty() ? SplashWindow::DefaultWelcome() : LoadTextFile(config);
}

Outcome Installer::Start() {
  form1_->hide();
  form2_ = std::make_unique<SplashWindow>();
  form2_->SetWelcome(WelcomeText());
  form2_->ShowNow();
  seams_.pump.Run();
  seams_.clock.SleepMs(kSplashWaitMs);
  seams_.pump.Run();
  command12_->click();
  return outcome_;
}

void Installer::RunInstall() {
  const QByteArray userFiles = FindUserFilesFolder(seams_.installerFolder);
  if (userFiles.isEmpty()) {
    Fail(Outcome::Damaged, {Utf8("安装文件已损坏！"), Buttons::Ok, Icon::Error, QString(), Answer::Ok});
    return;
  }
  const UserFile executable = FindExecutable(userFiles);
  if (executable.path.isEmpty()) {
    Fail(Outcome::NoExecutable,
         {Utf8("程序的可执行文件没找到，安装失败！"), Buttons::Ok, Icon::None, ApplicationTitle(), Answer::Ok});
    return;
  }
  const bool desktopWritten = MakeShortcut(seams_.shell.Desktop(), executable);
  const bool programsWritten = MakeShortcut(seams_.shell.Programs(), executable);
  UnloadAll();
  outcome_ = Outcome::Installed;
  OfferToStart(executable, userFiles, desktopWritten && programsWritten);
}

void Installer::Fail(Outcome outcome, const MessageRequest& message) {
  outcome_ = outcome;
  seams_.prompter.Ask(message);
  UnloadAll();
}

bool Installer::MakeShortcut(const QByteArray& folder, const UserFile& executable) {
  if (folder.isEmpty()) return true;
  QString error;
  const QString name = ShortcutName(executable.shown);
  if (!WriteShortcut(folder, name, LaunchCommand(executable.path), &error)) {
    seams_.prompter.Ask({Utf8("无法创建快捷方式：") + ShownPath(folder) + '/' + name + Utf8(".desktop\r\n") + error,
                         Buttons::Ok, Icon::Error, Utf8("错误"), Answer::Ok});
    return false;
  }
  seams_.pump.Run();
  return true;
}

// After a shortcut failed, the question does not claim a success. The program runs in its own
// folder. A name that is not UTF-8 starts through a shell, which starts even when the program
// then cannot; so the file is looked at first, and every name that cannot start is told alike.
void Installer::OfferToStart(const UserFile& executable, const QByteArray& userFiles, bool allShortcutsWritten) {
  const QString question = Utf8("稍后自动运行程序吗？");
  const QString text =
      allShortcutsWritten ? Utf8("安装成功，并为您创建桌面快捷方式") + QStringLiteral("\r\n\r\n") + question : question;
  if (seams_.prompter.Ask({text, Buttons::YesNo, Icon::Question, QString(), Answer::No}) != Answer::Yes) return;
  if (!CanRun(executable.path) || !seams_.starter.Start(LaunchCommand(executable.path), userFiles)) {
    seams_.prompter.Ask({Utf8("程序无法启动：") + executable.shown, Buttons::Ok, Icon::Error, Utf8("错误"), Answer::Ok});
    return;
  }
  seams_.pump.Run();
}

// The splash's unload closes every window of the installer, the main window with it.
void Installer::UnloadAll() {
  if (form2_) form2_->close();
  form2_.reset();
  form1_->close();
}

}  // namespace install
