#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "common/SettingsRecord.h"
#include "tests/common/FailingDisk.h"
#include "tests/common/LinkedSavefiles.h"
#include "tests/support/ByteNames.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

namespace capdesk::test {
namespace {

class Records : public ::testing::Test {
 protected:
  void SetUp() override { folder.WriteText("savefiles/.keep", ""); }
  TempFolder folder;
  ScriptedPrompter prompter;
  ProgramFolder program{folder.Native()};
  RecordStore store{program, prompter};
};

TEST_F(Records, RecordIsWrittenWholeWithoutLineBreakAndReadBack) {
  ASSERT_TRUE(store.SaveRecordTxt("BTL", "7"));
  EXPECT_EQ(folder.ReadBytes("savefiles/BTL.TXT"), QByteArray("7"));
  EXPECT_EQ(store.ReadRecordTxt("BTL"), "7");
}

TEST_F(Records, LineBreaksInsideSurviveAndOneAtTheEndIsLost) {
  const struct {
    const char* written;
    const char* readBack;
  } cases[] = {
      {"第一行\r\n第二行", "第一行\r\n第二行"},
      {"abc\r\n", "abc"},
      {"abc\r\n\r\n", "abc\r\n"},
      {"a\rb", "a\r\nb"},
      {"\r\n", ""},
  };
  for (const auto& c : cases) {
    store.SaveRecordTxt("T", QString::fromUtf8(c.written));
    EXPECT_EQ(store.ReadRecordTxt("T"), QString::fromUtf8(c.readBack)) << c.written;
  }
}

TEST_F(Records, TextIsStoredInTheSystemCodePage) {
  store.SaveRecordTxt("Fszk_Gdd", QString::fromUtf8("欢迎"));
  EXPECT_EQ(folder.ReadBytes("savefiles/Fszk_Gdd.TXT"), QByteArray("\xBB\xB6\xD3\xAD"));
}

TEST_F(Records, EmptyValueLeavesTheFileAsItWas) {
  store.SaveRecordTxt("COM", "3");
  store.SaveRecordTxt("COM", "");
  EXPECT_EQ(folder.ReadBytes("savefiles/COM.TXT"), QByteArray("3"));
  store.SaveRecordTxt("NEW", "");
  EXPECT_FALSE(folder.Exists("savefiles/NEW.TXT"));
}

TEST_F(Records, MissingRecordReadsEmpty) { EXPECT_EQ(store.ReadRecordTxt("Gb_Dl_Dz"), ""); }

TEST_F(Records, NamesMatchWithoutRegardToCase) {
  folder.WriteText("savefiles/gb_dl_dz.txt", "2");
  EXPECT_EQ(store.ReadRecordTxt("Gb_Dl_Dz"), "2");
  store.SaveRecordTxt("Gb_Dl_Dz", "1");
  EXPECT_EQ(folder.ReadBytes("savefiles/gb_dl_dz.txt"), QByteArray("1"));
  EXPECT_FALSE(folder.Exists("savefiles/Gb_Dl_Dz.TXT"));
}

TEST_F(Records, FailedWriteSaysWhichFileAndGoesOn) {
  TempFolder other;
  other.WriteText("savefiles", "a plain file where the folder should be");
  ProgramFolder broken{other.Native()};
  RecordStore records{broken, prompter};
  EXPECT_FALSE(records.SaveRecordTxt("BTL", "3"));
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_TRUE(prompter.boxes[0].text.contains("BTL.TXT"));
  EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("错误"));
  EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(other.ReadText("savefiles"), "a plain file where the folder should be");
}

// Root writes into read-only folders, and CI runs as root: there the save runs in a child
// process under an unprivileged user, so the folder's permissions hold for it as for an operator.
// The child's exit status carries what the save returned and what it said.
TEST_F(Records, ReadOnlyFolderKeepsTheOldRecord) {
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  const QString savefiles = folder.Path("savefiles");
  ASSERT_TRUE(store.SaveRecordTxt("BTL", "7"));
  ASSERT_TRUE(folder.IsItself()) << "the folder to hand over is not this test's own: " << folder.Path().toStdString();
  if (root) {
    for (const QString& path : {folder.Path(), savefiles, folder.Path("savefiles/BTL.TXT")})
      ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
  }
  QFile::setPermissions(savefiles, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  enum : int { kSaved = 1, kOneBox = 2, kBoxNamesTheFile = 4, kNoUser = 64 };
  const pid_t child = ::fork();
  if (child == 0) {
    if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(kNoUser);
    const bool saved = store.SaveRecordTxt("BTL", "3");
    ::_exit((saved ? kSaved : 0) | (prompter.boxes.size() == 1 ? kOneBox : 0) |
            (!prompter.boxes.empty() && prompter.boxes[0].text.contains("BTL.TXT") ? kBoxNamesTheFile : 0));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  QFile::setPermissions(savefiles, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), kNoUser) << "the child could not become an unprivileged user";
  EXPECT_EQ(WEXITSTATUS(status), kOneBox | kBoxNamesTheFile);
  EXPECT_EQ(folder.ReadBytes("savefiles/BTL.TXT"), QByteArray("7"));
  EXPECT_EQ(QDir(savefiles).entryList(QDir::Files | QDir::Hidden), QStringList({".keep", "BTL.TXT"}));
}

// A full disk, wherever in the save it shows: the old record stays byte for byte and keeps its
// mode, one message names the file, and no temporary file is left.
TEST_F(Records, AFailedWriteLeavesTheOldRecordExactlyAsItWas) {
  const struct {
    const char* when;
    long room;
    bool syncFails;
  } cases[] = {
      {"at the first byte", 0, false},
      {"after part of the record", 4, false},
      {"when the file is synced", 1000, true},
  };
  for (const auto& c : cases) {
    folder.WriteBytes("data.txt", "5\r\nold row\r\n");
    QFile::setPermissions(folder.Path("data.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    prompter.boxes.clear();
    {
      FailingDisk disk(c.room);
      disk.syncFails = c.syncFails;
      EXPECT_FALSE(store.SaveFile("data.txt", QString::fromUtf8("5\r\nold row\r\n9\r\n新的一行\r\n"))) << c.when;
    }
    EXPECT_EQ(folder.ReadBytes("data.txt"), QByteArray("5\r\nold row\r\n")) << c.when;
    EXPECT_EQ(QFile::permissions(folder.Path("data.txt")) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"data.txt"}) << c.when;
    ASSERT_EQ(prompter.boxes.size(), 1u) << c.when;
    EXPECT_EQ(prompter.boxes[0].text, QString::fromUtf8("无法写入文件：") + folder.Path("data.txt") +
                                          QString::fromUtf8("\r\n设置未能保存，请检查该文件夹是否可写。"));
    EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("错误"));
  }
  // A record that did not exist before does not exist after.
  FailingDisk disk(1);
  EXPECT_FALSE(store.SaveRecordTxt("COM", "12"));
  EXPECT_FALSE(folder.Exists("savefiles/COM.TXT"));
}

// The new content is on the disk before it takes the name, and the folder after it, so that a
// power cut cannot lose a record that was reported written.
TEST_F(Records, TheFileIsSyncedBeforeItsRenameAndTheFolderAfter) {
  folder.WriteBytes("savefiles/BTL.TXT", "7");
  FailingDisk disk(100);
  QStringList seen;
  disk.onSync = [&](const QString& path) { seen << path + "=" + folder.ReadText("savefiles/BTL.TXT"); };
  ASSERT_TRUE(store.SaveRecordTxt("BTL", "3"));
  ASSERT_EQ(disk.synced.size(), 2);
  EXPECT_EQ(SavedFile(disk.synced[0]), folder.Path("savefiles/BTL.TXT"));
  EXPECT_EQ(seen[0], disk.synced[0] + "=7");
  EXPECT_EQ(seen[1], folder.Path("savefiles") + "=3");
  EXPECT_EQ(QDir(folder.Path("savefiles")).entryList(QDir::Files | QDir::Hidden), QStringList({".keep", "BTL.TXT"}));
}

// A record kept elsewhere through a link stays that file: the link is written through.
TEST_F(Records, ALinkedRecordIsWrittenThrough) {
  TempFolder elsewhere;
  elsewhere.WriteText("book.txt", "1\r\nA\r\n");
  ASSERT_TRUE(QFile::link(elsewhere.Path("book.txt"), folder.Path("data.txt")));
  ASSERT_TRUE(store.SaveFile("data.txt", "2\r\nB\r\n"));
  EXPECT_TRUE(QFileInfo(folder.Path("data.txt")).isSymLink());
  EXPECT_EQ(elsewhere.ReadText("book.txt"), "2\r\nB\r\n");
}

// A link's own target, as the system keeps it.
QString LinkText(const QString& path) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
  return n > 0 ? QFile::decodeName(QByteArray(target, static_cast<int>(n))) : QString();
}

// A temporary that a save running now holds locked; nullptr when it could not be made.
std::unique_ptr<QFile> HoldAsARunningSave(TempFolder& folder, const QString& name) {
  folder.WriteText(name, "a save running now");
  auto held = std::make_unique<QFile>(folder.Path(name));
  if (!held->open(QIODevice::ReadOnly) || ::flock(held->handle(), LOCK_EX) != 0) return nullptr;
  return held;
}

// Every entry under folder by its path from there, sorted, a link with its own target; a link to a
// folder is not entered.
QStringList Tree(const TempFolder& folder) {
  QStringList seen;
  QDirIterator it(folder.Path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo entry(it.next());
    seen << entry.filePath().mid(folder.Path().size() + 1) + (entry.isSymLink() ? " -> " + LinkText(entry.filePath()) : QString());
  }
  seen.sort();
  return seen;
}

// A record behind links is saved to the very file that reading it reaches, with no message, and
// nothing else appears anywhere: no file where the links' text alone would lead, no temporary
// file. A link that leads to no file yet gets that file.
TEST(LinkedRecords, ARecordIsSavedToTheFileThatReadingItReaches) {
  const struct {
    const char* what;
    const char* record;
    const char* reached;  // the file the system reaches through the record's links
    std::function<void(const TempFolder&)> make;
  } cases[] = {
      {"one link, absolute", "data.txt", "book/data.txt",
       [](const TempFolder& f) {
         f.WriteText("book/data.txt", "1\r\nA\r\n");
         ASSERT_TRUE(MakeLink(f, "data.txt", f.Path("book/data.txt")));
       }},
      {"one link, relative", "savefiles/COM.TXT", "port.txt",
       [](const TempFolder& f) {
         f.WriteText("port.txt", "2");
         ASSERT_TRUE(QDir().mkpath(f.Path("savefiles")));
         ASSERT_TRUE(MakeLink(f, "savefiles/COM.TXT", "../port.txt"));
       }},
      {"two links", "savefiles/COM.TXT", "far/port.txt",
       [](const TempFolder& f) {
         f.WriteText("far/port.txt", "2");
         ASSERT_TRUE(QDir().mkpath(f.Path("savefiles")));
         ASSERT_TRUE(QDir().mkpath(f.Path("hop")));
         ASSERT_TRUE(MakeLink(f, "hop/port.lnk", "../far/port.txt"));
         ASSERT_TRUE(MakeLink(f, "savefiles/COM.TXT", "../hop/port.lnk"));
       }},
      {"a link to no file yet", "savefiles/BTL.TXT", "made/btl.txt",
       [](const TempFolder& f) {
         ASSERT_TRUE(QDir().mkpath(f.Path("savefiles")));
         ASSERT_TRUE(QDir().mkpath(f.Path("made")));
         ASSERT_TRUE(MakeLink(f, "savefiles/BTL.TXT", "../made/btl.txt"));
       }},
      {"up from the linked folder the link lies in", "savefiles/pic_char.txt", "store/st1/shared/pic_char.txt",
       MakeLinkedSavefiles},
      {"up from a linked folder named in the link", "savefiles/jz_char_cs.txt", "store/st1/deep/jzchar.txt",
       MakeLinkedSavefiles},
      {"two links, each up from the linked folder it lies in", "savefiles/JZNR.txt", "store/st2/JZNR.txt",
       [](const TempFolder& f) {
         MakeLinkedSavefiles(f);
         f.WriteText("store/st2/JZNR.txt", "old");
         ASSERT_TRUE(QDir().mkpath(f.Path("store/st2/inner")));
         ASSERT_TRUE(MakeLink(f, "alias", "store/st2/inner"));
         ASSERT_TRUE(MakeLink(f, "store/st2/inner/jznr.lnk", "../JZNR.txt"));
         ASSERT_TRUE(MakeLink(f, "store/st1/savefiles/JZNR.txt", f.Path("alias/jznr.lnk")));
       }},
      {"a link to no file yet, up from the linked folder it lies in", "savefiles/Gb_Dl_Dz.TXT", "store/st1/shared/gb.txt",
       [](const TempFolder& f) {
         MakeLinkedSavefiles(f);
         ASSERT_TRUE(MakeLink(f, "store/st1/savefiles/Gb_Dl_Dz.TXT", "../shared/gb.txt"));
       }},
  };
  const QString text = QString::fromUtf8("新的设置\r\n2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ScriptedPrompter prompter;
    ProgramFolder program{folder.Native()};
    RecordStore store{program, prompter};
    ASSERT_NO_FATAL_FAILURE(c.make(folder));
    QStringList expected = Tree(folder);
    if (!expected.contains(c.reached)) expected << c.reached;
    expected.sort();

    EXPECT_TRUE(store.SaveFile(c.record, text));
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(QFileInfo(program.Path(c.record)).canonicalFilePath(), QDir(folder.Path()).canonicalPath() + "/" + c.reached);
    EXPECT_EQ(folder.ReadText(c.reached), text);
    EXPECT_EQ(ReadTextLines(program.Path(c.record)), text);
    EXPECT_EQ(Tree(folder), expected);
  }
}

// A link's target is followed in the bytes the system keeps, a folder named in the code page
// (not UTF-8) too: the save makes the file the link leads to there, which reading then reaches.
TEST(LinkedRecords, ALinkIsFollowedInTheBytesOfItsTarget) {
  TempFolder folder;
  ScriptedPrompter prompter;
  ProgramFolder program{folder.Native()};
  RecordStore store{program, prompter};
  const QByteArray root = QFile::encodeName(folder.Path());
  const QByteArray named = root + "/\xc9\xe8\xd6\xc3", file = named + "/port.txt";  // 设置 in GBK
  // Names that are not UTF-8 are out of reach of the folder's own clean-up.
  struct Removed {
    const QByteArray& named;
    const QByteArray& file;
    ~Removed() {
      ::unlink(file.constData());
      ::rmdir(named.constData());
    }
  } removed{named, file};
  ASSERT_EQ(::mkdir(named.constData(), 0755), 0);
  ASSERT_TRUE(QDir().mkpath(folder.Path("savefiles")));
  ASSERT_EQ(::symlink("../\xc9\xe8\xd6\xc3/port.txt", (root + "/savefiles/COM.TXT").constData()), 0);

  EXPECT_TRUE(store.SaveFile("savefiles/COM.TXT", "3"));
  EXPECT_TRUE(prompter.boxes.empty());
  char read[8] = {};
  const int fd = ::open(file.constData(), O_RDONLY);
  EXPECT_EQ(fd >= 0 ? ::read(fd, read, sizeof read) : -1, 1);
  if (fd >= 0) ::close(fd);
  EXPECT_STREQ(read, "3");
  EXPECT_EQ(ReadTextLines(program.Path("savefiles/COM.TXT")), "3");
  EXPECT_EQ(QDir(folder.Path("savefiles")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"COM.TXT"});
  EXPECT_EQ(sandbox::NamesByBytes(root), std::vector<QByteArray>({"savefiles", "\xc9\xe8\xd6\xc3"}));
  EXPECT_EQ(sandbox::NamesByBytes(named), std::vector<QByteArray>{"port.txt"});
}

// What paths show of themselves, as lstat sees them, with a link's target.
QStringList Snapshot(const QStringList& paths) {
  QStringList seen;
  for (const QString& path : paths) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
      seen << path + " missing";
      continue;
    }
    seen << QStringLiteral("%1 ino %2 mode %3 rdev %4 size %5 uid %6 gid %7 mtime %8.%9 -> %10")
                .arg(path)
                .arg(st.st_ino)
                .arg(st.st_mode, 0, 8)
                .arg(st.st_rdev)
                .arg(st.st_size)
                .arg(st.st_uid)
                .arg(st.st_gid)
                .arg(st.st_mtim.tv_sec)
                .arg(st.st_mtim.tv_nsec)
                .arg(QFileInfo(path).symLinkTarget());
  }
  return seen;
}
QStringList Entries(const QString& folder) {
  QStringList paths;
  for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    paths << folder + "/" + name;
  return paths;
}

