#include <gtest/gtest.h>

#include <QFile>
#include <QFileDevice>

#include "common/SettingsRecord.h"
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
  EXPECT_EQ(prompter.boxes[0].icon, kCritical);
  EXPECT_EQ(other.ReadText("savefiles"), "a plain file where the folder should be");
}

TEST_F(Records, ReadOnlyFolderKeepsTheOldRecord) {
  store.SaveRecordTxt("BTL", "7");
  QFile::setPermissions(folder.Path("savefiles"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const bool isRoot = geteuid() == 0;
  const bool saved = store.SaveRecordTxt("BTL", "3");
  QFile::setPermissions(folder.Path("savefiles"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (isRoot) GTEST_SKIP() << "root writes into read-only folders";
  EXPECT_FALSE(saved);
  EXPECT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(folder.ReadBytes("savefiles/BTL.TXT"), QByteArray("7"));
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

TEST(FileOk, AlwaysPasses) {
  EXPECT_TRUE(FileOk("/no/such/file"));
  EXPECT_TRUE(FileOk2(""));
}

}  // namespace
}  // namespace capdesk::test
