/*
 * Keyboard tests for the main window: Tab and Shift+Tab walk one round of its controls, multi-line
 * boxes give up focus to Tab without losing text, Return still breaks lines in the send box, and
 * Enter or keypad Enter on a button sends what Space does. The fixture starts the program, makes
 * its window active so a focus widget exists, and forgets the start-up writes so checks see only
 * the test's keys.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QTest>

#include "devices/DevicesState.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    QWidget* window = h.program().MainWidget();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    h.ForgetLine();
  }

  QWidget* Focus() const { return QApplication::focusWidget(); }
  // Gives an empty name when nothing has focus, so comparisons never dereference null.
  QString FocusName() const { return Focus() ? Focus()->objectName() : QString(); }
  // Always sends to whatever holds focus at that moment, so each press follows focus wherever the
  // previous one moved it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(Focus(), key, modifiers); }
  void TabBack() { Press(Qt::Key_Backtab, Qt::ShiftModifier); }

  // Tab from the focus until it comes back there: the controls in the order Tab visits them.
  QStringList TabRound(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const QString start = FocusName();
    QStringList visited;
    // The cap of 500 presses turns a focus trap into a test failure instead of a hang; the start
    // control itself is not in the list, so with start S and then A, B, C the result is [A, B, C].
    for (int i = 0; i < 500; ++i) {
      Press(key, modifiers);
      if (FocusName() == start) return visited;
      visited << FocusName();
    }
    ADD_FAILURE() << "Tab never came back to " << start.toStdString();
    return visited;
  }

  bool TabTo(const QString& name) {
    // Stops as soon as the named control has focus; false if 500 presses never reach it.
    for (int i = 0; i < 500 && FocusName() != name; ++i) Press(Qt::Key_Tab);
    return FocusName() == name;
  }

  QStringList Writes() const {
    QStringList out;
    // One hex string per recorded write, in the order written.
    for (const auto& w : h.line.writes) out << Hex(w.bytes);
    return out;
  }

  Harness h;
};

TEST_F(Keyboard, FromStartUpTabAloneReachesEveryControlRightOfTheWindow) {
  Form& f = h.form1();
  EXPECT_EQ(FocusName(), "RichTextBox1(0)");
  const QString text = BoxText(f.Widget("RichTextBox1(0)"));
  const QStringList forward = TabRound(Qt::Key_Tab, Qt::NoModifier);
  const char* const outside[] = {"Command43", "Command26", "Command15", "Command32", "Command9",  "Combo28",
                                 "Command16", "Combo6",    "Command20", "Command18", "Text6",     "Command33",
                                 "Command36", "Command37", "Command21", "Command7(3)", "Command7(4)", "Command6",
                                 "Text2",     "Text5",     "RichTextBox33", "Combo3"};
  for (const char* name : outside) {
    EXPECT_TRUE(forward.contains(U(name))) << name;
    EXPECT_GE(f.Twips(U(name)).left(), 9600) << name;
  }
  // Shift+Tab walks the same round backwards.
  QStringList backward = TabRound(Qt::Key_Backtab, Qt::ShiftModifier);
  // Shift+Tab from S visits C, B, A; reversed, that equals the forward [A, B, C].
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, forward);
  EXPECT_EQ(BoxText(f.Widget("RichTextBox1(0)")), text);
  // Tabbing through every control must send nothing on the line.
  EXPECT_TRUE(h.line.writes.empty());
}

TEST_F(Keyboard, TabAndShiftTabLeaveEveryMultiLineBoxAndLeaveItsText) {
  Form& f = h.form1();
  struct Case {
    const char* opener;  // the button that shows the box; nullptr: shown from start-up
    const char* box;
  };
  const Case cases[] = {{nullptr, "RichTextBox1(0)"},      {nullptr, "RichTextBox33"},     {"Command43", "RichTextBox5"},
                        {"Command26", "RichTextBox4"},     {"Command15", "Text7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    if (c.opener) h.Click(U(c.opener));
    QWidget* box = f.Widget(U(c.box));
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(Focus(), box);
    // The CRLF checks that a line break survives Tab leaving and re-entering the box.
    const QString text = U("一\r\n二");
    SetBoxText(box, text);
    Press(Qt::Key_Tab);
    EXPECT_NE(Focus(), box);
    // The first Shift+Tab must land back in the box; the second must leave it on its other side.
    TabBack();
    EXPECT_EQ(Focus(), box);
    TabBack();
    EXPECT_NE(Focus(), box);
    EXPECT_EQ(BoxText(box), text);
  }
}

TEST_F(Keyboard, EnterInTheSendBoxStillBreaksTheLine) {
  QWidget* box = h.form1().Widget("RichTextBox1(0)");
  SetBoxText(box, "ab");
  box->setFocus(Qt::OtherFocusReason);
  // Ctrl+End puts the cursor after "ab", so Return and "c" are appended there.
  QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
  Press(Qt::Key_Return);
  QTest::keyClicks(box, "c");
  EXPECT_EQ(BoxText(box), "ab\r\nc");
}

TEST_F(Keyboard, TabAndEnterOpenTheStartUpScrollEditorAtItsPlace) {
  Form& f = h.form1();
  ASSERT_TRUE(TabTo("Command43"));
  Press(Qt::Key_Return);
  EXPECT_TRUE(f.IsVisible("Frame14"));
  EXPECT_FALSE(f.IsVisible("Frame4"));
  EXPECT_EQ(f.Twips("Frame14"), QRect(120, 1260, 9255, 2630));
  EXPECT_EQ(Devices(h.app()).EditPanel, EditPanel::StartupScroll);
  EXPECT_FALSE(f.Widget("Command43")->isEnabled());
}

TEST_F(Keyboard, EnterWorksAFocusedButtonAsSpaceDoes) {
  // A toolbar button and one right of the window: each key sends what the button sends.
  for (const char* button : {"Command11(1)", "Command9"}) {
    SCOPED_TRACE(button);
    QWidget* w = h.form1().Widget(U(button));
    w->setFocus(Qt::TabFocusReason);
    // The line is forgotten before each key, so each comparison sees only that key's frames.
    h.ForgetLine();
    Press(Qt::Key_Space);
    const QStringList bySpace = Writes();
    ASSERT_FALSE(bySpace.isEmpty());
    h.ForgetLine();
    Press(Qt::Key_Return);
    EXPECT_EQ(Writes(), bySpace);
    h.ForgetLine();
    // Keypad Enter arrives as Key_Enter with the keypad modifier, apart from Return.
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Writes(), bySpace);
  }
}

}  // namespace
}  // namespace capdesk::test
