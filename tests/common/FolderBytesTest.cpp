#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "common/SettingsRecord.h"
#include "tests/common/FailingDisk.h"
#include "tests/support/ByteNames.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/RunningCopy.h"

namespace capdesk::test {
namespace {

// Folder names as an archive from a Windows machine has them: 字幕 in GBK, café in Latin-1.
const QByteArray kGbkName = "\xd7\xd6\xc4\xbb";
const QByteArray kLatin1Name = "caf\xe9";

using sandbox::LookAlike;

void Put(const QByteArray& root, const QByteArray& relative, const QByteArray& content) {
  ASSERT_TRUE(sandbox::MakeFileWithFolders(root, relative, content)) << (root + '/' + relative).constData();
}

using sandbox::RunningCopy;

// The program folder is the one the system names the running executable by, byte for byte, even
// beside a look-alike folder that the decoded name would give.
TEST(ExecutableFolder, IsTheFolderOfTheRunningExecutableByItsBytes) {
  const QByteArray sleep = sandbox::ReadByBytes("/bin/sleep");
  ASSERT_FALSE(sleep.isEmpty());
  for (const QByteArray& name : {kGbkName, kLatin1Name}) {
    SCOPED_TRACE(name.toHex().toStdString());
    TempFolder folder;
    ASSERT_EQ(::mkdir(folder.Native(QFile::decodeName(LookAlike(name))).constData(), 0755), 0);
    ASSERT_EQ(::mkdir((folder.Native() + '/' + name).constData(), 0755), 0);
    ASSERT_NO_FATAL_FAILURE(Put(folder.Native(), name + "/capdesk", sleep));
    ASSERT_EQ(::chmod((folder.Native() + '/' + name + "/capdesk").constData(), 0755), 0);
    const RunningCopy copy(folder.Native() + '/' + name + "/capdesk");
    ASSERT_TRUE(copy.Running());
    EXPECT_EQ(ExecutableFolder(copy.ExeLink()), folder.Native() + '/' + name);
  }
  EXPECT_EQ(ExecutableFolder(), QFile::encodeName(QCoreApplication::applicationDirPath()));  // this test's own
  EXPECT_EQ(ExecutableFolder("/proc/self/no-such-link"), QByteArray());
}

// Records are found (in any case) and saved in the folder named by its bytes; the look-alike
// folder beside it, with records of its own, is neither read nor written.
TEST(FolderBytes, RecordsAreReadAndSavedInTheFolderItselfNotInItsLookAlike) {
  for (const QByteArray& name : {kGbkName, kLatin1Name}) {
    SCOPED_TRACE(name.toHex().toStdString());
    TempFolder base;
    const QByteArray root = base.Native() + '/' + name, lookAlike = base.Native() + '/' + LookAlike(name);
    ASSERT_NO_FATAL_FAILURE(Put(root, "savefiles/gb_dl_dz.txt", "1"));
    ASSERT_NO_FATAL_FAILURE(Put(root, "data.txt", "5\r\nA\r\n"));
    ASSERT_NO_FATAL_FAILURE(Put(lookAlike, "savefiles/Gb_Dl_Dz.TXT", "2"));
    ASSERT_NO_FATAL_FAILURE(Put(lookAlike, "savefiles/BTL.TXT", "4"));
    ASSERT_NO_FATAL_FAILURE(Put(lookAlike, "data.txt", "9\r\nZ\r\n"));
    const std::vector<QByteArray> theirs = sandbox::TreeByBytes(lookAlike);
    ScriptedPrompter prompter;
    ProgramFolder program{root};
    RecordStore store{program, prompter};

    EXPECT_EQ(store.ReadRecordTxt("Gb_Dl_Dz"), "1");
    EXPECT_EQ(program.Read("DATA.TXT"), QByteArray("5\r\nA\r\n"));
    EXPECT_TRUE(program.Exists("savefiles/GB_DL_DZ.TXT"));
    EXPECT_TRUE(store.SaveRecordTxt("Gb_Dl_Dz", "3"));
    EXPECT_TRUE(store.SaveRecordTxt("BTL", "7"));
    EXPECT_TRUE(program.MakeDir("help"));
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(sandbox::TreeByBytes(root), std::vector<QByteArray>({"data.txt = 5\r\nA\r\n", "help/", "savefiles/",
                                                           "savefiles/BTL.TXT = 7", "savefiles/gb_dl_dz.txt = 3"}));
    EXPECT_EQ(sandbox::TreeByBytes(lookAlike), theirs);
  }
}

// The start-up clean-up lists the very folders the saves write, by the bytes of their names: the
// program folder and a linked record's folder named outside UTF-8. Their leftovers go; the
// look-alike folders' files of the same names stay.
TEST(FolderBytes, TheCleanUpRemovesTheLeftoversOfTheFoldersTheSavesWriteAndNoOthers) {
  const QByteArray m = kTemporaryMarker, digits = "0123456789abcdef";
  const QByteArray linked = "\xc9\xe8\xd6\xc3";  // 设置 in GBK
  const struct {
    const char* what;
    QByteArray folder;  // the program folder, under the test's own
    QByteArray left;    // the leftover, from the test's own folder
  } cases[] = {
      {"the program folder in GBK", kGbkName, kGbkName + "/data.txt" + m + digits},
      {"the program folder in Latin-1", kLatin1Name, kLatin1Name + "/savefiles/COM.TXT" + m + digits},
      {"a linked record's folder in GBK", "prog", linked + "/port.txt" + m + digits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder base;
    const QByteArray own = base.Native();
    const QByteArray lookAlikeLeft = LookAlike(c.left.left(c.left.indexOf('/'))) + c.left.mid(c.left.indexOf('/'));
    ASSERT_NO_FATAL_FAILURE(Put(own, c.folder + "/data.txt", "5\r\nA\r\n"));
    ASSERT_NO_FATAL_FAILURE(Put(own, c.folder + "/savefiles/BTL.TXT", "7"));
    ASSERT_NO_FATAL_FAILURE(Put(own, linked + "/port.txt", "2"));
    ASSERT_EQ(::symlink("../../" + linked + "/port.txt", (own + '/' + c.folder + "/savefiles/COM.TXT").constData()), 0);
    ASSERT_NO_FATAL_FAILURE(Put(own, c.left, "killed save"));
    ASSERT_NO_FATAL_FAILURE(Put(own, lookAlikeLeft, "theirs"));
    std::vector<QByteArray> expected = sandbox::TreeByBytes(own);
    std::erase(expected, c.left + " = killed save");

    RemoveSaveLeftovers(own + '/' + c.folder);
    EXPECT_EQ(sandbox::TreeByBytes(own), expected);
    EXPECT_EQ(sandbox::ReadByBytes(own + '/' + lookAlikeLeft), "theirs");
  }
}

// A file dialog starts in the program folder where its name has a text of its own; in a folder
// named outside UTF-8 it starts where the toolkit chooses, never in the look-alike folder.
TEST(FolderBytes, AFileDialogStartsInTheFolderOnlyWhereItsTextLeadsBackToIt) {
  const QByteArray utf8 = QString::fromUtf8("/tmp/字幕").toUtf8();
  EXPECT_EQ(DialogFolder(utf8), QString::fromUtf8("/tmp/字幕"));
  EXPECT_EQ(DialogFolder("/tmp/plain"), "/tmp/plain");
  for (const QByteArray& name : {kGbkName, kLatin1Name}) {
    SCOPED_TRACE(name.toHex().toStdString());
    EXPECT_EQ(DialogFolder("/tmp/" + name), QString());
    EXPECT_EQ(ShownPath("/tmp/" + name), QFile::decodeName("/tmp/" + name));  // the message still names it
  }
}

// A record linked into a folder that refuses the write is named with the file its link leads to,
// there and in the message that gathers the failures of start-up and exit.
TEST(FolderBytes, ALinkedRecordThatCannotBeWrittenIsNamedWithTheFileItLeadsTo) {
  TempFolder folder;
  folder.WriteText("savefiles/.keep", "");
  folder.WriteText("shared/port.txt", "2");
  ASSERT_EQ(::symlink("../shared/port.txt", folder.Native("savefiles/COM.TXT").constData()), 0);
  ASSERT_EQ(::chmod(folder.Native("shared/port.txt").constData(), 0444), 0);
  ASSERT_EQ(::chmod(folder.Native("shared").constData(), 0555), 0);
  ScriptedPrompter prompter;
  ProgramFolder program{folder.Native()};
  RecordStore store{program, prompter};
  const QString named = folder.Path("savefiles/COM.TXT") + " -> " + QFileInfo(folder.Path("shared/port.txt")).canonicalFilePath();

  EXPECT_FALSE(store.SaveRecordTxt("COM", "3"));
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, QString::fromUtf8("无法写入文件：") + named + QString::fromUtf8("\r\n设置未能保存，请检查该文件夹是否可写。"));
  EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("错误"));
  store.CollectFailures();
  EXPECT_FALSE(store.SaveRecordTxt("COM", "3"));
  EXPECT_TRUE(store.SaveRecordTxt("BTL", "7"));
  EXPECT_EQ(store.TakeFailures(), QStringList{named});
  EXPECT_EQ(folder.ReadBytes("shared/port.txt"), QByteArray("2"));
  EXPECT_EQ(sandbox::NamesByBytes(folder.Native("shared")), std::vector<QByteArray>{"port.txt"});
}

}  // namespace
}  // namespace capdesk::test
