/*
 * Tests for static pictures: packing an image into a one-bit bitmap, the 0x88 header, and two
 * sending roads. Command30 sends a picture file chosen in a dialog, and Command31 draws typed text
 * into a picture and sends that. Tests check the frames on the simulated line, the pauses taken,
 * the order in which the size limits refuse, and whether each refusal comes before the dialog or
 * the port. The display-parameter frame 0x8B sent by Command14 and the panel's lists are checked
 * as well.
 */
#include <QFile>
#include <QImage>
#include <algorithm>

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
  // Width 16 pads the 10 black columns to a 16-pixel row. Ten ink bits then six blank ones give FF
  // C0 for each of the two rows.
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
  // A pixel counts as ink when its colour value is below the threshold. 0xD95FFF is one less and
  // is ink, while 0xD96000 equals it and stays blank, so only the top bit is set.
  PackBitmap(canvas, 16, 1, 0xD96000);
  EXPECT_EQ(Hex(SendBuffer), "80 00");
}

TEST(StaticPicHeader, SixteenBytesThenTheQueue) {
  // Byte 4 is the row width in bytes (8) and bytes 5-6 are the row count (32). Bytes 8-9 are 150
  // and byte 10 is the look 0x30. The queue count and the time fill the last bytes as zeros.
  EXPECT_EQ(Hex(Cmd88_StaticPicHeader(AddrBlock{0xFF, {}}, 8, 32, 8, 150, 0x30, 0)),
            "5A 5B FF 88 08 00 20 08 00 96 30 00 00 00 00 00");
  // With a queue, byte 12 counts three addresses and bytes 14-15 carry 40000 as 9C 40. The
  // addresses 01 02 0C follow, making 19 bytes.
  EXPECT_EQ(Hex(Cmd88_StaticPicHeader(AddrBlock{0xFF, {1, 2, 12}}, 14, 50, 8, 300, 0x30, 40000)),
            "5A 5B FF 88 0E 00 32 08 01 2C 30 00 03 00 9C 40 01 02 0C");
}

class PictureRoad : public SendScreen {
 protected:
  QString Picture(int w, int hgt, QRgb fill = qRgb(255, 255, 255)) { return PictureFile(w, hgt, fill); }
  void Send(const QString& path) {
    // The file dialog answers with this path; an empty path stands for a cancelled dialog.
    h.prompter.files.push_back(path);
    h.ForgetLine();
    h.Click("Command30");
  }
};

TEST_F(PictureRoad, AtStartUpValuesTheHeaderThenTheBitmapTenMillisecondsLater) {
  Send(Picture(64, 32, qRgb(0, 0, 0)));
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 88 08 00 20 08 00 96 30 00 00 00 00 00");
  // 64 black columns by 32 rows are 8 bytes a row, 256 bytes, all ink.
  EXPECT_EQ(AfterHeader(), Bytes(256, 0xFF));
  // open, 10, the header's write, 10, the bitmap's four writes, the notice, the settle
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 10, 2, 2, 10, 2, 2, 2, 2, 2, 2000, 100, 5}));
  EXPECT_EQ(h.line.closes, 1);
}

TEST_F(PictureRoad, AnOddWidthIsSentPaddedWithBlankColumns) {
  Send(Picture(100, 50, qRgb(0, 0, 0)));
  // 100 columns go out as 14 bytes, which is 112 pixels; 50 rows are 0x32.
  EXPECT_EQ(Hex(h.line.writes[0].bytes).left(20), "5A 5B FF 88 0E 00 32");
  const Bytes bitmap = AfterHeader();
  ASSERT_EQ(bitmap.size(), 700u);
  for (size_t row = 0; row < 50; ++row) {
    // Columns 96 to 99 are the last four ink pixels, giving F0, and byte 13 is all padding.
    EXPECT_EQ(bitmap[row * 14 + 12], 0xF0);
    EXPECT_EQ(bitmap[row * 14 + 13], 0x00);
  }
}

