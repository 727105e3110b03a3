#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "install/ShellLayer.h"
#include "tests/install/InstallFakes.h"
#include "tests/install/Locales.h"

namespace install::test {
namespace {

TEST(ShortcutName, UpperCaseWithEveryExeRemoved) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/x/userfiles/Prog.Exe", "PROG"},
      {"/opt/x/userfiles/a.exe.exe", "A"},
      {"/opt/x/userfiles/capdesk", "CAPDESK"},
      {"/opt/x/userfiles/my.exefile.exe", "MYFILE"},
      {"/opt/x/userfiles/字幕机.exe", "字幕机"},
      {"/opt/x.exe/userfiles/tool.EXE", "TOOL"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ShortcutName(U(path)), U(name)) << path;
}

// The arguments of an Exec= value as a desktop reads them: the string escapes first, then the
// quoting of the Exec key and the doubled percent signs.
QStringList ExecArguments(const QString& value) {
  QString line;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      line += value[i];
      continue;
    }
    const QChar e = value[++i];
    line += e == 's' ? QChar(' ') : e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e == 'r' ? QChar('\r') : e;
  }
  QStringList arguments;
  QString current;
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted && c == '\\' && i + 1 < line.size()) {
      current += line[++i];
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) arguments << current;
      current.clear();
      any = false;
    } else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
      current += '%';
      ++i;
      any = true;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) arguments << current;
  return arguments;
}

TEST(ExecValue, QuotedAndEscapedByTheDesktopEntryRules) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/cap/userfiles/capdesk", "/opt/cap/userfiles/capdesk"},
      {"/home/op/字幕机/userfiles/字幕机.exe", "/home/op/字幕机/userfiles/字幕机.exe"},
      {"/home/op/my programs/capdesk", "\"/home/op/my programs/capdesk\""},
      {"/tmp/a\"b/capdesk", "\"/tmp/a\\\\\"b/capdesk\""},
      {"/tmp/$HOME/capdesk", "\"/tmp/\\\\$HOME/capdesk\""},
      {"/tmp/a`b/capdesk", "\"/tmp/a\\\\`b/capdesk\""},
      {"/tmp/a\\b/capdesk", "\"/tmp/a\\\\\\\\b/capdesk\""},
      {"/tmp/100%/capdesk", "/tmp/100%%/capdesk"},
      {"/tmp/100% done/capdesk", "\"/tmp/100%% done/capdesk\""},
      {"/tmp/it's/capdesk", "\"/tmp/it's/capdesk\""},
      {"/tmp/a\tb/capdesk", "\"/tmp/a\\tb/capdesk\""},
  };
  for (const auto& [path, exec] : cases) {
    EXPECT_EQ(ExecValue({U(path)}), U(exec)) << path;
    EXPECT_EQ(ExecArguments(U(exec)), QStringList{U(path)}) << path;
  }
}

QString ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

