/*
 * Tests the caption on/off buttons Command11(1) and Command11(2) for the targets chosen with the
 * Option2 radio buttons: the default broadcast, one address typed in Text1, and the checked rows
 * of the address list. The tests check the exact bytes written, the pauses logged by the harness
 * clock, beeps, refusals and port handling. The fixture forgets start-up line traffic so write
 * counts start at zero. The later namespaces test the guard that refuses a click while another
 * operation holds the line, and that a write failing mid-send hides the status box before its
 * message.
 */
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "devices/SendTarget.h"
#include "devices/StatusBox.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

class CaptionOnOff : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    h.ForgetLine();
  }
  // Option2(1) sends to the address in Text1 and Option2(2) to the checked queue, as the tests
  // below use them.
  void Target(int option) { h.form1().Get<QRadioButton>(QStringLiteral("Option2(%1)").arg(option))->setChecked(true); }
  // Puts a row straight into the list, bypassing the address book's checks and files; the code
  // text is the decimal number.
  void AddRow(int code, bool checked) {
    auto* row = new QTreeWidgetItem(h.form1().Get<QTreeWidget>("ListView1"));
    row->setText(0, QString::number(code));
    row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  }
  Harness h;
};

// Default broadcast: one frame, the port closed once, one beep, and the status box Text11 hidden
// again afterwards.
TEST_F(CaptionOnOff, BroadcastCloseIsOneFrame) {
  h.Click("Command11(1)");
  ASSERT_EQ(h.line.writes.size(), 1u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 19 00 00");
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_EQ(h.prompter.beeps, 1);  // the "操作完成" flash
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
}

// Text1 "12" appears as 0C in the third byte; Command11(2) also differs from Command11(1) in the
// fifth byte.
TEST_F(CaptionOnOff, SpecifiedAddressRestore) {
  Target(1);
  h.SetText("Text1", "12");
  h.Click("Command11(2)");
  ASSERT_EQ(h.line.writes.size(), 1u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 0C 19 01 00");
}

// The unchecked 4 is skipped; 200 and 3 go as C8 and 03 in list order, in a write of their own
// after the frame.
TEST_F(CaptionOnOff, QueueSendsTheCheckedAddressesInListOrderAsASecondWrite) {
  AddRow(200, true);
  AddRow(4, false);
  AddRow(3, true);
  Target(2);
  h.Click("Command11(1)");
  ASSERT_EQ(h.line.writes.size(), 2u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 19 00 02");
  EXPECT_EQ(Hex(h.line.writes[1].bytes), "C8 03");
}

TEST_F(CaptionOnOff, TheFlashFollowsTheCloseSettleAndLastsASecond) {
  h.Click("Command11(1)");
  // open 5, 2 + write + 2, close 100 + 5, flash 1000, the button's own 50.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 100, 5, 1000, 50}));
}

// An empty queue is refused before any open: critical box, empty title, no beep.
TEST_F(CaptionOnOff, EmptyQueueSaysSoAndOpensNoPort) {
  Target(2);
  h.Click("Command11(1)");
  EXPECT_TRUE(h.line.opens.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, "");
  EXPECT_EQ(h.prompter.beeps, 0);  // no "操作完成" after a refusal
}

TEST_F(CaptionOnOff, CheckedCodesArePaddedToThreeDigits) {
  AddRow(5, true);
  AddRow(17, true);
  AddRow(254, true);
  EXPECT_EQ(GetCheckedAddrs(h.form1().Get<QTreeWidget>("ListView1")), "005017254");
}

// An empty or negative address is refused with an error box and no write; "12.5" is taken as 12
// and sent as 0C.
TEST_F(CaptionOnOff, AnAddressBoxWithNoAddressSendsNothing) {
  Target(1);
  for (const char* text : {"", "-3"}) {
    h.prompter.boxes.clear();
    h.SetText("Text1", text);
    h.Click("Command11(1)");
    EXPECT_TRUE(h.line.writes.empty()) << text;
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("错误"));
  }
  h.SetText("Text1", "12.5");
  h.Click("Command11(1)");
  ASSERT_EQ(h.line.writes.size(), 1u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 0C 19 00 00");
}

// A missing port gives the warning box and sets Combo1 back to the closed choice; nothing is
// written and there is no completion beep.
TEST_F(CaptionOnOff, MissingPortShowsItsMessageAndSetsThePortChoiceBack) {
  h.line.openRule = [](const QString&) { return OpenResult::Missing; };
  h.Click("Command11(1)");
  EXPECT_TRUE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("该串口不存在！"));
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("警告！"));
  EXPECT_EQ(BoxText(h.form1().Widget("Combo1")), QString::fromUtf8("关闭"));
  EXPECT_EQ(h.prompter.beeps, 0);
}

// Start-up opens /dev/ttyS0 at 115200 once and closes it without writing.
TEST_F(CaptionOnOff, StartupTriesComOneOnceAndSendsNothing) {
  Harness fresh;
  fresh.Start();
  ASSERT_EQ(fresh.line.opens.size(), 1u);
  EXPECT_EQ(fresh.line.opens[0].path, "/dev/ttyS0");
  EXPECT_EQ(fresh.line.opens[0].baud, 115200);
  EXPECT_EQ(fresh.line.closes, 1);
  EXPECT_TRUE(fresh.line.writes.empty());
}

// The '#' line is skipped and the COM1 entry supplies the path opened at start-up.
TEST_F(CaptionOnOff, ComPortsFileNamesTheDevice) {
  Harness fresh;
  fresh.folder.WriteText("comports.txt", "# test line\r\nCOM1=/dev/pts/77\r\nCOM2 = /dev/ttyUSB0\r\n");
  fresh.Start();
  ASSERT_EQ(fresh.line.opens.size(), 1u);
  EXPECT_EQ(fresh.line.opens[0].path, "/dev/pts/77");
}

}  // namespace
}  // namespace capdesk::test

