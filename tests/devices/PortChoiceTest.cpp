/*
 * Tests how the serial port and the baud rate are chosen from the main window's Combo1 and Combo2.
 * Picking a port tries it with a quick open and close. The pick is then saved as its list index in
 * COM.TXT and shown on Label25. Failed opens, the closed entry at index 0, the busy line and a
 * shown second window each change this path in a way the tests pin down. A rate is sent to all
 * boxes at the old rate and then saved in BTL.TXT.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "common/ListClick.h"
#include "devices/DevicesState.h"
#include "devices/PortChoice.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

// Title of the warning boxes that open failures show.
const QString kWarning = QString::fromUtf8("警告！");

class PortChoice : public ::testing::Test {
 protected:
  // The line is forgotten after start-up, so the port trial made at start-up is not counted in any
  // test.
  void SetUp() override {
    h.Start();
    h.ForgetLine();
  }
  QComboBox* List(const char* name) { return h.form1().Get<QComboBox>(name); }
  QString Label() { return BoxText(h.form1().Widget("Label25")); }
  QString Record(const char* file) { return h.folder.ReadText(QStringLiteral("savefiles/") + file); }
  void PickPort(int index) { PickPortIn(h, index); }
  // Static so that loop tests with a Harness of their own can use it. It queues the pick, and the
  // popup opened by Command11(0) takes that pick.
  static void PickPortIn(Harness& run, int index) {
    run.prompter.picks = {index};
    run.Click("Command11(0)");
  }
  void PickRate(int index) { ClickList(List("Combo2"), index); }
  // Showing the second window's host is enough to switch port and rate picks into their no-trial
  // paths.
  void ShowSplash() { h.app().form2.Get().Host()->show(); }
  Harness h;
};

TEST_F(PortChoice, LabelShowsPortAndRateOnThreeLines) {
  // The label has three lines joined by CRLF: the port, an empty line, and then the rate with BPS.
  EXPECT_EQ(PortBaudLabelText("COM1", "115200"), QString::fromUtf8("  串 口：COM1\r\n\r\n  波特率：115200BPS"));
  EXPECT_EQ(Label(), QString::fromUtf8("  串 口：COM1\r\n\r\n  波特率：115200BPS"));  // as start-up left it
}

TEST_F(PortChoice, ThePortListDropsUnderTheButtonAndAPickIsTriedAndKept) {
  PickPort(3);
  EXPECT_EQ(h.form1().Twips("Combo1").topLeft(), QPoint(120, 280));
  EXPECT_EQ(h.form1().Twips("Combo1").width(), 1455);
  EXPECT_TRUE(List("Combo1")->isEnabled());
  EXPECT_FALSE(h.form1().IsVisible("Combo1"));
  ASSERT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.line.opens[0].path, "/dev/ttyS2");
  // The trial opens COM3 at /dev/ttyS2 and closes it straight away without writing. COMn maps to
  // /dev/ttyS(n-1) here and in the later tests.
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_TRUE(h.line.writes.empty());
  // The record holds the list index as text, so index 3 is saved as "3" and shown as COM3.
  EXPECT_EQ(Record("COM.TXT"), "3");
  EXPECT_EQ(Label().section("\r\n", 0, 0), QString::fromUtf8("  串 口：COM3"));
  EXPECT_EQ(h.app().comm.CommPortNumber(), 3);
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({50}));  // the trial has no pauses; the button's own
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_F(PortChoice, ClosedIsAStateOfTheListAndLabelOnly) {
  PickPort(3);
  h.ForgetLine();
  PickPort(0);
  EXPECT_EQ(Record("COM.TXT"), "0");
  EXPECT_EQ(Label(), QString::fromUtf8("  串 口：关闭\r\n\r\n  波特率：115200BPS"));
  // Closed changes only the record and the label. The port number stays at 3, and nothing is
  // opened.
  EXPECT_EQ(h.app().comm.CommPortNumber(), 3);
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(PortChoice, AMissingPortGoesBackToClosed) {
  // Only COM3's device is reported missing, so every other open succeeds.
  h.line.openRule = [](const QString& path) { return path == "/dev/ttyS2" ? OpenResult::Missing : OpenResult::Ok; };
  PickPort(3);
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("该串口不存在！"));
  EXPECT_EQ(h.prompter.boxes[0].title, kWarning);
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  // A missing port sets the list back to the closed entry at index 0, and the record follows with
  // "0".
  EXPECT_EQ(List("Combo1")->currentIndex(), 0);
  EXPECT_EQ(Label().section("\r\n", 0, 0), QString::fromUtf8("  串 口：关闭"));
  EXPECT_EQ(Record("COM.TXT"), "0");
}

// A port that cannot be had leaves label, record, list and line on the port shown before.
TEST_F(PortChoice, APortThatCannotBeHadLeavesEverythingOnThePortShown) {
  struct Case {
    OpenResult result;
    const char* message;
  };
  const Case cases[] = {
      {OpenResult::Busy, "串口COM3已被其它程序占用"},
      {OpenResult::Denied, "串口COM3没有访问权限！请把当前用户加入 dialout 组，重新登录后再试"},
      {OpenResult::NotSerial, "The device identifier is invalid or unsupported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case gets a fresh harness that first picks COM2, so a shown port exists to fall back
    // to.
    Harness run;
    run.Start();
    PickPortIn(run, 2);
    run.ForgetLine();
    const OpenResult result = c.result;
    // The result is captured by value, so the rule does not depend on the loop's case object.
    run.line.openRule = [result](const QString& path) { return path == "/dev/ttyS2" ? result : OpenResult::Ok; };
    const QString before = BoxText(run.form1().Widget("Label25"));
    PickPortIn(run, 3);
    ASSERT_EQ(run.prompter.boxes.size(), 1u);
    EXPECT_EQ(run.prompter.boxes[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(run.prompter.boxes[0].title, kWarning);
    EXPECT_EQ(BoxText(run.form1().Widget("Label25")), before);
    EXPECT_EQ(run.folder.ReadText("savefiles/COM.TXT"), "2");
    EXPECT_EQ(run.app().comm.CommPortNumber(), 2);
    EXPECT_EQ(run.form1().Get<QComboBox>("Combo1")->currentText(), "COM2");
    EXPECT_EQ(run.prompter.boxes.size(), 1u);  // putting the list back tried nothing
    // The next caption goes to the port the label shows, and a rate pick keeps showing it.
    run.line.openRule = nullptr;
    run.Click("Command11(1)");
    ASSERT_FALSE(run.line.opens.empty());
    // The caption goes to COM2, the port the label still shows, and not to the COM3 that failed.
    EXPECT_EQ(run.line.opens.back().path, "/dev/ttyS1");
    ClickList(run.form1().Get<QComboBox>("Combo2"), 3);
    EXPECT_EQ(BoxText(run.form1().Widget("Label25")).section("\r\n", 0, 0), QString::fromUtf8("  串 口：COM2"));
  }
}

TEST_F(PortChoice, ABusyPickAfterClosedStaysClosedOnTheLastPort) {
  PickPort(2);
  PickPort(0);
  h.ForgetLine();
  // Every path answers Busy.
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  PickPort(5);
  EXPECT_EQ(Record("COM.TXT"), "0");
  EXPECT_EQ(Label().section("\r\n", 0, 0), QString::fromUtf8("  串 口：关闭"));
  EXPECT_EQ(List("Combo1")->currentIndex(), 0);
  // The number stays on COM2, the last port that was actually taken, even though the list and
  // label show closed.
  EXPECT_EQ(h.app().comm.CommPortNumber(), 2);
}

TEST_F(PortChoice, WhileTheSecondWindowIsShownAPortIsTakenWithoutATrial) {
  ShowSplash();
  // The index is set directly rather than through the popup.
  List("Combo1")->setCurrentIndex(2);
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_EQ(Record("COM.TXT"), "2");
  EXPECT_EQ(h.app().comm.CommPortNumber(), 2);
}

TEST_F(PortChoice, NoPortListWhileAnOperationHoldsTheLine) {
  // While RunOperation holds the line, the button only beeps once and opens no list.
  h.app().link.RunOperation([&] { h.Click("Command11(0)"); });
  EXPECT_TRUE(h.prompter.popups.empty());
  EXPECT_EQ(h.prompter.beeps, 1);
}

TEST_F(PortChoice, ARateGoesToAllBoxesAtTheOldRateThenIsTakenFromTheNextOpen) {
  PickRate(3);
  ASSERT_EQ(h.line.writes.size(), 1u);
  // Index 3 goes out as the frame's last byte. The frame is written at the old 115200 rate, and
  // the new rate, 9600, applies only afterwards.
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 17 77 03");
  EXPECT_EQ(h.line.writes[0].baud, 115200);
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_EQ(Record("BTL.TXT"), "3");
  EXPECT_EQ(h.app().comm.Settings(), "9600,N,8,1");
  EXPECT_EQ(Label(), QString::fromUtf8("  串 口：COM1\r\n\r\n  波特率：9600BPS"));
  // After a successful rate change the rate list is left disabled and hidden.
  EXPECT_FALSE(List("Combo2")->isEnabled());
  EXPECT_FALSE(h.form1().IsVisible("Combo2"));
  EXPECT_EQ(h.prompter.beeps, 1);
  // 2 + write + 2, "操作完成" for a second, then the close settle.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({2, 2, 1000, 100, 5}));
  h.Click("Command11(1)");
  ASSERT_EQ(h.line.opens.size(), 2u);
  // opens[0] was the rate frame's open, so opens[1] is the first open at the new rate.
  EXPECT_EQ(h.line.opens[1].baud, 9600);
}

TEST_F(PortChoice, ARateWhoseOpenFailsChangesOnlyTheLabel) {
  // Every open is busy, so the rate frame is never written.
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  PickRate(3);
  EXPECT_TRUE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("串口COM1已被其它程序占用"));
  EXPECT_EQ(Record("BTL.TXT"), "7");  // as start-up wrote it
  EXPECT_EQ(h.app().comm.Settings(), "115200,N,8,1");
  EXPECT_TRUE(Label().endsWith(QString::fromUtf8("波特率：9600BPS")));
  EXPECT_EQ(h.prompter.beeps, 0);  // no "操作完成"
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_TRUE(List("Combo2")->isEnabled());  // the open only failed: no error of the handler
  EXPECT_EQ(h.line.closes, 0);
}

TEST_F(PortChoice, ALineLostDuringTheRateFrameEndsWithItsMessageAndTheListDisabled) {
  // The line disappears at the moment the rate frame is written.
  h.line.goneOnWrite = true;
  PickRate(3);
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, kWarning);
  EXPECT_FALSE(List("Combo2")->isEnabled());
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_EQ(Record("BTL.TXT"), "7");  // as start-up wrote it
  EXPECT_EQ(h.app().comm.Settings(), "115200,N,8,1");
  EXPECT_EQ(h.prompter.beeps, 0);
}

TEST_F(PortChoice, WhileTheSecondWindowIsShownARateChangesOnlyTheLabel) {
  ShowSplash();
  PickRate(3);
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_EQ(Record("BTL.TXT"), "7");  // as start-up wrote it
  EXPECT_EQ(h.app().comm.Settings(), "115200,N,8,1");
  EXPECT_TRUE(Label().endsWith(QString::fromUtf8("波特率：9600BPS")));
}

TEST_F(PortChoice, TheHiddenCopyTakesThePortThroughThePortList) {
  // The hidden copy Combo29 changes EditPanel to SendScreen and hands its index to the port list,
  // which then runs its usual trial.
  Devices(h.app()).EditPanel = EditPanel::StartupScroll;
  ClickList(List("Combo29"), 2);
  EXPECT_EQ(Devices(h.app()).EditPanel, EditPanel::SendScreen);
  EXPECT_EQ(List("Combo1")->currentIndex(), 2);
  ASSERT_EQ(h.line.opens.size(), 1u);  // the port list's trial only
  EXPECT_EQ(h.line.opens[0].path, "/dev/ttyS1");
  EXPECT_EQ(Record("COM.TXT"), "2");
  EXPECT_EQ(Label().section("\r\n", 0, 0), QString::fromUtf8("  串 口：COM2"));
  // Index 0 on the copy closes the port just as it does on the port list.
  ClickList(List("Combo29"), 0);
  EXPECT_EQ(Record("COM.TXT"), "0");
  EXPECT_EQ(Label().section("\r\n", 0, 0), QString::fromUtf8("  串 口：关闭"));
}

// A run that starts at "关闭" and in which no port is chosen: the port number is the control's
// own first port, so the operations that do not look at the choice (the scan, "关闭字幕") use COM1.
TEST(PortChoiceAtStart, ClosedFromTheStartLeavesComOneForOperationsThatDoNotAsk) {
  Harness h;
  h.folder.WriteText("savefiles/COM.TXT", "0");
  h.Start();
  EXPECT_TRUE(h.line.opens.empty());  // no trial at "关闭"
  EXPECT_TRUE(BoxText(h.form1().Widget("Label25")).startsWith(QString::fromUtf8("  串 口：关闭")));
  h.Click("Command11(1)");
  ASSERT_EQ(h.line.opens.size(), 1u);
  // /dev/ttyS0 is COM1's device path.
  EXPECT_EQ(h.line.opens[0].path, "/dev/ttyS0");
}

}  // namespace
}  // namespace capdesk::test
