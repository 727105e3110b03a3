/*
 * Checks how caption text is laid out vertically, first through the pure VerticalArrangement
 * function and then through the form's option pairs. Through the form, the tests check the
 * arranged text, the read-only state, the background colour and the enabled state, and what
 * choosing horizontal again restores. The fixture builds on SendScreen, so every form test starts
 * from that screen's harness `h`.
 */
#include <QTextEdit>

#include "captions/CaptionsState.h"
#include "captions/VerticalText.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

// Every literal holding Chinese or full-width characters goes through fromUtf8, so the
// expectations compare decoded text and not raw bytes.
QString U(const char* s) { return QString::fromUtf8(s); }

TEST(VerticalArrangement, ColumnsRunRightToLeftAndDoubleByteLinesGoFullWidth) {
  EXPECT_EQ(VerticalArrangement(U("ABC\r\n你好")), U("你A\r\n好B\r\n　C"));
}

TEST(VerticalArrangement, OneLineBecomesOneCharacterARow) { EXPECT_EQ(VerticalArrangement("abc"), "a\r\nb\r\nc"); }

TEST(VerticalArrangement, AnEmptyTextStaysEmpty) { EXPECT_EQ(VerticalArrangement(""), ""); }

TEST(VerticalArrangement, ALongLineIsNeverBroken) {
  // There is one row per character of the longest line, so a 300-character line gives 300 rows
  // joined by CRLF.
  EXPECT_EQ(VerticalArrangement(QString(300, 'x')).split("\r\n").size(), 300);
}

TEST(VerticalArrangement, NarrowLinesAreFilledWithNarrowSpaces) {
  // Here the shorter line is single-byte, so its missing cell is a plain space, which gives " b".
  EXPECT_EQ(VerticalArrangement("ab\r\nc"), "ca\r\n b");
}

// Adds helpers for opening the panel, choosing a radio option by its form name, and reaching the
// panel's text box.
class VerticalText : public SendScreen {
 protected:
  void OpenPanel() { h.Click("Command26"); }
  void Choose(const char* name) { h.form1().Get<QRadioButton>(U(name))->setChecked(true); }
  QTextEdit* Panel() { return h.form1().Get<QTextEdit>("RichTextBox4"); }
};

TEST_F(VerticalText, TheVerticalOptionArrangesLocksAndGreysThePanelBox) {
  OpenPanel();
  h.SetText("RichTextBox4", U("ABC\r\n你好"));
  // Choosing the option alone triggers the arrangement; no separate click is needed.
  Choose("Option5(1)");
  EXPECT_EQ(BoxText("RichTextBox4"), U("你A\r\n好B\r\n　C"));
  EXPECT_EQ(BoxText("Text13"), U("你A\r\n好B\r\n　C"));
  // The unarranged text is kept in the captions state, and choosing horizontal later restores it
  // from there.
  EXPECT_EQ(Captions(app()).HorzText, U("ABC\r\n你好"));
  EXPECT_TRUE(Panel()->isReadOnly());
  EXPECT_EQ(BackColorOf(Panel()), kInactiveBorderColor);
  // The vertical option is disabled while it is chosen, so it cannot be applied twice to text that
  // is already arranged.
  EXPECT_FALSE(h.form1().Widget("Option5(1)")->isEnabled());

  Choose("Option5(0)");
  EXPECT_EQ(BoxText("RichTextBox4"), U("ABC\r\n你好"));
  EXPECT_FALSE(Panel()->isReadOnly());
  EXPECT_EQ(BackColorOf(Panel()), kWindowBackColor);
  EXPECT_TRUE(h.form1().Widget("Option5(1)")->isEnabled());
}

TEST_F(VerticalText, AnEmptyTextIsStillLockedAndGreyed) {
  OpenPanel();
  h.SetText("RichTextBox4", "");
  Choose("Option5(1)");
  EXPECT_EQ(BoxText("RichTextBox4"), "");
  EXPECT_TRUE(Panel()->isReadOnly());
  EXPECT_EQ(BackColorOf(Panel()), kInactiveBorderColor);
}

TEST_F(VerticalText, ReopeningThePanelWhileVerticalKeepsTheArrangementAsTheHorizontalText) {
  OpenPanel();
  h.SetText("RichTextBox4", "abc");
  Choose("Option5(1)");
  h.Click("Command5");
  OpenPanel();
  // Once the panel is closed and reopened while vertical, the arranged text itself becomes the
  // horizontal text, so choosing horizontal no longer restores ABC-style lines.
  EXPECT_EQ(Captions(app()).HorzText, "a\r\nb\r\nc");
  Choose("Option5(0)");
  EXPECT_EQ(BoxText("RichTextBox4"), "a\r\nb\r\nc");
}

TEST_F(VerticalText, TheSendBoxPairDoesTheSameForTheSendBox) {
  h.SetText("RichTextBox1(0)", "ab");
  Choose("Option1(1)");
  EXPECT_EQ(BoxText("RichTextBox1(0)"), "a\r\nb");
  EXPECT_TRUE(h.form1().Get<QTextEdit>("RichTextBox1(0)")->isReadOnly());
  Choose("Option1(0)");
  EXPECT_EQ(BoxText("RichTextBox1(0)"), "ab");
  EXPECT_FALSE(h.form1().Get<QTextEdit>("RichTextBox1(0)")->isReadOnly());
}

TEST_F(VerticalText, ClickingTheChosenHorizontalOptionLeavesTheTextAlone) {
  OpenPanel();
  h.SetText("RichTextBox4", "typed");
  // This clicks the option that is already chosen rather than setting it, so no change of
  // selection happens and the typed text is left unchanged.
  h.Click("Option5(0)");
  EXPECT_EQ(BoxText("RichTextBox4"), "typed");
}

}  // namespace
}  // namespace capdesk::test
