/*
 * Checks the canvas, ink test, right trim and text drawing that turn caption text into pictures.
 * Each test draws on the app's draw box through a fresh Harness and reads pixels with Point, which
 * gives 0 for pure black and 0xFFFFFF for white. The StaticDrawing fixture builds the static
 * picture the long way: it draws the whole surface, halves it at double size and trims it. The
 * program's bounded drawing must then give the same image, or the same TooWide or TooHigh result.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include "captions/Canvas.h"
#include "captions/CaptionsState.h"
#include "captions/TextRender.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

const QString kSong = QString::fromUtf8("宋体");

class Render : public ::testing::Test {
 protected:
  void SetUp() override { h.Start(); }
  Canvas DrawBox() { return Canvas::DrawBox(h.app()); }
  // A fresh white canvas of the given size.
  Canvas Blank(int w, int h_) {
    // The picture is dropped and the surface collapsed to nothing before the new size is set, so
    // no earlier drawing on the draw box survives.
    Canvas c = DrawBox();
    c.SetPicture(QImage());
    c.SetSize(0, 0);
    c.SetSize(w, h_);
    return c;
  }
  void Dot(Canvas& c, int x, int y, QRgb colour) {
    QImage image = c.Image();
    image.setPixel(x, y, colour);
    c.SetPicture(image);
  }
  // Counts pure-black pixels, those where Point gives 0, over the half-open ranges [x0, x1) and
  // [y0, y1).
  int InkCount(const Canvas& c, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += c.Point(x, y) == 0;
    return n;
  }
  QImage Glyph(const QString& text) {
    Canvas c = Blank(48, 48);
    c.SetFont(kSong, 48, false);
    c.Print(0, 0, text);
    return c.Image();
  }
  Harness h;
};

// The font query must report the installed Chinese family. Two different characters must then draw
// differently, and one of them must leave over 100 black pixels.
TEST_F(Render, SongMapsToAnInstalledChineseFontThatDrawsRealGlyphs) {
  QFont font(kSong);
  font.setPixelSize(48);
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("AR PL SungtiL GB"));
  const QImage han = Glyph(QString::fromUtf8("汉")), zi = Glyph(QString::fromUtf8("字"));
  // Empty boxes would make every character the same outline.
  ASSERT_NE(han, zi) << "汉 and 字 render alike: no CJK font is installed";
  Canvas c = Blank(48, 48);
  c.SetPicture(han);
  EXPECT_GT(InkCount(c, 0, 48, 0, 48), 100);
}

TEST_F(Render, TheTextIsDrawnInPureBlackWithoutSmoothingGreys) {
  Canvas c = Blank(48, 48);
  c.SetPicture(Glyph(QString::fromUtf8("永")));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const int32_t p = c.Point(x, y);
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
    }
}

// Point gives the pixel as 0xBBGGRR, so red 12, green 34, blue 56 read back as 0x563412; off the
// surface it returns -1.
TEST_F(Render, PointReadsBgrAndMinusOneOutside) {
  Canvas c = Blank(4, 2);
  Dot(c, 1, 1, qRgb(0x12, 0x34, 0x56));
  EXPECT_EQ(c.Point(1, 1), 0x563412);
  EXPECT_EQ(c.Point(0, 0), 0xFFFFFF);
  EXPECT_EQ(c.Point(4, 0), -1);
  EXPECT_EQ(c.Point(-1, 0), -1);
}

// Growing a 2 by 2 picture to 10 by 5 keeps the drawn pixel and reads the added area as white.
TEST_F(Render, APaddedSurfaceReadsWhiteAndKeepsItsPicture) {
  Canvas c = Blank(2, 2);
  Dot(c, 0, 0, qRgb(0, 0, 0));
  c.SetSize(10, 5);
  EXPECT_EQ(c.Point(0, 0), 0);
  EXPECT_EQ(c.Point(9, 4), 0xFFFFFF);
  c.Cls();
  EXPECT_EQ(c.Point(0, 0), 0);  // the picture stays under a cleared drawing
}

// With bound 0xD64000 the test is a signed less-than on the 0xBBGGRR value: 0xD5D5D5 lies below
// and is ink, 0xD6D6D6 lies above, and -1 is ink.
TEST_F(Render, TheInkTestBoundIsSignedAndGreyLevel213IsInk) {
  const int32_t t = 0xD64000;
  EXPECT_TRUE(IsInk(0xD5D5D5, t));
  EXPECT_FALSE(IsInk(0xD6D6D6, t));
  EXPECT_TRUE(IsInk(0, t));
  EXPECT_TRUE(IsInk(-1, t));
}

// One black dot at x = 48, the first column of the second 48-pixel cell, keeps two whole cells:
// the width becomes 96 and the height is unchanged.
TEST_F(Render, TrimRoundsUpToWholeCellsAndKeepsACellForAFirstColumnInk) {
  Canvas c = Blank(144, 48);
  Dot(c, 48, 10, qRgb(0, 0, 0));
  EXPECT_EQ(TrimRight(c, 48, kTrimExactBlack), 96);
  EXPECT_EQ(c.ScaleWidth(), 96);
  EXPECT_EQ(c.ScaleHeight(), 48);
}

// The black at x = 10 ends the ink in the first cell, so the width rounds to 48. The grey at 40
// stays inside the cell, while the grey at 60 is cut even though it counts as ink.
TEST_F(Render, GreyRightOfTheLastBlackColumnSurvivesOnlyToTheRounding) {
  Canvas c = Blank(144, 48);
  Dot(c, 10, 0, qRgb(0, 0, 0));
  Dot(c, 40, 0, qRgb(200, 200, 200));
  Dot(c, 60, 0, qRgb(200, 200, 200));
  EXPECT_EQ(TrimRight(c, 48, kTrimExactBlack), 48);
  EXPECT_TRUE(IsInk(c.Point(40, 0), Captions(h.app()).PixelThreshold));
}

// A blank canvas keeps one 16-pixel strip. The near-white dot reads 0xFFFFFE, but at x = 3 it lies
// in that first strip anyway.
TEST_F(Render, ACanvasWithoutInkKeepsOneBlankStrip) {
  Canvas c = Blank(100, 20);
  EXPECT_EQ(TrimRight(c, 16, kTrimExactBlack), 16);
  Dot(c, 3, 3, qRgb(0xFE, 0xFF, 0xFF));  // just below white: ink for the earlier sender's trim
  c.SetWidth(100);
  EXPECT_EQ(TrimRight(c, 16, kTrimNotWhite), 16);
  EXPECT_EQ(c.Point(3, 3), 0xFFFFFE);
}

// Six spaces make one line of length 6 and a single 48 by 48 cell.
TEST_F(Render, SpacesOnlyDrawOneBlankCell) {
  h.SetText("Text7", "      ");
  ASSERT_TRUE(DrawGdText(h.app(), kSong, 48, 0, 0, false));
  EXPECT_EQ(DrawBox().ScaleWidth(), 48);
  EXPECT_EQ(DrawBox().ScaleHeight(), 48);
  EXPECT_EQ(DrawLineCount, 1);
  EXPECT_EQ(DrawMaxLineLen, 6);
}

// Both lines are drawn 24 pixels high, one above the other in the first cell. The second line, 一
// plus six spaces, is the longest at 7.
TEST_F(Render, TwoLinesShareTheOneCellRowAtHalfTheHeight) {
  h.SetText("Text7", QString::fromUtf8("一\r\n一      "));
  ASSERT_TRUE(DrawGdText(h.app(), kSong, 48, 0, 0, false));
  Canvas c = DrawBox();
  EXPECT_EQ(DrawLineCount, 2);
  EXPECT_EQ(DrawMaxLineLen, 7);
  EXPECT_EQ(c.ScaleWidth(), 48);  // two 24-pixel characters in the first cell
  EXPECT_GT(InkCount(c, 0, 24, 0, 24), 0);
  EXPECT_GT(InkCount(c, 0, 24, 24, 48), 0);
  EXPECT_EQ(InkCount(c, 24, 48, 0, 48), 0);
}

// A shift of -20 moves every row up by 20, so row y of the shifted picture equals row y + 20 of
// the plain one.
TEST_F(Render, AShiftMovesTheDrawingUp) {
  h.SetText("Text7", QString::fromUtf8("田      "));
  ASSERT_TRUE(DrawGdText(h.app(), kSong, 48, 0, 0, false));
  const QImage plain = DrawBox().Image();
  ASSERT_TRUE(DrawGdText(h.app(), kSong, 48, 0, -20, false));
  const QImage up = DrawBox().Image();
  ASSERT_EQ(plain.size(), up.size());
  for (int y = 0; y + 20 < 48; ++y)
    for (int x = 0; x < 48; ++x) ASSERT_EQ(up.pixel(x, y), plain.pixel(x, y + 20)) << x << "," << y;
}

TEST_F(Render, NoFontHeightLeftIsRefusedAndNothingDrawn) {
  h.SetText("Text7", "a\r\nb\r\nc");
  EXPECT_FALSE(DrawGdText(h.app(), kSong, 32, -10, 0, false));  // 32 \ 3 - 10 = 0
  EXPECT_TRUE(DrawGdText(h.app(), kSong, 32, -9, 0, false));
}

TEST_F(Render, AnEmptyLineCountsAndGivesTheEmptyString) {
  QWidget* box = h.form1().Widget("Text7");
  h.SetText("Text7", "ab\r\n\r\ncd");
  EXPECT_EQ(GetLineCount(box), 3);
  EXPECT_EQ(GetLineText(box, 0), "ab");
  EXPECT_EQ(GetLineText(box, 1), "");
  EXPECT_EQ(GetLineText(box, 2), "cd");
  EXPECT_EQ(GetLineText(box, 3), "");
}

TEST_F(Render, AWrappingBoxCountsItsWrappedLines) {
  QWidget* box = h.form1().Widget("Text13");
  h.form1().SetWidth("Text13", 1500);  // 100 pixels
  h.SetText("Text13", QString(60, 'x'));
  const int lines = GetLineCount(box);
  EXPECT_GT(lines, 1);
  QString joined;
  for (int i = 0; i < lines; ++i) joined += GetLineText(box, i);
  EXPECT_EQ(joined, QString(60, 'x'));
}

// At double size the 32-pixel surface is (32 + 4) * 2 + 2 * 4 - 4 = 76 high, halved to 38, and its
// width is trimmed to one 16-pixel cell.
TEST_F(Render, TheDoubleSizeDrawingIsHalvedAndTrimmedToSixteen) {
  QWidget* box = h.form1().Widget("Text13");
  h.form1().SetWidth("Text13", 50000);
  h.SetText("Text13", QString::fromUtf8("田\r\n田"));
  DrawJzText2x(h.app(), box, kSong, 16, 4, 0, 2, false, {896, 560});
  Canvas c = DrawBox();
  EXPECT_EQ(DrawLineCount, 2);
  EXPECT_EQ(DrawMaxLineLen, 1);
  EXPECT_EQ(c.ScaleHeight(), (16 + 2) * 2 + 4 - 2);
  EXPECT_EQ(c.ScaleWidth(), 16);
  EXPECT_GT(InkCount(c, 0, 16, 0, 16), 20);
  EXPECT_GT(InkCount(c, 0, 16, 18, 34), 20);
}

// A single black pixel at (1, 2) in a 4 by 4 picture lands at (0, 1) after halving to 2 by 2 and
// stays pure black.
TEST_F(Render, TheHalvingKeepsAOnePixelStroke) {
  Canvas big = Blank(4, 4);
  Dot(big, 1, 2, qRgb(0, 0, 0));
  const QImage source = big.Image();
  Canvas half = Canvas::Picture3(h.app());
  half.SetSize(2, 2);
  half.PaintPicture(source);
  EXPECT_EQ(half.Point(0, 1), 0);
  EXPECT_EQ(half.Point(0, 0), 0xFFFFFF);
  EXPECT_EQ(half.Point(1, 1), 0xFFFFFF);
}

TEST_F(Render, TheSingleSizeTwinDrawsAtItsOwnSize) {
  QWidget* box = h.form1().Widget("Text13");
  h.form1().SetWidth("Text13", 50000);
  h.SetText("Text13", QString::fromUtf8("田"));
  DrawJzText(h.app(), box, kSong, 16, 0, 0, 0, false, {816, 480});
  EXPECT_EQ(DrawBox().ScaleHeight(), 16);
  EXPECT_EQ(DrawBox().ScaleWidth(), 16);
}

// The static picture drawings done the long way: the whole surface drawn, halved at double size,
// trimmed. The program's bounded drawing must give the same canvas wherever it fits.
struct Drawing {
  int scale;  // 2: DrawJzText2x, 1: DrawJzText
  QString text;
  // px is the character size before scaling, and extra, top and pitch add height, offset the first
  // line and set the line gap; all of them are multiplied by the scale.
  int px, extra, top, pitch;
  bool bold;
};

class StaticDrawing : public Render {
 protected:
  QWidget* Lines(const QString& text) {
    h.form1().SetWidth("Text13", 50000);
    h.SetText("Text13", text);
    return h.form1().Widget("Text13");
  }
  // The surface is the longest line plus 8 characters wide at double size, and (P + G) * n + s *
  // extra - G high. Each line is printed with 6 or 7 trailing spaces, halved at double size, then
  // trimmed to 16-pixel strips.
  QImage TheLongWay(const Drawing& d) {
    const QWidget* box = Lines(d.text);
    const int n = GetLineCount(box);
    int longest = 0;
    for (int i = 0; i < n; ++i) longest = std::max(longest, static_cast<int>(GetLineText(box, i).size()));
    const int s = d.scale, P = s * d.px, G = s * d.pitch;
    Canvas c = Blank(0, 0);
    c.SetFont(kSong, P, d.bold);
    c.SetSize((longest + (s == 2 ? 8 : 0)) * P, (P + G) * n + s * d.extra - G);
    for (int i = 0; i < n; ++i) c.Print(0, (P + G) * i + s * d.top, GetLineText(box, i) + QString(s == 2 ? 6 : 7, ' '));
    if (s == 2) {
      Canvas half = Canvas::Picture3(h.app());
      half.SetSize(c.ScaleWidth() / 2, c.ScaleHeight() / 2);
      half.PaintPicture(c.Image());
      c.SetPicture(half.Image());
    }
    TrimRight(c, 16, s == 2 ? kTrimExactBlack : kTrimNotWhite);
    return c.Image();
  }
  DrawFit Draw(const Drawing& d, DrawBounds within) {
    const QWidget* box = Lines(d.text);
    DrawBox().SetPicture(QImage());
    return d.scale == 2 ? DrawJzText2x(h.app(), box, kSong, d.px, d.extra, d.top, d.pitch, d.bold, within)
                        : DrawJzText(h.app(), box, kSong, d.px, d.extra, d.top, d.pitch, d.bold, within);
  }
  // Draws as the program does and checks it against the long way; the fit it came to.
  DrawFit AsTheLongWay(const Drawing& d, DrawBounds within) {
    SCOPED_TRACE(testing::Message() << d.scale << "x " << d.px << " dots: " << d.text.left(12).toStdString());
    const QImage whole = TheLongWay(d);
    const DrawFit fit = Draw(d, within);
    // The whole surface decides the expected fit, and its width is checked before its height.
    const DrawFit expected = whole.width() > within.width    ? DrawFit::TooWide
                             : whole.height() > within.height ? DrawFit::TooHigh
                                                              : DrawFit::Drawn;
    EXPECT_EQ(static_cast<int>(fit), static_cast<int>(expected)) << whole.width() << " x " << whole.height();
    if (expected == DrawFit::Drawn) {
      EXPECT_EQ(DrawBox().Image(), whole);
    }
    return fit;
  }
};

// In the last case the double-size surface is (556 + 0) * 2 + 2 * 4 = 1120 lines, which halves to
// exactly 560.
TEST_F(StaticDrawing, WhatFitsIsDrawnExactlyAsTheWholeSurfaceWouldBe) {
  const QString han = QString::fromUtf8("汉字\r\nAB田");
  for (const Drawing& d : {Drawing{2, han, 16, 4, 0, 2, false}, Drawing{2, han, 40, 0, -6, 5, true},
                           Drawing{1, han, 32, 3, 2, 5, false}, Drawing{1, han, 24, 0, -5, 0, true},
                           // Surfaces far wider than what is sent, with their ink at the left.
                           Drawing{2, "1" + QString(60, ' ') + "\r\n" + QString::fromUtf8("字"), 64, 0, 0, 0, false},
                           Drawing{1, QString::fromUtf8("田田田田田田田田田田") + "\r\n1", 80, 0, 0, 0, false},
                           Drawing{2, QString(), 32, 0, 0, 5, false},
                           // 560 lines exactly.
                           Drawing{2, "1\r\n1", 278, 4, 0, 0, false}})
    EXPECT_EQ(AsTheLongWay(d, d.scale == 2 ? DrawBounds{896, 560} : DrawBounds{816, 480}), DrawFit::Drawn);
}

TEST_F(StaticDrawing, InkBeyondTheWidthIsFoundWithoutDrawingIt) {
  const DrawBounds box{896, 560};
  // Ink past 896 after a long run of blanks, and ink that reaches just past it.
  EXPECT_EQ(AsTheLongWay({2, "1" + QString(120, ' ') + "1", 20, 0, 0, 0, false}, box), DrawFit::TooWide);
  EXPECT_EQ(AsTheLongWay({2, QString(30, QChar(0x7530)), 31, 0, 0, 0, false}, box), DrawFit::TooWide);
  EXPECT_EQ(AsTheLongWay({1, QString(26, QChar(0x7530)), 32, 0, 0, 0, false}, {816, 480}), DrawFit::TooWide);
  // Too wide and too high: the width is told first.
  EXPECT_EQ(AsTheLongWay({2, QString(40, QChar(0x7530)) + "\r\n1\r\n1", 200, 0, 0, 0, false}, box), DrawFit::TooWide);
}

// Bold goes with the even sizes, so both weights are checked on each side of the bound.
TEST_F(StaticDrawing, AtTheEdgeOfTheWidthItAgreesWithTheWholeSurface) {
  // Around 896: the last character's ink ends just before or just after the bound.
  for (int px = 28; px <= 33; ++px) AsTheLongWay({2, QString(29, QChar(0x7530)), px, 0, 0, 0, px % 2 == 0}, {896, 560});
  for (int px = 29; px <= 34; ++px) AsTheLongWay({1, QString(25, QChar(0x7530)), px, 0, 0, 0, px % 2 == 0}, {816, 480});
}

// These narrow lines pass the width test and then exceed the height bound.
TEST_F(StaticDrawing, AHighDrawingOfNarrowLinesIsTooHigh) {
  EXPECT_EQ(AsTheLongWay({2, "1\r\n1\r\n1\r\n1\r\n1\r\n1", 100, 0, 0, 5, false}, {896, 560}), DrawFit::TooHigh);
  EXPECT_EQ(AsTheLongWay({1, QString("1\r\n").repeated(15) + "1", 32, 0, 0, 0, false}, {816, 480}), DrawFit::TooHigh);
}

}  // namespace
}  // namespace capdesk::test
