#include <gtest/gtest.h>

#include "captions/GbCode.h"

namespace capdesk::test {
namespace {

struct Case {
  const char* text;  // UTF-8
  const char* plain;
  const char* lineBroken;
  friend void PrintTo(const Case& c, std::ostream* os) { PrintQuoted(c.text, true, os); }
};

class GbCodes : public ::testing::TestWithParam<Case> {};

TEST_P(GbCodes, ConvertTwoDigitsAByte) {
  const Case& c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  EXPECT_EQ(TextToGbHex(text), QString::fromLatin1(c.plain)) << c.text;
  EXPECT_EQ(TextToGbHexLf(text), QString::fromLatin1(c.lineBroken)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GbCodes,
    ::testing::Values(Case{"", "", ""},
                      Case{"ABC\r\n  ", "A3C1A3C2A3C3", "A3C1A3C2A3C3FF"},
                      Case{" ", "A1A1", "A1A1"},
                      Case{"\r\n", "A1A1", "FF"},
                      Case{" a", "A1A1A3E1", "A1A1A3E1"},
                      Case{"a b", "A3E1A1A1A3E2", "A3E1A1A1A3E2"},
                      Case{"A0?", "A3C1A3B0A3BF", "A3C1A3B0A3BF"},
                      Case{"中", "D6D0", "D6D0"},
                      Case{"\xE3\x80\x80", "A1A1", "A1A1"},  // the ideographic space
                      // A8 C5 across two characters is not a line break.
                      Case{"(排", "A3A8C5C5", "A3A8C5C5"},
                      Case{"中\r\n文", "D6D0A1A1CEC4", "D6D0FFCEC4"},
                      // Lone CRs and LFs are blanks of both; only a pair is a line break.
                      Case{"a\r", "A3E1", "A3E1"},
                      Case{"a\n\r", "A3E1", "A3E1"},
                      Case{"a\r\n\n", "A3E1", "A3E1FF"},
                      Case{"a\rb", "A3E1A1A3E2", "A3E1A1A3E2"},
                      Case{"\r\n \r\n", "A1A1A1A1A1A1", "FFA1A1FF"},
                      // The code page lacks these: they count as the question mark.
                      Case{"\xD7\x90", "A3BF", "A3BF"},            // a Hebrew letter
                      Case{"\xF0\x9F\x98\x80", "A3BFA3BF", "A3BFA3BF"},  // two UTF-16 units
                      // Control characters other than CR and LF show as the full-width space.
                      Case{"a\tb", "A3E1A1A1A3E2", "A3E1A1A1A3E2"},
                      Case{"\x10\x11", "A1A1A391", "A1A1A391"},
                      Case{"\x7F", "A3FF", "A3FF"}));

TEST(GbCode, ControlCharactersKeepTwoDigitsAByteAndUpperCase) {
  QString text;
  for (int c = 0; c < 128; ++c) text += QChar(c);
  text += QString::fromUtf8("中€文");
  const QString hex = TextToGbHex(text + "x");
  EXPECT_EQ(hex.size() % 2, 0);
  EXPECT_EQ(hex, hex.toUpper());
  for (QChar c : hex) EXPECT_TRUE(c.isDigit() || (c >= 'A' && c <= 'F'));
}

TEST(GbCode, ANulCharacterIsABlankToo) {
  const QString text = QString("a") + QChar(0) + "b";
  EXPECT_EQ(TextToGbHex(text), "A3E1A1A1A3E2");
}

TEST(GbCode, AStrayCodePageByteAboveAsciiCountsAsTheQuestionMark) {
  // The euro sign is the one single byte above 127 of the code page.
  EXPECT_EQ(TextToGbHex(QString::fromUtf8("€")), QString::fromLatin1("A3BF"));
}

TEST(GbCode, TheSendScreenHoldsTwoThousandFullWidthUnits) {
  const QString wide(2000, QChar(0x4E2D));
  EXPECT_TRUE(GdTextFits(wide));
  EXPECT_FALSE(GdTextFits(wide + QChar(0x4E2D)));
  // 4001 code bytes: 8002 digits still divide to 2000.
  EXPECT_TRUE(GdTextFits(QString(1999, QChar(0x4E2D)) + "\r" + "a"));
  EXPECT_TRUE(GdTextFits(QString(4000, QChar('\r'))));  // blanks only: 4000 A1 bytes, 2000 units
  EXPECT_FALSE(GdTextFits(QString(4002, QChar('\r'))));
}

TEST(GbCode, CodeSequencesRiseInTheLowByte) {
  EXPECT_EQ(MakeCodeSeq("F8A0", 3), "F8A0F8A1F8A2");
  EXPECT_EQ(MakeCodeSeq("b0a1", 2), "B0A1B0A2");
  // After FF the next row goes on at A2.
  EXPECT_EQ(MakeCodeSeq("B0FE", 4), "B0FEB0FFB1A2B1A3");
  EXPECT_EQ(MakeCodeSeq("F8A0", 0), "");
  EXPECT_EQ(MakeCodeSeq("F8A", 2), "");
  EXPECT_EQ(MakeCodeSeq("XYZW", 2), "");
}

TEST(GbCode, ACodeSequenceStartsOnlyFromFourHexDigits) {
  // Four characters that a number reader would still take for a value are no code.
  for (const char* start : {"-1AB", "+1AB", " 1AB", "1AB ", "0x1A"}) EXPECT_EQ(MakeCodeSeq(start, 2), "") << start;
}

}  // namespace
}  // namespace capdesk::test
