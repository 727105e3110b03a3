/*
 * Pins down the byte-level building blocks shared by the program: GBK encoding, hex text, command
 * frames, the baud, port and send-mode tables, and number parsing. Each test is table-driven where
 * it can be, and compares built output against literal expectations. The frame cases compare
 * through Hex so that a mismatch prints readable digits.
 */
#include <gtest/gtest.h>

#include "common/Bytes.h"
#include "common/CmdFrame.h"
#include "common/GbkCodec.h"
#include "common/SendMode.h"
#include "common/Tables.h"
#include "common/VbNumber.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

TEST(Gbk, RoundTripsChineseAndMarksWhatTheCodePageLacks) {
  const QString text = QString::fromUtf8("欢迎使用多功能彩色滚动字幕机。");
  // All fifteen characters are double-byte in GBK, so the encoded text is 30 bytes long.
  EXPECT_EQ(ToGbk(text).size(), 30);
  EXPECT_EQ(FromGbk(ToGbk(text)), text);
  // The euro sign is in the code page at 80; a character beyond it is one "?" for its surrogate pair.
  EXPECT_EQ(ToGbk(QString::fromUtf8("a€😀b")), QByteArray("a\x80?b"));
  // An emoji on its own is one surrogate pair, and it still becomes a single "?".
  EXPECT_EQ(ToGbk(QString::fromUtf8("😀")), QByteArray("?"));
  EXPECT_EQ(GbkByteLength(QChar('a')), 1);
  EXPECT_EQ(GbkByteLength(QString::fromUtf8("中")[0]), 2);
}

TEST(HexText, TwoUpperCaseDigitsAByte) {
  EXPECT_EQ(ToHexText(B({0x0A})), "0A");
  EXPECT_EQ(ToHexText(B({0xFF, 0x55})), "FF55");
  // The second argument limits the output to the first two bytes, so 03 is dropped.
  EXPECT_EQ(ToHexText(B({0x01, 0x02, 0x03}), 2), "0102");
  bool ok = false;
  // Input may mix upper and lower case; the output of ToHexText is always upper case.
  EXPECT_EQ(FromHexText("1a02Ff", &ok), B({0x1A, 0x02, 0xFF}));
  EXPECT_TRUE(ok);
  FromHexText("1G", &ok);
  EXPECT_FALSE(ok);
  FromHexText("123", &ok);
  // An odd count of digits fails just as a non-hex digit does, and ok reports the failure.
  EXPECT_FALSE(ok);
}

