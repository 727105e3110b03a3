/*
 * Tests that numbered description files under savefiles are created, updated and loaded as the
 * code expects, through the send-screen fixture. A file holds one "[NN]:" line per position, 30
 * for DXD and DXX, 16 for ZhKj16 and 12 for JzPic, joined by CRLF and stored as GBK.
 * UpdateSlotRecord and its ZhKj and JzPic counterparts rewrite one position and refresh the
 * matching list in the captions state, while the loaders fill a missing file with defaults. Each
 * test compares the file on disk, the list held in Captions and the send box text.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "captions/CaptionsState.h"
#include "captions/SlotRecords.h"
#include "common/GbkCodec.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

// The text a position gets when nothing has been recorded for it.
const QString kUnknown = QString::fromUtf8("计算机无信息记录(设备端未知)");

// Zero-padded to two digits, so 7 gives "[07]:" and 30 gives "[30]:".
QString Prefix(int k) { return QStringLiteral("[%1]:").arg(k, 2, 10, QChar('0')); }

// n lines, each its prefix and the unknown description, but line k with its own.
QStringList DefaultLines(int n, int k = 0, const QString& described = {}) {
  QStringList lines;
  // Positions count from 1, so the default k of 0 leaves every line with the unknown text.
  for (int j = 1; j <= n; ++j) lines << Prefix(j) + (j == k ? described : kUnknown);
  return lines;
}

class SlotRecords : public SendScreen {
 protected:
  QString Read(const char* file) { return h.folder.ReadText(QStringLiteral("savefiles/") + file); }
  void Write(const char* file, const QString& text) { h.folder.WriteText(QStringLiteral("savefiles/") + file, text); }
  QStringList NumberedLines(int n, const char* stem) {
    QStringList lines;
    // Lines carry no prefix, for example stem "L" gives "L1" to "L32", so they can show which
    // lines are kept untouched.
    for (int j = 1; j <= n; ++j) lines << QStringLiteral("%1%2").arg(QString::fromUtf8(stem)).arg(j);
    return lines;
  }
};

TEST_F(SlotRecords, AMissingIndexIsCreatedWithThirtyLinesAndTheDescribedOne) {
  UpdateSlotRecord(app(), "DXD", 7, "ABC");
  const QString expected = DefaultLines(30, 7, "ABC").join("\r\n");
  // Comparing raw bytes checks both the GBK encoding and that no CRLF follows the 30th line.
  EXPECT_EQ(h.folder.ReadBytes("savefiles/DXD.TXT"), ToGbk(expected));  // GBK, no break after the last line
  EXPECT_EQ(Read("DXD.TXT").split("\r\n")[6], "[07]:ABC");
  QStringList shown;
  // The big list holds each file line cut to 35 characters.
  for (const QString& line : DefaultLines(30, 7, "ABC")) shown << line.left(35);
  EXPECT_EQ(Captions(app()).SlotListBig, shown.join("\r\n"));
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_F(SlotRecords, ThePrefixHasTwoDigits) {
  EXPECT_EQ(SlotPrefix(1), "[01]:");
  EXPECT_EQ(SlotPrefix(9), "[09]:");
  EXPECT_EQ(SlotPrefix(10), "[10]:");
  EXPECT_EQ(SlotPrefix(30), "[30]:");
  UpdateSlotRecord(app(), "DXX", 10, "x");
  UpdateSlotRecord(app(), "DXX", 9, "y");
  const QStringList lines = Read("DXX.TXT").split("\r\n");
  EXPECT_EQ(lines[8], "[09]:y");
  EXPECT_EQ(lines[9], "[10]:x");
}

TEST_F(SlotRecords, AnExistingIndexKeepsEveryOtherLineAsItStands) {
  QStringList lines = NumberedLines(30, "自由文字 ");
  lines[2] = "[99]:old";
  lines[4] = "";
  Write("DXD.TXT", lines.join("\r\n"));
  UpdateSlotRecord(app(), "DXD", 3, QString::fromUtf8("新的"));
  lines[2] = QString::fromUtf8("[03]:新的");
  EXPECT_EQ(Read("DXD.TXT"), lines.join("\r\n"));
}

TEST_F(SlotRecords, ALongDescriptionStandsWholeInTheFileAndCutInTheList) {
  const QString forty = QString::fromUtf8("一二三四五六七八九十").repeated(4);
  UpdateSlotRecord(app(), "DXX", 1, forty);
  EXPECT_EQ(Read("DXX.TXT").split("\r\n")[0], "[01]:" + forty);
  // The 40-character text is stored whole but cut to 30 characters in the small list; a DXX update
  // leaves the big list empty.
  EXPECT_EQ(Captions(app()).SlotListSmall.split("\r\n")[0], "[01]:" + forty.left(30));
  EXPECT_EQ(Captions(app()).SlotListBig, "");
}

TEST_F(SlotRecords, TheListReplacesTheSendBoxOnlyInTheStaticModeOfItsSize) {
  struct Case {
    int mode;
    const char* name;
    bool shown;
  };
  // Only mode 2 with DXD and mode 3 with DXX replace the typed text; every other pairing keeps
  // "typed".
  for (const Case c : {Case{0, "DXD", false}, Case{1, "DXX", false}, Case{2, "DXX", false}, Case{3, "DXD", false},
                       Case{2, "DXD", true}, Case{3, "DXX", true}}) {
    Mode(c.mode);
    h.SetText("RichTextBox1(0)", "typed");
    UpdateSlotRecord(app(), c.name, 2, "z");
    const QString list = QString(c.name) == "DXD" ? Captions(app()).SlotListBig : Captions(app()).SlotListSmall;
    EXPECT_EQ(BoxText("RichTextBox1(0)"), c.shown ? list : QString("typed")) << c.mode << c.name;
    // The box's change handling files what it shows as the text of the mode.
    EXPECT_EQ(Captions(app()).ModeText(*SendMode::AtIndex(c.mode)), c.shown ? list : QString("typed")) << c.mode << c.name;
  }
}

TEST_F(SlotRecords, OnlyTheExactNameDXDIsTheBigFamily) {
  // The name is compared with case, so lowercase "dxd" falls into the DXX family and no DXD file
  // appears.
  UpdateSlotRecord(app(), "dxd", 4, "q");
  EXPECT_FALSE(h.folder.Exists("savefiles/DXD.TXT"));
  EXPECT_EQ(Read("DXX.TXT").split("\r\n")[3], "[04]:q");
}

TEST_F(SlotRecords, AShortIndexRecordsNothingPastItsEndAndEndsEachLineWithABreak) {
  // Only three lines exist, so position 5 is dropped; rewriting ends each kept line with CRLF.
  Write("DXD.TXT", "a\r\nb\r\nc");
  UpdateSlotRecord(app(), "DXD", 5, "lost");
  EXPECT_EQ(Read("DXD.TXT"), "a\r\nb\r\nc\r\n");
  // The list is padded to 30 lines, so the three lines plus 27 breaks still split into 30 entries.
  EXPECT_EQ(Captions(app()).SlotListBig, "a\r\nb\r\nc" + QString("\r\n").repeated(27));
}

TEST_F(SlotRecords, LinesBeyondTheLastPositionAreNotKept) {
  // Two lines too many; the rewrite drops L31 and L32.
  Write("DXD.TXT", NumberedLines(32, "L").join("\r\n"));
  UpdateSlotRecord(app(), "DXD", 2, "two");
  QStringList expected = NumberedLines(30, "L");
  expected[1] = "[02]:two";
  EXPECT_EQ(Read("DXD.TXT"), expected.join("\r\n"));
}

TEST_F(SlotRecords, ALineBreakInADescriptionCannotShiftThePositions) {
  // Each break character becomes a space, so "\r\n" turns into two spaces and the file still
  // splits into exactly 30 lines.
  UpdateSlotRecord(app(), "DXX", 1, "pic\r\nname\nx\ry");
  const QStringList lines = Read("DXX.TXT").split("\r\n");
  ASSERT_EQ(lines.size(), 30);
  EXPECT_EQ(lines[0], "[01]:pic  name x y");
}

TEST_F(SlotRecords, TheFileIsFoundWhateverTheCaseOfItsName) {
  // The lowercase file is reused on a case-sensitive file system instead of a new uppercase one
  // being written.
  Write("dxd.txt", DefaultLines(30).join("\r\n"));
  UpdateSlotRecord(app(), "DXD", 1, "m");
  EXPECT_FALSE(QFile::exists(h.folder.Path("savefiles/DXD.TXT")));  // no second file beside it
  EXPECT_EQ(Read("dxd.txt").split("\r\n")[0], "[01]:m");
}

// An index that cannot be read (a folder where the file should be) or written (no savefiles
// folder) is left as it stands and named as every record that cannot be written; the list and
// the send box stay as they were.
TEST_F(SlotRecords, AnIndexThatCannotBeReadOrWrittenIsNamedAndLeftAsItStands) {
  Mode(2);
  h.SetText("RichTextBox1(0)", "typed");
  // A directory at the file's path makes reading and writing fail while savefiles itself still
  // exists.
  ASSERT_TRUE(QDir().mkpath(h.folder.Path("savefiles/DXD.TXT")));  // a folder where the file should be
  UpdateSlotRecord(app(), "DXD", 1, "x");
  EXPECT_TRUE(QFileInfo(h.folder.Path("savefiles/DXD.TXT")).isDir());
  // Removing savefiles makes the next two writes fail for a different reason; each failure adds
  // one message box.
  QDir(h.folder.Path("savefiles")).removeRecursively();
  UpdateSlotRecord(app(), "DXD", 1, "x");
  UpdateZhKjSlot(app(), 1, "");
  EXPECT_FALSE(h.folder.Exists("savefiles/DXD.TXT"));
  EXPECT_EQ(Captions(app()).SlotListBig, "");
  EXPECT_EQ(BoxText("RichTextBox1(0)"), "typed");
  const QString tail = QString::fromUtf8("\r\n设置未能保存，请检查该文件夹是否可写。");
  QStringList said;
  for (const auto& box : h.prompter.boxes) {
    said << box.text;
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.title, QString::fromUtf8("错误"));
  }
  EXPECT_EQ(said, QStringList({QString::fromUtf8("无法写入文件：") + h.folder.Path("savefiles/DXD.TXT") + tail,
                               QString::fromUtf8("无法写入文件：") + h.folder.Path("savefiles/DXD.TXT") + tail,
                               QString::fromUtf8("无法写入文件：") + h.folder.Path("savefiles/ZhKj16.TXT") + tail}));
}

TEST_F(SlotRecords, TheZhKjAndPictureFamiliesShowNothing) {
  Mode(2);
  h.SetText("RichTextBox1(0)", "typed");
  UpdateZhKjSlot(app(), 16, "last");
  // The JzPic family counts positions from 0, so position 0 is written as line "[01]:".
  UpdateJzPicSlot(app(), 0, "pic");  // counts from 0
  EXPECT_EQ(Read("ZhKj16.TXT"), DefaultLines(16, 16, "last").join("\r\n"));
  EXPECT_EQ(Read("JzPic.TXT"), DefaultLines(12, 1, "pic").join("\r\n"));
  EXPECT_EQ(Captions(app()).SlotListZhKj.split("\r\n").size(), 16);
  EXPECT_EQ(Captions(app()).SlotListJzPic.split("\r\n")[0], "[01]:pic");
  EXPECT_EQ(BoxText("RichTextBox1(0)"), "typed");
}

TEST_F(SlotRecords, TheLoaderCutCountsCodePageBytes) {
  struct Case {
    QString line, shown;
  };
  const QString a70(70, 'a'), a64(64, 'a'), a65(65, 'a');
  // 中 takes two GBK bytes, so zh32 is 64 bytes and zh33 is 66, while a63zh is 66 bytes.
  const QString zh32(32, QChar(0x4E2D)), zh33(33, QChar(0x4E2D)), a63zh = QString(63, 'a') + QChar(0x4E2D) + "b";
  const QString more = QString::fromUtf8(" …");
  // In every case a line whose GBK form is over 64 bytes gains " …", and one of 64 bytes or fewer
  // is shown whole.
  const Case cases[] = {
      {a70, a70.left(65) + more}, {a64, a64}, {a65, a65 + more}, {zh32, zh32}, {zh33, zh33 + more},
      {a63zh, QString(63, 'a') + QChar(0x4E2D) + more},  // 63 + 2 bytes: over 64 with the 中
  };
  for (const Case& c : cases) {
    Write("DXD.TXT", c.line + "\r\nsecond");
    LoadSlotRecords(app(), "DXD");
    const QStringList shown = Captions(app()).SlotListBig.split("\r\n");
    // The loader pads the two-line file to 30 entries, and the second line is never cut.
    ASSERT_EQ(shown.size(), 30);
    EXPECT_EQ(shown[0], c.shown) << c.line.toStdString();
    EXPECT_EQ(shown[1], "second");
  }
}

TEST_F(SlotRecords, LoadersWriteTheDefaultsOfAMissingIndex) {
  h.SetText("RichTextBox1(0)", "typed");
  // Both loaders write their default files without touching the send box in mode 0.
  LoadSlotRecords(app(), "DXX");
  LoadZhKjSlots(app());
  EXPECT_EQ(Read("DXX.TXT"), DefaultLines(30).join("\r\n"));
  EXPECT_EQ(Read("ZhKj16.TXT"), DefaultLines(16).join("\r\n"));
  EXPECT_EQ(Captions(app()).SlotListSmall, DefaultLines(30).join("\r\n"));
  EXPECT_EQ(Captions(app()).SlotListZhKj, DefaultLines(16).join("\r\n"));
  EXPECT_EQ(BoxText("RichTextBox1(0)"), "typed");
  // Unlike the other loaders, the JzPic loader also puts its list into the send box.
  LoadJzPicSlots(app());
  EXPECT_EQ(Read("JzPic.TXT"), DefaultLines(12).join("\r\n"));
  EXPECT_EQ(BoxText("RichTextBox1(0)"), DefaultLines(12).join("\r\n"));
}

TEST_F(SlotRecords, ALoaderLeavesAnExistingIndexAsItIs) {
  // The trailing CRLF gives two entries; the list pads them to 16 while the file keeps its own
  // bytes.
  Write("ZhKj16.TXT", "only\r\n");
  LoadZhKjSlots(app());
  EXPECT_EQ(Read("ZhKj16.TXT"), "only\r\n");
  EXPECT_EQ(Captions(app()).SlotListZhKj, "only" + QString("\r\n").repeated(15));
}

}  // namespace
}  // namespace capdesk::test
