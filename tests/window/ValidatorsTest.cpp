/*
 * Drives each validated text box of the main form through a table of typed texts. After each entry
 * it checks what the box holds and which message box, if any, the prompter recorded. Each row
 * starts from a text the box accepts, so a refusal shows as a reset to that box's own fixed text
 * rather than to the previous text. Further tests check that a neighbouring box does not set off
 * the address check, that typing key by key passes through the same rules, and which partial texts
 * MayBecomeNumber lets stand.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "tests/support/Harness.h"
#include "window/Validators.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// One typed text into one named box, with the outcome the validator must give.
struct Case {
  const char* box;
  const char* typed;
  const char* message;  // nullptr: accepted silently
  const char* after;    // the box's text afterwards
};

const char* const kAddress = "地址码不能大于255";
const char* const kTime = "定时时间不能大于60000秒(16.6小时)";
const char* const kPal = "Pal制式时，垂直位置的取值范围最大值为590，Ntsc制式时，取值范围最大值为490";

// A refused value resets the box to a text fixed per box ("0", "32", "70" or empty). Text4 instead
// goes back to "10" from a starting "7" and drops inner spaces, so "1 0" stands as "10". Rounding
// is half to even, so 254.5 becomes 254 and is accepted while 255.5 becomes 256 and is refused.
const Case kCases[] = {
    {"Text1", "255", nullptr, "255"},
    {"Text1", "256", kAddress, "0"},
    {"Text1", "40000", kAddress, "0"},
    {"Text1", "-3", nullptr, "-3"},
    {"Text1", "12.5", nullptr, "12.5"},
    {"Text1", "255.5", kAddress, "0"},  // rounds to 256, half to even
    {"Text1", "254.5", nullptr, "254.5"},
    {"Text1", "abc", "地址码必须为0-255的十进制数", "0"},
    {"Text1", "", nullptr, ""},
    {"Text1", " 1E2 ", nullptr, " 1E2 "},
    {"Text1", "1e999", kAddress, "0"},
    {"Text8(0)", "abc", "地址码必须为0-254的十进制数", "0"},
    {"Text8(0)", "300", kAddress, "0"},
    {"Text12", "514", nullptr, "514"},
    {"Text12", "515", "字符原形最大点阵不能超过512*512，最大像素不能超过265216", "32"},
    {"Text12", "50000", "字符原形最大点阵不能超过512*512，最大像素不能超过265216", "32"},
    {"Text12", "x", "输入应为数字", "32"},
    // A dot size is bounded by its square: a negative one too large is refused while typing as well.
    {"Text12", "-514", nullptr, "-514"},
    {"Text12", "-515", "字符原形最大点阵不能超过512*512，最大像素不能超过265216", "32"},
    {"Text19", "-365", "字符原形最大点阵不能超过360*360，最大像素不能超过133120", "32"},
    {"Text19", "364", nullptr, "364"},
    {"Text19", "365", "字符原形最大点阵不能超过360*360，最大像素不能超过133120", "32"},
    {"Text15", "60000", nullptr, "60000"},
    {"Text15", "60001", kTime, "0"},
    {"Text15", "y", "定时时间必须为十进制数", "0"},
    {"Text17", "60000", nullptr, "60000"},
    {"Text17", "60001", "循环间隔时间不能大于60000秒(16.6小时)", "0"},
    {"Text17", "z", "循环间隔时间必须为0-60000的十进制数", "0"},
    {"Text18", "60000", nullptr, "60000"},
    {"Text18", "60001", kTime, "0"},
    {"Text18", "-5", nullptr, "-5"},
    {"Text16", "590", nullptr, "590"},
    {"Text16", "591", kPal, "70"},
    {"Text21", "590", nullptr, "590"},
    {"Text21", "591", kPal, "70"},
    {"Text9", "590", nullptr, "590"},
    {"Text9", "591", "Pal制式取值范围最大值为590，Ntsc制式取值范围最大值为490", "70"},
    {"Text23", "650", nullptr, "650"},
    {"Text23", "-650", nullptr, "-650"},
    {"Text23", "650.5", "数值应在-650～650之间", ""},
    {"Text23", "-", nullptr, "-"},
    {"Text23", "+", nullptr, "+"},
    {"Text23", "--5", nullptr, "--5"},
    {"Text23", "-a", "输入应为-650～650之间的十进制数字", ""},
    {"Text23", "5a", "输入应为-650～650之间的十进制数字", ""},
    {"Text23", "a", "输入应为-650～650之间的十进制数字", ""},
    {"Text4", "1 0", nullptr, "10"},
    {"Text4", "", "必须为十进制数字", "10"},
    {"Text4", "a b", "必须为十进制数字", "10"},
    {"Text4", "2.5", nullptr, "2.5"},
};

TEST(Validators, EachBoxAcceptsRefusesAndResetsAsItsTableSays) {
  Harness h;
  h.Start();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
    // Start from a text that the box accepts and that differs from what is typed.
    SetBoxText(h.form1().Widget(c.box), QString::fromUtf8(*c.typed == '7' ? "8" : "7"));
    // Only boxes raised by this row may be counted, so any shown while setting the starting text
    // are dropped.
    h.prompter.boxes.clear();
    h.SetText(c.box, U(c.typed));
    EXPECT_EQ(BoxText(h.form1().Widget(c.box)), U(c.after));
    if (!c.message) {
      EXPECT_TRUE(h.prompter.boxes.empty());
      continue;
    }
    // ASSERT ends the row before boxes[0] is read when no box or more than one was shown.
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, U(c.message));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
  }
}

TEST(Validators, TheDescriptionBoxTestsTheAddressBoxBesideIt) {
  Harness h;
  h.Start();
  h.SetText("Text8(0)", "12");
  h.prompter.boxes.clear();
  h.SetText("Text8(1)", U("二号厅"));
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(BoxText(h.form1().Widget("Text8(0)")), "12");
}

// keyClicks sends one character at a time, so every prefix passes the validator. For Text23 "-651"
// the prefixes "-", "-6" and "-65" stand and only the full text is refused, which gives one
// message and an empty box.
TEST(Validators, TypedKeyByKey) {
  struct Typed {
    const char* box;
    const char* keys;
    const char* after;
    int messages;
  };
  const Typed cases[] = {{"Text4", "1 0", "10", 0}, {"Text23", "-650", "-650", 0}, {"Text23", "-651", "", 1},
                         {"Text1", "256", "0", 1}, {"Text12", "51x", "32", 1}};
  for (const Typed& c : cases) {
    // A fresh harness per case, so each box starts from its design text.
    Harness h;
    h.Start();
    SCOPED_TRACE(std::string(c.box) + " <- " + c.keys);
    auto* box = h.form1().Get<QLineEdit>(c.box);
    box->selectAll();  // the first key replaces the design text
    h.prompter.boxes.clear();
    QTest::keyClicks(box, QString::fromUtf8(c.keys));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.after));
    EXPECT_EQ(h.prompter.boxes.size(), static_cast<size_t>(c.messages));
  }
}

TEST(Validators, SignTypingOfTheGreyAdjustment) {
  // Signs alone, repeated signs and an exponent count as a number still being typed; empty text,
  // letters and a trailing sign do not.
  for (const char* text : {"-", "+", "5", "--5", "+-1", "-1e2"}) EXPECT_TRUE(MayBecomeNumber(QString::fromUtf8(text))) << text;
  for (const char* text : {"", "a", "-a", "5a", "1-", ".5x"}) EXPECT_FALSE(MayBecomeNumber(QString::fromUtf8(text))) << text;
}

}  // namespace
}  // namespace capdesk::test