constexpr uid_t kNobody = 65534;

// The one message of a record that could not be written.
void ExpectNamed(const ScriptedPrompter& prompter, const QString& path) {
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text,
            QString::fromUtf8("无法写入文件：") + path + QString::fromUtf8("\r\n设置未能保存，请检查该文件夹是否可写。"));
  EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("错误"));
}

bool SocketAt(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// A record whose path ends, after its links, at anything but a regular file is not written: not
// a device (a stand-in the test makes, or the system's null device where the test could not
// replace it anyway), a pipe, a socket, a folder, or a loop of links. Nothing there changes.
TEST_F(Records, ARecordLeadingToAnythingButARegularFileIsNotWritten) {
  TempFolder elsewhere;
  const bool root = geteuid() == 0;
  // The system's own device is only ever looked at: a user who could replace it gets a stand-in.
  const QString device = root ? elsewhere.Path("null") : QStringLiteral("/dev/null");
  ASSERT_TRUE(root || ::access("/dev", W_OK) != 0);
  const QByteArray data = QFile::encodeName(folder.Path("data.txt"));
  const struct {
    const char* what;
    std::function<bool()> make;
  } cases[] = {
      {"a named pipe", [&] { return ::mkfifo(data.constData(), 0644) == 0; }},
      {"a link to a named pipe",
       [&] {
         return ::mkfifo(QFile::encodeName(elsewhere.Path("pipe")).constData(), 0644) == 0 &&
                QFile::link(elsewhere.Path("pipe"), folder.Path("data.txt"));
       }},
      {"a link to a device",
       [&] {
         if (root && ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) return false;
         return QFile::link(device, folder.Path("data.txt"));
       }},
      {"a link to a socket", [&] { return SocketAt(elsewhere.Path("sock")) && QFile::link(elsewhere.Path("sock"), folder.Path("data.txt")); }},
      {"a link to a folder", [&] { return QDir().mkdir(elsewhere.Path("dir")) && QFile::link(elsewhere.Path("dir"), folder.Path("data.txt")); }},
      {"a loop of links",
       [&] {
         return ::symlink("loop.txt", data.constData()) == 0 &&
                ::symlink("data.txt", QFile::encodeName(folder.Path("loop.txt")).constData()) == 0;
       }},
      {"a link to itself", [&] { return ::symlink("data.txt", data.constData()) == 0; }},
      // x/y/alias is a link to store/a: up twice from there is the program folder, where the links'
      // text alone would lead to x/data.txt.
      {"a loop through a linked folder",
       [&] {
         return QDir().mkpath(folder.Path("store/a")) && QDir().mkpath(folder.Path("x/y")) &&
                MakeLink(folder, "x/y/alias", "../../store/a") && MakeLink(folder, "store/a/loop.lnk", "../../data.txt") &&
                MakeLink(folder, "data.txt", "x/y/alias/loop.lnk");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& path : Entries(folder.Path()) + Entries(elsewhere.Path()))
      if (!path.endsWith("/savefiles")) {
        ASSERT_TRUE(QFile::remove(path) || QDir(path).removeRecursively()) << path.toStdString();
      }
    prompter.boxes.clear();
    ASSERT_TRUE(c.make());
    // The device's times are not looked at: the system's null device is written by others.
    const auto watched = [&] {
      struct stat st {};
      ::stat(QFile::encodeName(device).constData(), &st);
      return Snapshot(Entries(folder.Path()) + Entries(folder.Path("savefiles")) + Entries(folder.Path("x")) + Entries(elsewhere.Path())) +
             QStringList(QStringLiteral("device ino %1 mode %2 rdev %3").arg(st.st_ino).arg(st.st_mode, 0, 8).arg(st.st_rdev));
    };
    const QStringList before = watched();
    EXPECT_FALSE(store.SaveFile("data.txt", "9\r\nX\r\n"));
    // A link is named with what it leads to, where that is a file or folder at all.
    char* const reached = QFileInfo(folder.Path("data.txt")).isSymLink() ? ::realpath(data.constData(), nullptr) : nullptr;
    ExpectNamed(prompter, folder.Path("data.txt") + (reached ? " -> " + QFile::decodeName(reached) : QString()));
    std::free(reached);
    EXPECT_EQ(watched(), before);
  }
}

// A record the program may not write is a locked file: the save fails with the message naming it,
// and the file stays as it was, content, mode and owner. A file that no one may write is locked
// for root too, although root could write it.
TEST_F(Records, ARecordThatMayNotBeWrittenIsLockedAndStaysAsItWas) {
  const bool root = geteuid() == 0;
  const struct {
    const char* record;
    mode_t mode;
    bool otherOwner;
  } cases[] = {
      {"data.txt", 0444, false},
      {"data.txt", 0444, true},
      {"savefiles/Gb_Dl_Dz.TXT", 0400, false},
      {"savefiles/end_fs_mode.txt", 0440, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + std::to_string(c.mode) + (c.otherOwner ? " of another user" : ""));
    if (c.otherOwner && !root) continue;  // only root can give a file away
    const QString path = folder.Path(c.record);
    QFile::remove(path);
    folder.WriteBytes(c.record, "2");
    const QByteArray encoded = QFile::encodeName(path);
    if (c.otherOwner) {
      ASSERT_EQ(::chown(encoded.constData(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(encoded.constData(), c.mode), 0);
    prompter.boxes.clear();
    const auto watched = [&] { return Snapshot(Entries(folder.Path()) + Entries(folder.Path("savefiles"))); };
    const QStringList before = watched();
    EXPECT_FALSE(store.SaveFile(c.record, "1"));
    ExpectNamed(prompter, path);
    EXPECT_EQ(folder.ReadBytes(c.record), QByteArray("2"));
    EXPECT_EQ(watched(), before);
  }
}

// A file of another user that the program's user may not write, in a folder it may write, stays
// that user's. Root may write it, so the save runs in a child under an unprivileged user.
TEST_F(Records, AnotherUsersRecordInAWritableFolderIsLockedForAUserWhoMayNotWriteIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the folder to another user";
  folder.WriteBytes("data.txt", "5\r\nA\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(folder.Path("data.txt")).constData(), 0644), 0);
  for (const QString& path : {folder.Path(), folder.Path("savefiles")})
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
  const auto watched = [&] { return Snapshot(Entries(folder.Path()) + Entries(folder.Path("savefiles"))); };
  const QStringList before = watched();
  enum : int { kSaved = 1, kOneBox = 2, kBoxNamesTheFile = 4, kNoUser = 64 };
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kNoUser);
    const bool saved = store.SaveFile("data.txt", "9\r\nB\r\n");
    ::_exit((saved ? kSaved : 0) | (prompter.boxes.size() == 1 ? kOneBox : 0) |
            (!prompter.boxes.empty() && prompter.boxes[0].text.contains(folder.Path("data.txt")) ? kBoxNamesTheFile : 0));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), kNoUser) << "the child could not become an unprivileged user";
  EXPECT_EQ(WEXITSTATUS(status), kOneBox | kBoxNamesTheFile);
  EXPECT_EQ(folder.ReadBytes("data.txt"), QByteArray("5\r\nA\r\n"));
  EXPECT_EQ(watched(), before);
}

// A record that root saves for an operator stays the operator's file, with its mode.
TEST_F(Records, ARecordWrittenByRootKeepsItsOwnerAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can write another user's file";
  folder.WriteBytes("data.txt", "5\r\nA\r\n");
  const QByteArray path = QFile::encodeName(folder.Path("data.txt"));
  ASSERT_EQ(::chown(path.constData(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(path.constData(), 0664), 0);
  ASSERT_TRUE(store.SaveFile("data.txt", "9\r\nB\r\n"));
  struct stat st {};
  ASSERT_EQ(::stat(path.constData(), &st), 0);
  EXPECT_EQ(folder.ReadBytes("data.txt"), QByteArray("9\r\nB\r\n"));
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// A save killed before its rename leaves its temporary file beside the record; the clean-up
// removes it, for a record of the program folder and one of savefiles, and nothing else.
TEST(SaveLeftovers, ASaveKilledBeforeItsRenameLeavesWhatTheCleanUpRemoves) {
  TempFolder folder;
  folder.WriteText("data.txt", "old");
  folder.WriteText("savefiles/Gb_Dl_Dz.TXT", "1");
  ASSERT_TRUE(KilledSave(folder.Path("data.txt")));
  ASSERT_TRUE(KilledSave(folder.Path("savefiles/Gb_Dl_Dz.TXT")));
  const QRegularExpression shape(QStringLiteral("^(data\\.txt|Gb_Dl_Dz\\.TXT)\\.capdesk-save-[0-9a-f]{16}$"));
  for (const QString& sub : {QString(), QStringLiteral("savefiles")}) {
    const QStringList after = QDir(folder.Path(sub)).entryList(QDir::Files);
    ASSERT_EQ(after.size(), 2) << after.join(' ').toStdString();
    EXPECT_TRUE(shape.match(after[1]).hasMatch()) << after[1].toStdString();
  }
  EXPECT_EQ(folder.ReadText("data.txt"), "old");
  RemoveSaveLeftovers(folder.Native());
  EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"data.txt"});
  EXPECT_EQ(QDir(folder.Path("savefiles")).entryList(QDir::Files), QStringList{"Gb_Dl_Dz.TXT"});
}

// Only the temporary files of the program's own records go, named exactly as a save names them.
// Whatever else merely looks like one stays: the operator's copies, the earlier six-letter
// shape, the marker after a file the program does not write or in the wrong folder, other digits.
// A temporary file that a running save holds stays too.
TEST(SaveLeftovers, OnlyTheMarkedTemporaryFilesOfTheProgramsRecordsAreRemoved) {
  TempFolder folder;
  const QString m = QString::fromLatin1(kTemporaryMarker);
  const QString digits = QStringLiteral("0123456789abcdef");
  const QString leftovers[] = {"data.txt" + m + digits, "savefiles/Gb_Dl_Dz.TXT" + m + "fedcba9876543210",
                               "savefiles/dxd.txt" + m + digits, "savefiles/end_fs_mode.txt" + m + "00000000000000ff"};
  const QString kept[] = {"data.txt",
                          "data.txt.Backup",
                          "Readme.txt.German",
                          "savefiles/COM.TXT.OldOne",
                          "data.txt.iRXvzM",
                          "savefiles/COM.TXT.AbCdEf",
                          "savefiles/jz_char_cs.txt.QwErTy",
                          "notes.txt" + m + digits,
                          "savefiles/data.txt" + m + digits,
                          "COM.TXT" + m + digits,
                          "xdata.txt" + m + digits,
                          "data.txt" + m + "0123456789abcde",
                          "data.txt" + m + "0123456789abcdef0",
                          "data.txt" + m + "0123456789ABCDEF",
                          "data.txt" + m + "0123456789abcdeg",
                          "data.txt.Capdesk-Save-" + digits,
                          "data.txt" + m,
                          m + digits};
  for (const QString& name : leftovers) folder.WriteText(name, "whole copy");
  for (const QString& name : kept) folder.WriteText(name, "keep");
  const QString heldName = "savefiles/COM.TXT" + m + "00000000000000aa";
  const auto held = HoldAsARunningSave(folder, heldName);
  ASSERT_TRUE(held);
  ASSERT_TRUE(QDir(folder.Path("savefiles")).mkdir("BTL.TXT" + m + digits));
  ASSERT_TRUE(QFile::link(folder.Path("data.txt"), folder.Path("savefiles/KjSelect.txt" + m + digits)));

  RemoveSaveLeftovers(folder.Native());
  for (const QString& name : leftovers) EXPECT_FALSE(folder.Exists(name)) << name.toStdString();
  for (const QString& name : kept) EXPECT_EQ(folder.ReadText(name), "keep") << name.toStdString();
  EXPECT_TRUE(folder.Exists(heldName));
  EXPECT_TRUE(QFileInfo(folder.Path("savefiles/BTL.TXT" + m + digits)).isDir());
  EXPECT_TRUE(QFileInfo(folder.Path("savefiles/KjSelect.txt" + m + digits)).isSymLink());
}

// A save through links writes its temporary file beside the file they end at, in another folder;
// killed, it leaves it there, and the clean-up removes it, while the temporaries of the records
// themselves still go. There nothing else is touched: not the file, not the temporaries of other
// files (a link on the way, a record's own name, the file's name in another case), not names of
// another shape, and not a temporary file that a running save holds.
TEST(SaveLeftovers, ASaveKilledThroughALinkLeavesBesideItsEndWhatTheCleanUpRemoves) {
  TempFolder folder, hop, elsewhere;
  folder.WriteText("data.txt", "old");
  elsewhere.WriteText("port.txt", "2");
  ASSERT_TRUE(QDir().mkpath(folder.Path("savefiles")));
  ASSERT_TRUE(QFile::link(elsewhere.Path("port.txt"), hop.Path("port.lnk")));
  ASSERT_TRUE(QFile::link(hop.Path("port.lnk"), folder.Path("savefiles/COM.TXT")));
  ASSERT_TRUE(KilledSave(folder.Path("savefiles/COM.TXT")));
  ASSERT_TRUE(KilledSave(folder.Path("data.txt")));
  const QStringList made = QDir(elsewhere.Path()).entryList(QDir::Files);
  ASSERT_EQ(made.size(), 2) << made.join(' ').toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^port\\.txt\\.capdesk-save-[0-9a-f]{16}$")).match(made[1]).hasMatch())
      << made[1].toStdString();
  ASSERT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), 2);

  const QString m = QString::fromLatin1(kTemporaryMarker);
  const QString digits = QStringLiteral("0123456789abcdef");
  const QStringList kept = {"PORT.TXT" + m + digits,
                            "Port.txt" + m + digits,
                            "port.lnk" + m + digits,
                            "COM.TXT" + m + digits,
                            "data.txt" + m + digits,
                            "other.txt" + m + digits,
                            "xport.txt" + m + digits,
                            "port.txt" + m + "0123456789abcde",
                            "port.txt" + m + "0123456789abcdef0",
                            "port.txt" + m + "0123456789ABCDEF",
                            "port.txt" + m + "0123456789abcdeg",
                            "port.txt" + m,
                            "port.txt.capdesk-save-abc123",
                            "port.txt.Capdesk-Save-" + digits};
  for (const QString& name : kept) elsewhere.WriteText(name, "keep");
  hop.WriteText("port.lnk" + m + digits, "keep");
  const QString heldName = "port.txt" + m + "00000000000000aa";
  const auto held = HoldAsARunningSave(elsewhere, heldName);
  ASSERT_TRUE(held);

  RemoveSaveLeftovers(folder.Native());
  QStringList expected = kept + QStringList{"port.txt", heldName}, left = Entries(elsewhere.Path());
  for (QString& name : expected) name = elsewhere.Path(name);
  expected.sort();
  left.sort();
  EXPECT_EQ(left, expected);
  for (const QString& name : kept) EXPECT_EQ(elsewhere.ReadText(name), "keep") << name.toStdString();
  EXPECT_EQ(elsewhere.ReadText("port.txt"), "2");
  EXPECT_EQ(hop.ReadText("port.lnk" + m + digits), "keep");
  EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"data.txt"});
  EXPECT_EQ(folder.ReadText("data.txt"), "old");
  EXPECT_TRUE(QFileInfo(folder.Path("savefiles/COM.TXT")).isSymLink());
}

