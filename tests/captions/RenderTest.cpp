#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include "captions/Canvas.h"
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

TEST_F(Render, PointReadsBgrAndMinusOneOutside) {
  Canvas c = Blank(4, 2);
  Dot(c, 1, 1, qRgb(0x12, 0x34, 0x56));
  EXPECT_EQ(c.Point(1, 1), 0x563412);
  EXPECT_EQ(c.Point(0, 0), 0xFFFFFF);
  EXPECT_EQ(c.Point(4, 0), -1);
  EXPECT_EQ(c.Point(-1, 0), -1);
}

TEST_F(Render, APaddedSurfaceReadsWhiteAndKeepsItsPicture) {
  Canvas c = Blank(2, 2);
  Dot(c, 0, 0, qRgb(0, 0, 0));
  c.SetSize(10, 5);
  EXPECT_EQ(c.Point(0, 0), 0);
  EXPECT_EQ(c.Point(9, 4), 0xFFFFFF);
  c.Cls();
  EXPECT_EQ(c.Point(0, 0), 0);  // the picture stays under a cleared drawing
}

TEST_F(Render, TheInkTestBoundIsSignedAndGreyLevel213IsInk) {
  const int32_t t = 0xD64000;
  EXPECT_TRUE(IsInk(0xD5D5D5, t));
  EXPECT_FALSE(IsInk(0xD6D6D6, t));
  EXPECT_TRUE(IsInk(0, t));
  EXPECT_TRUE(IsInk(-1, t));
}

TEST_F(Render, TrimRoundsUpToWholeCellsAndKeepsACellForAFirstColumnInk) {
  Canvas c = Blank(144, 48);
  Dot(c, 48, 10, qRgb(0, 0, 0));
  EXPECT_EQ(TrimRight(c, 48, kTrimExactBlack), 96);
  EXPECT_EQ(c.ScaleWidth(), 96);
  EXPECT_EQ(c.ScaleHeight(), 48);
}

TEST_F(Render, GreyRightOfTheLastBlackColumnSurvivesOnlyToTheRounding) {
  Canvas c = Blank(144, 48);
  Dot(c, 10, 0, qRgb(0, 0, 0));
  Dot(c, 40, 0, qRgb(200, 200, 200));
  Dot(c, 60, 0, qRgb(200, 200, 200));
  EXPECT_EQ(TrimRight(c, 48, kTrimExactBlack), 48);
  EXPECT_TRUE(IsInk(c.Point(40, 0), h.app().fields.PixelThreshold));
}

TEST_F(Render, ACanvasWithoutInkKeepsOneBlankStrip) {
  Canvas c = Blank(100, 20);
  EXPECT_EQ(TrimRight(c, 16, kTrimExactBlack), 16);
  Dot(c, 3, 3, qRgb(0xFE, 0xFF, 0xFF));  // just below white: ink for the earlier sender's trim
  c.SetWidth(100);
  EXPECT_EQ(TrimRight(c, 16, kTrimNotWhite), 16);
  EXPECT_EQ(c.Point(3, 3), 0xFFFFFE);
}

TEST_F(Render, SpacesOnlyDrawOneBlankCell) {
  h.SetText("Text7", "      ");
  ASSERT_TRUE(DrawGdText(h.app(), kSong, 48, 0, 0, false));
  EXPECT_EQ(DrawBox().ScaleWidth(), 48);
  EXPECT_EQ(DrawBox().ScaleHeight(), 48);
  EXPECT_EQ(DrawLineCount, 1);
  EXPECT_EQ(DrawMaxLineLen, 6);
}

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

TEST_F(Render, TheDoubleSizeDrawingIsHalvedAndTrimmedToSixteen) {
  QWidget* box = h.form1().Widget("Text13");
  h.form1().SetWidth("Text13", 50000);
  h.SetText("Text13", QString::fromUtf8("田\r\n田"));
  DrawJzText2x(h.app(), box, kSong, 16, 4, 0, 2, false);
  Canvas c = DrawBox();
  EXPECT_EQ(DrawLineCount, 2);
  EXPECT_EQ(DrawMaxLineLen, 1);
  EXPECT_EQ(c.ScaleHeight(), (16 + 2) * 2 + 4 - 2);
  EXPECT_EQ(c.ScaleWidth(), 16);
  EXPECT_GT(InkCount(c, 0, 16, 0, 16), 20);
  EXPECT_GT(InkCount(c, 0, 16, 18, 34), 20);
}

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
  DrawJzText(h.app(), box, kSong, 16, 0, 0, 0, false);
  EXPECT_EQ(DrawBox().ScaleHeight(), 16);
  EXPECT_EQ(DrawBox().ScaleWidth(), 16);
}

}  // namespace
}  // namespace capdesk::test