TEST_F(PictureRoad, TheSizeLimitsRefuseInTheirOrderOnTheWidthThatIsSent) {
  const char* const wide = "图片的宽度不能大于896像素";
  const char* const high = "图片的高度不能大于560线";
  const char* const big = "这张图片太大了，图片的最大像素不能大于265216像素";
  // Width over 896 refuses first, then height over 560, then more than 265216 pixels (896 times
  // 296), counted on the padded width. So 896 x 297 is 266112 and refused, while 880 x 301 is
  // 264880 and passes.
  ExpectSizeCases({{896, 296, nullptr}, {896, 297, big}, {897, 10, wide}, {300, 561, high}, {1000, 600, wide},
                   {880, 301, nullptr},
                   // 881 x 301 is within the cap, but goes out 896 wide: 269696 pixels.
                   {881, 301, big}, {881, 296, nullptr}},
                  [this](const QString& path) { Send(path); });
}

TEST_F(PictureRoad, TheQueueGoesInTheHeaderWithTheTimeAndPlace) {
  Queue({1, 2, 12});
  h.SetText("Text15", "40000");
  h.SetText("Text9", "300");
  Send(Picture(16, 1));
  ASSERT_EQ(h.line.writes.size(), 2u);
  // Byte 4 is 02 for 16 columns and the rows are 00 01. The vertical 300 from Text9 is 01 2C and
  // the time 40000 from Text15 is 9C 40. The queue follows its count 03.
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 88 02 00 01 08 01 2C 30 00 03 00 9C 40 01 02 0C");
}