// Through linked folders the clean-up looks where a save puts its temporary file: beside the file
// that reading the record reaches. A killed save's temporary file goes there, and one left there
// before; nothing else does: not the look-alikes beside that file, not a running save's temporary,
// not what lies where the links' text alone would lead (savefiles/jzchar.txt, shared/pic_char.txt
// of the program folder), which are no temporary files of a record's file.
TEST(SaveLeftovers, ThroughLinkedFoldersTheCleanUpRemovesTheTemporariesBesideTheFileReadingReaches) {
  TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(MakeLinkedSavefiles(folder));
  EXPECT_TRUE(KilledSave(folder.Path("savefiles/pic_char.txt")));
  const QStringList made = QDir(folder.Path("store/st1/shared")).entryList(QDir::Files);
  EXPECT_EQ(made.filter(QRegularExpression(QStringLiteral("^pic_char\\.txt\\.capdesk-save-[0-9a-f]{16}$"))).size(), 1)
      << made.join(' ').toStdString();
  EXPECT_EQ(made.size(), 2) << made.join(' ').toStdString();

  const QString m = QString::fromLatin1(kTemporaryMarker);
  const QString digits = QStringLiteral("0123456789abcdef");
  const QString leftover = "store/st1/deep/jzchar.txt" + m + "fedcba9876543210";
  folder.WriteText(leftover, "whole copy");
  const QStringList kept = {"store/st1/shared/PIC_CHAR.TXT" + m + digits,
                            "store/st1/shared/pic_char.txt" + m + "0123456789ABCDEF",
                            "store/st1/shared/pic_char.txt.Capdesk-Save-" + digits,
                            "store/st1/shared/jzchar.txt" + m + digits,
                            "store/st1/deep/JzChar.txt" + m + digits,
                            "store/st1/deep/jz_char_cs.txt" + m + digits,
                            "store/st1/deep/jzchar.txt" + m + "0123456789abcde",
                            "store/st1/deep/pic_char.txt" + m + digits,
                            "store/st1/deep/inner/jzchar.txt" + m + digits,
                            "store/st1/savefiles/jzchar.txt" + m + digits,
                            "shared/pic_char.txt" + m + digits};
  for (const QString& name : kept) folder.WriteText(name, "keep");
  const QString heldName = "store/st1/deep/jzchar.txt" + m + "00000000000000aa";
  const auto held = HoldAsARunningSave(folder, heldName);
  ASSERT_TRUE(held);
  QStringList expected = Tree(folder);
  expected.removeOne(leftover);
  for (const QString& name : made)
    if (name != "pic_char.txt") expected.removeOne("store/st1/shared/" + name);

  RemoveSaveLeftovers(folder.Native());
  EXPECT_EQ(Tree(folder), expected);
  for (const QString& name : kept) EXPECT_EQ(folder.ReadText(name), "keep") << name.toStdString();
  EXPECT_EQ(folder.ReadText(heldName), "a save running now");
  EXPECT_EQ(folder.ReadText("savefiles/pic_char.txt"), QString::fromUtf8("操作员的文字"));
  EXPECT_EQ(folder.ReadText("savefiles/jz_char_cs.txt"), "7\r\n3\r\n150\r\n0\r\n6");
}

