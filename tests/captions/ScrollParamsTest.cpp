/*
 * Drives the scroll-parameters panel through the SendScreen fixture and checks three things: what
 * the panel shows from the GDCS.txt record in savefiles, when Set stores that record, and the
 * 13-byte block Set writes after the header frame. Open shows the panel and reads the record again
 * each time. Set clicks the panel's button after clearing the simulated line. The shown tests
 * check both number boxes and the address queue before anything is stored, and store the record,
 * unless Check6 is cleared, before the port is opened. A missing or rejected record leaves the
 * lists at kGdcsDefaultPositions and shows no message.
 */
#include <QDir>

#include "captions/ScrollParams.h"
#include "devices/DevicesState.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

class ScrollParams : public SendScreen {
 protected:
  // Each call reads GDCS.txt again, so a later Open shows what was last stored, not what was left
  // on the lists.
  void Open() { h.Click("Command5"); }
  // k picks a member of the Combo7 control array; lists 0 to 8 are the nine positions the record
  // keeps.
  QString ListText(int k) { return BoxText(QStringLiteral("Combo7(%1)").arg(k)); }
  int ListPos(int k) { return h.form1().Get<QComboBox>(QStringLiteral("Combo7(%1)").arg(k))->currentIndex(); }
  void Pick(int k, int pos) { h.form1().Get<QComboBox>(QStringLiteral("Combo7(%1)").arg(k))->setCurrentIndex(pos); }
  void Set() {
    h.ForgetLine();
    h.Click("Command45");
  }
  // Latin-1 is enough because the record is hex digits only.
  QString Gdcs() { return QString::fromLatin1(h.folder.ReadBytes("savefiles/GDCS.txt")); }
};

// The record stored for the first-opening values. TextAndParseAgree builds it from list positions
// 24, 2, 4, 10, 25, 11, 1, 0, 7 and vertical position 555: two hex digits per position, with the
// vertical position taking four digits right after the first.
const char* const kDefaultGdcs = "18022B02040A190B010007";
// The block for those values. Byte 0 comes from list 0, bytes 1 and 2 hold 555 high byte first (02
// 2B), and bytes 11 and 12 hold Text17's 30 (00 1E), as the ScrollParamBytes cases place them.
const char* const kDefaultBlock = "1A 02 2B 02 04 0A 19 0B 04 00 01 00 1E";

// With no GDCS.txt the panel opens over the send screen with its defaults and writes nothing to
// the line.
TEST_F(ScrollParams, FirstOpeningShowsTheDefaultsOverTheSendScreen) {
  Open();
  EXPECT_EQ(ListText(0), QString::fromUtf8("不停滚动"));
  EXPECT_EQ(ListText(1), QString::fromUtf8("字符较暗"));
  EXPECT_EQ(ListText(2), QString::fromUtf8("⒌黑背景覆盖"));
  EXPECT_EQ(ListText(3), "10");
  EXPECT_EQ(ListText(4), "25");
  EXPECT_EQ(ListText(5), "11");
  EXPECT_EQ(ListText(6), "1");
  EXPECT_EQ(ListPos(7), 0);
  EXPECT_EQ(ListPos(8), 7);
  EXPECT_EQ(BoxText("Text16"), "555");
  EXPECT_EQ(BoxText("Text17"), "30");
  const char* captions[] = {"滚动次数", "滚动垂直位置", "字符亮度", "背景条效果", "背景条上部高度",
                            "背景条下部高度", "滚动速度", "水平偏移", "视频选择", "循环间歇时间(秒)"};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(BoxText(QStringLiteral("Label12(%1)").arg(k)), QString::fromUtf8(captions[k]));
  EXPECT_TRUE(h.form1().IsVisible("Frame15"));
  EXPECT_FALSE(h.form1().IsVisible("Frame4"));
  EXPECT_EQ(h.form1().Twips("Frame15"), QRect(120, 1260, 9255, 2430));
  EXPECT_EQ(Devices(app()).EditPanel, EditPanel::ScrollParams);
  for (const char* name : {"Command43", "Command26", "Command15", "Command32"})
    EXPECT_TRUE(h.form1().Widget(name)->isEnabled()) << name;
  EXPECT_TRUE(h.line.writes.empty());
}