TEST(Frames, CommandIndexVectors) {
  AddrBlock broadcast;
  // A queue frame carries 0xFF as its address, then a count followed by the addresses; with two
  // addresses this gives 2, 7, 3 after the fields. A single target puts its own address where
  // broadcast puts 0xFF.
  AddrBlock queue{0xFF, B({7, 3})};
  AddrBlock single{12, {}};
  // Each built frame is paired with its expected bytes. Most frames start 5A 5B, then the address,
  // then the command byte; Cmd22_ScrollSize and CmdF7_Legacy do not follow that pattern.
  const struct {
    Bytes built;
    // Multi-byte fields are big-endian. For example, 4001 is 0x0FA1 in ScrollSize, 300 is 01 2C,
    // and in the static text header 590 is 02 4E and 60000 is EA 60.
    Bytes expected;
  } cases[] = {
      {Cmd10_ChannelVersion(2), B({0x5A, 0x5B, 0xFF, 0x10, 0x02, 0x02})},
      {Cmd11_WriteAddress(62), B({0x5A, 0x5B, 0xFF, 0x11, 0x00, 62})},
      {Cmd12_ChannelAddress(3), B({0x5A, 0x5B, 0xFF, 0x12, 0x03, 0x00})},
      {Cmd12_Probe(9), B({0x5A, 0x5B, 0x09, 0x12, 0x00, 0x00})},
      {Cmd13_StartupItems(queue, 1, 4), B({0x5A, 0x5B, 0xFF, 0x13, 1, 4, 2})},
      {Cmd13_DisplaySwitch(queue, 6), B({0x5A, 0x5B, 0xFF, 0x13, 0, 6, 2, 7, 3})},
      {Cmd14_VideoSource(5), B({0x5A, 0x5B, 0xFF, 0x14, 5})},
      {Cmd15_Restart(single), B({0x5A, 0x5B, 12, 0x15, 0x05, 0})},
      {Cmd15_DeleteStartup(), B({0x5A, 0x5B, 0xFF, 0x15, 0x06, 0x00})},
      {Cmd16_Presence(5), B({0x5A, 0x5B, 5, 0x16, 0x01, 0x02})},
      {Cmd17_Baud(3), B({0x5A, 0x5B, 0xFF, 0x17, 0x77, 0x03})},
      {Cmd19_CaptionOnOff(broadcast, 0), B({0x5A, 0x5B, 0xFF, 0x19, 0, 0})},
      {Cmd19_AfterVerify(queue), B({0x5A, 0x5B, 0xFF, 0x19, 0x10, 2})},
      {Cmd1A_Read4096(12), B({0x5A, 0x5B, 12, 0x1A, 0x00, 0x3F, 0xE0, 0x00, 0x10, 0x00})},
      {Cmd20_ScrollParamsHead(broadcast), B({0x5A, 0x5B, 0xFF, 0x20, 0})},
      {Cmd22_ScrollHead(queue, 1), B({0x5A, 0x5B, 0xFF, 0x22, 2, 1, 7, 3})},
      {Cmd22_ScrollSize(1, 4001), B({1, 0x0F, 0xA1})},
      {Cmd23_StaticTextHeader(queue, {.charSize = 1, .spacing = 5, .hoffset = 3, .vertical = 590, .look = 0x26,
                                      .length = 82, .startup = 1, .seconds = 60000}),
       B({0x5A, 0x5B, 0xFF, 0x23, 2, 1, 5, 3, 0x02, 0x4E, 0x26, 0x00, 0x52, 1, 0xEA, 0x60, 7, 3})},
      {Cmd24_AutoClose(queue, 300, 1), B({0x5A, 0x5B, 0xFF, 0x24, 2, 0x01, 0x2C, 1, 7, 3})},
      {Cmd48_ReplaceGlyph(0xCD, 0xE5), B({0x5A, 0x5B, 0xFF, 0x48, 0xCD, 0xE5})},
      {Cmd30_LegacyScrollHead(5, 0, 2), B({0x5A, 0x5B, 5, 0x30, 0x00, 0x02})},
      {Cmd30_LegacyScrollHead(5, 1, 400), B({0x5A, 0x5B, 5, 0x31, 0x01, 0x90})},
      {Cmd30_LegacyScrollHead(5, 2, 2), B({0x5A, 0x5B, 5, 0xE0, 0x00, 0x02})},
      {Cmd30_LegacyScrollHead(255, 3, 65535), B({0x5A, 0x5B, 0xFF, 0xE1, 0xFF, 0xFF})},
      {Cmd32_LegacyStaticHead(5, 0, 4), B({0x5A, 0x5B, 5, 0x32, 0x00, 4})},
      {Cmd32_LegacyStaticHead(5, 1, 255), B({0x5A, 0x5B, 5, 0x33, 0x00, 0xFF})},
      {Cmd84_CaptionInfo(12), B({0x5A, 0x5B, 12, 0x84, 0xFE})},
      {Cmd84_CaptionText(12, 3), B({0x5A, 0x5B, 12, 0x84, 3})},
      {Cmd89_Read(4), B({0x5A, 0x5B, 0xFF, 0x89, 4})},
      {Cmd8B_PictureParams(queue, 16, 300, 0x45, 2), B({0x5A, 0x5B, 0xFF, 0x8B, 16, 0x01, 0x2C, 0x45, 2, 1, 2})},
      {Cmd90_StartFontLibrary(), B({0x5A, 0x5B, 0xFF, 0x90, 0x00})},
      {Cmd90_ReadStatic(12), B({0x5A, 0x5B, 12, 0x90, 0x55, 0x09})},
      {Cmd90_Verify(7, 5), B({0x5A, 0x5B, 7, 0x90, 0x55, 5})},
      {Cmd91_FontBlock(50), B({0x5A, 0x5B, 0xFF, 0x91, 50})},
      {CmdF7_Legacy(12), B({0x5A, 0x5B, 0xF7, 0x00, 0x00, 12})},
  };
  // Comparing the hex texts rather than the byte arrays makes a failure show both frames as
  // readable digits.
  for (const auto& c : cases) EXPECT_EQ(Hex(c.built), Hex(c.expected));
}

