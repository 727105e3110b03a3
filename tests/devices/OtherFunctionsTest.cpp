/*
 * Tests the items of the other-functions panel through the PanelTest fixture: Item picks a panel
 * entry by position, Target selects the send option, and AddRow adds book rows. Each test checks
 * the frames written, the last-operation text in Label19, the done notice in Text11, beeps,
 * recorded sleeps, prompts and form2's contents. Display switches send a 13 frame, caption close
 * and restore a 19 frame, restart a 15 frame and the baud change a 17 frame after two
 * confirmations. Combo20 sends start-up items and Command9 the video source, while the help,
 * static-caption and caption-info items fill form2.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "common/ListClick.h"
#include "devices/Form1Enabled.h"
#include "devices/OtherFunctions.h"
#include "tests/devices/PanelSupport.h"

namespace capdesk::test {
namespace {

using OtherFunctions = PanelTest;

// Text11 holds this notice after a successful send and is hidden again when the flash ends.
const QString kDone = QStringLiteral("\r\n") + QString::fromUtf8("操作完成");

// A box that answers the static-caption read (90h 55h 09h) with the replies, 5 ms apart; held
// tells whether the program held the line when it asked.
void AnswerStaticCaptionRead(Harness& h, const std::vector<Bytes>& replies, bool* held = nullptr) {
  // The hook reacts only to writes whose bytes 3 to 5 are 90 55 09; it copies replies and keeps
  // held as a pointer, which must outlive the hook.
  h.line.onWrite = [&h, replies, held](SimLine& line, const Bytes& write) {
    if (write.size() < 6 || write[3] != 0x90 || write[4] != 0x55 || write[5] != 0x09) return;
    if (held) *held = h.app().link.Busy();
    int64_t at = 0;
    // Replies arrive 5, 10, 15 … ms after the query.
    for (const Bytes& r : replies) line.ArriveAfter(r, at += 5);
  };
}

TEST_F(OtherFunctions, CancelIntermittentScrollBroadcastsOneFrameNamesTheItemAndFlashes) {
  Item(0);
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 13 00 08 00"}));
  EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U(" 最后一次操作 →  取消间歇滚动"));
  EXPECT_EQ(BoxText(h.form1().Widget("Text11")), kDone);
  // The notice has been flashed and hidden by the time Item returns.
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(h.prompter.beeps, 1);
  // open 5, the write between 2 and 2, the close's settle 100 + 5 with no wait for the output, the notice.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 100, 5, 1000}));
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_F(OtherFunctions, EachDisplaySwitchItemSendsItsFunctionCode) {
  const struct {
    int item;
    const char* frame;
    const char* label;
  } cases[] = {
      {0, "5A 5B FF 13 00 08 00", " 取消间歇滚动"},       {1, "5A 5B FF 13 00 0A 00", " 恢复间歇滚动"},
      {12, "5A 5B FF 13 00 0C 00", " 关闭静止字幕"},      {13, "5A 5B FF 13 00 0D 00", " 打开静止字幕"},
      {14, "5A 5B FF 13 00 10 00", " 打开滚动"},          {17, "5A 5B FF 13 00 09 00", " 关滚动及其间歇功能"},
      {18, "5A 5B FF 13 00 0A 00", " 开滚动及其间歇功能"}, {19, "5A 5B FF 13 00 11 00", " 不停滚动"},
  };
  for (const auto& c : cases) {
    // Line records are reset each round so Writes and beeps cover a single item.
    h.ForgetLine();
    Item(c.item);
    EXPECT_EQ(Writes(), std::vector<QString>({c.frame})) << c.item;
    EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U(" 最后一次操作 → ") + U(c.label)) << c.item;
    EXPECT_EQ(h.prompter.beeps, 1) << c.item;
  }
}

TEST_F(OtherFunctions, TheQueueGoesInsideTheSwitchFrame) {
  // Rows 3 and 7 are checked and 5 is not, so the queue holds two addresses.
  AddRow(3, true);
  AddRow(5, false);
  AddRow(7, true);
  Target(2);
  Item(19);
  // The count 02 and the addresses follow the function code inside the same frame.
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 13 00 11 02 03 07"}));
}

TEST_F(OtherFunctions, SwitchToASpecifiedAddress) {
  // A Target(1) send goes to the Text1 address: 12 becomes 0C where a broadcast has FF.
  Target(1);
  h.SetText("Text1", "12");
  Item(13);
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B 0C 13 00 0D 00"}));
}

TEST_F(OtherFunctions, TheLogoItemsAreDisabledYetTheirFunctionsAreThere) {
  Item(15);
  Item(16);
  // Items 15 and 16 send nothing and leave Label19 at its initial text.
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U("其它功能"));
  EXPECT_TRUE(SendFuncSwitch(h.app(), 14));
  EXPECT_TRUE(SendFuncSwitch(h.app(), 15));
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 13 00 0E 00", "5A 5B FF 13 00 0F 00"}));
}

TEST_F(OtherFunctions, FunctionCodesOutsideEightToSeventeenSendNothing) {
  // Only codes 8 to 17 go out; item 19's 0x11 = 17 is the top of that range. None of these values
  // even opens the port.
  for (int p : {-1, 0, 7, 18, 255}) EXPECT_FALSE(SendFuncSwitch(h.app(), p)) << p;
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(OtherFunctions, AnEmptyQueueSaysSoAndIsNotReportedDone) {
  Target(2);
  // Items 0, 2 and 4 (a switch, a caption close and a restart) all refuse an empty queue in the
  // same way.
  for (int item : {0, 2, 4}) {
    h.ForgetLine();
    Item(item);
    EXPECT_TRUE(h.line.opens.empty()) << item;
    ASSERT_EQ(h.prompter.boxes.size(), 1u) << item;
    EXPECT_EQ(h.prompter.boxes[0].text, U("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
    // A refused send neither beeps nor shows the done notice.
    EXPECT_EQ(h.prompter.beeps, 0) << item;
    EXPECT_FALSE(h.form1().IsVisible("Text11")) << item;
  }
}

TEST_F(OtherFunctions, AFailedOpenShowsThePortErrorAndNoNotice) {
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  Item(12);
  EXPECT_TRUE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("串口COM1已被其它程序占用"));
  // A failed open gets no beep.
  EXPECT_EQ(h.prompter.beeps, 0);
}

TEST_F(OtherFunctions, CloseAndRestoreCaptions) {
  Item(2);
  Item(3);
  // Close and restore differ only in byte 4: 00 and then 01.
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 19 00 00", "5A 5B FF 19 01 00"}));
  EXPECT_EQ(h.prompter.beeps, 2);
  EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U(" 最后一次操作 →  恢复字幕"));
}

TEST_F(OtherFunctions, RestartOfOneAddressIsOneWriteAndWaitsForIt) {
  Target(1);
  h.SetText("Text1", "12");
  Item(4);
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B 0C 15 05 00"}));
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 100, 5, 1000}));
  EXPECT_EQ(h.prompter.beeps, 1);
}

// A queue restart sends the frame with its count first, then the addresses as a separate write.
TEST_F(OtherFunctions, RestartOfAQueueSendsTheAddressesAsASecondWrite) {
  AddRow(3, true);
  AddRow(7, true);
  Target(2);
  Item(4);
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 15 05 02", "03 07"}));
}

// The exact text of the first confirmation for a baud change.
const QString kBaudQuestion = QString::fromUtf8(
    "警告：修改波特率操作只能在有线通信的情况下进行，使用无线数传模块时，修改波特率会导致通信暂时失效。\r\n"
    "因为这个操作只修改字幕机的通信波特率，而无线数传模块的波特率并没改变，这样字幕机的通信波特率与\r\n"
    "无线数传模块的波特率不一致，将导致通信失效，除非之后重新逐一设置修改无线数传模块的波特率\r\n\r\n"
    "您确定要修改吗？");

TEST_F(OtherFunctions, BaudChangeAnsweredNoAtEitherQuestionChangesOnlyTheLastItemText) {
  for (std::deque<MsgAnswer> answers :
       {std::deque<MsgAnswer>{MsgAnswer::No}, std::deque<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No}}) {
    h.ForgetLine();
    h.prompter.answers = answers;
    Item(5);
    // Each answered question adds one box, so a No at the first question stops before the second.
    EXPECT_EQ(h.prompter.boxes.size(), answers.size());
    EXPECT_TRUE(h.prompter.popups.empty());
    EXPECT_TRUE(h.form1().IsVisible("Combo3"));
    // Combo2 stays at its resting place when nothing is picked.
    EXPECT_EQ(h.form1().Twips("Combo2").topLeft(), QPoint(270, 730));
    EXPECT_TRUE(h.line.opens.empty());
    // Label19 changes even though nothing is sent.
    EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U(" 最后一次操作 →  修改波特率"));
  }
}

TEST_F(OtherFunctions, BaudChangeAfterTwoConfirmationsDropsTheRateListAtTheItem) {
  h.prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
  h.prompter.picks = {3};
  Item(5);
  ASSERT_EQ(h.prompter.boxes.size(), 2u);
  EXPECT_EQ(h.prompter.boxes[0].text, kBaudQuestion);
  EXPECT_EQ(h.prompter.boxes[1].text, U("最后一次确定，真的要修改吗？"));
  for (const auto& box : h.prompter.boxes) {
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.defaultButton, MsgDefault::Second);
    EXPECT_EQ(box.title, "");
  }
  ASSERT_EQ(h.prompter.popups.size(), 1u);
  // The rate list offers 8 rates; pick 3 goes into the frame's last byte.
  EXPECT_EQ(h.prompter.popups[0].items.size(), 8);
  EXPECT_EQ(h.form1().Twips("Combo2").topLeft(), QPoint(210, 630));  // item at 60, 700 inside its group
  EXPECT_FALSE(h.form1().IsVisible("Combo2"));
  EXPECT_FALSE(h.form1().IsVisible("Combo1"));
  EXPECT_FALSE(h.form1().IsVisible("Combo3"));
  // The pick is the rate list's own: the new rate goes to every box at the old one.
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 17 77 03"}));
  // The frame goes out at the old rate, 115200.
  EXPECT_EQ(h.line.writes[0].baud, 115200);
  // BTL.TXT keeps the picked position.
  EXPECT_EQ(Record("BTL.TXT"), "3");
}

TEST_F(OtherFunctions, StartupItemsDropOnceAtTheirItemAndSendWhatIsPicked) {
  const struct {
    int position;
    const char* frame;
  } cases[] = {{0, "5A 5B FF 13 01 00 00"}, {1, "5A 5B FF 13 01 01 00"}, {3, "5A 5B FF 13 01 03 00"},
               {5, "5A 5B FF 13 00 00 00"}, {6, "5A 5B FF 13 00 01 00"}, {8, "5A 5B FF 13 00 03 00"}};
  for (const auto& c : cases) {
    h.ForgetLine();
    h.prompter.popups.clear();
    h.prompter.picks = {c.position};
    Item(11);
    ASSERT_EQ(h.prompter.popups.size(), 1u) << c.position;
    EXPECT_EQ(Writes(), std::vector<QString>({c.frame})) << c.position;
    EXPECT_EQ(h.prompter.beeps, 1) << c.position;
    // OpenCommChk opens without a pause; the notice comes before the close.
    EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({2, 2, 1000, 100, 5})) << c.position;
  }
  // The list is moved next to the item and is left at the last pick, 8.
  EXPECT_EQ(h.form1().Twips("Combo20").topLeft(), QPoint(2610, 250));
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo20")->currentIndex(), 8);
  EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U(" 最后一次操作 →  设置开机字幕显示项目"));
}

TEST_F(OtherFunctions, StartupItemsToAQueueSendTheAddressesAsASecondWrite) {
  AddRow(3, true);
  AddRow(7, true);
  Target(2);
  ClickList(h.form1().Get<QComboBox>("Combo20"), 2);
  // Position 2 gives 01 02, then count 02, followed by the addresses as a second write.
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 13 01 02 02", "03 07"}));
}

TEST_F(OtherFunctions, StartupItemsThatSendNothing) {
  QComboBox* list = h.form1().Get<QComboBox>("Combo20");
  // Positions 4 and 9 never open the port.
  ClickList(list, 4);
  ClickList(list, 9);
  EXPECT_TRUE(h.line.opens.empty());
  // Once ChoosePortClosed has run, even a sending position opens nothing and shows no box.
  ChoosePortClosed();
  h.ForgetLine();
  ClickList(list, 1);
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_F(OtherFunctions, StartupItemsSendNothingWhileTheHelpWindowIsOpen) {
  Item(20);
  ASSERT_TRUE(h.app().form2.Visible());
  // With the help window up, a pick from Combo20 opens nothing.
  ClickList(h.form1().Get<QComboBox>("Combo20"), 1);
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(OtherFunctions, StartupItemsWithAnEmptyQueueOrABusyPortSendNothing) {
  Target(2);
  // An empty queue gets one box and no open.
  ClickList(h.form1().Get<QComboBox>("Combo20"), 1);
  EXPECT_TRUE(h.line.opens.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  Target(0);
  h.ForgetLine();
  // A busy port on the broadcast target gets a box titled 警告！ and no beep.
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  ClickList(h.form1().Get<QComboBox>("Combo20"), 1);
  EXPECT_TRUE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, U("警告！"));
  EXPECT_EQ(h.prompter.beeps, 0);
}

TEST_F(OtherFunctions, VideoSourceBroadcastsTheListPositionWhateverTheTarget) {
  AddRow(3, true);
  Target(2);
  // The list position goes into the frame as is: 10 → 0A, broadcast even though the queue is the
  // target.
  h.form1().Get<QComboBox>("Combo28")->setCurrentIndex(10);
  h.Click("Command9");
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 14 0A"}));
  // No 1000 ms notice pause follows this send.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 100, 5}));
  ChoosePortClosed();
  h.ForgetLine();
  h.form1().Get<QComboBox>("Combo28")->setCurrentIndex(0);
  h.Click("Command9");
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 14 00"}));
}

TEST_F(OtherFunctions, HelpItemShowsThePanelsHelpTextAndLeavesTheLastItemText) {
  h.folder.WriteText("help/other_readme.txt", U("第一行\r\n第二行\r\n"));
  Item(20);
  Form& f2 = F2();
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_EQ(f2.Host()->windowTitle(), U("使用帮助---其他功能"));
  // The trailing CRLF of the help file does not appear in the shown text.
  EXPECT_EQ(BoxText(f2.Widget("RichTextBox1")), U("第一行\r\n第二行"));
  EXPECT_TRUE(f2.IsVisible("RichTextBox1"));
  EXPECT_EQ(f2.Twips("RichTextBox1").size(), QSize(8300, 8600));
  EXPECT_EQ(WindowTwips(f2.Host()), QSize(8600, 9300));
  // The help leaves form1 enabled, changes no Label19 text and does not open the port.
  EXPECT_TRUE(Form1Enabled(h.app()));
  EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U("其它功能"));
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(OtherFunctions, TheHelpTurnsTheOpenSecondWindowIntoItselfAndADialogTurnsItBack) {
  AnswerStaticCaptionRead(h, {B({0x01, 0x30, 0x00, 0x00})});
  Item(6);
  ASSERT_TRUE(h.app().form2.Visible());
  // The help file is found under an upper-case name too.
  h.folder.WriteText("help/OTHER_README.TXT", U("帮助"));
  Item(20);
  Form& f2 = F2();
  EXPECT_EQ(f2.Host()->windowTitle(), U("使用帮助---其他功能"));
  EXPECT_EQ(BoxText(f2.Widget("RichTextBox1")), U("帮助"));
  EXPECT_EQ(WindowTwips(f2.Host()), QSize(8600, 9300));
  // Item 9 turns form2 back: the text box is hidden and Frame1 is shown.
  Item(9);
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_FALSE(f2.IsVisible("RichTextBox1"));
  EXPECT_TRUE(f2.IsVisible("Frame1"));
}

TEST_F(OtherFunctions, HelpItemWithoutItsFile) {
  Item(20);
  // The fallback text shown when the help file is missing.
  EXPECT_EQ(BoxText(F2().Widget("RichTextBox1")), U("帮助文件未找到"));
}

TEST_F(OtherFunctions, StaticCaptionOfTheAddressInTheBoxShowsInTheSecondWindow) {
  bool held = false;
  // Reply 01 30 00 00 leads to the no-static-caption text for address 5.
  AnswerStaticCaptionRead(h, {B({0x01, 0x30, 0x00, 0x00})}, &held);
  h.SetText("Text1", "5");
  h.ForgetLine();
  Item(6);
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B 05 90 55 09"}));
  EXPECT_TRUE(held) << "the read holds the line";
  // The read closes the port once it has its reply.
  EXPECT_EQ(h.line.closes, 1);
  Form& f2 = F2();
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_EQ(f2.Host()->windowTitle(), U("获得指定地址的静止字幕信息"));
  EXPECT_EQ(BoxText(f2.Widget("RichTextBox1")), U("(地址码 5 的设备)  无静止字幕！"));
  EXPECT_TRUE(f2.IsVisible("RichTextBox1"));
  EXPECT_EQ(f2.Twips("RichTextBox1").size(), QSize(5600, 3600));
  EXPECT_EQ(WindowTwips(f2.Host()), QSize(5600, 4000));
  EXPECT_TRUE(Form1Enabled(h.app()));
  EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U(" 最后一次操作 →  指定地址静止字幕"));
}

TEST_F(OtherFunctions, StaticCaptionAsksNoBoxWhenTheAddressBoxHoldsNoAddress) {
  // An empty text and a negative number are rejected before any port is opened.
  for (const char* text : {"", "-3"}) {
    h.prompter.boxes.clear();
    h.SetText("Text1", text);
    Item(6);
    ASSERT_EQ(h.prompter.boxes.size(), 1u) << text;
    EXPECT_EQ(h.prompter.boxes[0].text, U("地址码必须为0-255的十进制数"));
    EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  }
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_FALSE(h.app().form2.Visible());
}

TEST_F(OtherFunctions, CaptionInfoItemRunsTheReadBackHoldingTheLine) {
  bool held = false;
  h.line.onWrite = [&](SimLine& line, const Bytes& write) {
    // Only the read-back frame to address 5 is answered: three bytes, then 39 zero bytes, 5 ms
    // apart.
    if (write != B({0x5A, 0x5B, 0x05, 0x84, 0xFE})) return;
    held = h.app().link.Busy();
    line.ArriveAfter(B({0x00, 0x00, 0x00}), 5);
    line.ArriveAfter(Bytes(39, 0), 10);
  };
  h.SetText("Text1", "5");
  h.ForgetLine();
  Item(8);
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B 05 84 FE"}));
  EXPECT_TRUE(held) << "the read holds the line";
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(F2().Host()->windowTitle(), U("字幕信息"));
  EXPECT_TRUE(BoxText(F2().Widget("RichTextBox1")).startsWith(U("          以下是地址码为 5 的字幕信息")));
  EXPECT_EQ(BoxText(h.form1().Widget("Label19")), U(" 最后一次操作 →  指定地址当前字幕信息"));
}

}  // namespace
}  // namespace capdesk::test