// The header carries a queue count of 00, then the block goes out as its own write; one beep, no
// box, one close.
TEST_F(ScrollParams, SetWithTheDefaultsStoresThenSends) {
  Open();
  Set();
  EXPECT_EQ(Gdcs(), kDefaultGdcs);
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 20 00", kDefaultBlock}));
  // open, header, 5 ms, block, the 1000 ms flash, close.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 5, 2, 2, 1000, 100, 5}));
  ASSERT_EQ(h.line.writes.size(), 2u);
  // 9 = 2 + 5 + 2: the 5 ms gap plus the 2 ms pauses around it.
  EXPECT_EQ(h.line.writes[1].at - h.line.writes[0].at, 9);
  EXPECT_EQ(h.prompter.beeps, 1);
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(h.line.closes, 1);
}

TEST_F(ScrollParams, TheFlashSaysSetDone) {
  Open();
  Set();
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(BoxText("Text11"), QString::fromUtf8("\r\n设置完成！"));
}

// The old record stays in the file, but the block is still built from the panel that record
// filled: list 0 picked at 0 gives 02, and Text16's 550 gives 02 26.
TEST_F(ScrollParams, WithoutSaveTheFileStaysAsItWas) {
  h.folder.WriteText("savefiles/GDCS.txt", "0502260305060708090007");
  Open();
  Tick("Check6", false);
  Pick(0, 0);
  Set();
  EXPECT_EQ(Gdcs(), "0502260305060708090007");
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 20 00", "02 02 26 03 05 06 07 08 24 00 00 00 1E"}));
}

// The queue count 02 and the addresses 3 and 7 are appended to the header write; the block is
// unchanged.
TEST_F(ScrollParams, TheQueueFollowsTheHeaderInTheSameWrite) {
  Queue({3, 7});
  Open();
  Set();
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 20 02 03 07", kDefaultBlock}));
}

struct BlockCase {
  int list;  // -1: none
  int pos;
  const char* text16;
  const char* text17;
  // Index in the 13-byte block of the first byte to compare.
  int offset;
  // Expected bytes as spaced hex pairs; their count sets how many bytes are compared.
  const char* bytes;
};

// Lets gtest print a readable case in failure messages.
void PrintTo(const BlockCase& c, std::ostream* os) {
  if (c.list >= 0) *os << "list " << c.list << " at " << c.pos << ", ";
  *os << "Text16 " << c.text16 << ", Text17 " << c.text17 << ": " << c.bytes << " at byte " << c.offset;
}

class ScrollParamBytes : public ScrollParams, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ScrollParamBytes, AValueAndItsBytesInTheBlock) {
  const BlockCase& c = GetParam();
  Open();
  // A case with list -1 leaves every list at its default and changes only the two boxes.
  if (c.list >= 0) Pick(c.list, c.pos);
  h.SetText("Text16", c.text16);
  h.SetText("Text17", c.text17);
  Set();
  ASSERT_EQ(h.line.writes.size(), 2u);
  const Bytes& block = h.line.writes[1].bytes;
  ASSERT_EQ(block.size(), 13u);
  // For example, "EA 60" splits into two pairs, so two bytes are compared.
  const int width = QString(c.bytes).split(' ').size();
  EXPECT_EQ(Hex(Bytes(block.begin() + c.offset, block.begin() + c.offset + width)), c.bytes);
}

// Worked values: list 0 at 0 and at 24 give 02 and 1A, list 6 at 63 gives FC, 590 gives 02 4E,
// 60000 gives EA 60. The halves show rounding to even: 300.5 gives 300 (01 2C), 301.5 gives 302
// (01 2E), 2.5 gives 2 and 3.5 gives 4. The value 59999.7 rounds up to 60000.
INSTANTIATE_TEST_SUITE_P(Values, ScrollParamBytes,
                         ::testing::Values(BlockCase{0, 0, "555", "30", 0, "02"},          // "1次"
                                           BlockCase{0, 24, "555", "30", 0, "1A"},         // "不停滚动"
                                           BlockCase{6, 63, "555", "30", 8, "FC"},         // offset 63
                                           BlockCase{5, 0, "555", "30", 7, "00"},          // "最快"
                                           BlockCase{5, 15, "555", "30", 7, "0F"},         // "最慢"
                                           BlockCase{-1, 0, "555", "60000", 11, "EA 60"},  // pause
                                           BlockCase{-1, 0, "590", "30", 1, "02 4E"},      // vertical
                                           BlockCase{-1, 0, "0", "0", 1, "00 00"},
                                           // Rounded to the nearest whole, a half to even.
                                           BlockCase{-1, 0, "300.5", "30", 1, "01 2C"},
                                           BlockCase{-1, 0, "301.5", "30", 1, "01 2E"},
                                           BlockCase{-1, 0, "12.5", "30", 1, "00 0C"},
                                           BlockCase{-1, 0, "-0.4", "30", 1, "00 00"},
                                           BlockCase{-1, 0, "555", "2.5", 11, "00 02"},
                                           BlockCase{-1, 0, "555", "3.5", 11, "00 04"},
                                           BlockCase{-1, 0, "555", "59999.7", 11, "EA 60"}));