TEST(Tables, BaudAndPortNames) {
  EXPECT_EQ(BaudSettings(3), "9600,N,8,1");
  EXPECT_EQ(BaudText(7), "115200");
  // An index past the end of the table gives an empty text rather than failing.
  EXPECT_EQ(BaudText(8), "");
  EXPECT_EQ(PortName(0), QString::fromUtf8("关闭"));
  // A nonzero index maps straight to COM followed by its number, while zero has a name of its own.
  EXPECT_EQ(PortName(12), "COM12");
}

// The list's four positions, their fonts (CharSize) and the kind byte of their close time.
TEST(Tables, SendModesByListPosition) {
  // The list positions alternate font (CharSize) by parity, while positions 0 and 1 scroll and 2
  // and 3 are static.
  const struct {
    int index;
    bool scroll;
    int charSize;
    int closeKind;
  } cases[] = {{0, true, 0, 1}, {1, true, 1, 1}, {2, false, 0, 0}, {3, false, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto mode = SendMode::AtIndex(c.index);
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(mode->Index(), c.index);
    EXPECT_EQ(mode->IsScroll(), c.scroll);
    EXPECT_EQ(mode->IsStatic(), !c.scroll);
    EXPECT_EQ(mode->CharSize(), c.charSize);
    EXPECT_EQ(mode->CloseKind(), c.closeKind);
  }
  EXPECT_FALSE(SendMode::AtIndex(-1).has_value());  // no item selected
  // Only positions 0 to 3 exist, so 4 is rejected just as the unselected -1 is.
  EXPECT_FALSE(SendMode::AtIndex(4).has_value());
}

TEST(Numbers, WhatCountsAsANumberAndItsValue) {
  const struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"12", true, 12},   {" +12 ", true, 12}, {"12.5", true, 12},  {"13.5", true, 14}, {"-3", true, -3},
      {".5", true, 0},    {"5.", true, 5},     {"1E3", true, 1000}, {"1e-1", true, 0},  {"abc", false, 0},
      {"", false, 0},     {"1.2.3", false, 0}, {"1E", false, 0},    {"- 1", false, 0},  {"+", false, 0},
      {"0x10", false, 0}, {"1 0", false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsNumber(c.text), c.number) << c.text;
    if (c.number) {
      EXPECT_EQ(*ValueOf(c.text), c.value) << c.text;
    }
  }
  EXPECT_EQ(ByteValue("255"), 255);
  // ByteValue accepts 0 to 255 only, and WordValue accepts 0 to 65535; one past either end, a
  // negative or an empty text gives no value.
  EXPECT_FALSE(ByteValue("256"));
  EXPECT_FALSE(ByteValue("-1"));
  EXPECT_FALSE(ByteValue(""));
  EXPECT_EQ(WordValue("65535"), 65535);
  EXPECT_FALSE(WordValue("65536"));
  // A value that overflows a double must not come back as an ordinary finite number below 1e300;
  // either it has no value or it is at least that large.
  EXPECT_FALSE(ValueOf("1E400").has_value() && *ValueOf("1E400") < 1e300);
}

}  // namespace
}  // namespace capdesk::test
