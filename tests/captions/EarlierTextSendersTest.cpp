/*
 * Runs the older caption senders against the simulated line, clock and prompter that SendScreen
 * provides, then checks the recorded writes, pauses, opens and closes, message boxes and save
 * files. The fixture sets the address box Text1 to 5, so headers begin 5A 5B 05, and Text1 set to
 * 255 gives FF. A sender either runs through the link's operation runner and opens and closes the
 * port itself, or writes on a port the test opened first. ForgetLine is called after any setup, so
 * only the sender's own traffic is checked.
 */
#include <QDir>

#include "captions/CaptionsState.h"
#include "captions/EarlierTextSenders.h"
#include "common/GbkCodec.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

class EarlierTextSenders : public SendScreen {
 protected:
  void SetUp() override {
    SendScreen::SetUp();
    h.SetText("Text1", "5");
    h.ForgetLine();
  }
  // Opens the port as the form would and forgets that traffic, so a sender that reuses the port
  // can be shown to open and close nothing.
  void OpenPort() {
    app().comm.SetPortOpen(true);
    h.ForgetLine();
  }
  void Run(const std::function<void()>& sender) { app().link.RunOperation(sender); }
  // A one-byte 55h reply follows every write, so a sender that waits for an answer finds the box
  // present.
  void AnswerEveryWrite() {
    h.line.onWrite = [](SimLine& line, const Bytes&) { line.ArriveAfter(B({0x55}), 0); };
  }
  void ExpectNothingSent() {
    EXPECT_TRUE(h.line.opens.empty());
    EXPECT_TRUE(h.line.writes.empty());
  }
  const QString kFaultHead = QString::fromUtf8("错误提示：下列地址对应的设备有故障或不存在\r\n");
};

// Each mode picks its own command byte, while the address and the length 00 02 (one character of
// two GBK bytes) stay the same.
TEST_F(EarlierTextSenders, ScrollCodesGoToTheOneAddressWithTheModesCommand) {
  h.SetText("RichTextBox1(0)", QString::fromUtf8("中"));
  const char* const heads[] = {"5A 5B 05 30 00 02", "5A 5B 05 31 00 02", "5A 5B 05 E0 00 02", "5A 5B 05 E1 00 02"};
  for (int mode = 0; mode < 4; ++mode) {
    h.ForgetLine();
    Run([&] { SendScrollCodesLegacy(app(), mode); });
    EXPECT_EQ(Writes(), Strings({heads[mode], "D6 D0"})) << mode;
    // opened without a pause, 10 ms between header and codes, 2000 ms before the close.
    EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({2, 2, 10, 2, 2, 2000, 100, 5})) << mode;
    EXPECT_EQ(h.line.closes, 1);
  }
}

// 200 characters of two code bytes each give 400, which is 0x0190 in the length field.
TEST_F(EarlierTextSenders, ScrollCodesAreOneCallOfSlicesAfterASixteenBitLength) {
  h.SetText("RichTextBox1(0)", QString(200, QChar(0x4E2D)));
  Run([&] { SendScrollCodesLegacy(app(), 0); });
  ASSERT_EQ(h.line.writes.size(), 1u + 7u);  // 400 code bytes: six slices of 64 and 16
  EXPECT_EQ(Writes()[0], "5A 5B 05 30 01 90");
  EXPECT_EQ(h.line.writes.back().bytes.size(), 16u);
}

// The folder is removed first to show the sender recreating it, and only mode 1 saves the text, in
// GBK with its CR LF kept.
TEST_F(EarlierTextSenders, OnlyModeOneKeepsTheScrollTextInGDNR) {
  QDir(h.folder.Path("savefiles")).removeRecursively();
  h.SetText("RichTextBox1(0)", QString::fromUtf8("今晚\r\n八点"));
  Run([&] { SendScrollCodesLegacy(app(), 0); });
  EXPECT_FALSE(h.folder.Exists("savefiles/GDNR.txt"));
  EXPECT_TRUE(h.folder.Exists("savefiles"));  // made when missing
  Run([&] { SendScrollCodesLegacy(app(), 1); });
  EXPECT_EQ(h.folder.ReadBytes("savefiles/GDNR.txt"), ToGbk(QString::fromUtf8("今晚\r\n八点")));
}

// An ASCII A goes out as its full-width code A3 C1.
TEST_F(EarlierTextSenders, StaticTextIsAHeaderAndEachCodeByteAlone) {
  OpenPort();
  EXPECT_TRUE(SendJzText(app(), QString::fromUtf8("中文"), 1));
  EXPECT_EQ(Writes(), Strings({"5A 5B 05 33 00 04", "D6", "D0", "CE", "C4"}));
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_EQ(h.line.closes, 0);
  EXPECT_TRUE(app().comm.PortOpen());
  h.ForgetLine();
  SendJzText(app(), "A", 0);
  EXPECT_EQ(Writes(), Strings({"5A 5B 05 32 00 02", "A3", "C1"}));
}

