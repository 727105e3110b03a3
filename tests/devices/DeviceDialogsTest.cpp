/*
 * Tests the device dialogs started from the main window's items: Item(7) reads four channels,
 * Item(9) opens the factory reset in Form2, and Item(10) opens the address entry. ChannelBox
 * installs a write handler on the SimLine that answers the six-byte queries only at its own rates,
 * so a test can trace the rate scan of ReadDevParam. The tests check the frames and the rates they
 * go at, the time between them, the rate record BTL.TXT, the port settings left behind and the
 * message boxes. The last tests stall the line at the final close, and press buttons or close the
 * main window while a reset runs, to check the operation guard.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <set>

#include "common/ListClick.h"
#include "common/Tables.h"
#include "devices/DeviceDialogs.h"
#include "devices/Form1Enabled.h"
#include "devices/ReportWindow.h"
#include "tests/devices/PanelSupport.h"

namespace capdesk::test {
namespace {

// One box on the line that answers the channel queries at its own rate: the address query with
// the channel's address, the version query with its version byte.
struct ChannelBox {
  // The only rate the box answers at, unless versionRates says otherwise.
  int baud = 9600;
  // Channels, taken from byte 4 of a query, that the box answers.
  std::set<int> answering = {0, 1, 2, 3};
  // Also widens the address query: it is answered at these rates as well as at baud.
  std::set<int> versionRates;  // rates at which it answers the version query; empty: its own rate
  int version = 0x22;
  // Channel n answers with firstAddress + n, e.g. channel 1 gives 21.
  int firstAddress = 20;
  void Attach(SimLine& line) {
    // Only six-byte frames starting 5A, with FF as the third byte and an answered channel, get a
    // reply. The reply arrives 5 ms after the write, at the rate the line is set to.
    line.onWrite = [this](SimLine& l, const Bytes& w) {
      if (w.size() != 6 || w[0] != 0x5A || w[2] != 0xFF || !answering.contains(w[4])) return;
      const bool addressQuery = w[3] == 0x12 && w[5] == 0x00;
      const bool versionQuery = w[3] == 0x10 && w[5] == 0x02;
      if (addressQuery && (l.baud() == baud || versionRates.contains(l.baud())))
        l.ArriveAfter(Bytes{static_cast<uint8_t>(firstAddress + w[4])}, 5);
      const bool versionHeard = versionRates.empty() ? l.baud() == baud : versionRates.contains(l.baud());
      if (versionQuery && versionHeard) l.ArriveAfter(Bytes{static_cast<uint8_t>(version)}, 5);
    };
  }
};

class DeviceDialogs : public PanelTest {
 protected:
  QCheckBox* Check(int i) { return F2().Get<QCheckBox>(QStringLiteral("Check1(%1)").arg(i)); }
  QComboBox* NewRate() { return F2().Get<QComboBox>("Combo1"); }
  QLineEdit* Entry() { return F2().Get<QLineEdit>("Text1"); }
  void ClickF2(const char* name) { F2().Get<QPushButton>(QString::fromUtf8(name))->click(); }
  // Unticks Check1(0), ticks Check1(1) so the rate list is enabled, then picks the rate by index.
  void ChooseTheRateChangeOnly(int rateIndex) {
    Check(0)->setChecked(false);
    Check(1)->setChecked(true);
    ClickList(NewRate(), rateIndex);
  }
};

// Shown for each channel and returned whenever no rate gets an answer.
const QString kFailure = QString::fromUtf8("通信错误，请检查通信端口及连接线等是否正确，或设备有故障");

// The address query goes at 1200, 2400, 4800 and 9600; the box answers 21 at 9600, then the
// version query follows at that rate. Version 0x22 (34) shows as V034. BTL.TXT records index 3,
// Text1 and Label25 take the address and rate, and the port list Combo2 keeps 115200.
TEST_F(DeviceDialogs, ChannelReadTriesEachRateFromTheLowestUntilTheBoxAnswers) {
  ChannelBox box;
  box.Attach(h.line);
  const QString text = ReadDevParam(h.app(), 1);
  EXPECT_EQ(text, U("路成功读出!    版本号V034、  波特率9600 BPS、  地址码21 (十进制)"));
  ASSERT_EQ(h.line.writes.size(), 5u);
  const int bauds[] = {1200, 2400, 4800, 9600, 9600};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(h.line.writes[i].baud, bauds[i]) << i;
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Hex(h.line.writes[i].bytes), "5A 5B FF 12 01 00") << i;
  EXPECT_EQ(Hex(h.line.writes[4].bytes), "5A 5B FF 10 01 02");
  // Each silent rate is given up 200 ms after its query.
  for (size_t i = 0; i < 3; ++i) EXPECT_GE(h.line.writes[i + 1].at - h.line.writes[i].at, 200) << i;
  EXPECT_EQ(Record("BTL.TXT"), "3");
  EXPECT_EQ(h.app().comm.Settings(), "9600,N,8,1");
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_EQ(BoxText(h.form1().Widget("Text1")), "21");
  EXPECT_EQ(BoxText(h.form1().Widget("Label25")), U("  串 口：COM1\r\n\r\n  波特率：9600BPS"));
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo2")->currentText(), "115200");  // the rate list keeps its choice
}

// The box answers the address at 1200 but the version only at 2400, so 1200 fails and the scan
// goes on. Text1 already shows 20 when the 2400 query goes out, and the result and record "1" come
// from 2400.
TEST_F(DeviceDialogs, ChannelReadKeepsTheAddressOfARateWhoseVersionQueryFailed) {
  ChannelBox box;
  box.baud = 1200;
  box.versionRates = {2400};
  box.Attach(h.line);
  QString addressBoxAtSecondRate;
  auto answer = h.line.onWrite;
  h.line.onWrite = [&](SimLine& l, const Bytes& w) {
    // Wraps the ChannelBox handler to read Text1 at the first write at 2400, then passes the write
    // on.
    if (l.baud() == 2400 && addressBoxAtSecondRate.isEmpty()) addressBoxAtSecondRate = BoxText(h.form1().Widget("Text1"));
    answer(l, w);
  };
  EXPECT_EQ(ReadDevParam(h.app(), 0), U("路成功读出!    版本号V034、  波特率2400 BPS、  地址码20 (十进制)"));
  EXPECT_EQ(addressBoxAtSecondRate, "20");
  EXPECT_EQ(Record("BTL.TXT"), "1");
}

// Versions up to 99 get a zero in front (34 shows V034); 0x64 shows V100 and 255 V255. Each case
// is a contains check on the success text.
TEST_F(DeviceDialogs, VersionHasAZeroInFrontUpToNinetyNine) {
  const struct {
    int version;
    const char* shown;
  } cases[] = {{0x05, "V05"}, {34, "V034"}, {99, "V099"}, {0x64, "V100"}, {255, "V255"}};
  for (const auto& c : cases) EXPECT_TRUE(DevParamSuccessText(c.version, "9600", 8).contains(U(c.shown))) << c.version;
}

// All eight rates are tried, the last at 115200; the settings go back to 115200 and the record
// keeps start-up's 7.
TEST_F(DeviceDialogs, ChannelReadWithNoAnswerPutsTheSettingsBack) {
  EXPECT_EQ(ReadDevParam(h.app(), 0), kFailure);
  EXPECT_EQ(h.line.writes.size(), 8u);
  EXPECT_EQ(h.line.writes.back().baud, 115200);
  EXPECT_EQ(h.app().comm.Settings(), "115200,N,8,1");
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_EQ(Record("BTL.TXT"), "7");  // as start-up wrote it
}

// With the port choice closed, the read returns an empty string after a critical box and opens
// nothing.
TEST_F(DeviceDialogs, ChannelReadWithoutAChosenPortSaysSo) {
  ChoosePortClosed();
  h.ForgetLine();
  EXPECT_EQ(ReadDevParam(h.app(), 0), "");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("还没选择串口！"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, "");
  EXPECT_TRUE(h.line.opens.empty());
}

// The second sentence is indented by 25 spaces.
const QString kSingleBox = QString::fromUtf8("这个操作将读出设备的波特率、地址码，不能有多台设备连接\r\n\r\n") + QString(25, ' ') +
                           QString::fromUtf8("确认只有单台设备连接吗？");

// Channels 0 and 2 answer. The result lists all four channels in order, failures with kFailure.
// The onAsk hook reads Text11 only while it is visible; an empty result shows it was hidden at
// both boxes, though it keeps its last text. Label19 names the last operation.
TEST_F(DeviceDialogs, ChannelItemReadsFourChannelsAndShowsOneLineEach) {
  ChannelBox box;
  box.answering = {0, 2};
  box.Attach(h.line);
  QString busy;
  h.prompter.onAsk = [&](const MessageBoxRequest&) {
    if (h.form1().IsVisible("Text11")) busy = BoxText(h.form1().Widget("Text11"));
  };
  Item(7);
  ASSERT_EQ(h.prompter.boxes.size(), 2u);
  const MessageBoxRequest& ask = h.prompter.boxes[0];
  EXPECT_EQ(ask.text, kSingleBox);
  EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
  EXPECT_EQ(ask.icon, MsgIcon::None);
  EXPECT_EQ(ask.defaultButton, MsgDefault::First);
  EXPECT_TRUE(ask.systemModal);
  EXPECT_EQ(ask.title, "");
  const MessageBoxRequest& result = h.prompter.boxes[1];
  EXPECT_EQ(result.text, U("第1路：路成功读出!    版本号V034、  波特率9600 BPS、  地址码20 (十进制)\r\n") + U("第2路：") + kFailure +
                             U("\r\n第3路：路成功读出!    版本号V034、  波特率9600 BPS、  地址码22 (十进制)\r\n") + U("第4路：") +
                             kFailure + U("\r\n"));
  EXPECT_EQ(result.buttons, MsgButtons::OkOnly);
  EXPECT_EQ(result.icon, MsgIcon::None);
  EXPECT_EQ(result.title, "");
  EXPECT_TRUE(busy.isEmpty());  // the status box is hidden before the result shows
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(BoxText(h.form1().Widget("Text11")), U("\r\n正在读出…"));
  EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U(" 最后一次操作 →  读出设备4路参数"));
}

// A No answer opens nothing. With the port closed, only the no-port box shows and the question is
// not asked.
TEST_F(DeviceDialogs, ChannelItemRefusedWithoutAPortOrAnsweredNo) {
  h.prompter.answers = {MsgAnswer::No};
  Item(7);
  EXPECT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_TRUE(h.line.opens.empty());
  ChoosePortClosed();
  h.ForgetLine();
  Item(7);
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("还没选择串口！"));
  EXPECT_TRUE(h.line.opens.empty());
}

// A busy port ends the read after the question with one warning: no result box, settings
// unchanged, no writes.
TEST_F(DeviceDialogs, ChannelItemEndsAtAPortThatCannotBeOpened) {
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  Item(7);
  ASSERT_EQ(h.prompter.boxes.size(), 2u);  // the question, then one port message; no result box
  EXPECT_EQ(h.prompter.boxes[1].text, U("串口COM1已被其它程序占用"));
  EXPECT_EQ(h.prompter.boxes[1].title, U("警告！"));
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(h.app().comm.Settings(), "115200,N,8,1");
  EXPECT_TRUE(h.line.writes.empty());
}

// Only Frame1 shows. The rate list starts at index 2 (4800) and stays disabled, both options are
// unticked, and the main window stays enabled.
TEST_F(DeviceDialogs, FactoryResetOpensWithFourThousandEightHundredChosen) {
  Item(9);
  Form& f2 = F2();
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_TRUE(f2.IsVisible("Frame1"));
  for (const char* hidden : {"RichTextBox1", "Label1", "Label2", "Label3", "Text1", "Command1", "Label4"})
    EXPECT_FALSE(f2.IsVisible(hidden)) << hidden;
  EXPECT_EQ(BoxText(f2.Widget("Label5")), " 4800BPS");
  EXPECT_EQ(NewRate()->currentIndex(), 2);
  EXPECT_FALSE(NewRate()->isEnabled());
  EXPECT_FALSE(Check(0)->isChecked());
  EXPECT_FALSE(Check(1)->isChecked());
  EXPECT_TRUE(Form1Enabled(h.app()));
  EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U(" 最后一次操作 →  恢复出厂"));
}

// The rate list is enabled only while Check1(1) is ticked; Check1(0) does not enable it. Index 7
// shows 115200 in Label5.
TEST_F(DeviceDialogs, TheRateBoxFollowsItsCheckBoxAndTheLabelTheRate) {
  Item(9);
  Check(1)->setChecked(true);
  EXPECT_TRUE(NewRate()->isEnabled());
  ClickList(NewRate(), 7);
  EXPECT_EQ(BoxText(F2().Widget("Label5")), " 115200BPS");
  Check(1)->setChecked(false);
  EXPECT_FALSE(NewRate()->isEnabled());
  Check(0)->setChecked(true);
  EXPECT_FALSE(NewRate()->isEnabled());
}

const QString kResetWarning = QString::fromUtf8(
    "警告：在这里修改波特率是针对字幕机的，如果通信使用无线数传模块或者  \r\n\r\n"
    "以太网串口服务器，就不能在这里选择修改字幕机波特率。否则可能导致通  \r\n\r\n"
    "信失效，并无法再使用这个功能修复。如果不慎出错，只能对字幕机\r\n\r\n"
    "逐一修改了！\r\n\r\n"
    "           确定吗？");

// With both options and index 3, the warning is asked first. The same rate frame, ending in 03,
// then goes at each of the eight rates of kBaudRates in order, followed by the delete frame at the
// new 9600. The record says 3 and Form2 is unloaded.
TEST_F(DeviceDialogs, FactoryResetWithBothOptionsSendsTheRateAtEveryRateThenDeletesAtTheNewOne) {
  Item(9);
  Check(0)->setChecked(true);
  Check(1)->setChecked(true);
  ClickList(NewRate(), 3);
  h.prompter.answers = {MsgAnswer::Yes};
  ClickF2("Command2(1)");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, kResetWarning);
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Question);
  EXPECT_EQ(h.prompter.boxes[0].defaultButton, MsgDefault::Second);
  ASSERT_EQ(h.line.writes.size(), 9u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(Hex(h.line.writes[i].bytes), "5A 5B FF 17 77 03") << i;
    EXPECT_EQ(h.line.writes[i].baud, kBaudRates[i]) << i;
  }
  EXPECT_EQ(Hex(h.line.writes[8].bytes), "5A 5B FF 15 06 00");
  EXPECT_EQ(h.line.writes[8].baud, 9600);
  // The last rate frame, its 100 ms, the 2 s for the boxes, the closes and the second of "正在删除…".
  EXPECT_GE(h.line.writes[8].at - h.line.writes[7].at, 100 + 2000 + 1000);
  EXPECT_EQ(Record("BTL.TXT"), "3");
  EXPECT_EQ(h.app().comm.Settings(), "9600,N,8,1");
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_EQ(BoxText(h.form1().Widget("Label25")), U("  串 口：COM1\r\n\r\n  波特率：9600BPS"));
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_FALSE(h.app().form2.Loaded());
}

// With only Check1(0) no warning is asked; the single delete frame goes at the current 115200
// while Text11 shows the deleting text, and the record stays 7.
TEST_F(DeviceDialogs, FactoryResetOfTheStartUpCaptionsOnlySaysBothStepsAndDeletesAtTheCurrentRate) {
  Item(9);
  Check(0)->setChecked(true);
  h.prompter.answers = {MsgAnswer::Yes};
  QString statusAtDelete;
  h.line.onWrite = [&](SimLine&, const Bytes&) { statusAtDelete = BoxText(h.form1().Widget("Text11")); };
  ClickF2("Command2(1)");
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 15 06 00"}));
  EXPECT_EQ(h.line.writes[0].baud, 115200);
  EXPECT_EQ(statusAtDelete, U("\r\n正在删除…"));
  // "正在删除…" for a second, the open, the write, 50 ms, the close.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({1000, 5, 2, 2, 50, 100, 5}));
  EXPECT_EQ(Record("BTL.TXT"), "7");  // as start-up wrote it
  EXPECT_FALSE(h.app().form2.Loaded());
}

// With nothing ticked, a critical box appears and the dialog stays. Answering No to the warning
// also keeps the dialog and opens nothing.
TEST_F(DeviceDialogs, FactoryResetRefusals) {
  Item(9);
  ClickF2("Command2(1)");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("还没有选择项，至少得选择一项！"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, "");
  EXPECT_TRUE(h.app().form2.Visible());
  // The warning answered No: the dialog stays.
  Check(0)->setChecked(true);
  h.prompter.answers = {MsgAnswer::No};
  ClickF2("Command2(1)");
  EXPECT_EQ(h.prompter.boxes.size(), 2u);
  EXPECT_EQ(h.prompter.boxes[1].text, kResetWarning);
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
}

// A typed rate outside the list is refused with an error box. A typed "2400" is index 1, so the
// rate frames end in 01.
TEST_F(DeviceDialogs, FactoryResetRefusesATypedRateThatIsNotInTheList) {
  Item(9);
  Check(1)->setChecked(true);
  NewRate()->setEditText("9601");
  ClickF2("Command2(1)");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_TRUE(h.app().form2.Visible());
  // A typed text that is one of the rates is that rate.
  NewRate()->setEditText("2400");
  h.prompter.answers = {MsgAnswer::Yes};
  ClickF2("Command2(1)");
  ASSERT_EQ(h.line.writes.size(), 8u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 17 77 01");
}

// A busy port after Yes shows the warning, writes nothing, leaves the settings and keeps the
// dialog open.
TEST_F(DeviceDialogs, FactoryResetWhosePortCannotBeOpenedStopsAndKeepsTheDialog) {
  Item(9);
  Check(0)->setChecked(true);
  Check(1)->setChecked(true);
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  h.prompter.answers = {MsgAnswer::Yes};
  ClickF2("Command2(1)");
  ASSERT_EQ(h.prompter.boxes.size(), 2u);
  EXPECT_EQ(h.prompter.boxes[1].text, U("串口COM1已被其它程序占用"));
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(h.app().comm.Settings(), "115200,N,8,1");
  EXPECT_TRUE(h.app().form2.Visible());
}

// Command2(0) unloads Form2; reopening it starts again with both options unticked and the rate
// list disabled.
TEST_F(DeviceDialogs, ExitUnloadsAndTheNextOpeningStartsFromTheDesign) {
  Item(9);
  Check(0)->setChecked(true);
  Check(1)->setChecked(true);
  ClickF2("Command2(0)");
  EXPECT_FALSE(h.app().form2.Loaded());
  Item(9);
  EXPECT_FALSE(Check(0)->isChecked());
  EXPECT_FALSE(Check(1)->isChecked());
  EXPECT_FALSE(NewRate()->isEnabled());
  EXPECT_TRUE(h.line.opens.empty());
}

// Item 10 shows the entry controls and the note, hides the reset frame, and starts the entry at
// "0".
TEST_F(DeviceDialogs, AddressEntryShowsItsControlsAndTheNote) {
  Item(10);
  Form& f2 = F2();
  EXPECT_TRUE(h.app().form2.Visible());
  for (const char* shown : {"Label3", "Text1", "Command1", "Label4"}) EXPECT_TRUE(f2.IsVisible(shown)) << shown;
  for (const char* hidden : {"RichTextBox1", "Label1", "Label2", "Frame1"}) EXPECT_FALSE(f2.IsVisible(hidden)) << hidden;
  EXPECT_EQ(BoxText(f2.Widget("Label4")),
            U("注意: 这个操作将自动分配4路地址码，分别为：\r\n\r\n   （输入框的数值 X 4）+ 通道号（0~3）"));
  EXPECT_EQ(Entry()->text(), "0");
  EXPECT_TRUE(Form1Enabled(h.app()));
}

// Each bad text, set directly, raises a critical error box and the entry goes back to "0". Twenty
// digits with leading zeros still read 99, and a full-width digit is refused. The fine values,
// including "062", raise no box.
TEST_F(DeviceDialogs, TheAddressBoxTakesZeroToSixtyTwo) {
  Item(10);
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {{"63", "数值不能大于62"},           {"100", "数值不能大于62"},         {"00000000000000000099", "数值不能大于62"},
               {"", "数值必须为0-62的十进制数"}, {"1a", "数值必须为0-62的十进制数"}, {"-1", "数值必须为0-62的十进制数"},
               {"5.0", "数值必须为0-62的十进制数"}, {"６", "数值必须为0-62的十进制数"}};
  for (const auto& c : cases) {
    h.prompter.boxes.clear();
    Entry()->setText(U(c.typed));
    ASSERT_EQ(h.prompter.boxes.size(), 1u) << c.typed;
    EXPECT_EQ(h.prompter.boxes[0].text, U(c.message)) << c.typed;
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
    EXPECT_EQ(Entry()->text(), "0") << c.typed;
  }
  h.prompter.boxes.clear();
  for (const char* fine : {"62", "0", "7", "062"}) Entry()->setText(fine);
  EXPECT_TRUE(h.prompter.boxes.empty());
}

// Command1 asks a system-modal question under its own title, then sends one frame ending in the
// entry's value, 5. Text1 of the main form takes 5 and Form2 is unloaded.
TEST_F(DeviceDialogs, WritingAnAddressIsOneUnslicedWriteAndSetsTheMainAddressBox) {
  Item(10);
  Entry()->setText("5");
  ClickF2("Command1");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  const MessageBoxRequest& ask = h.prompter.boxes[0];
  EXPECT_EQ(ask.text, U("向设备写入地址码时不能有多台设备连接\r\n\r\n确认只有单台设备连接吗？"));
  EXPECT_EQ(ask.title, U("向设备写入地址码"));
  EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
  EXPECT_EQ(ask.icon, MsgIcon::None);
  EXPECT_EQ(ask.defaultButton, MsgDefault::First);
  EXPECT_TRUE(ask.systemModal);
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 11 00 05"}));
  // Open 5, no pauses of a sliced send around the write, the close.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 100, 5}));
  EXPECT_EQ(BoxText(h.form1().Widget("Text1")), "5");
  EXPECT_FALSE(h.app().form2.Loaded());
}

// Answering No opens nothing and leaves Text1 at 0, but still unloads the dialog.
TEST_F(DeviceDialogs, AddressWriteDeclinedSendsNothingAndClosesTheDialog) {
  Item(10);
  Entry()->setText("9");
  h.prompter.answers = {MsgAnswer::No};
  ClickF2("Command1");
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_EQ(BoxText(h.form1().Widget("Text1")), "0");
  EXPECT_FALSE(h.app().form2.Loaded());
}

// A busy port gives the warning as the second box and leaves Text1 at 0.
TEST_F(DeviceDialogs, AddressWriteWithAPortThatCannotBeOpenedLeavesTheMainAddressBox) {
  Item(10);
  Entry()->setText("9");
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  ClickF2("Command1");
  EXPECT_TRUE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 2u);
  EXPECT_EQ(h.prompter.boxes[1].title, U("警告！"));
  EXPECT_EQ(BoxText(h.form1().Widget("Text1")), "0");
}

// Return in the entry acts as Command1: 12 is sent as 0C and copied to Text1.
TEST_F(DeviceDialogs, EnterInTheAddressDialogStartsTheWrite) {
  Item(10);
  Entry()->setText("12");
  QTest::keyClick(Entry(), Qt::Key_Return);
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 11 00 0C"}));
  EXPECT_EQ(BoxText(h.form1().Widget("Text1")), "12");
}

// Return in the rate list starts no reset and asks nothing.
TEST_F(DeviceDialogs, EnterInTheFactoryResetDialogStartsNothing) {
  Item(9);
  QTest::keyClick(NewRate(), Qt::Key_Return);
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_TRUE(h.app().form2.Visible());
}

// The report window disables the main window; closing the Form2 host unloads it and enables the
// main window again.
TEST_F(DeviceDialogs, ClosingTheSecondWindowEnablesTheMainWindowAgain) {
  ShowReport(h.app(), "report");
  ASSERT_FALSE(Form1Enabled(h.app()));
  F2().Host()->close();
  EXPECT_FALSE(h.app().form2.Loaded());
  EXPECT_TRUE(Form1Enabled(h.app()));
}

// --- a line that stalls at the last close, and the operator acting while the reset runs ------

// The line takes every byte written from now on but the last `held`: they are still waiting when
// the operation closes the port, and the close tells the line error.
void StallTheLastBytes(SimLine& line, size_t total, size_t held) {
  // E.g. total 48 and held 6: the line takes 42 bytes, so the last six-byte frame is still pending
  // at the close.
  line.StopTakingAfter(total - held);
}

void ExpectTheLineError(const ScriptedPrompter& prompter) {
  ASSERT_FALSE(prompter.boxes.empty());
  // The last box must be the not-sent error text, under the warning title.
  EXPECT_EQ(prompter.boxes.back().text, SerialLink::CommErrorText(kErrNotSent, QString()));
  EXPECT_EQ(prompter.boxes.back().title, U("警告！"));
}

// The channel read decides the rate before its close: the rate a box answered at, which the record
// now says, or the settings the PC had. A close that fails does not change that.
TEST_F(DeviceDialogs, AChannelReadWhoseCloseFailsLeavesThePortAtTheRateItDecided) {
  // Starting at 38400 shows that a failed scan restores the PC's own settings rather than 115200.
  h.app().comm.SetSettings("38400,N,8,1");
  const struct {
    bool boxAnswers;
    // Eight rates times six bytes without an answer; with an answer, four address queries and one
    // version query.
    size_t bytes;  // written in all: the queries of every rate tried
    const char* settings;
    const char* record;
  } cases[] = {{false, 8 * 6, "38400,N,8,1", "7"}, {true, 5 * 6, "9600,N,8,1", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boxAnswers);
    ChannelBox box;
    if (c.boxAnswers) box.Attach(h.line);
    StallTheLastBytes(h.line, c.bytes, 6);
    h.prompter.boxes.clear();
    // RunOperation returns false because the close failed.
    EXPECT_FALSE(h.app().link.RunOperation([&] { ReadDevParam(h.app(), 1); }));
    ExpectTheLineError(h.prompter);
    EXPECT_EQ(h.app().comm.Settings(), c.settings);
    EXPECT_EQ(Record("BTL.TXT"), c.record);
    EXPECT_FALSE(h.app().comm.PortOpen());
    // Removes the stall and the box handler so the next case starts on a free line.
    h.line.lineTakes = nullptr;
    h.line.onWrite = nullptr;
  }
}

// Eight frames of six bytes with the last held: only seven are logged as written, the line error
// shows, and the record 3 and 9600 settings saved before the close stay.
TEST_F(DeviceDialogs, AResetWhoseLastCloseFailsKeepsTheNewRateItSaved) {
  Item(9);
  ChooseTheRateChangeOnly(3);
  StallTheLastBytes(h.line, 8 * 6, 6);
  h.prompter.answers = {MsgAnswer::Yes};
  ClickF2("Command2(1)");
  // The eighth rate frame, still held when the line stopped, was given up: the box never got it.
  EXPECT_EQ(h.line.writes.size(), 7u);
  ExpectTheLineError(h.prompter);
  EXPECT_EQ(Record("BTL.TXT"), "3");
  EXPECT_EQ(h.app().comm.Settings(), "9600,N,8,1");
  EXPECT_FALSE(h.app().comm.PortOpen());
}

// A click on either button of the dialog while its reset waits for the line starts nothing: no
// second question, no unload; the reset goes on with all its rate frames.
TEST_F(DeviceDialogs, TheResetDialogsButtonsStartNothingWhileTheResetRuns) {
  // The loop runs once for each button, reopening the dialog each time.
  for (const char* button : {"Command2(1)", "Command2(0)"}) {
    SCOPED_TRACE(button);
    Item(9);
    ChooseTheRateChangeOnly(3);
    QAbstractButton* pressed = F2().Get<QAbstractButton>(U(button));
    // Queues a click after the first frame; it runs from the event loop while the reset waits for
    // the line.
    h.line.onWrite = [pressed](SimLine& line, const Bytes&) {
      if (line.writes.size() == 1) QMetaObject::invokeMethod(pressed, &QAbstractButton::click, Qt::QueuedConnection);
    };
    // Drops the previous pass's writes so the count below is this pass's alone.
    h.ForgetLine();
    h.prompter.answers = {MsgAnswer::Yes};
    ClickF2("Command2(1)");
    EXPECT_EQ(h.prompter.Texts(), QStringList({kResetWarning}));
    EXPECT_EQ(h.prompter.beeps, 1);  // the refused click
    ASSERT_EQ(h.line.writes.size(), 8u);
    EXPECT_EQ(Hex(h.line.writes.back().bytes), "5A 5B FF 17 77 03");
    EXPECT_FALSE(h.app().form2.Loaded());  // unloaded once, by the reset that ended
    h.line.onWrite = nullptr;
  }
}

// The operator closes the main window during the rate change: the close waits until the reset has
// ended, with every rate frame and the record written before the shut-down.
TEST_F(DeviceDialogs, ACloseDuringTheResetIsCarriedOutOnceTheResetHasEnded) {
  // After the first frame the main window is asked to close at the next events. The close is held
  // back: when ClickF2 returns, all eight frames and the record are written and the exit record is
  // not. RunMainLoop then carries out the close, which writes the exit record and sends no more
  // frames.
  Item(9);
  ChooseTheRateChangeOnly(3);
  h.line.onWrite = [this](SimLine& line, const Bytes&) {
    if (line.writes.size() == 1) h.CloseMainWindowAtNextEvents();
  };
  h.prompter.answers = {MsgAnswer::Yes};
  ClickF2("Command2(1)");
  EXPECT_FALSE(h.MainWindowClosed());
  EXPECT_EQ(h.line.writes.size(), 8u);
  EXPECT_EQ(Record("BTL.TXT"), "3");
  EXPECT_FALSE(h.folder.Exists("savefiles/end_fs_mode.txt"));  // the exit's records: not yet
  h.RunMainLoop();
  EXPECT_TRUE(h.MainWindowClosed());
  EXPECT_TRUE(h.folder.Exists("savefiles/end_fs_mode.txt"));
  EXPECT_EQ(h.line.writes.size(), 8u);
}

}  // namespace
}  // namespace capdesk::test
