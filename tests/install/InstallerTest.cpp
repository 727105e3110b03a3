/*
 * Drives Installer::Start end to end through recording objects: ScriptedPrompter answers and keeps
 * every box, VirtualClock keeps each sleep, CountingPump counts event runs, RecordingStarter keeps
 * each command and folder, and FixedShellFolders or XdgShellFolders say where the Desktop and menu
 * shortcuts go. Each case lays out a userfiles folder, runs the installer, then checks the
 * Outcome, the boxes in order, the .desktop bytes written and what was started. Hooks set in SetUp
 * sample the windows during the splash wait and at each box. The later cases name folders and
 * homes by bytes outside UTF-8 and check that only the real folder is used, never the look-alike a
 * QString round trip makes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "install/Installer.h"
#include "install/ShellLayer.h"
#include "install/UserFiles.h"
#include "tests/install/InstallFakes.h"
#include "tests/install/Locales.h"

namespace install::test {
namespace {

// The first shown top-level widget with that objectName, or nullptr; the cases look up the splash
// as "Form2" and check that "Form1" never shows.
QWidget* VisibleWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// True while any top-level widget is still shown, so a window left open after Start is caught.
bool AnyWindowVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return true;
  return false;
}

// A missing file reads as "(missing)", so a comparison with an expected entry fails showing that
// word rather than an empty string.
QString ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return U("(missing)");
  return QString::fromUtf8(f.readAll());
}

// The exact text a shortcut must hold, Exec carrying the path as given; Entry("PROG",
// "/t/userfiles/Prog.Exe") ends "Exec=/t/userfiles/Prog.Exe\nTerminal=false\n".
QString Entry(const QString& name, const QString& exec) {
  return U("[Desktop Entry]\nType=Application\nName=") + name + U("\nExec=") + exec + U("\nTerminal=false\n");
}

// The question after a clean install; when any shortcut failed the question holds only the part
// after the blank line, with no claim of success.
const char* kSuccessQuestion = "安装成功，并为您创建桌面快捷方式\r\n\r\n稍后自动运行程序吗？";

// A folder named outside UTF-8, as an archive from a Chinese Windows machine unpacks it: its
// installer installs the program of that very folder, never one of the look-alike folder beside
// it, whose name is what a QString path makes of the first.
struct FolderCase {
  const char* label;
  // Raw name bytes: folder is made with ::mkdir and program with MakeFileByBytes, since a QString
  // path would land in the look-alike.
  QByteArray folder;
  QByteArray program;
  const char* shortcut;
  const char* shown;  // how the operator is told the program's path inside the folder
};

// Gives each case a fresh installer folder and home, the recording objects, and the values the
// hooks sample while Start runs.
class InstallerTest : public ::testing::Test {
 protected:
  // The Desktop path points at a folder not yet made inside the home, so the cases also check that
  // the installer creates it.
  void SetUp() override {
    shell.desktop = home.Bytes("桌面");
    shell.programs = home.Bytes(".local/share/applications");
    // The clock returns at once, so the wait is the one moment the splash can be seen; the hook
    // records whether it shows, its welcome text and how often the pump ran before.
    clock.onSleep = [this](int64_t) {
      auto* splash = VisibleWindow(U("Form2"));
      splashDuringWait = splash != nullptr;
      if (splash) welcomeDuringWait = static_cast<SplashWindow*>(splash)->Welcome();
      pumpRunsBeforeWait = pump.runs;
    };
    // Records, for each box in order, whether the splash was still shown, and whether Form1 was
    // ever up.
    prompter.onAsk = [this](const MessageRequest&) {
      splashAtBox.push_back(VisibleWindow(U("Form2")) != nullptr);
      form1EverShown |= VisibleWindow(U("Form1")) != nullptr;
    };
  }

  // windowLeftVisible is sampled while the Installer is still alive, so windows must be closed by
  // Start itself, not by its destructor.
  Outcome Run() {
    Installer installer({prompter, clock, pump, starter, shell, folder.Bytes()});
    const Outcome outcome = installer.Start();
    windowLeftVisible = AnyWindowVisible();
    return outcome;
  }

  void ExpectInstalledFromItsOwnFolder(const FolderCase& c);

  // Turns the byte paths into QStrings for QFile; the home names used with these helpers are
  // UTF-8.
  QString Desktop(const QString& file) const { return QFile::decodeName(shell.desktop) + '/' + file; }
  QString Programs(const QString& file) const { return QFile::decodeName(shell.programs) + '/' + file; }

  TempFolder folder, home;
  ScriptedPrompter prompter;
  VirtualClock clock;
  CountingPump pump;
  RecordingStarter starter;
  FixedShellFolders shell;
  // splashDuringWait, pumpRunsBeforeWait, windowLeftVisible and shortcutBeforeWait start at the
  // opposite of what the cases expect, so a hook or Run that never fires fails the check instead
  // of passing it.
  bool splashDuringWait = false;
  QString welcomeDuringWait;
  int pumpRunsBeforeWait = -1;
  std::vector<bool> splashAtBox;
  bool form1EverShown = false;
  bool windowLeftVisible = true;
  bool shortcutBeforeWait = true;
};

// Both a missing userfiles and a plain file of that name count as damaged: one Ok box with the
// Error icon and no title, nothing in the home, nothing started.
TEST_F(InstallerTest, WithoutUserFilesTheInstallationIsDamagedAndNothingIsWritten) {
  for (bool plainFile : {false, true}) {
    SCOPED_TRACE(plainFile ? "a plain file named userfiles" : "nothing named userfiles");
    TempFolder installerFolder;
    if (plainFile) installerFolder.WriteBytes("userfiles", "Prog.exe");
    // The fixture's recorders outlive each pass, so each pass empties them before its own counts
    // are checked.
    prompter.boxes.clear();
    splashAtBox.clear();
    Installer installer({prompter, clock, pump, starter, shell, installerFolder.Bytes()});
    EXPECT_EQ(installer.Start(), Outcome::Damaged);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    const MessageRequest& box = prompter.boxes[0];
    EXPECT_EQ(box.text, U("安装文件已损坏！"));
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::Error);
    EXPECT_EQ(box.title, QString());
    EXPECT_EQ(splashAtBox, std::vector<bool>{true});  // told over the splash, which then closes
    EXPECT_FALSE(AnyWindowVisible());
    EXPECT_TRUE(home.Names("").isEmpty());
    EXPECT_TRUE(starter.started.empty());
  }
}

// A folder whose name ends in .exe and a text file give no program: the result is NoExecutable
// with one titled Ok box and no icon, unlike the damaged case.
TEST_F(InstallerTest, EmptyUserFilesHasNoExecutable) {
  folder.MakeFolder("userfiles");
  folder.MakeFolder("userfiles/bin.exe");  // a folder is not a file
  folder.WriteBytes("userfiles/readme.txt", "x");
  EXPECT_EQ(Run(), Outcome::NoExecutable);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  const MessageRequest& box = prompter.boxes[0];
  EXPECT_EQ(box.text, U("程序的可执行文件没找到，安装失败！"));
  EXPECT_EQ(box.buttons, Buttons::Ok);
  EXPECT_EQ(box.icon, Icon::None);
  EXPECT_EQ(box.title, U("字幕机"));
  EXPECT_FALSE(windowLeftVisible);
  EXPECT_TRUE(home.Names("").isEmpty());
  EXPECT_TRUE(starter.started.empty());
}

// Prog.Exe has no execute bit yet is taken, and its suffix is dropped without regard to case and
// the rest upper-cased: "Prog.Exe" gives PROG.desktop; readme.txt is passed over.
TEST_F(InstallerTest, ProgExeGetsPROGShortcutsInBothFoldersAndNoStartsNothing) {
  folder.WriteBytes("userfiles/readme.txt", "x");
  const QString prog = folder.WriteBytes("userfiles/Prog.Exe", "x");
  // The one scripted answer goes to the success question; Ok boxes never use up an answer.
  prompter.answers = {Answer::No};
  EXPECT_EQ(Run(), Outcome::Installed);

  EXPECT_EQ(ReadAll(Desktop("PROG.desktop")), Entry(U("PROG"), prog));
  EXPECT_EQ(ReadAll(Programs("PROG.desktop")), Entry(U("PROG"), prog));
  EXPECT_EQ(home.Names(U("桌面")), QStringList{U("PROG.desktop")});  // the folder was made for it
  EXPECT_EQ(home.Names(".local/share/applications"), QStringList{U("PROG.desktop")});

  ASSERT_EQ(prompter.boxes.size(), 1u);
  const MessageRequest& question = prompter.boxes[0];
  EXPECT_EQ(question.text, U(kSuccessQuestion));
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_EQ(question.icon, Icon::Question);
  EXPECT_EQ(question.defaultAnswer, Answer::No);
  EXPECT_EQ(question.title, QString());
  EXPECT_EQ(splashAtBox, std::vector<bool>{false});  // the splash is gone before the question
  EXPECT_FALSE(form1EverShown);
  EXPECT_FALSE(windowLeftVisible);
  EXPECT_TRUE(starter.started.empty());
}

// With Yes the starter gets a one-element command holding the program's path; the starter reports
// success, so no further box follows.
TEST_F(InstallerTest, YesStartsTheExecutable) {
  const QString prog = folder.WriteProgram("userfiles/capdesk.exe");
  prompter.answers = {Answer::Yes};
  EXPECT_EQ(Run(), Outcome::Installed);
  EXPECT_EQ(starter.started, std::vector<QStringList>{{prog}});
  EXPECT_EQ(prompter.boxes.size(), 1u);
}

// Only a.exe.exe gets shortcuts and is started; the name A shows both trailing .exe suffixes are
// dropped before upper-casing.
TEST_F(InstallerTest, OnlyTheFirstOfTwoExecutablesAndDoubledSuffixesGoAway) {
  const QString first = folder.WriteProgram("userfiles/a.exe.exe");
  folder.WriteProgram("userfiles/b.exe");
  prompter.answers = {Answer::Yes};
  Run();
  EXPECT_EQ(home.Names(U("桌面")), QStringList{U("A.desktop")});
  EXPECT_EQ(home.Names(".local/share/applications"), QStringList{U("A.desktop")});
  EXPECT_EQ(starter.started, std::vector<QStringList>{{first}});
}

// Each case gets a fresh folder, and an empty path stands for a shell folder that is not there: no
// folder is made for it, the other shortcut is still written, and the question keeps its success
// wording.
TEST_F(InstallerTest, AMissingShellFolderSkipsOnlyItsShortcut) {
  const QString prog = folder.WriteProgram("userfiles/Prog.exe");
  struct Case {
    const char* label;
    bool desktop, programs;
  };
  for (const Case& c : {Case{"no Desktop", false, true}, Case{"no Programs", true, false}, Case{"neither", false, false}}) {
    SCOPED_TRACE(c.label);
    TempFolder where;
    shell.desktop = c.desktop ? where.Bytes("Desktop") : QByteArray();
    shell.programs = c.programs ? where.Bytes("applications") : QByteArray();
    prompter.boxes.clear();
    prompter.answers = {Answer::Yes};
    starter.started.clear();
    Run();
    QStringList expected;
    if (c.programs) expected << U("applications");
    if (c.desktop) expected << U("Desktop");
    EXPECT_EQ(where.Names(""), expected);
    if (c.desktop) {
      EXPECT_EQ(ReadAll(where.Path("Desktop/PROG.desktop")), Entry(U("PROG"), prog));
    }
    if (c.programs) {
      EXPECT_EQ(ReadAll(where.Path("applications/PROG.desktop")), Entry(U("PROG"), prog));
    }
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, U(kSuccessQuestion));
    EXPECT_EQ(starter.started, std::vector<QStringList>{{prog}});  // started even with no shortcut made
  }
}

// Nothing may be written until the 5000 ms splash wait has passed.
TEST_F(InstallerTest, SplashStandsFiveSecondsFrozenBeforeAnythingIsWritten) {
  folder.WriteBytes("userfiles/Prog.exe", "x");
  // The SetUp hook is captured by value as inner, so the new hook runs it first instead of calling
  // itself.
  clock.onSleep = [this, inner = clock.onSleep](int64_t ms) {
    inner(ms);
    shortcutBeforeWait = QFile::exists(Desktop("PROG.desktop"));
  };
  Run();
  // Four pump runs in all: one before the wait, one after it, and one after each of the two
  // shortcuts.
  EXPECT_EQ(clock.sleeps, std::vector<int64_t>{5000});
  EXPECT_TRUE(splashDuringWait);
  EXPECT_EQ(pumpRunsBeforeWait, 1);  // the splash painted, then the window thread blocks
  EXPECT_FALSE(shortcutBeforeWait);
  EXPECT_EQ(pump.runs, 4);  // after the wait, and after each shortcut
}

// The welcome line comes from config.txt whatever the case of its name; the two-line case keeps
// the inner line break and drops the last; a missing file gives the default, an empty file an
// empty line.
TEST_F(InstallerTest, WelcomeLineFromConfigTextOrTheDefault) {
  struct Case {
    const char* label;
    const char* file;  // nullptr: no config.txt
    QByteArray bytes;
    const char* welcome;
  };
  const Case cases[] = {
      {"no config.txt", nullptr, {}, "欢迎使用岚翊科技产品"},
      {"two GBK lines", "config.txt", QByteArray("\xD7\xD6\xC4\xBB\xBB\xFA\r\nV1.0\r\n"), "字幕机\r\nV1.0"},
      {"name in upper case", "CONFIG.TXT", QByteArray("Hello"), "Hello"},
      {"empty file", "config.txt", QByteArray(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder installerFolder;
    installerFolder.WriteBytes("userfiles/Prog.exe", "x");
    if (c.file) installerFolder.WriteBytes(U("userfiles/") + U(c.file), c.bytes);
    Installer installer({prompter, clock, pump, starter, shell, installerFolder.Bytes()});
    installer.Start();
    EXPECT_EQ(welcomeDuringWait, U(c.welcome));
  }
}

// A plain file where the Desktop folder should go makes that shortcut fail with an Error box
// titled as shown and naming the path; the menu shortcut is still written and the program still
// starts on Yes.
TEST_F(InstallerTest, AShortcutThatCannotBeWrittenIsToldAndTheRunGoesOn) {
  const QString prog = folder.WriteProgram("userfiles/Prog.exe");
  home.WriteBytes(U("桌面"), "a plain file where the Desktop folder should be");
  prompter.answers = {Answer::Yes};
  EXPECT_EQ(Run(), Outcome::Installed);
  ASSERT_EQ(prompter.boxes.size(), 2u);
  EXPECT_TRUE(prompter.boxes[0].text.startsWith(U("无法创建快捷方式：") + Desktop("PROG.desktop")));
  EXPECT_EQ(prompter.boxes[0].icon, Icon::Error);
  EXPECT_EQ(prompter.boxes[0].title, U("错误"));
  EXPECT_EQ(ReadAll(Programs("PROG.desktop")), Entry(U("PROG"), prog));
  EXPECT_EQ(prompter.boxes[1].text, U("稍后自动运行程序吗？"));  // no claim of success
  EXPECT_EQ(prompter.boxes[1].buttons, Buttons::YesNo);
  EXPECT_EQ(starter.started, std::vector<QStringList>{{prog}});
}

// Has the shape of a write call and reports failure with errno set to ENOSPC, as writes on a full
// disk do, writing nothing.
long DiskFull(int, const char*, unsigned long) {
  errno = ENOSPC;
  return -1;
}

TEST_F(InstallerTest, OnAFullDiskTheShortcutsStayAsTheyWereAndTheFailureIsTold) {
  folder.WriteBytes("userfiles/Prog.exe", "x");
  home.WriteBytes(U("桌面/PROG.desktop"), "old desktop entry");
  UseShortcutWriteCall(DiskFull);
  EXPECT_EQ(Run(), Outcome::Installed);
  // Reset before any ASSERT, so an early return cannot leave the failing write in place for later
  // cases.
  UseShortcutWriteCall(nullptr);
  // Three boxes: one per shortcut, each the failure prefix, the path, a line break and
  // strerror(ENOSPC), then the question without the success claim; the old Desktop entry keeps its
  // bytes and nothing else is left in either folder.
  ASSERT_EQ(prompter.boxes.size(), 3u);
  EXPECT_EQ(prompter.boxes[0].text,
            U("无法创建快捷方式：") + Desktop("PROG.desktop") + U("\r\n") + QString::fromLocal8Bit(std::strerror(ENOSPC)));
  // Only the first line of this box is compared.
  EXPECT_EQ(prompter.boxes[1].text.section(U("\r\n"), 0, 0), U("无法创建快捷方式：") + Programs("PROG.desktop"));
  EXPECT_EQ(prompter.boxes[2].text, U("稍后自动运行程序吗？"));
  EXPECT_EQ(ReadAll(Desktop("PROG.desktop")), U("old desktop entry"));
  EXPECT_EQ(home.Names(U("桌面")), QStringList{U("PROG.desktop")});
  EXPECT_EQ(home.Names(".local/share/applications"), QStringList());
}

// A stick prepared on a Chinese Windows machine: the program's name is in GBK.
TEST_F(InstallerTest, AProgramNamedInGbkIsFoundShownAndRunByItsShortcuts) {
  // The program and config are named and filled by bytes; the shortcut file takes the readable
  // form of the name, while Exec and the started command come from LaunchCommand and ExecValue of
  // the raw path.
  const QString userFiles = folder.MakeFolder("userfiles");
  folder.WriteBytes("userfiles/config.txt", "\xBB\xB6\xD3\xAD");  // 欢迎
  const QByteArray exe = QFile::encodeName(userFiles) + "/\xD7\xD6\xC4\xBB\xBB\xFA.exe";  // 字幕机.exe
  // Made by its bytes and unlinked when the case ends.
  const FileByBytes program(exe, "#!/bin/sh\n", 0755);
  ASSERT_TRUE(program.Made());
  prompter.answers = {Answer::Yes};
  EXPECT_EQ(Run(), Outcome::Installed);
  const QStringList command = LaunchCommand(exe);
  EXPECT_EQ(home.Names(U("桌面")), QStringList{U("字幕机.desktop")});
  EXPECT_EQ(ReadAll(Desktop(U("字幕机.desktop"))), Entry(U("字幕机"), ExecValue(command)));
  EXPECT_EQ(ReadAll(Programs(U("字幕机.desktop"))), Entry(U("字幕机"), ExecValue(command)));
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, U(kSuccessQuestion));
  EXPECT_EQ(starter.started, std::vector<QStringList>{command});
  // The starter is given the userfiles folder, as raw bytes, to start in.
  EXPECT_EQ(starter.folders, std::vector<QByteArray>{QFile::encodeName(userFiles)});

  // Told by the name the operator knows when it cannot be started.
  starter.succeeds = false;
  // The second run appends to the same recorder, so its boxes are cleared first.
  prompter.boxes.clear();
  prompter.answers = {Answer::Yes};
  Run();
  ASSERT_EQ(prompter.boxes.size(), 2u);
  EXPECT_EQ(prompter.boxes[1].text, U("程序无法启动：") + userFiles + U("/字幕机.exe"));
}

// With no ".exe", only a program is taken: on a USB stick every file has the execute bit.
TEST_F(InstallerTest, WithoutExeOnlyAProgramGetsShortcuts) {
  // All three files get the execute bit, but only run holds a shell script; it alone gets
  // RUN.desktop, and once it is removed the rest leave NoExecutable.
  const QString userFiles = folder.MakeFolder("userfiles");
  for (const char* name : {"config.txt", "a-readme", "run"}) {
    // Compared as std::string so the contents, not the pointers, are matched.
    const QString path = folder.WriteBytes(U("userfiles/") + U(name), name == std::string("run") ? "#!/bin/sh\n" : "x");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  }
  EXPECT_EQ(Run(), Outcome::Installed);
  EXPECT_EQ(home.Names(U("桌面")), QStringList{U("RUN.desktop")});
  EXPECT_EQ(ReadAll(Desktop("RUN.desktop")), Entry(U("RUN"), userFiles + U("/run")));

  QFile::remove(userFiles + U("/run"));
  prompter.boxes.clear();
  EXPECT_EQ(Run(), Outcome::NoExecutable);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, U("程序的可执行文件没找到，安装失败！"));
}

// A failed start adds a second box, with the Error icon and title, naming the program's path, and
// all windows are closed.
TEST_F(InstallerTest, AProgramThatCannotBeStartedIsTold) {
  const QString prog = folder.WriteProgram("userfiles/Prog.exe");
  starter.succeeds = false;
  prompter.answers = {Answer::Yes};
  EXPECT_EQ(Run(), Outcome::Installed);
  ASSERT_EQ(prompter.boxes.size(), 2u);
  EXPECT_EQ(prompter.boxes[1].text, U("程序无法启动：") + prog);
  EXPECT_EQ(prompter.boxes[1].icon, Icon::Error);
  EXPECT_EQ(prompter.boxes[1].title, U("错误"));
  EXPECT_FALSE(windowLeftVisible);
}

// Whatever road its name takes to start, a program that cannot start is told on Yes with the one
// message, by the name the operator knows, and nothing is started.
TEST_F(InstallerTest, YesOnAProgramThatCannotRunTellsItWhateverItsName) {
  struct Case {
    const char* label;
    QByteArray name;
    const char* shown;
    mode_t mode;
    // The file is unlinked while the question is shown, so it is found at install time but gone
    // when Yes is answered.
    bool goneBeforeTheAnswer;
  };
  const Case cases[] = {
      {"UTF-8 name without the execute bit", "Prog.exe", "Prog.exe", 0644, false},
      {"GBK name without the execute bit", "\xD7\xD6\xC4\xBB\xBB\xFA.exe", "字幕机.exe", 0644, false},
      {"percent signs without the execute bit", "100% %f.exe", "100% %f.exe", 0644, false},
      {"GBK name removed before the answer", "\xD7\xD6\xC4\xBB\xBB\xFA.exe", "字幕机.exe", 0755, true},
  };
  // The lambda is called at once, so an ASSERT that fails ends only this pass, not the whole loop.
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.label);
    TempFolder installerFolder;
    const QString userFiles = installerFolder.MakeFolder("userfiles");
    const QByteArray path = QFile::encodeName(userFiles) + '/' + c.name;
    const FileByBytes program(path, "#!/bin/sh\n", c.mode);
    ASSERT_TRUE(program.Made());
    prompter.boxes.clear();
    prompter.answers = {Answer::Yes};
    // Replaces the SetUp hook; the unlink happens only at the YesNo question, after the shortcuts
    // are made.
    prompter.onAsk = [&](const MessageRequest& request) {
      if (c.goneBeforeTheAnswer && request.buttons == Buttons::YesNo) ::unlink(path.constData());
    };
    starter.started.clear();
    Installer installer({prompter, clock, pump, starter, shell, installerFolder.Bytes()});
    EXPECT_EQ(installer.Start(), Outcome::Installed);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text, U(kSuccessQuestion));
    const MessageRequest& told = prompter.boxes[1];
    EXPECT_EQ(told.text, U("程序无法启动：") + userFiles + '/' + U(c.shown));
    EXPECT_EQ(told.buttons, Buttons::Ok);
    EXPECT_EQ(told.icon, Icon::Error);
    EXPECT_EQ(told.title, U("错误"));
    // The starter, which would succeed, is never called: the failure is found before starting.
    EXPECT_TRUE(starter.started.empty());
    EXPECT_FALSE(AnyWindowVisible());
  }();
}

// shown is what the box must print for the program, the folder name turned readable.
const FolderCase kFoldersNamedOutsideUtf8[] = {
    {"a GBK folder", "\xD7\xD6\xC4\xBB", "Prog.exe", "PROG", "字幕/userfiles/Prog.exe"},
    {"a Latin-1 folder with a GBK program", "caf\xE9", "\xD7\xD6\xC4\xBB\xBB\xFA.exe", "字幕机",
     "caf\xEF\xBF\xBD/userfiles/字幕机.exe"},  // E9 starts a GBK character that never ends
};

// Lays the real folder beside its look-alike holding a different program and config, so working in
// the wrong one would change the welcome, the shortcut name and the command; then checks a failed
// start is told by a readable path.
void InstallerTest::ExpectInstalledFromItsOwnFolder(const FolderCase& c) {
  SCOPED_TRACE(c.label);
  TempFolder where, desk;
  shell.desktop = desk.Bytes("Desktop");
  shell.programs = desk.Bytes("applications");
  const QByteArray installerFolder = where.MakeFolderByBytes(c.folder);
  const QByteArray exe = where.WriteByBytes(c.folder + "/userfiles/" + c.program, "#!/bin/sh\n", 0755);
  where.WriteByBytes(c.folder + "/userfiles/config.txt", "\xBB\xB6\xD3\xAD");  // 欢迎
  const QByteArray lookAlike = LookAlike(c.folder);
  // Without this the look-alike would be the same folder and the case would prove nothing.
  ASSERT_NE(lookAlike, c.folder);
  where.WriteByBytes(lookAlike + "/userfiles/a.exe", "#!/bin/sh\n", 0755);
  where.WriteByBytes(lookAlike + "/userfiles/config.txt", "look-alike");
  prompter.boxes.clear();
  prompter.answers = {Answer::Yes};
  starter.started.clear();
  starter.folders.clear();

  Installer installer({prompter, clock, pump, starter, shell, installerFolder});
  EXPECT_EQ(installer.Start(), Outcome::Installed);
  EXPECT_EQ(welcomeDuringWait, U("欢迎"));
  ASSERT_EQ(prompter.boxes.size(), 1u);  // no failure box
  EXPECT_EQ(prompter.boxes[0].text, U(kSuccessQuestion));
  const QString shortcut = U(c.shortcut) + U(".desktop");
  EXPECT_EQ(desk.Names("Desktop"), QStringList{shortcut});
  EXPECT_EQ(desk.Names("applications"), QStringList{shortcut});
  const QString entry = Entry(U(c.shortcut), ExecValue(LaunchCommand(exe)));
  EXPECT_EQ(ReadAll(desk.Path("Desktop/") + shortcut), entry);
  EXPECT_EQ(ReadAll(desk.Path("applications/") + shortcut), entry);
  EXPECT_TRUE(CanRun(exe));  // the file the entry names is there at those bytes
  EXPECT_EQ(starter.started, std::vector<QStringList>{LaunchCommand(exe)});
  EXPECT_EQ(starter.folders, std::vector<QByteArray>{installerFolder + "/userfiles"});
  // The look-alike still holds exactly its own two files: nothing was written there.
  EXPECT_EQ(where.NamesByBytes(lookAlike + "/userfiles"), (std::vector<QByteArray>{"a.exe", "config.txt"}));

  // Told by a name the operator can read when it cannot be started.
  starter.succeeds = false;
  prompter.boxes.clear();
  prompter.answers = {Answer::Yes};
  Installer again({prompter, clock, pump, starter, shell, installerFolder});
  again.Start();
  ASSERT_EQ(prompter.boxes.size(), 2u);
  EXPECT_EQ(prompter.boxes[1].text, U("程序无法启动：") + where.Path() + '/' + U(c.shown));
  // Put back because the same fixture runs the next case.
  starter.succeeds = true;
}

TEST_F(InstallerTest, AFolderNamedOutsideUtf8InstallsItsOwnProgram) {
  for (const FolderCase& c : kFoldersNamedOutsideUtf8) ExpectInstalledFromItsOwnFolder(c);
}

// Under a locale whose letters go above ASCII, as an operator's ISO-8859-1 desktop has it.
TEST_F(InstallerTest, AFolderNamedOutsideUtf8InstallsItsOwnProgramUnderALatin1Locale) {
  TempFolder locales;
  const Latin1Letters latin1(locales.Path());
  // Skipped, with the reason, where that locale cannot be put in force.
  if (!latin1.InForce()) GTEST_SKIP() << kNoLatin1Locale;
  for (const FolderCase& c : kFoldersNamedOutsideUtf8) ExpectInstalledFromItsOwnFolder(c);
}

// Sets the process's variables for as long as it lives, a null value unsetting one, and puts
// back those from before.
class ScopedVariables {
 public:
  // wasSet keeps an unset variable apart from one set to empty; a null value unsets, an empty
  // non-null one sets it to empty.
  explicit ScopedVariables(const std::vector<std::pair<const char*, QByteArray>>& values) {
    for (const auto& [name, value] : values) {
      before_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
      Set(name, !value.isNull(), value);
    }
  }
  // Each recorded variable is set back, or unset again if it was unset.
  ~ScopedVariables() {
    for (const Before& b : before_) Set(b.name, b.wasSet, b.value);
  }

 private:
  struct Before {
    const char* name;
    bool wasSet;
    QByteArray value;
  };
  static void Set(const char* name, bool set, const QByteArray& value) {
    if (set) qputenv(name, value);
    else qunsetenv(name);
  }
  std::vector<Before> before_;
};

// The file's bytes, or "(missing)".
QByteArray ContentByBytes(const QByteArray& path) {
  QFile f;
  // Opened by raw bytes with ::open, then handed to QFile with AutoCloseHandle so the descriptor
  // closes with f.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return "(missing)";
  return f.readAll();
}

// A home named outside UTF-8, beside the look-alike folder that a QString of its name makes. Names
// are relative to the test's folder; "@" in user-dirs.dirs stands for that folder.
struct HomeCase {
  const char* label;
  QByteArray home, configHome;  // no XDG_CONFIG_HOME when ""
  QByteArray userDirs;          // "" writes no user-dirs.dirs
  QByteArray desktop;           // where the Desktop shortcut goes; the menu's under the home
  const char* shownDesktop;     // how the operator is told the Desktop folder
};

const HomeCase kHomesOutsideUtf8[] = {
    {"a Latin-1 home", "caf\xE9", "", "", "caf\xE9/Desktop", "caf\xEF\xBF\xBD/Desktop"},
    {"a GBK home", "\xD7\xD6\xC4\xBB", "", "", "\xD7\xD6\xC4\xBB/Desktop", "字幕/Desktop"},
    {"a GBK desktop named by user-dirs.dirs of a Latin-1 home", "caf\xE9", "",
     "XDG_DESKTOP_DIR=\"$HOME/\xD7\xC0\xC3\xE6\"\n", "caf\xE9/\xD7\xC0\xC3\xE6", "caf\xEF\xBF\xBD/桌面"},
    {"a Latin-1 desktop named by user-dirs.dirs in a GBK XDG_CONFIG_HOME", "\xD7\xD6\xC4\xBB", "\xD7\xC0\xC3\xE6",
     "XDG_DESKTOP_DIR=\"@/caf\xE9\"\n", "caf\xE9", "caf\xEF\xBF\xBD"},
};

// The case's folders, each beside its look-alike, in a folder of their own; the process's
// environment names them, and no XDG variable but those the case sets, for as long as it lives.
class LaidHome {
 public:
  // Beside each name's parent a look-alike of its last part is made; names equal to their
  // look-alike, including the empty configHome, and repeats are skipped. For "caf\xE9/Desktop" the
  // last part is ASCII, and the first part yields the home's look-alike, already listed.
  explicit LaidHome(const HomeCase& c) {
    for (const QByteArray& name : {c.home, c.configHome, c.desktop.split('/').first(), c.desktop}) {
      const qsizetype slash = name.lastIndexOf('/');
      const QByteArray lookAlike = name.left(slash + 1) + LookAlike(name.mid(slash + 1));
      if (lookAlike == name || std::count(lookAlikes_.begin(), lookAlikes_.end(), lookAlike)) continue;
      lookAlikes_.push_back(lookAlike);
      where.MakeFolderByBytes(lookAlike);
    }
    where.MakeFolderByBytes(c.home);
    // user-dirs.dirs goes under XDG_CONFIG_HOME when the case sets one, else under the home's
    // .config; '@' becomes the absolute test folder.
    const QByteArray config = c.configHome.isEmpty() ? c.home + "/.config" : c.configHome;
    if (!c.userDirs.isEmpty())
      where.WriteByBytes(config + "/user-dirs.dirs", QByteArray(c.userDirs).replace('@', where.Bytes()));
    const QByteArray configHome = c.configHome.isEmpty() ? QByteArray() : where.Bytes(c.configHome);
    // Set last, once the folders exist; a null value unsets, so XDG_DATA_HOME is always unset and
    // the menu goes under the home.
    variables_.emplace(std::vector<std::pair<const char*, QByteArray>>{
        {"HOME", where.Bytes(c.home)}, {"XDG_CONFIG_HOME", configHome}, {"XDG_DATA_HOME", QByteArray()}});
  }

  // Each look-alike must be empty after the install.
  void ExpectLookAlikesUntouched() const {
    for (const QByteArray& name : lookAlikes_)
      EXPECT_TRUE(where.NamesByBytes(name).empty()) << "look-alike " << name.toHex(' ').constData() << " written";
  }

  TempFolder where;

 private:
  std::vector<QByteArray> lookAlikes_;
  std::optional<ScopedVariables> variables_;
};

// The installer as it runs, its Desktop and Programs folders found from the process's own
// environment, under the locale of the parameter.
class HomeOutsideUtf8Test : public InstallerTest, public ::testing::WithParamInterface<WantedLocale> {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    // The installer folder name holds a space, as it reaches the Exec line.
    exe = folder.WriteByBytes("my cap/userfiles/Prog.exe", "#!/bin/sh\n", 0755);
  }

  Outcome Install() {
    prompter.boxes.clear();
    // Takes the Desktop and menu folders from the process's environment, which LaidHome has set.
    XdgShellFolders system;
    Installer installer({prompter, clock, pump, starter, system, folder.Bytes("my cap")});
    return installer.Start();
  }

  QByteArray exe;
};

TEST_P(HomeOutsideUtf8Test, TheShortcutsLandInTheRealHome) {
  TempFolder locales;
  const LocaleInForce locale(locales.Path(), GetParam());
  if (!locale.InForce()) GTEST_SKIP() << locale.Missing();
  // Exec holds the program's raw path in quotes, so shortcuts are compared as bytes.
  const QByteArray entry = "[Desktop Entry]\nType=Application\nName=PROG\nExec=\"" + exe + "\"\nTerminal=false\n";
  for (const HomeCase& c : kHomesOutsideUtf8) {
    SCOPED_TRACE(c.label);
    const LaidHome laid(c);
    EXPECT_EQ(Install(), Outcome::Installed);
    ASSERT_EQ(prompter.boxes.size(), 1u);  // no failure box
    EXPECT_EQ(prompter.boxes[0].text, U(kSuccessQuestion));
    for (const QByteArray& shortcuts : {c.desktop, c.home + "/.local/share/applications"}) {
      EXPECT_EQ(laid.where.NamesByBytes(shortcuts), std::vector<QByteArray>{"PROG.desktop"}) << shortcuts.constData();
      EXPECT_EQ(ContentByBytes(laid.where.Bytes(shortcuts + "/PROG.desktop")), entry);
    }
    laid.ExpectLookAlikesUntouched();
  }
}

// A Desktop folder of the real home that cannot be made is told, and the question then claims
// no success; the look-alike is no way out.
TEST_P(HomeOutsideUtf8Test, AShortcutThatCannotBeMadeInTheRealHomeIsTold) {
  TempFolder locales;
  const LocaleInForce locale(locales.Path(), GetParam());
  if (!locale.InForce()) GTEST_SKIP() << locale.Missing();
  for (const HomeCase& c : kHomesOutsideUtf8) {
    SCOPED_TRACE(c.label);
    const LaidHome laid(c);
    // WriteByBytes makes the home and parents first, so only the Desktop name itself is a plain
    // file.
    laid.where.WriteByBytes(c.desktop, "a plain file where the Desktop folder should be");
    EXPECT_EQ(Install(), Outcome::Installed);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    // The box must name the folder in readable form, followed by the second line saying the folder
    // could not be made.
    const QString desktop = laid.where.Path() + '/' + U(c.shownDesktop);
    EXPECT_EQ(prompter.boxes[0].text,
              U("无法创建快捷方式：") + desktop + U("/PROG.desktop\r\n无法创建文件夹 ") + desktop);
    EXPECT_EQ(prompter.boxes[0].icon, Icon::Error);
    EXPECT_EQ(prompter.boxes[0].title, U("错误"));
    EXPECT_EQ(prompter.boxes[1].text, U("稍后自动运行程序吗？"));
    EXPECT_EQ(laid.where.NamesByBytes(c.home + "/.local/share/applications"), std::vector<QByteArray>{"PROG.desktop"});
    laid.ExpectLookAlikesUntouched();
  }
}

// Each parameterized case runs once under each of the three locales.
INSTANTIATE_TEST_SUITE_P(Locales, HomeOutsideUtf8Test, ::testing::Values(kUtf8, kLatin1, kGbk));

}  // namespace
}  // namespace install::test