// What can stand under the name of a temporary file without being one.
enum class Odd { NamedPipe, Socket, Folder, LinkToAFile, DanglingLink, Device };
const char* OddName(Odd odd) {
  switch (odd) {
    case Odd::NamedPipe: return "NamedPipe";
    case Odd::Socket: return "Socket";
    case Odd::Folder: return "Folder";
    case Odd::LinkToAFile: return "LinkToAFile";
    case Odd::DanglingLink: return "DanglingLink";
    case Odd::Device: return "Device";
  }
  return "?";
}
void PrintTo(Odd odd, std::ostream* os) { *os << OddName(odd); }

// A socket's path has room for about a hundred bytes: it is bound under a short name beside its
// own and renamed.
bool SocketNamed(const QString& path) {
  const QString bound = QFileInfo(path).absolutePath() + "/s";
  return SocketAt(bound) && ::rename(QFile::encodeName(bound).constData(), QFile::encodeName(path).constData()) == 0;
}

bool MakeOdd(Odd odd, const QString& path, const QString& regularFile) {
  const QByteArray name = QFile::encodeName(path);
  switch (odd) {
    case Odd::NamedPipe: return ::mkfifo(name.constData(), 0644) == 0;
    case Odd::Socket: return SocketNamed(path);
    case Odd::Folder: return QDir().mkdir(path);
    case Odd::LinkToAFile: return QFile::link(regularFile, path);
    case Odd::DanglingLink: return QFile::link(path + ".gone", path);
    case Odd::Device: return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  }
  return false;
}