TEST_F(PictureRoad, AnEmptyQueueIsRefusedWithoutOpeningThePortAndNoStatusBoxBehindIt) {
  Target(2);
  bool statusShown = true;
  // Records whether the status box was still visible when the refusal box was asked.
  h.prompter.onAsk = [&](const MessageBoxRequest&) { statusShown = h.form1().IsVisible("Text11"); };
  Send(Picture(16, 1));
  ExpectQueueRefusal();
  EXPECT_FALSE(statusShown);
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(PictureRoad, ACancelledDialogShowsAndSendsNothing) {
  // An empty path is a cancelled dialog.
  Send(QString());
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(PictureRoad, AFileThatIsNoPictureIsRefused) {
  Send(FileThatIsNoPicture("bad.bmp"));
  ExpectOneError(QString::fromUtf8("无法识别的图片文件：bad.bmp"));
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(PictureRoad, AnEmptyGreyAdjustmentCountsAsZeroAndShowsIt) {
  h.SetText("Text23", "");
  h.prompter.boxes.clear();
  // Mid-grey with adjustment 0 is ink on all 16 columns.
  Send(Picture(16, 1, qRgb(0x80, 0x80, 0x80)));
  // The empty box is written back as 0.
  EXPECT_EQ(BoxText("Text23"), "0");
  ASSERT_EQ(h.line.writes.size(), 2u);
  EXPECT_EQ(Hex(h.line.writes[1].bytes), "FF FF");
}

TEST_F(PictureRoad, AnOffsetTheByteCannotCarryIsRefusedBeforeTheDialog) {
  h.SetText("Text22", "256");
  Send(Picture(16, 1));
  ExpectOneError(QString::fromUtf8("水平偏移必须为0-255的十进制数"));
  // The dialog's answer is still queued, so the refusal came before the dialog opened.
  EXPECT_EQ(h.prompter.files.size(), 1u);
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(PictureRoad, APortThatWillNotOpenEndsTheSendAndHidesTheStatusBox) {
  h.line.openRule = [](const QString&) { return OpenResult::Missing; };
  Send(Picture(16, 1));
  EXPECT_TRUE(h.line.writes.empty());
  // With no open there is no close either.
  EXPECT_EQ(h.line.closes, 0);
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
}

TEST_F(PictureRoad, AFixedColourLookLeavesTheBackgroundOut) {
  h.form1().Get<QComboBox>("Combo27")->setCurrentIndex(4);
  const QString path = Picture(16, 1);
  Send(path);
  // Byte 10 is the look byte.
  const uint8_t look = h.line.writes.at(0).bytes.at(10);
  h.form1().Get<QComboBox>("Combo13")->setCurrentIndex(0);
  Send(path);
  // A fixed look from Combo27 index 4 leaves the byte the same whatever Combo13's background.
  EXPECT_EQ(h.line.writes.at(0).bytes.at(10), look);
}

TEST_F(PictureRoad, AtTheLowestGreyAdjustmentMidGreyIsStillInk) {
  h.SetText("Text23", "-650");
  Send(Picture(16, 1, qRgb(0x80, 0x80, 0x80)));
  // Even at -650, the lowest adjustment, mid-grey stays ink on all 16 columns.
  EXPECT_EQ(Hex(AfterHeader()), "FF FF");
}

TEST_F(StaticPicture, ThePanelListsOnlyPick) {
  // Every list on the panel is a fixed choice.
  for (const char* list : {"Combo4", "Combo13", "Combo15", "Combo16", "Combo17", "Combo27"})
    EXPECT_FALSE(h.form1().Get<QComboBox>(QString::fromUtf8(list))->isEditable()) << list;
}

TEST_F(StaticPicture, DisplayParametersRefuseAnEmptyVerticalPosition) {
  h.SetText("Text9", "");
  h.prompter.boxes.clear();
  h.Click("Command14");
  // An empty vertical position is refused before any port opens.
  ExpectOneError(QString::fromUtf8("输入应为数字"));
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(StaticPicture, DisplayParametersAtStartUpValuesAreOneFrame) {
  h.Click("Command14");
  ASSERT_EQ(h.line.writes.size(), 1u);
  // Bytes 5-6 are 00 96, the vertical 150, and byte 7 is the look 30. The last byte is the queue
  // count, zero here.
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 8B 08 00 96 30 00 01 00");
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_EQ(h.clock.sleeps.back(), 1000);
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_F(StaticPicture, DisplayParametersSendTheQueueInAWriteOfItsOwn) {
  Queue({1, 2, 12});
  h.Click("Command14");
  ASSERT_EQ(h.line.writes.size(), 2u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 8B 08 00 96 30 00 01 03");
  // The header's last byte counts three addresses, which follow as a write of their own rather
  // than inside the header.
  EXPECT_EQ(Hex(h.line.writes[1].bytes), "01 02 0C");
}

class TextRoad : public SendScreen {
 protected:
  void SetUp() override {
    SendScreen::SetUp();
    h.Click("Command26");
    // The font is picked by name so the drawn bitmap uses that face; findText gives -1 if it is
    // not listed.
    auto* fonts = h.form1().Get<QComboBox>("Combo16");
    fonts->setCurrentIndex(fonts->findText(QStringLiteral("AR PL SungtiL GB")));
  }
  void Send(const QString& text) {
    h.SetText("RichTextBox4", text);
    h.ForgetLine();
    h.Click("Command31");
  }
};

TEST_F(TextRoad, AnEmptyTextSendsABlankBitmapTwentyMillisecondsAfterItsHeader) {
  Send(QString());
  ASSERT_GE(h.line.writes.size(), 2u);
  const Bytes& header = h.line.writes[0].bytes;
  ASSERT_EQ(header.size(), 16u);
  EXPECT_EQ(Hex(Bytes(header.begin(), header.begin() + 4)), "5A 5B FF 88");
  // Rows come from header bytes 5-6, high byte first. The bitmap is byte 4's row width times that.
  const size_t rows = header[5] * 256 + header[6];
  EXPECT_GT(rows, 0u);
  EXPECT_EQ(AfterHeader(), Bytes(header[4] * rows, 0));
  // Exactly one 20 ms pause separates header and bitmap.
  EXPECT_EQ(std::count(h.clock.sleeps.begin(), h.clock.sleeps.end(), 20), 1);
  EXPECT_EQ(h.line.closes, 1);
}

TEST_F(TextRoad, TheDrawnTextGoesOutWholeRowsOfSixteenWide) {
  Queue({1, 2, 12});
  Send(QString::fromUtf8("汉字"));
  ASSERT_GE(h.line.writes.size(), 2u);
  const Bytes& header = h.line.writes[0].bytes;
  ASSERT_EQ(header.size(), 19u);
  // An even byte width means whole 16-pixel rows.
  EXPECT_EQ(header[4] % 2, 0);
  // From byte 12 on: queue count 03, a zero byte, the zero time 00 00, then the addresses 01 02
  // 0C.
  EXPECT_EQ(Hex(Bytes(header.begin() + 12, header.end())), "03 00 00 00 01 02 0C");
  const Bytes data = AfterHeader();
  EXPECT_EQ(data.size(), static_cast<size_t>(header[4]) * (header[5] * 256 + header[6]));
  // The bitmap is not all zero, so the text drew some ink.
  EXPECT_NE(std::count(data.begin(), data.end(), 0), static_cast<std::ptrdiff_t>(data.size()));
}

TEST_F(TextRoad, ATextDrawnWiderThanTheBoxIsRefusedAndThePortClosed) {
  Send(QString(40, QChar(0x4E00)));
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("单行字符转换成图片后宽度太大，不能大于896像素"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::None);
  EXPECT_EQ(h.prompter.boxes[0].title, QString());
  EXPECT_TRUE(h.line.writes.empty());
  // The port opens before the drawn width is measured and is closed on the refusal.
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.line.closes, 1);
}

TEST_F(TextRoad, AnEmptyQueueIsRefusedWithNoStatusBoxBehindItAndThePortClosed) {
  Target(2);
  bool statusShown = true;
  h.prompter.onAsk = [&](const MessageBoxRequest&) { statusShown = h.form1().IsVisible("Text11"); };
  Send(QString::fromUtf8("字幕"));
  ExpectQueueRefusal();
  EXPECT_FALSE(statusShown);
  EXPECT_EQ(h.line.closes, 1);
}

TEST_F(TextRoad, ADotSizeOfNoneIsRefusedBeforeThePortOpens) {
  h.SetText("Text12", "");
  h.prompter.boxes.clear();
  Send(QString::fromUtf8("字幕"));
  ExpectOneError(QString::fromUtf8("字符点阵必须为1-514的十进制数"));
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(TextRoad, DotSizesUpTo514AreDrawnAndSent) {
  for (int px : {513, 514}) {
    h.SetText("Text12", QString::number(px));
    // The box accepts these values itself.
    ASSERT_EQ(BoxText("Text12"), QString::number(px));  // the box's own check lets it through
    Send("1");
    SCOPED_TRACE(px);
    EXPECT_TRUE(h.prompter.boxes.empty());
    ASSERT_GE(h.line.writes.size(), 2u);
    const Bytes& header = h.line.writes[0].bytes;
    EXPECT_EQ(header[5] * 256 + header[6], px);  // one line, no spacing below it
    EXPECT_EQ(AfterHeader().size(), static_cast<size_t>(header[4]) * px);
  }
}

TEST_F(TextRoad, TheLimitsRefuseInTheirOrderWithTheTextRoadsMessages) {
  struct Case {
    const char* dots;
    QString text;
    const char* refusal;
  };
  const QString line20 = QString(20, QChar(0x5B57));  // 字
  const QString six = QStringList(6, line20).join("\r\n");
  // Width refuses before height, and height before the pixel cap, each with the text road's own
  // wording. 100 dots over six lines passes 560 scan lines. 400 dots on two characters stays
  // within width and height but is refused by the pixel cap.
  for (const Case& c : {
           // Far too wide and far too high: the width is told.
           Case{"512", six, "单行字符转换成图片后宽度太大，不能大于896像素"},
           Case{"100", "1\r\n1\r\n1\r\n1\r\n1\r\n1", "字符转换成图片后图片的高度不能大于560线"},
           Case{"400", QString::fromUtf8("汉字"), "字符转换成图片后图片太大了，图片的最大像素不能大于265216像素"}}) {
    SCOPED_TRACE(c.dots);
    h.SetText("Text12", QString::fromUtf8(c.dots));
    Send(c.text);
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8(c.refusal));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::None);
    EXPECT_TRUE(h.line.writes.empty());
    EXPECT_EQ(h.line.closes, 1);
    EXPECT_FALSE(h.form1().IsVisible("Text11"));
  }
}

TEST_F(StaticPicture, ThePanelTextFeedsTheLineBuffer) {
  h.SetText("RichTextBox4", "ab\r\ncd");
  // Text typed into the panel's RichTextBox4 is mirrored in Text13.
  EXPECT_EQ(BoxText("Text13"), "ab\r\ncd");
}

}  // namespace
}  // namespace capdesk::test
