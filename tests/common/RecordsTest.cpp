#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/SettingsRecord.h"
#include "tests/common/FailingDisk.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

namespace capdesk::test {
namespace {

class Records : public ::testing::Test {
 protected:
  void SetUp() override { folder.WriteText("savefiles/.keep", ""); }
  TempFolder folder;
  ScriptedPrompter prompter;
  ProgramFolder program{folder.Path()};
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
  ProgramFolder broken{other.Path()};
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

// What a save killed before its rename leaves: the record's name with six letters of both cases.
// Nothing else goes, and a temporary file that a running save holds stays.
TEST(SaveLeftovers, OnlyTemporaryFilesOfKilledSavesAreRemoved) {
  TempFolder folder;
  const char* const leftovers[] = {"data.txt.iRXvzM", "Gb_Dl_Dz.TXT.QwErTy", "jz_char_cs.txt.aBcdef"};
  const char* const kept[] = {"data.txt",        "data.txt.backup", "data.txt.BACKUP", "data.txt.AbC1eF",
                              "notes.doc.AbCdEf", "data.txt.AbCdEfG", "data.txt.AbCdE", ".txt.AbCdEf"};
  for (const char* name : leftovers) folder.WriteText(name, "whole copy");
  for (const char* name : kept) folder.WriteText(name, "keep");
  folder.WriteText("held.txt.XyZabc", "a save running now");
  QFile held(folder.Path("held.txt.XyZabc"));
  ASSERT_TRUE(held.open(QIODevice::ReadOnly));
  ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);
  ASSERT_TRUE(QDir(folder.Path()).mkdir("folder.txt.AbCdEf"));
  ASSERT_TRUE(QFile::link(folder.Path("data.txt"), folder.Path("link.txt.AbCdEf")));

  RemoveSaveLeftovers(folder.Path());
  for (const char* name : leftovers) EXPECT_FALSE(folder.Exists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(folder.Exists(name)) << name;
  EXPECT_TRUE(folder.Exists("held.txt.XyZabc"));
  EXPECT_TRUE(folder.Exists("folder.txt.AbCdEf"));
  EXPECT_TRUE(QFileInfo(folder.Path("link.txt.AbCdEf")).isSymLink());
  EXPECT_EQ(folder.ReadText("data.txt"), "keep");
}

// A save killed after its temporary file was written leaves it under the name the clean-up takes.
TEST(SaveLeftovers, ASaveKilledBeforeItsRenameLeavesWhatTheCleanUpRemoves) {
  TempFolder folder;
  folder.WriteText("data.txt", "old");
  const pid_t child = ::fork();
  if (child == 0) {
    struct KillAtSync : DiskCalls {
      int Sync(int) override { ::_exit(9); }
    } killed;
    UseDiskCalls(&killed);
    WriteFileWhole(folder.Path("data.txt"), "new");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 9);
  const QStringList after = QDir(folder.Path()).entryList(QDir::Files);
  ASSERT_EQ(after.size(), 2) << after.join(' ').toStdString();
  EXPECT_EQ(folder.ReadText("data.txt"), "old");
  RemoveSaveLeftovers(folder.Path());
  EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"data.txt"});
}

TEST(HelpFile, MissingFileSaysSo) {
  TempFolder folder;
  EXPECT_EQ(ReadHelpFile(folder.Path("help/none.txt")), QString::fromUtf8("帮助文件未找到"));
  folder.WriteText("help/a.txt", QString::fromUtf8("第一\r\n第二\r\n"));
  EXPECT_EQ(ReadHelpFile(folder.Path("help/A.TXT")), QString::fromUtf8("第一\r\n第二"));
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