// With Option5(1) checked, sixteen consecutive codes from F8A0 replace the text, so 32 single-byte
// writes follow a length of 00 20.
TEST_F(EarlierTextSenders, TextLaidDownSendsSixteenCodesFromText5) {
  h.form1().Get<QRadioButton>("Option5(1)")->setChecked(true);
  OpenPort();
  SendJzText(app(), QString::fromUtf8("不用"), 0);
  ASSERT_EQ(h.line.writes.size(), 1u + 32u);
  EXPECT_EQ(Writes()[0], "5A 5B 05 32 00 20");
  EXPECT_EQ(Writes()[1], "F8");
  EXPECT_EQ(Writes()[2], "A0");
  EXPECT_EQ(Writes()[31], "F8");
  EXPECT_EQ(Writes()[32], "AF");
}

// The length is one byte: 127 characters give 254 (FE) and go out, while 128 would give 256 and
// are refused before any write.
TEST_F(EarlierTextSenders, AStaticTextOverTheOneByteLengthIsRefused) {
  OpenPort();
  EXPECT_TRUE(SendJzText(app(), QString(127, QChar(0x4E2D)), 0));
  EXPECT_EQ(Writes()[0], "5A 5B 05 32 00 FE");
  h.ForgetLine();
  EXPECT_FALSE(SendJzText(app(), QString(128, QChar(0x4E2D)), 0));
  EXPECT_TRUE(h.line.writes.empty());
  ExpectOneError(QString::fromUtf8("输入的信息太长了"));
}

TEST_F(EarlierTextSenders, AnAddressBoxWithoutAnAddressIsRefusedBeforeThePort) {
  for (const char* text : {"", "-3"}) {
    h.SetText("Text1", text);
    h.SetText("RichTextBox1(1)", "A");
    for (const std::function<void()>& send : std::vector<std::function<void()>>{
             [&] { SendScrollCodesLegacy(app(), 1); }, [&] { SendStaticTextLegacy(app(), 1); }}) {
      h.ForgetLine();
      Run(send);
      ExpectNothingSent();
      ExpectOneError(QString::fromUtf8("地址码必须为0-255的十进制数"));
    }
    EXPECT_FALSE(h.folder.Exists("savefiles/GDNR.txt"));
    EXPECT_FALSE(h.folder.Exists("savefiles/JZNR.txt"));
  }
}

TEST_F(EarlierTextSenders, BytewiseSendsOnAnOpenPortOnly) {
  SendCodesBytewise(app(), "AB");
  ExpectNothingSent();
  OpenPort();
  SendCodesBytewise(app(), "AB");
  EXPECT_EQ(Writes(), Strings({"A3", "C1", "A3", "C2"}));
  EXPECT_EQ(h.clock.sleeps.front(), 1);
  EXPECT_TRUE(app().comm.PortOpen());
}

// Because every write is answered, no fault address is recorded and the text is saved to JZNR.txt.
TEST_F(EarlierTextSenders, TheLegacyStaticSenderWaitsForAnAnswerAndClosesThePort) {
  AnswerEveryWrite();
  h.SetText("RichTextBox1(1)", QString::fromUtf8("中"));
  h.ForgetLine();
  SendStaticTextLegacy(app(), 1);
  EXPECT_EQ(Writes(), Strings({"5A 5B 05 33 00 02", "D6", "D0"}));
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_EQ(std::count(h.clock.sleeps.begin(), h.clock.sleeps.end(), 100), 0);  // no settle
  EXPECT_EQ(Captions(app()).FaultAddrText, "");
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(h.folder.ReadText("savefiles/JZNR.txt"), QString::fromUtf8("中"));
}

// Nothing answers here, so each send appends its address, and the fault text keeps growing across
// calls.
TEST_F(EarlierTextSenders, SilentBoxesAreListedInTheFaultText) {
  h.SetText("RichTextBox1(1)", "A");
  SendStaticTextLegacy(app(), 0);
  h.SetText("Text1", "17");
  SendStaticTextLegacy(app(), 0);
  EXPECT_EQ(Captions(app()).FaultAddrText, kFaultHead + "5,17,");
  EXPECT_FALSE(h.folder.Exists("savefiles/JZNR.txt"));
  EXPECT_TRUE(h.prompter.boxes.empty());
  // The broadcast address expects no answer.
  h.SetText("Text1", "255");
  h.ForgetLine();
  SendStaticTextLegacy(app(), 0);
  EXPECT_EQ(Writes()[0], "5A 5B FF 32 00 02");
  EXPECT_EQ(Captions(app()).FaultAddrText, kFaultHead + "5,17,");
}

// A line lost mid-write leaves the port closed with one box shown, and a port reported missing
// stops the sender before any write.
TEST_F(EarlierTextSenders, APortErrorEndsTheLegacyStaticSenderWithItsMessage) {
  h.SetText("RichTextBox1(1)", "A");
  h.line.goneOnWrite = true;
  h.ForgetLine();
  SendStaticTextLegacy(app(), 0);
  EXPECT_FALSE(app().comm.PortOpen());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("警告！"));
  EXPECT_EQ(Captions(app()).FaultAddrText, "");
  h.line.goneOnWrite = false;
  h.line.openRule = [](const QString&) { return OpenResult::Missing; };
  h.ForgetLine();
  SendStaticTextLegacy(app(), 0);
  ExpectNothingSent();
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("该串口不存在！"));
}

}  // namespace
}  // namespace capdesk::test