TEST(WriteShortcut, DesktopEntryWithExecutableModeInAFolderMadeForIt) {
  TempFolder folder;
  const QString menu = folder.Path("share/applications");
  QString error;
  ASSERT_TRUE(WriteShortcut(QFile::encodeName(menu), U("字幕机"), {U("/opt/my cap/userfiles/字幕机.exe")}, &error))
      << error.toStdString();
  const QString path = menu + U("/字幕机.desktop");
  EXPECT_EQ(ReadAll(path), U("[Desktop Entry]\nType=Application\nName=字幕机\n"
                             "Exec=\"/opt/my cap/userfiles/字幕机.exe\"\nTerminal=false\n"));
  EXPECT_EQ(QFile::permissions(path) & 0x7077,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
  EXPECT_EQ(folder.Names("share/applications"), QStringList{U("字幕机.desktop")});  // no temporary left
}

// A file named in GBK, as a stick prepared on a Chinese Windows machine has it, in a folder whose
// name needs quoting: the shortcut's command runs that very file.
TEST(LaunchCommand, RunsTheFileAtItsExactBytesThroughTheShortcutsExecLine) {
  TempFolder folder;
  const QString userFiles = folder.MakeFolder("my 100% \"cap\" $HOME");
  const QByteArray gbkName("\xD7\xD6\xC4\xBB\xBB\xFA.exe");  // 字幕机.exe
  const QByteArray path = QFile::encodeName(userFiles) + '/' + gbkName;
  const QByteArray script = "#!/bin/sh\necho \"$0\" > \"" + QFile::encodeName(folder.Path("ran.txt")) + "\"\n";
  const FileByBytes program(path, script, 0755);
  ASSERT_TRUE(program.Made());

  const QStringList command = LaunchCommand(path);
  ASSERT_EQ(command.size(), 3);
  EXPECT_EQ(command[0], U("/bin/sh"));
  const QStringList fromShortcut = ExecArguments(ExecValue(command));
  EXPECT_EQ(fromShortcut, command);
  ASSERT_EQ(RunAndWait(fromShortcut), 0);
  QFile ran(folder.Path("ran.txt"));
  ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
  EXPECT_EQ(ran.readAll(), path + '\n');

  // A UTF-8 path is its own command, written as it is, unless it has a percent sign.
  const QString plain = folder.MakeFolder("my \"cap\" $HOME") + U("/字幕机.exe");
  EXPECT_EQ(LaunchCommand(plain.toUtf8()), QStringList{plain});
  EXPECT_EQ(ExecArguments(ExecValue({plain})), QStringList{plain});
  EXPECT_EQ(LaunchCommand((userFiles + U("/字幕机.exe")).toUtf8()).value(0), U("/bin/sh"));
}

// Names whose shortcut must still start that very file: some need the shell form, one does not.
struct StartCase {
  const char* label;
  QByteArray folder;
  QByteArray name;
};
const StartCase kStartCases[] = {
    {"percent signs", "userfiles", "100% %f.exe"},
    {"GBK in a folder that needs quoting", "my 100% \"cap\" $HOME", "\xD7\xD6\xC4\xBB\xBB\xFA.exe"},
    {"GBK ending in a newline", "userfiles", "\xD7\xD6\xC4\xBB\xBB\xFA.exe\n"},
    {"GBK ending in the letter x", "userfiles", "\xD7\xD6x"},
    {"a percent sign and two newlines at the end", "userfiles", "100%\n\n"},
    {"UTF-8 ending in a newline", "userfiles", "capdesk\n"},
    {"a folder named in GBK", "\xD7\xD6\xC4\xBB/userfiles", "Prog.exe"},
    {"a folder named in Latin-1", "caf\xE9/userfiles", "\xD7\xD6\xC4\xBB\xBB\xFA.exe"},
};

// A program that writes the path it was started by, byte for byte, into the file `ran`.
QByteArray PathRecorder(const QString& ran) {
  return "#!/bin/sh\nprintf '%s' \"$0\" > '" + QFile::encodeName(ran) + "'\n";
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Makes the program at path, in folder, and runs what a desktop reads from the Exec line of its
// shortcut: that very file must run, and the line must name a program with no percent sign, as
// desktops built on GLib look for the program before they undo the doubled percent signs.
void ExpectTheExecLineStartsThatVeryFile(const TempFolder& folder, const QByteArray& path) {
  const FileByBytes program(path, PathRecorder(folder.Path("ran")), 0755);
  ASSERT_TRUE(program.Made());
  const QStringList command = LaunchCommand(path);
  const QStringList fromShortcut = ExecArguments(ExecValue(command));
  EXPECT_EQ(fromShortcut, command);
  ASSERT_FALSE(fromShortcut.isEmpty());
  EXPECT_FALSE(fromShortcut[0].contains('%')) << fromShortcut[0].toStdString();
  ASSERT_EQ(RunAndWait(fromShortcut), 0);
  EXPECT_EQ(ReadBytes(folder.Path("ran")), path);
}

TEST(LaunchCommand, EveryNameStartsThatVeryFileThroughTheExecLine) {
  for (const StartCase& c : kStartCases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    ExpectTheExecLineStartsThatVeryFile(folder, folder.MakeFolderByBytes(c.folder) + '/' + c.name);
  }
}

// The shell form of a one-byte name after a percent sign (which alone takes a name to the shell
// form): ASCII digits and letters and / . _ - stay as they are, every other byte, 80 to FF
// among them, is written as its \ooo escape. Decided by the byte alone, whatever the locale.
void ExpectEveryByteWrittenByItsValue() {
  const QByteArray plain = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz/._-";
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const QString written = plain.contains(byte) ? QString(QChar(b)) : QString::asprintf("\\%03o", b);
    EXPECT_EQ(LaunchCommand(QByteArray("%") + byte),
              QStringList({U("/bin/sh"), U("-c"), U("p=\"$(printf '\\045") + written + U("x')\"; exec \"${p%x}\"")}))
        << "byte " << b;
  }
}

TEST(LaunchCommand, EveryByteOfTheShellFormIsWrittenByItsValue) { ExpectEveryByteWrittenByItsValue(); }

// A locale in which bytes above 7F are letters changes no byte of the shell form: the shortcut of
// a Latin-1 name starts that very file, not one named by the UTF-8 of its letters.
TEST(LaunchCommand, ALocaleWithLettersAboveAsciiChangesNothing) {
  TempFolder folder;
  const Latin1Letters latin1(folder.MakeFolder("locale"));
  if (!latin1.InForce()) GTEST_SKIP() << kNoLatin1Locale;
  ExpectEveryByteWrittenByItsValue();
  const QString utf8Name = folder.MakeFolder("userfiles") + U("/café.exe");
  EXPECT_EQ(LaunchCommand(utf8Name.toUtf8()), QStringList{utf8Name});
  ExpectTheExecLineStartsThatVeryFile(folder, folder.Bytes("userfiles") + "/caf\xE9.exe");
}

// GLib's own launcher, where it is installed.
QString GioLauncher() {
  const QString gio = QStandardPaths::findExecutable(U("gio"));
  return !gio.isEmpty() && RunAndWait({gio, U("help"), U("launch")}) == 0 ? gio : QString();
}

// Runs the launcher on the entry with every folder it might touch inside `home`, and no session bus.
int LaunchWithGio(const QString& gio, const QString& entry, const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(U("HOME"), home);
  for (const char* key : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
    env.insert(U(key), home + '/' + U(key));
  env.insert(U("DBUS_SESSION_BUS_ADDRESS"), U("unix:path=") + home + U("/no-bus"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(gio, {U("launch"), entry});
  process.waitForFinished(10000);
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(WriteShortcut, TheDesktopsOwnLauncherLoadsTheEntryAndStartsThatVeryFile) {
  const QString gio = GioLauncher();
  if (gio.isEmpty()) GTEST_SKIP() << "GLib's launcher (gio launch, package libglib2.0-bin) is not installed";
  for (const StartCase& c : kStartCases) [&] {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    const QByteArray path = folder.MakeFolderByBytes(c.folder) + '/' + c.name;
    const QString ran = folder.Path("ran");
    const FileByBytes program(path, PathRecorder(ran), 0755);
    ASSERT_TRUE(program.Made());
    QString error;
    ASSERT_TRUE(WriteShortcut(folder.Bytes("applications"), U("PROG"), LaunchCommand(path), &error))
        << error.toStdString();
    ASSERT_EQ(LaunchWithGio(gio, folder.Path("applications/PROG.desktop"), folder.MakeFolder("home")), 0);
    // The launcher does not wait for the program; give it a moment to leave its mark.
    for (QDeadlineTimer deadline(10000); ReadBytes(ran) != path && !deadline.hasExpired();) QThread::msleep(10);
    EXPECT_EQ(ReadBytes(ran), path);
  }();
}

TEST(WriteShortcut, ReplacesAnEarlierShortcut) {
  TempFolder folder;
  folder.WriteBytes("Desktop/PROG.desktop", "old");
  QString error;
  ASSERT_TRUE(WriteShortcut(folder.Bytes("Desktop"), U("PROG"), {U("/x/Prog.Exe")}, &error));
  EXPECT_TRUE(ReadAll(folder.Path("Desktop/PROG.desktop")).contains(U("Exec=/x/Prog.Exe\n")));
}

// A disk that takes the first bytes of a write and then is full.
long FullAfterTenBytes(int fd, const char* data, unsigned long size) {
  if (size > 10) return ::write(fd, data, 10);
  errno = ENOSPC;
  return -1;
}

class FullDisk {
 public:
  FullDisk() { UseShortcutWriteCall(FullAfterTenBytes); }
  ~FullDisk() { UseShortcutWriteCall(nullptr); }
};

TEST(WriteShortcut, AFullDiskLeavesTheOldShortcutAsItWas) {
  TempFolder folder;
  folder.WriteBytes("Desktop/PROG.desktop", "old entry");
  QFile::setPermissions(folder.Path("Desktop/PROG.desktop"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QString error;
  {
    FullDisk full;
    EXPECT_FALSE(WriteShortcut(folder.Bytes("Desktop"), U("PROG"), {U("/x/Prog.Exe")}, &error));
  }
  EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
  EXPECT_EQ(ReadAll(folder.Path("Desktop/PROG.desktop")), U("old entry"));
  EXPECT_EQ(QFile::permissions(folder.Path("Desktop/PROG.desktop")) & 0x7077,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(folder.Names("Desktop"), QStringList{U("PROG.desktop")});  // no temporary left
}

// A shortcut name that is a symbolic link: the link is replaced, the file it points to is never
// written or made executable.
TEST(WriteShortcut, ALinkIsReplacedItselfNotWrittenThrough) {
  TempFolder folder;
  const QString other = folder.WriteBytes("notes/plan.txt", "the operator's own file");
  QFile::setPermissions(other, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  folder.MakeFolder("Desktop");
  for (const QString& target : {other, folder.Path("notes/missing.txt")}) {
    QFile::remove(folder.Path("Desktop/PROG.desktop"));
    ASSERT_TRUE(QFile::link(target, folder.Path("Desktop/PROG.desktop")));
    QString error;
    ASSERT_TRUE(WriteShortcut(folder.Bytes("Desktop"), U("PROG"), {U("/x/Prog.Exe")}, &error)) << error.toStdString();
    const QFileInfo shortcut(folder.Path("Desktop/PROG.desktop"));
    EXPECT_FALSE(shortcut.isSymLink());
    EXPECT_TRUE(shortcut.isExecutable());
    EXPECT_TRUE(ReadAll(shortcut.filePath()).contains(U("Exec=/x/Prog.Exe\n")));
  }
  EXPECT_EQ(ReadAll(other), U("the operator's own file"));
  EXPECT_EQ(QFile::permissions(other) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_FALSE(QFileInfo::exists(folder.Path("notes/missing.txt")));
}

TEST(WriteShortcut, FolderThatCannotBeMadeIsReported) {
  TempFolder folder;
  folder.WriteBytes("Desktop", "a plain file where the folder should be");
  QString error;
  EXPECT_FALSE(WriteShortcut(folder.Bytes("Desktop"), U("PROG"), {U("/x/Prog.Exe")}, &error));
  EXPECT_FALSE(error.isEmpty());
}

// An environment with these variables alone, by their bytes.
Environment Env(std::map<QByteArray, QByteArray> values) {
  return [values = std::move(values)](const char* name) {
    const auto found = values.find(name);
    return found == values.end() ? QByteArray() : found->second;
  };
}

TEST(XdgShellFolders, DesktopFromUserDirsRelativeToHome) {
  TempFolder home;
  home.WriteBytes(".config/user-dirs.dirs",
                  "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/下载\"\nXDG_DESKTOP_DIR=\"$HOME/桌面\"\n");
  XdgShellFolders shell(Env({{"HOME", home.Bytes()}}));
  EXPECT_EQ(shell.Desktop(), home.Bytes("桌面"));
  EXPECT_EQ(shell.Programs(), home.Bytes(".local/share/applications"));
}

TEST(XdgShellFolders, UserDirsUnderXdgConfigHomeWithAbsolutePath) {
  TempFolder home, config;
  config.WriteBytes("user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/desk \\\"top\\\"\"\n");
  XdgShellFolders shell(Env({{"HOME", home.Bytes()}, {"XDG_CONFIG_HOME", config.Bytes()}}));
  EXPECT_EQ(shell.Desktop(), "/srv/desk \"top\"");
}

TEST(XdgShellFolders, DefaultsWhenNothingIsNamed) {
  TempFolder home, data;
  home.WriteBytes(".config/user-dirs.dirs", "# XDG_DESKTOP_DIR=\"$HOME/elsewhere\"\nXDG_DESKTOP_DIR=relative\n");
  XdgShellFolders shell(Env({{"HOME", home.Bytes()}, {"XDG_DATA_HOME", data.Bytes()}}));
  EXPECT_EQ(shell.Desktop(), home.Bytes("Desktop"));
  EXPECT_EQ(shell.Programs(), data.Bytes("applications"));
}

TEST(XdgShellFolders, RelativeDataHomeIsIgnored) {
  TempFolder home;
  XdgShellFolders shell(Env({{"HOME", home.Bytes()}, {"XDG_DATA_HOME", "relative/data"}}));
  EXPECT_EQ(shell.Programs(), home.Bytes(".local/share/applications"));
}

TEST(XdgShellFolders, NoHomeGivesNoFolders) {
  XdgShellFolders shell(Env({}));
  EXPECT_EQ(shell.Desktop(), QByteArray());
  EXPECT_EQ(shell.Programs(), QByteArray());
}

// Folders named outside UTF-8, as an operator's Latin-1 or GBK system names them; every name is
// relative to the test's folder, and "@" in user-dirs.dirs stands for that folder.
struct NamedFoldersCase {
  const char* label;
  QByteArray home, configHome, dataHome;  // "" leaves the variable unset
  QByteArray userDirs;                    // "" writes no user-dirs.dirs
  QByteArray desktop, programs;
};

const NamedFoldersCase kFoldersNamedOutsideUtf8[] = {
    {"a Latin-1 home", "caf\xE9", "", "", "", "caf\xE9/Desktop", "caf\xE9/.local/share/applications"},
    {"a GBK home", "\xD7\xD6\xC4\xBB", "", "", "", "\xD7\xD6\xC4\xBB/Desktop",
     "\xD7\xD6\xC4\xBB/.local/share/applications"},
    {"a GBK desktop under $HOME in a Latin-1 home", "caf\xE9", "", "",
     "XDG_DESKTOP_DIR=\"$HOME/\xD7\xC0\xC3\xE6\"\n",  // 桌面
     "caf\xE9/\xD7\xC0\xC3\xE6", "caf\xE9/.local/share/applications"},
    {"XDG folders named in GBK and Latin-1", "home", "conf\xE9", "\xD7\xD6\xC4\xBB/data",
     "XDG_DESKTOP_DIR=\"@/\xD7\xC0\xC3\xE6 \\\"caf\xE9\\\"\"\n", "\xD7\xC0\xC3\xE6 \"caf\xE9\"",
     "\xD7\xD6\xC4\xBB/data/applications"},
};

class FoldersUnderLocaleTest : public ::testing::TestWithParam<WantedLocale> {};

// Each folder is the very bytes that the environment and user-dirs.dirs give, whatever the
// locale; never the look-alike that a QString of them would name.
TEST_P(FoldersUnderLocaleTest, TheFoldersKeepTheBytesOfTheirNames) {
  TempFolder locales;
  const LocaleInForce locale(locales.Path(), GetParam());
  if (!locale.InForce()) GTEST_SKIP() << locale.Missing();
  for (const NamedFoldersCase& c : kFoldersNamedOutsideUtf8) {
    SCOPED_TRACE(c.label);
    TempFolder where;
    std::map<QByteArray, QByteArray> env = {{"HOME", where.MakeFolderByBytes(c.home)}};
    if (!c.configHome.isEmpty()) env["XDG_CONFIG_HOME"] = where.MakeFolderByBytes(c.configHome);
    if (!c.dataHome.isEmpty()) env["XDG_DATA_HOME"] = where.Bytes(c.dataHome);
    const QByteArray config = c.configHome.isEmpty() ? c.home + "/.config" : c.configHome;
    if (!c.userDirs.isEmpty())
      where.WriteByBytes(config + "/user-dirs.dirs", QByteArray(c.userDirs).replace('@', where.Bytes()));
    XdgShellFolders shell(Env(env));
    EXPECT_EQ(shell.Desktop(), where.Bytes(c.desktop));
    EXPECT_EQ(shell.Programs(), where.Bytes(c.programs));
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, FoldersUnderLocaleTest, ::testing::Values(kUtf8, kLatin1, kGbk));

}  // namespace
}  // namespace install::test