bool WriteAt(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs the start-up clean-up of root in a child process that an alarm ends should the clean-up
// block, as it would on opening a named pipe; true when it finished on its own.
bool SweptWithoutBlocking(const QString& root) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);
    RemoveSaveLeftovers(QFile::encodeName(root));
    ::_exit(0);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class OddEntries : public ::testing::TestWithParam<Odd> {};

// The clean-up looks at what stands under a temporary file's name before it opens it: what is no
// regular file it neither opens (a named pipe would block the start-up for good) nor removes, beside
// a record or beside the file a linked record ends at. The temporary file beside it still goes.
TEST_P(OddEntries, WhatIsNamedAsATemporaryFileButIsNoRegularFileStaysAsItWas) {
  if (GetParam() == Odd::Device && geteuid() != 0) GTEST_SKIP() << "only root may make a device node";
  TempFolder folder, elsewhere;
  folder.WriteText("data.txt", "5\r\nA\r\n");
  folder.WriteText("savefiles/COM.TXT", "2");
  elsewhere.WriteText("port.txt", "3");
  ASSERT_TRUE(QFile::link(elsewhere.Path("port.txt"), folder.Path("savefiles/GDCS.txt")));
  const QStringList files = {folder.Path("data.txt"), folder.Path("savefiles/COM.TXT"), elsewhere.Path("port.txt")};
  const QString m = QString::fromLatin1(kTemporaryMarker);
  QStringList odd, leftovers;
  for (const QString& file : files) {
    odd << file + m + "0123456789abcdef";
    leftovers << file + m + "fedcba9876543210";
  }
  for (const QString& path : odd) ASSERT_TRUE(MakeOdd(GetParam(), path, files[0])) << path.toStdString();
  for (const QString& path : leftovers) ASSERT_TRUE(WriteAt(path, "whole copy")) << path.toStdString();
  const QStringList before = Snapshot(odd + files);

  ASSERT_TRUE(SweptWithoutBlocking(folder.Path())) << "the clean-up blocked or failed";
  EXPECT_EQ(Snapshot(odd + files), before);
  for (const QString& path : leftovers) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddEntries,
                         ::testing::Values(Odd::NamedPipe, Odd::Socket, Odd::Folder, Odd::LinkToAFile, Odd::DanglingLink,
                                           Odd::Device),
                         [](const auto& info) { return OddName(info.param); });

