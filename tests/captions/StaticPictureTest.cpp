#include <QImage>

#include "captions/Downloads.h"
#include "captions/StaticPicture.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

using StaticPicture = SendScreen;

TEST_F(StaticPicture, TheBitmapIsPaddedWithBlankColumnsToTheSixteenthPixel) {
  QImage image(10, 2, QImage::Format_RGB32);
  image.fill(Qt::black);
  Canvas canvas = Canvas::DrawBox(app());
  canvas.SetPicture(image);
  PackBitmap(canvas, 16, 2, 0xD96000);
  EXPECT_EQ(Hex(SendBuffer), "FF C0 FF C0");
}

TEST_F(StaticPicture, TheGreyAdjustedThresholdDecidesTheInk) {
  QImage image(16, 1, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(0xFF, 0x5F, 0xD9));  // &HD95FFF
  image.setPixel(1, 0, qRgb(0x00, 0x60, 0xD9));  // &HD96000
  Canvas canvas = Canvas::DrawBox(app());
  canvas.SetPicture(image);
  PackBitmap(canvas, 16, 1, 0xD96000);
  EXPECT_EQ(Hex(SendBuffer), "80 00");
}

TEST(StaticPicHeader, SixteenBytesThenTheQueue) {
  EXPECT_EQ(Hex(Cmd88_StaticPicHeader(AddrBlock{0xFF, {}}, 8, 32, 8, 150, 0x30, 0)),
            "5A 5B FF 88 08 00 20 08 00 96 30 00 00 00 00 00");
  EXPECT_EQ(Hex(Cmd88_StaticPicHeader(AddrBlock{0xFF, {1, 2, 12}}, 14, 50, 8, 300, 0x30, 40000)),
            "5A 5B FF 88 0E 00 32 08 01 2C 30 00 03 00 9C 40 01 02 0C");
}

TEST_F(StaticPicture, ThePanelTextFeedsTheLineBuffer) {
  h.SetText("RichTextBox4", "ab\r\ncd");
  EXPECT_EQ(BoxText("Text13"), "ab\r\ncd");
}

}  // namespace
}  // namespace capdesk::test