namespace capdesk::test {
namespace {

// stuckOutput keeps 8 bytes pending, so the first click waits with the event loop running. The
// zero-time timer fires during that wait, clicks the second button, then frees the line. The
// second click is refused with only a beep, and the first finishes both writes on its single open.
TEST(LineGuard, AClickWhileAnOperationWaitsForTheLineIsRefusedAndTheFirstFinishesWhole) {
  Harness h;
  h.Start();
  auto* row = new QTreeWidgetItem(h.form1().Get<QTreeWidget>("ListView1"));
  row->setText(0, "7");
  row->setCheckState(0, Qt::Checked);
  h.form1().Get<QRadioButton>("Option2(2)")->setChecked(true);
  h.ForgetLine();
  h.line.stuckOutput = 8;
  // The second click arrives while the first waits for its queue to leave the PC.
  QTimer::singleShot(0, [&] {
    h.Click("Command11(2)");
    h.line.stuckOutput = 0;
  });
  h.Click("Command11(1)");
  ASSERT_EQ(h.line.writes.size(), 2u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 19 00 01");
  EXPECT_EQ(Hex(h.line.writes[1].bytes), "07");
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.prompter.beeps, 2);  // the refusal, then the first one's "操作完成"
  EXPECT_TRUE(h.prompter.boxes.empty());
}

}  // namespace
}  // namespace capdesk::test

namespace capdesk::test {
namespace {

TEST(FailedOperation, ALineThatFailsMidSendHidesTheStatusBoxBeforeItsMessage) {
  Harness h;
  h.Start();
  h.ForgetLine();
  bool statusShownAtMessage = true;
  // Called as each message box is asked, so it records whether Text11 was visible at that moment.
  h.prompter.onAsk = [&](const MessageBoxRequest&) { statusShownAtMessage = h.form1().IsVisible("Text11"); };
  h.app().link.RunOperation([&] {
    ShowBusyText(h.app(), QString::fromUtf8("正在发送 …"));
    h.app().link.OpenComm();
    // The next write fails as if the port had vanished; RunOperation shows the missing-port
    // message and leaves the port closed.
    h.line.goneOnWrite = true;
    h.app().link.SendBytes(B({0x5A, 0x5B}));
  });
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("该串口不存在！"));
  EXPECT_FALSE(statusShownAtMessage);
  EXPECT_FALSE(h.app().comm.PortOpen());
}

}  // namespace
}  // namespace capdesk::test
