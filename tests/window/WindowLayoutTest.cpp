/*
 * Checks how the main form lays itself out and answers the pointer. It covers the send target read
 * from savefiles/Gb_Dl_Dz.txt at start-up and after a restore, the fixed window size, and the
 * other-functions panel that Label8 opens over the address book. It also covers hit-testing of
 * overlapping controls, the Tab chain and the hover colouring of the panel's items. Every test
 * builds its own Harness and calls Start before touching the form; positions are compared in twips
 * and converted with TwipsToPx where Qt needs pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSet>

#include "tests/support/Harness.h"
#include "window/MainWindow.h"
#include "window/WindowLayout.h"
#include "window/WindowState.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Sends a button-less move straight to the widget, so its own hover handling runs without a real
// pointer over it.
void MoveOver(QWidget* w) {
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// Index of the checked Option2 button, or -1 when none of the three is checked.
int Option2Chosen(Harness& h) {
  for (int i = 0; i < 3; ++i)
    if (h.form1().Get<QRadioButton>(QStringLiteral("Option2(%1)").arg(i))->isChecked()) return i;
  return -1;
}

TEST(WindowLayout, SendTargetRecordAtStartUp) {
  struct Case {
    const char* record;
    int chosen;
    int label4Left;
  };
  // Records "1" and "2" choose that button, while "5" and "x" fall back to button 0. Label4 stands
  // 48 twips further right only when button 2 is chosen.
  for (const Case& c : {Case{"2", 2, 2448}, Case{"1", 1, 2400}, Case{"5", 0, 2400}, Case{"x", 0, 2400}}) {
    Harness h;
    h.folder.WriteText("savefiles/Gb_Dl_Dz.txt", c.record);
    h.Start();
    SCOPED_TRACE(c.record);
    EXPECT_EQ(Option2Chosen(h), c.chosen);
    EXPECT_EQ(h.form1().Twips("Label4").left(), c.label4Left);
    // An unaccepted record is left as it is.
    if (c.chosen == 0) {
      EXPECT_EQ(h.folder.ReadText("savefiles/Gb_Dl_Dz.txt"), c.record);
    }
  }
}

TEST(WindowLayout, LayoutPlacesTheAddressBookAndThePanelAndKeepsTheSize) {
  Harness h;
  h.Start();
  EXPECT_EQ(h.form1().Twips("Frame13").topLeft(), QPoint(120, 4035));
  EXPECT_EQ(h.form1().Twips("Frame1"), QRect(0, 7210, 9600, 2550));
  MainWindow& window = Form1Window(h.app());
  // A height request leaves the window as it is: it stays 7700 high and 9600 wide.
  window.SetHeightTwips(9000);
  EXPECT_EQ(window.HeightTwips(), 7700);
  EXPECT_EQ(window.WidthTwips(), 9600);
}

TEST(WindowLayout, MinimisingAndRestoringRereadsTheSendTarget) {
  Harness h;
  h.Start();
  h.form1().Get<QComboBox>("Combo8")->setCurrentIndex(2);
  MainWindow& window = Form1Window(h.app());
  // While the window is minimised the record changes to "1" and Frame4 is emptied, so the restore
  // must read the file again and rebuild Frame4's text.
  window.setWindowState(Qt::WindowMinimized);
  h.folder.WriteText("savefiles/Gb_Dl_Dz.txt", "1");
  SetBoxText(h.form1().Widget("Frame4"), "");
  window.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(Option2Chosen(h), 1);
  EXPECT_EQ(WindowTwips(&window), QSize(9600, 7700));
  EXPECT_EQ(BoxText(h.form1().Widget("Frame4")), U("当前发送模式 → 静止—大号字"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(h.form1().Widget(QStringLiteral("Option2(%1)").arg(i))->isEnabled());
}

TEST(WindowLayout, AnEmptySendTargetRecordCountsAsMissing) {
  Harness h;
  h.folder.WriteText("savefiles/Gb_Dl_Dz.txt", "2");
  h.Start();
  ASSERT_EQ(Option2Chosen(h), 2);
  MainWindow& window = Form1Window(h.app());
  window.setWindowState(Qt::WindowMinimized);
  // Unlike an unaccepted record at start-up, an empty record on restore is rewritten as "0", and
  // no message is shown.
  h.folder.WriteText("savefiles/Gb_Dl_Dz.txt", "");
  window.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(Option2Chosen(h), 0);
  EXPECT_EQ(h.folder.ReadText("savefiles/Gb_Dl_Dz.txt"), "0");
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST(WindowLayout, ChoosingATargetWritesItsRecord) {
  Harness h;
  h.Start();
  h.Click("Option2(2)");
  EXPECT_EQ(h.folder.ReadText("savefiles/Gb_Dl_Dz.TXT"), "2");
  h.Click("Option2(1)");
  EXPECT_EQ(h.folder.ReadText("savefiles/Gb_Dl_Dz.TXT"), "1");
}

TEST(WindowLayout, OtherFunctionsPanelOpensOverTheAddressBookAndCloses) {
  Harness h;
  h.Start();
  Form& f = h.form1();
  // Label8 toggles the panel; its caption and OtherPanelOpen follow each click.
  ClickOn(f.Widget("Label8"));
  EXPECT_EQ(BoxText(f.Widget("Label8")), U("收起其他功能"));
  EXPECT_TRUE(Window(h.app()).OtherPanelOpen);
  EXPECT_TRUE(f.IsVisible("Frame1"));
  // The open panel's top of 4235 lies below Frame13's 4035, over the address book, which is hidden
  // meanwhile along with its neighbours.
  EXPECT_EQ(f.Twips("Frame1"), QRect(0, 4235, 9530, 2550));
  EXPECT_TRUE(f.IsVisible("Label2(20)"));
  EXPECT_EQ(f.Twips("Label2(20)").topLeft(), QPoint(8320, 3985));
  EXPECT_EQ(f.Twips("Shape3"), QRect(8320, 3885, 1220, 375));
  EXPECT_TRUE(f.IsVisible("Label19"));
  EXPECT_EQ(f.Twips("Label19").topLeft(), QPoint(80, 3985));
  EXPECT_TRUE(f.IsVisible("Line3"));
  for (const char* hidden : {"Frame13", "Frame9", "Shape4", "Combo2"}) EXPECT_FALSE(f.IsVisible(hidden)) << hidden;
  ClickOn(f.Widget("Label8"));
  EXPECT_EQ(BoxText(f.Widget("Label8")), U("打开其他功能"));
  EXPECT_FALSE(Window(h.app()).OtherPanelOpen);
  EXPECT_TRUE(f.IsVisible("Frame13"));
  EXPECT_TRUE(f.IsVisible("Frame9"));
  for (const char* hidden : {"Frame1", "Line3", "Line5", "Label2(20)", "Label19", "Shape3"})
    EXPECT_FALSE(f.IsVisible(hidden)) << hidden;
}

// Over the open panel the last item's name stands on one row, whole, left of "使用帮助".
TEST(WindowLayout, Label19ReadsWholeForEveryItem) {
  Harness h;
  h.Start();
  Form& f = h.form1();
  ClickOn(f.Widget("Label8"));
  auto* label = f.Get<QLabel>("Label19");
  const QRect place = f.Twips("Label19");
  EXPECT_LE(place.left() + place.width(), f.Twips("Label2(20)").left());
  const QFontMetrics metrics(label->font());
  EXPECT_LE(metrics.height(), label->height());
  for (int i = 0; i < 20; ++i) {
    // Each item's caption without its first character, behind the prefix Label19 carries.
    const QString text = U(" 最后一次操作 → ") + BoxText(f.Widget(QStringLiteral("Label2(%1)").arg(i))).mid(1);
    SCOPED_TRACE(text.toStdString());
    SetBoxText(label, text);
    EXPECT_LE(metrics.horizontalAdvance(text), label->contentsRect().width());
    // A height for the full width equal to one text line shows that the text does not wrap.
    EXPECT_EQ(label->heightForWidth(label->width()), metrics.height());
  }
}

TEST(WindowLayout, TheItemGroupsTakeThePanelsColourAsItWasBeforeEachOpening) {
  Harness h;
  h.Start();
  Form& f = h.form1();
  auto groups = [&] {
    std::vector<uint32_t> colours;
    for (int i = 0; i < 4; ++i) colours.push_back(BackColorOf(f.Widget(QStringLiteral("Frame3(%1)").arg(i))));
    return colours;
  };
  const std::vector<uint32_t> buttonFace(4, kButtonFaceColor), inactiveTitle(4, kInactiveTitleColor);
  EXPECT_EQ(groups(), buttonFace);  // the panel's design colour, given at start-up
  ClickOn(f.Widget("Label8"));
  // The first opening keeps the design colour, even though Frame1 now has the inactive-title
  // colour.
  EXPECT_EQ(groups(), buttonFace);
  EXPECT_EQ(BackColorOf(f.Widget("Frame1")), kInactiveTitleColor);
  ClickOn(f.Widget("Label8"));
  // Closing and opening again gives the groups the colour Frame1 had before this opening, which by
  // now is the inactive-title colour.
  ClickOn(f.Widget("Label8"));
  EXPECT_EQ(groups(), inactiveTitle);
}

TEST(WindowLayout, ALabelOnItsShapeTakesThePointer) {
  Harness h;
  h.Start();
  QWidget* window = h.program().MainWidget();
  // The point lies on Label8, which must win over the shape it stands on.
  EXPECT_EQ(window->childAt(TwipsToPx(400), TwipsToPx(7000)), h.form1().Widget("Label8"));
  // Beside the label the shape lets the pointer through to the window.
  EXPECT_EQ(window->childAt(TwipsToPx(60), TwipsToPx(6880)), nullptr);
}

TEST(WindowLayout, TheSendTargetRowAndTheHelpButtonTakeClicksOverTheSendScreensTop) {
  Harness h;
  h.Start();
  QWidget* window = h.program().MainWidget();
  // Each point lies in the control's lower part, where the send screen's frame begins.
  struct Point {
    const char* control;
    int x, y;  // twips in the window
  };
  const Point points[] = {{"Command4", 8940, 1200}, {"Text1", 6900, 1100}, {"Option2(1)", 5500, 1100},
                          {"Option2(2)", 7400, 1100}, {"Option2(0)", 4700, 1100}};
  for (const Point& p : points) {
    SCOPED_TRACE(p.control);
    // Confirms the point lies within Frame4's vertical span, so the check shows that the control
    // over the frame takes the click.
    ASSERT_GE(p.y, h.form1().Twips("Frame4").top());
    EXPECT_EQ(window->childAt(TwipsToPx(p.x), TwipsToPx(p.y)), h.form1().Widget(p.control));
  }
}

TEST(WindowLayout, ControlsRightOfTheWindowAreReachedWithTab) {
  Harness h;
  h.Start();
  QWidget* window = h.program().MainWidget();
  QSet<QWidget*> tabStops;
  // Walks the focus chain once, from the window round back to it; only visible, enabled widgets
  // with Tab focus count.
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) tabStops.insert(w);
  for (const char* name : {"Command43", "Command26", "Command15", "Command32", "Command9", "Combo28", "Command16", "Combo6",
                           "Command20", "Command18", "Text6", "Command33", "Command36", "Command37", "Text2", "Text5"}) {
    // A left of 9600 or more puts the control past the window's right edge, yet it must still be a
    // Tab stop.
    EXPECT_GE(h.form1().Twips(name).left(), 9600) << name;
    EXPECT_TRUE(tabStops.contains(h.form1().Widget(name))) << name;
  }
  EXPECT_FALSE(tabStops.contains(h.form1().Widget("Option1(0)")));  // its frame is hidden on the scroll screen
}

TEST(WindowLayout, HoverColoursOneItemAtATime) {
  Harness h;
  h.Start();
  Form& f = h.form1();
  ClickOn(f.Widget("Label8"));
  QWidget* first = f.Widget("Label2(10)");   // ⒈ 修改设备地址
  QWidget* second = f.Widget("Label2(5)");   // ⒉ 修改波特率
  MoveOver(first);
  EXPECT_EQ(ForeColorOf(first), 0x0000FFu);
  // While an item is red, HotLabel holds its index plus 128 (10 gives 138, 5 gives 133). Once its
  // colour is restored it holds the bare index, as the later checks with 5 and 20 show.
  EXPECT_EQ(Window(h.app()).HotLabel, 138);
  MoveOver(f.Widget("Frame3(0)"));  // the group has no handler of its own
  EXPECT_EQ(ForeColorOf(first), 0x0000FFu);
  MoveOver(second);
  EXPECT_EQ(ForeColorOf(second), 0x0000FFu);
  EXPECT_EQ(ForeColorOf(first), kButtonTextColor);
  MoveOver(second);  // already red: nothing changes
  EXPECT_EQ(Window(h.app()).HotLabel, 133);
  // Moving over Frame1 itself restores the red item's colour.
  MoveOver(f.Widget("Frame1"));
  EXPECT_EQ(ForeColorOf(second), kButtonTextColor);
  EXPECT_EQ(Window(h.app()).HotLabel, 5);
  MoveOver(f.Widget("Label2(20)"));
  EXPECT_EQ(Window(h.app()).HotLabel, 148);
  MoveOver(h.program().MainWidget());
  EXPECT_EQ(ForeColorOf(f.Widget("Label2(20)")), kButtonTextColor);
  EXPECT_EQ(Window(h.app()).HotLabel, 20);
}

TEST(WindowLayout, ADisabledItemTakesNoPointer) {
  Harness h;
  h.Start();
  Form& f = h.form1();
  ClickOn(f.Widget("Label8"));
  // Makes item 17 the red one first, so the checks below show that a disabled item leaves it
  // unchanged.
  MoveOver(f.Widget("Label2(17)"));  // ⒙, beside the two disabled logo items
  for (const char* disabled : {"Label2(15)", "Label2(16)"}) {
    SCOPED_TRACE(disabled);
    ASSERT_FALSE(f.Widget(disabled)->isEnabled());
    MoveOver(f.Widget(disabled));
    // 145 is 17 plus 128, so item 17 is still the hot one.
    EXPECT_EQ(Window(h.app()).HotLabel, 145);
    EXPECT_EQ(ForeColorOf(f.Widget("Label2(17)")), 0x0000FFu);
    EXPECT_NE(ForeColorOf(f.Widget(disabled)), 0x0000FFu);
  }
}

TEST(WindowLayout, StartUpItemsListDropsAtItsItem) {
  Harness h;
  h.Start();
  ClickOn(h.form1().Widget("Label8"));
  ClickOn(h.form1().Widget("Label2(11)"));
  ASSERT_EQ(h.prompter.popups.size(), 1u);
  // Clicking item 11 shows its list as a popup through the prompter; Combo20 is moved to its item
  // and enabled but stays hidden.
  EXPECT_EQ(h.prompter.popups[0].items.size(), 10);
  EXPECT_EQ(h.form1().Twips("Combo20").topLeft(), QPoint(2610, 250));
  EXPECT_TRUE(h.form1().Widget("Combo20")->isEnabled());
  EXPECT_FALSE(h.form1().IsVisible("Combo20"));
}

}  // namespace
}  // namespace capdesk::test