// The record 05 0226 03 05 06 07 08 09 00 07 puts list 0 at position 5 (shown as 6次) and 550 in
// Text16.
TEST_F(ScrollParams, AStoredFileFillsThePanel) {
  h.folder.WriteText("savefiles/GDCS.txt", "0502260305060708090007");
  Open();
  EXPECT_EQ(ListText(0), QString::fromUtf8("6次"));
  EXPECT_EQ(BoxText("Text16"), "550");
  EXPECT_EQ(ListText(1), QString::fromUtf8("字符最暗"));
  EXPECT_EQ(ListText(2), QString::fromUtf8("⒍灰背景覆盖"));
  EXPECT_EQ(ListText(3), "6");
  EXPECT_EQ(ListText(4), "7");
  EXPECT_EQ(ListText(5), QString::fromUtf8("8(默认)"));
  EXPECT_EQ(ListText(6), "9");
  EXPECT_EQ(ListPos(7), 0);
  EXPECT_EQ(ListPos(8), 7);
  EXPECT_EQ(BoxText("Text17"), "30");
}

// Changes made after Set and then left with Back (Command10) are not stored, so reopening restores
// the stored positions 3 and 40 and 300.
TEST_F(ScrollParams, WhatWasStoredComesBackAtTheNextOpening) {
  Open();
  Pick(0, 3);
  Pick(6, 40);
  h.SetText("Text16", "300");
  Set();
  Pick(0, 9);
  h.SetText("Text16", "100");
  h.Click("Command10");
  Open();
  EXPECT_EQ(ListPos(0), 3);
  EXPECT_EQ(ListPos(6), 40);
  EXPECT_EQ(BoxText("Text16"), "300");
}

// Hex digits are read in either case: 0a gives position 10.
TEST_F(ScrollParams, LowerCaseDigitsReadToo) {
  h.folder.WriteText("savefiles/GDCS.txt", "05022603050607080a0007");
  Open();
  EXPECT_EQ(ListPos(6), 10);
}

// Only the first 22 characters are read; any text after them is dropped.
TEST_F(ScrollParams, DigitsAfterTheTwentySecondAreIgnored) {
  h.folder.WriteText("savefiles/GDCS.txt", "0502260305060708090007 hand note");
  Open();
  EXPECT_EQ(ListPos(0), 5);
  EXPECT_EQ(BoxText("Text16"), "550");
}

// Line breaks are removed before the 22 digits are taken, so a record split as 11 + 11 reads
// whole.
TEST_F(ScrollParams, AFileBrokenOverLinesIsReadJoined) {
  h.folder.WriteText("savefiles/GDCS.txt", "05022603050\r\n60708090007\r\n");
  Open();
  EXPECT_EQ(ListPos(0), 5);
  EXPECT_EQ(ListPos(8), 7);
}

class BadGdcs : public ScrollParams, public ::testing::WithParamInterface<const char*> {};

// Text16 is set to 123 before Open. It stays 123, which shows that a rejected record resets only
// the lists, and no box is shown.
TEST_P(BadGdcs, CountsAsMissing) {
  h.folder.WriteText("savefiles/GDCS.txt", GetParam());
  h.SetText("Text16", "123");
  Open();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(ListPos(k), kGdcsDefaultPositions[k]) << k;
  EXPECT_EQ(BoxText("Text16"), "123");
  EXPECT_TRUE(h.prompter.boxes.empty());
}

// Each file fails exactly one check: its length, a non-hex digit, a blank, or one position past
// the end of its list.
INSTANTIATE_TEST_SUITE_P(Files, BadGdcs,
                         ::testing::Values("",                         // empty
                                           "050226030506070809000",    // 21 digits
                                           "05022603050607080900G7",   // not hex
                                           "05 0226030506070809000",   // a blank among them
                                           "1902260305060708090007",   // 26th item of 25
                                           "0502260405060708090007",   // brightness 4 of 0-3
                                           "0502260307060708090007",   // bar effect 7 of 0-6
                                           "05022603052E0708090007",   // bar height 46 of 0-45
                                           "0502260305060710090007",   // speed 16 of 0-15
                                           "0502260305060708400007",   // offset 64 of 0-63
                                           "0502260305060708090807",   // video 8 of 0-7
                                           "0502260305060708090013")); // cycle 19 of 0-18

