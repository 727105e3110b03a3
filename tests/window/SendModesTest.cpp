/*
 * Checks what a pick in the send-mode list Combo8 does to the main form. Indexes 0 and 1 are
 * scroll screens and 2 and 3 are static ones. Each pick refills the send box RichTextBox1(0) from
 * the mode's record or a built-in default, reshapes and shows or hides frames and buttons, and
 * reads the mode's row records. The fixture starts one Harness per test and forgets the line
 * traffic of start-up. Records a test needs are written before Start, and tests that need several
 * starts build their own Harness.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTextCursor>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "captions/CaptionsState.h"
#include "devices/DevicesState.h"
#include "tests/support/Harness.h"
#include "window/SendModes.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class SendModes : public ::testing::Test {
 protected:
  void SetUp() override {}
  void Start() {
    h.Start();
    h.ForgetLine();
  }
  // setCurrentIndex fires the combo's change handling just as an operator's pick would. A pick of
  // the index already current fires nothing.
  void Pick(int mode) { h.form1().Get<QComboBox>("Combo8")->setCurrentIndex(mode); }
  QString SendBox() { return BoxText(h.form1().Widget("RichTextBox1(0)")); }
  // Appends at the end as typing would, so the box's change handling runs. A Pick alone does not
  // store the shown default, as the scroll test shows.
  void Type(const QString& text) {
    auto* box = h.form1().Get<QTextEdit>("RichTextBox1(0)");
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(text);
  }
  Harness h;
};

// With neither a record nor typed text, a static mode shows a built-in default. For mode 3 it also
// stores that default in JzTextSmall.
TEST_F(SendModes, AStaticModeWithoutTextOrRecordShowsItsDefault) {
  Start();
  Pick(3);
  EXPECT_EQ(SendBox(), U("静止内置小号字库"));
  EXPECT_EQ(Captions(h.app()).JzTextSmall, U("静止内置小号字库"));
  Pick(2);
  EXPECT_EQ(SendBox(), U("静止内置大号字库"));
}

// Unlike the static case, the scroll default stays out of GdTextSmall until the box changes. One
// typed X then stores the whole box, default included. Mode 0 shows the same default text.
TEST_F(SendModes, ASmallScrollModeWithoutRecordKeepsTheShownTextUntilTyped) {
  Start();
  Pick(1);
  EXPECT_EQ(SendBox(), U("欢迎使用多功能彩色滚动字幕机。"));
  EXPECT_TRUE(Captions(h.app()).GdTextSmall.isEmpty());
  Type("X");
  EXPECT_EQ(Captions(h.app()).GdTextSmall, U("欢迎使用多功能彩色滚动字幕机。X"));
  Pick(0);
  EXPECT_EQ(SendBox(), U("欢迎使用多功能彩色滚动字幕机。"));
}

// The record's CR LF lines reach both the box and the memory unchanged.
TEST_F(SendModes, AModeRecordFillsBothTheBoxAndTheMemory) {
  h.folder.WriteText("savefiles/Fszk_Gdx.TXT", U("小号\r\n两行"));
  Start();
  Pick(1);
  EXPECT_EQ(SendBox(), U("小号\r\n两行"));
  EXPECT_EQ(Captions(h.app()).GdTextSmall, U("小号\r\n两行"));
}

// Ticking Check5 changes the caption of the send button Command25(0). A pick of any mode, static 2
// or scroll 0, unticks it and brings the send caption back.
TEST_F(SendModes, Check5SetsTheSendCaptionAndEveryScreenUnticksIt) {
  Start();
  h.Click("Check5");
  EXPECT_EQ(BoxText(h.form1().Widget("Command25(0)")), U("保存为开机"));
  for (int mode : {2, 0}) {
    h.form1().Get<QCheckBox>("Check5")->setChecked(true);
    Pick(mode);
    EXPECT_FALSE(h.form1().Get<QCheckBox>("Check5")->isChecked());
    EXPECT_EQ(BoxText(h.form1().Widget("Command25(0)")), U("刷新发送"));
  }
}

// Text14 holds the box length, 5 for abcde. Text13 copies the text only until a static screen has
// been shown once; after Pick(2), a typed z leaves it behind the send box.
TEST_F(SendModes, TypingStoresTheLengthInTheHiddenBox) {
  Start();
  SetBoxText(h.form1().Widget("RichTextBox1(0)"), "");
  Type("abcde");
  EXPECT_EQ(BoxText(h.form1().Widget("Text14")), "5");
  EXPECT_EQ(BoxText(h.form1().Widget("Text13")), "abcde");  // until the first static screen
  Pick(2);
  Type("z");
  EXPECT_NE(BoxText(h.form1().Widget("Text13")), SendBox());
}

// Rectangles are in twips. The static screen shrinks the send box to 6500 by 1350, moves and
// enlarges Command25(0), and hides the second send button, the option and the check. It also
// disables Text19 and shows Frame7 and Frame16. Going back to a scroll mode reverses the frames
// and the button.
TEST_F(SendModes, ScrollAndStaticScreensHaveTheirGeometry) {
  Start();
  Form& f = h.form1();
  EXPECT_EQ(f.Twips("RichTextBox1(0)"), QRect(120, 360, 6855, 1920));
  EXPECT_EQ(f.Twips("Command25(1)"), QRect(7400, 1800, 1600, 500));
  EXPECT_EQ(f.Twips("Command25(0)"), QRect(7400, 2400, 1600, 600));
  EXPECT_EQ(BoxText(f.Widget("Command25(1)")), U("追加发送"));
  EXPECT_TRUE(f.IsVisible("Command25(1)"));
  EXPECT_FALSE(f.IsVisible("Frame7"));
  Pick(2);
  EXPECT_EQ(f.Twips("RichTextBox1(0)"), QRect(120, 360, 6500, 1350));
  EXPECT_EQ(f.Twips("Command25(0)"), QRect(7400, 2000, 1600, 900));
  EXPECT_FALSE(f.IsVisible("Command25(1)"));
  EXPECT_TRUE(f.IsVisible("Frame7"));
  EXPECT_TRUE(f.IsVisible("Frame16"));
  EXPECT_FALSE(f.IsVisible("Option1(0)"));
  EXPECT_FALSE(f.IsVisible("Check2"));
  EXPECT_FALSE(f.Widget("Text19")->isEnabled());
  EXPECT_EQ(BoxText(f.Widget("Frame4")), U("当前发送模式 → 静止—大号字"));
  Pick(1);
  EXPECT_FALSE(f.IsVisible("Frame7"));
  EXPECT_FALSE(f.IsVisible("Frame16"));
  EXPECT_TRUE(f.IsVisible("Command25(1)"));
}

// The fake prompter answers the next list popup with index 2. Command8 places the hidden Combo8 at
// its own spot and hands its four items to the prompter at the combo's width, converted from 1785
// twips. It then applies the answer as a pick, which brings up the static Frame7.
TEST_F(SendModes, TheModeButtonDropsTheListUnderItselfAndAPickSwitches) {
  Start();
  h.prompter.picks = {2};
  h.Click("Command8");
  EXPECT_EQ(h.form1().Twips("Combo8"), QRect(7560, 335, 1785, 300));
  ASSERT_EQ(h.prompter.popups.size(), 1u);
  EXPECT_EQ(h.prompter.popups[0].items.size(), 4);
  EXPECT_EQ(h.prompter.popups[0].widthPx, TwipsToPx(1785));
  EXPECT_FALSE(h.form1().IsVisible("Combo8"));
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo8")->currentIndex(), 2);
  EXPECT_TRUE(h.form1().IsVisible("Frame7"));
}

TEST_F(SendModes, StaticScreenAppliesTheRowRecordsAndStopsAtABadLine) {
  struct Case {
    const char* record;
    int spacing, offset;
    const char* position;
    int brightness, background;
  };
  const Case cases[] = {{"2\r\n4\r\n0150\r\n1\r\n3", 2, 4, "150", 1, 3}, {"2\r\n4\r\nabc\r\n1\r\n3", 2, 4, "150", 0, 6},
                        {"99\r\n4\r\n1\r\n1\r\n3", 5, 3, "150", 0, 6}};
  for (const Case& c : cases) {
    Harness fresh;
    fresh.folder.WriteText("savefiles/jz_char_cs.txt", c.record);
    fresh.Start();
    fresh.form1().Get<QComboBox>("Combo8")->setCurrentIndex(2);
    SCOPED_TRACE(c.record);
    EXPECT_EQ(fresh.form1().Get<QComboBox>("Combo5")->currentIndex(), c.spacing);
    EXPECT_EQ(fresh.form1().Get<QComboBox>("Combo25")->currentIndex(), c.offset);
    EXPECT_EQ(BoxText(fresh.form1().Widget("Text21")), c.position);
    EXPECT_EQ(fresh.form1().Get<QComboBox>("Combo26")->currentIndex(), c.brightness);
    EXPECT_EQ(fresh.form1().Get<QComboBox>("Combo21")->currentIndex(), c.background);
    EXPECT_TRUE(fresh.prompter.boxes.empty());
  }
}

TEST_F(SendModes, TheElevenLineRecordOfTheModeIsAppliedWholeOrNotAtAll) {
  h.folder.WriteText("savefiles/jz_zkxia_cs.txt", "0\r\n0\r\n2\r\n40\r\n7\r\n9\r\n300\r\n-1\r\n-1\r\n1\r\n1");
  h.folder.WriteText("savefiles/jz_zkda_cs.txt", "0\r\n0\r\n2\r\n40\r\n7\r\n9\r\n300\r\n-1\r\n-1\r\n1");
  Start();
  Pick(2);  // ten lines: ignored
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo5")->currentIndex(), 5);
  Pick(3);
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo26")->currentIndex(), 2);
  EXPECT_EQ(BoxText(h.form1().Widget("Text19")), "40");
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo5")->currentIndex(), 7);
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo25")->currentIndex(), 9);
  EXPECT_EQ(BoxText(h.form1().Widget("Text21")), "300");
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo21")->currentIndex(), 1);
  EXPECT_TRUE(h.form1().Get<QCheckBox>("Check2")->isChecked());
}

// Command26 in static mode 3 opens Frame12 at the send screen's place, with the mode named in its
// caption. It hides Frame4 and the send button, disables itself, widens Text13 to 50000 twips and
// sets HorzText to the welcome text.
TEST_F(SendModes, PictureTextPanelOpensOverTheSendScreen) {
  Start();
  Pick(3);
  h.Click("Command26");
  Form& f = h.form1();
  EXPECT_EQ(Devices(h.app()).EditPanel, EditPanel::StaticPictureText);
  EXPECT_EQ(f.Twips("Frame12"), QRect(120, 1260, 9255, 2430));
  EXPECT_EQ(BoxText(f.Widget("Frame12")), U("当前发送模式 → 静止—小号字"));
  EXPECT_TRUE(f.IsVisible("Frame12"));
  EXPECT_FALSE(f.IsVisible("Frame4"));
  EXPECT_FALSE(f.IsVisible("Command25(0)"));
  EXPECT_FALSE(f.Widget("Command26")->isEnabled());
  EXPECT_EQ(f.Twips("Text13").width(), 50000);
  EXPECT_EQ(Captions(h.app()).HorzText, U("欢迎使用多功能彩色滚动字幕机。"));
  Pick(0);  // back to the send screen
  EXPECT_FALSE(f.IsVisible("Frame12"));
  EXPECT_TRUE(f.IsVisible("Frame4"));
  EXPECT_FALSE(f.Widget("Command26")->isEnabled());  // until another opener
  // Command5, another opener, is what enables Command26 again.
  h.Click("Command5");
  EXPECT_TRUE(f.Widget("Command26")->isEnabled());
}

// Each opener records its EditPanel and lays its frame over Frame4. A mode pick closes the panel
// and the state returns to SendScreen.
TEST_F(SendModes, PanelOpenersLayTheirPanelsAndAModePickHidesThem) {
  Start();
  Form& f = h.form1();
  struct Case {
    const char* opener;
    const char* panel;
    EditPanel editPanel;
    QRect place;
  };
  const Case cases[] = {{"Command5", "Frame15", EditPanel::ScrollParams, {120, 1260, 9255, 2430}},
                        {"Command43", "Frame14", EditPanel::StartupScroll, {120, 1260, 9255, 2630}},
                        {"Command15", "Frame10", EditPanel::ScrollPictureText, {120, 1260, 9255, 2430}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    h.Click(c.opener);
    EXPECT_EQ(Devices(h.app()).EditPanel, c.editPanel);
    EXPECT_EQ(f.Twips(c.panel), c.place);
    EXPECT_TRUE(f.IsVisible(c.panel));
    EXPECT_FALSE(f.IsVisible("Frame4"));
    // The pick must differ from the current index, since setting the same index fires no change
    // and would close nothing.
    Pick(f.Get<QComboBox>("Combo8")->currentIndex() == 0 ? 1 : 0);
    EXPECT_FALSE(f.IsVisible(c.panel));
    EXPECT_TRUE(f.IsVisible("Frame4"));
    EXPECT_EQ(Devices(h.app()).EditPanel, EditPanel::SendScreen);
  }
  EXPECT_EQ(BoxText(f.Widget("Label12(9)")), U("循环间歇时间(秒)"));
}

// With Command5's panel open, the send buttons stay visible beneath it. The button's rectangle,
// grabbed from the whole window, must look the same with both send buttons hidden. That holds only
// if the panel paints over them, in scroll mode 0 and in static mode 2.
TEST_F(SendModes, AnOpenPanelHidesTheSendButtonsBehindIt) {
  Start();
  Form& f = h.form1();
  QWidget* window = h.program().MainWidget();
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    Pick(mode);
    h.Click("Command5");  // its opener leaves the send buttons as they are
    ASSERT_TRUE(f.IsVisible("Command25(0)"));
    const QRect button = f.Widget("Command25(0)")->geometry();
    const QImage withButton = window->grab(button).toImage();
    f.SetVisible("Command25(0)", false);
    f.SetVisible("Command25(1)", false);
    EXPECT_EQ(window->grab(button).toImage(), withButton);
    f.SetVisible("Command25(0)", true);
    f.SetVisible("Command25(1)", true);
  }
}

// Command15 copies DxText into Text7, refills the shift lists and disables itself. Combo10(1)
// holds 41 entries with the middle one, 20, selected. Combo10(2) ends at index 40, and Combo10(3)
// starts at 0.
TEST_F(SendModes, DownloadPanelRefillsItsListsAndPlacesItsControls) {
  Start();
  Captions(h.app()).DxText = U("短信");
  h.Click("Command15");
  Form& f = h.form1();
  EXPECT_EQ(BoxText(f.Widget("Text7")), U("短信"));
  auto* shift = f.Get<QComboBox>("Combo10(1)");
  EXPECT_EQ(shift->count(), 41);
  EXPECT_EQ(shift->currentIndex(), 20);
  EXPECT_EQ(shift->itemText(0), U("上移20"));
  EXPECT_EQ(f.Get<QComboBox>("Combo10(2)")->itemText(40), U("放大20"));
  EXPECT_EQ(f.Get<QComboBox>("Combo10(3)")->currentIndex(), 0);
  EXPECT_EQ(f.Twips("Text7"), QRect(120, 360, 6755, 1230));
  // The message editor: no wrapping, both scroll bars.
  auto* text7 = f.Get<QPlainTextEdit>("Text7");
  EXPECT_EQ(text7->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(text7->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(text7->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(f.Twips("Combo10(2)").left(), f.Twips("Combo10(0)").left() + 2800);
  EXPECT_EQ(f.Twips("Check1").top(), 2060);
  EXPECT_EQ(f.Twips("Label14(3)").top(), 1840);
  EXPECT_EQ(f.Twips("Command24"), QRect(8075, 1560, 950, 375));
  EXPECT_FALSE(f.Widget("Command15")->isEnabled());
}

// SetTextLength selects the caret's line together with its break. Position 4 lies after a, b, the
// break and c, so line two with its CR LF is selected; the caret at 0 selects nothing.
// ShowTextLength counts each CR LF as two, so three two-letter lines and two breaks give 10.
TEST_F(SendModes, SetTextLengthSelectsTheCaretsLine) {
  Start();
  auto* box = h.form1().Get<QTextEdit>("RichTextBox1(0)");
  SetBoxText(box, "ab\r\ncd\r\nef");
  QTextCursor at(box->document());
  at.setPosition(4);  // after "ab", the break and "c"
  box->setTextCursor(at);
  SetTextLength(h.app());
  EXPECT_EQ(FromQtBreaks(box->textCursor().selectedText()), "cd\r\n");
  at.setPosition(0);
  box->setTextCursor(at);
  SetTextLength(h.app());
  EXPECT_FALSE(box->textCursor().hasSelection());
  ShowTextLength(h.app());
  EXPECT_EQ(BoxText(h.form1().Widget("Text18")), "10");
}

}  // namespace
}  // namespace capdesk::test