TEST(HelpFile, MissingFileSaysSo) {
  TempFolder folder;
  EXPECT_EQ(ReadHelpFile(folder.Native("help/none.txt")), QString::fromUtf8("帮助文件未找到"));
  folder.WriteText("help/a.txt", QString::fromUtf8("第一\r\n第二\r\n"));
  EXPECT_EQ(ReadHelpFile(folder.Native("help/A.TXT")), QString::fromUtf8("第一\r\n第二"));
}

TEST(CutToByteLen, StopsAfterTheCharacterThatPassesTheLimit) {
  EXPECT_EQ(CutToByteLen(QString::fromUtf8("ab中文"), 3), QString::fromUtf8("ab中"));
  EXPECT_EQ(CutToByteLen(QString::fromUtf8("abc"), 3), "abc");
  EXPECT_EQ(CutToByteLen(QString::fromUtf8("abcd"), 3), "abcd");
  EXPECT_EQ(CutToByteLen(QString::fromUtf8("abcde"), 3), "abcd");
  EXPECT_EQ(CutToByteLen(QString(), 3), "");
}

// The two checks pass whatever the path, above all where a real check would refuse it.
TEST(FileOk, PassesEveryPathEvenOnesAnyRealCheckWouldRefuse) {
  TempFolder folder;
  folder.WriteText("savefiles/BTL.TXT", "7");
  folder.WriteText("empty.txt", "");
  const QString paths[] = {folder.Path("savefiles/BTL.TXT"), folder.Path("savefiles/none.txt"), folder.Path("savefiles"),
                           folder.Path("empty.txt"), "", "/no/such/folder/file.txt", QString::fromUtf8("字幕.txt")};
  for (const QString& path : paths) {
    EXPECT_TRUE(FileOk(path)) << path.toStdString();
    EXPECT_TRUE(FileOk2(path)) << path.toStdString();
  }
}

}  // namespace
}  // namespace capdesk::test