// An empty Text16 gets its own message, distinct from the range message, and nothing is opened or
// stored.
TEST_F(ScrollParams, AnEmptyVerticalPositionIsRefused) {
  Open();
  h.SetText("Text16", "");
  Set();
  ExpectOneError(QString::fromUtf8("滚动垂直位置的参数不能为空"));
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_FALSE(h.folder.Exists("savefiles/GDCS.txt"));
}

struct Refusal {
  const char* text16;
  const char* text17;
  const char* message;
};

void PrintTo(const Refusal& r, std::ostream* os) {
  *os << "Text16 ";
  PrintQuoted(r.text16, true, os);
  *os << ", Text17 ";
  PrintQuoted(r.text17, true, os);
}

class ScrollParamRefusals : public ScrollParams, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ScrollParamRefusals, NothingIsStoredOrSent) {
  const Refusal& r = GetParam();
  Open();
  h.SetText("Text16", r.text16);
  h.SetText("Text17", r.text17);
  Set();
  ExpectOneError(QString::fromUtf8(r.message));
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_FALSE(h.folder.Exists("savefiles/GDCS.txt"));
}

// -0.6 rounds to -1 and is refused, while -0.4 rounds to 0 and is taken (see the ScrollParamBytes
// cases). An empty Text17 gets the empty-box message instead of the range message.
INSTANTIATE_TEST_SUITE_P(Numbers, ScrollParamRefusals,
                         ::testing::Values(Refusal{"-5", "30", "滚动垂直位置必须为0-590的整数"},
                                           Refusal{"-0.6", "30", "滚动垂直位置必须为0-590的整数"},
                                           Refusal{"555", "-1", "循环间歇时间必须为0-60000的整数"},
                                           Refusal{"555", "-1.5", "循环间歇时间必须为0-60000的整数"},
                                           Refusal{"555", "", "循环间歇时间的参数不能为空"}));

// Each text rounds to 300 (300.5 and 299.5 both round to the even 300), which is stored as 012C;
// each pass reopens the panel first.
TEST_F(ScrollParams, TheStoredVerticalPositionIsTheRoundedOne) {
  for (const char* text : {"300.0", "300.5", "299.5"}) {
    SCOPED_TRACE(text);
    Open();
    h.SetText("Text16", text);
    Set();
    EXPECT_EQ(Gdcs(), "18012C02040A190B010007");
  }
}

// An address-queue target with no addresses is refused with an untitled box before anything is
// stored or opened.
TEST_F(ScrollParams, AnEmptyQueueStoresAndSendsNothing) {
  Target(2);
  Open();
  Set();
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, "");
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_FALSE(h.folder.Exists("savefiles/GDCS.txt"));
}

// A busy port still leaves the stored record, since storing comes first; the warning replaces the
// beep.
TEST_F(ScrollParams, AFailedOpenSendsNothingButKeepsTheStoredFile) {
  Open();
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  Set();
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_EQ(Gdcs(), kDefaultGdcs);
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("警告！"));
  EXPECT_EQ(h.prompter.beeps, 0);
}

// The folder is removed after Open, so Set must create it again to store the record.
TEST_F(ScrollParams, TheSavefilesFolderIsMadeWhenMissing) {
  Open();
  QDir(h.folder.Path("savefiles")).removeRecursively();
  Set();
  EXPECT_EQ(Gdcs(), kDefaultGdcs);
}

// clicks is reset after Mode(1), because Mode itself fires Combo8's handler; Back must fire it
// again with index 1.
TEST_F(ScrollParams, BackHidesThePanelAndRunsTheSendModeList) {
  int clicks = -1;
  OnListClick(h.form1().Get<QComboBox>("Combo8"), [&](int index) { clicks = index; });
  Mode(1);
  clicks = -1;
  Open();
  h.Click("Command10");
  EXPECT_FALSE(h.form1().IsVisible("Frame15"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(h.line.writes.empty());
}

// GdcsText and ParseGdcs round-trip the default record; a record one digit short does not parse.
TEST(GdcsRecord, TextAndParseAgree) {
  GdcsRecord r;
  r.listPos = {24, 2, 4, 10, 25, 11, 1, 0, 7};
  r.vertical = 555;
  EXPECT_EQ(GdcsText(r), kDefaultGdcs);
  const auto back = ParseGdcs(kDefaultGdcs);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->listPos, r.listPos);
  EXPECT_EQ(back->vertical, 555);
  EXPECT_FALSE(ParseGdcs("18022B02040A190B01000"));
}

}  // namespace
}  // namespace capdesk::test
