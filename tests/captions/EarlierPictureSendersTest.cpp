#include <QTimer>
#include <algorithm>

#include "captions/Downloads.h"
#include "captions/EarlierPictureSenders.h"
#include "devices/Form1Enabled.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

bool IsBlockHeader(const Bytes& write) {
  return write.size() == 9 && write[0] == 0x5A && write[1] == 0x5B && write[2] == 0xFF && write[3] == 0x88;
}

class EarlierPictureSenders : public SendScreen {
 protected:
  void SetUp() override {
    SendScreen::SetUp();
    BlockPicture = HeldPicture{};
  }
  void TearDown() override { BlockPicture = HeldPicture{}; }
  // Every write finds the one before it still in the port until the program lets window events
  // run, as WaitSendDone does; drained[i] tells whether write i found the port empty.
  void HoldEachWriteUntilEventsRun() {
    h.line.onWrite = [this](SimLine& line, const Bytes&) {
      drained.push_back(line.stuckOutput == 0);
      progress.push_back(BoxText("RichTextBox2"));
      line.stuckOutput = 1;
      QTimer::singleShot(0, &eventsOfThisTest, [&line] { line.stuckOutput = 0; });
    };
  }
  // The pauses other than the 2 ms that SendBytes keeps around each slice of its own.
  std::vector<int64_t> OwnPauses() const {
    std::vector<int64_t> out;
    std::copy_if(h.clock.sleeps.begin(), h.clock.sleeps.end(), std::back_inserter(out), [](int64_t ms) { return ms != 2; });
    return out;
  }
  void SendFile(const QString& path) {
    h.prompter.files.push_back(path);
    h.ForgetLine();
    SendStaticPictureLegacy(app());
  }
  void SendText(const QString& text) {
    h.form1().SetWidth("Text13", 50000);
    h.SetText("Text13", text);
    auto* fonts = h.form1().Get<QComboBox>("Combo24");
    fonts->setCurrentIndex(fonts->findText(QStringLiteral("AR PL SungtiL GB")));
    h.ForgetLine();
    SendStaticTextPictureLegacy(app());
  }
  // What a sender with no status text leaves: no box, no beep, no busy text.
  void ExpectQuiet() {
    EXPECT_TRUE(h.prompter.boxes.empty());
    EXPECT_EQ(h.prompter.beeps, 0);
    EXPECT_FALSE(h.form1().IsVisible("Text11"));
    EXPECT_TRUE(Form1Enabled(h.app()));
  }
  std::vector<bool> drained;
  std::vector<QString> progress;
  // A write still held when the test ends is let go with it, not in the next test.
  QObject eventsOfThisTest;
};

TEST(EarlierPictureHeaders, TheBlockHeaderIsNineBytesWithBBeforeA) {
  EXPECT_EQ(Hex(Cmd88_PicBlockHeader(2048, 13, 12, 0)), "5A 5B FF 88 08 00 0D 0C 00");
  EXPECT_EQ(Hex(Cmd88_PicBlockHeader(896, 13, 12, 2)), "5A 5B FF 88 03 80 0D 0C 02");
}

// The earlier header holds the fields of the static picture header up to the look; byte 11 is 01
// where that one sends 00, and it has no display time, so its queue starts at byte 14.
void ExpectLegacyBesideStatic(const Bytes& legacy, const Bytes& current) {
  ASSERT_EQ(legacy.size() + 2, current.size());
  EXPECT_EQ(Bytes(legacy.begin(), legacy.begin() + 11), Bytes(current.begin(), current.begin() + 11));
  EXPECT_EQ(legacy[11], 0x01);
  EXPECT_EQ(current[11], 0x00);
  EXPECT_EQ(legacy[12], current[12]);
  EXPECT_EQ(legacy[13], 0x00);
  EXPECT_EQ(Bytes(legacy.begin() + 14, legacy.end()), Bytes(current.begin() + 16, current.end()));
}

TEST(EarlierPictureHeaders, TheEarlierHeaderDiffersFromTheStaticPictureHeaderOnlyInByteElevenAndTheTime) {
  struct Case {
    AddrBlock a;
    uint8_t rowBytes;
    int height, v;
    uint8_t hoff, look;
  };
  for (const Case& c : {Case{{0xFF, {}}, 8, 32, 150, 3, 0x06}, Case{{0xFF, {1, 2, 12}}, 14, 300, 590, 72, 0x6D},
                        Case{{0x05, {}}, 102, 480, 0, 0, 0x26}}) {
    const Bytes legacy = Cmd88_LegacyPicHeader(c.a, c.rowBytes, c.height, c.hoff, c.v, c.look);
    ExpectLegacyBesideStatic(legacy, Cmd88_StaticPicHeader(c.a, c.rowBytes, c.height, c.hoff, c.v, c.look, 40000));
  }
  EXPECT_EQ(Hex(Cmd88_LegacyPicHeader({0xFF, {1, 2, 12}}, 14, 300, 72, 590, 0x6D)),
            "5A 5B FF 88 0E 01 2C 48 02 4E 6D 01 03 00 01 02 0C");
}

TEST_F(EarlierPictureSenders, APictureGoesOutWithThePanelsHeaderButForByteElevenAndTheTime) {
  // The panel set to the static row's place and look, the same picture through both senders.
  Queue({1, 2, 12});
  h.SetText("Text22", "3");
  h.SetText("Text9", "150");
  h.SetText("Text15", "300");
  h.form1().Get<QComboBox>("Combo27")->setCurrentIndex(0);
  h.form1().Get<QComboBox>("Combo13")->setCurrentIndex(6);
  const QString path = PictureFile(100, 50, qRgb(0, 0, 0));
  h.prompter.files.push_back(path);
  h.ForgetLine();
  h.Click("Command30");
  ASSERT_GE(h.line.writes.size(), 2u);
  const Bytes current = h.line.writes[0].bytes;
  SendFile(path);
  ASSERT_GE(h.line.writes.size(), 2u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 88 0E 00 32 03 00 96 06 01 03 00 01 02 0C");
  ExpectLegacyBesideStatic(h.line.writes[0].bytes, current);
}

TEST_F(EarlierPictureSenders, APictureIsHeaderThenBitmapEachWaitedForThenClosedAndHalfASecond) {
  HoldEachWriteUntilEventsRun();
  SendFile(PictureFile(16, 1, qRgb(0, 0, 0)));
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 88 02 00 01 03 00 96 06 01 00 00", "FF FF"}));
  // open, the header, 2 ms, the bitmap, the close with its settle, 500 ms
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 2, 2, 2, 100, 5, 500}));
  EXPECT_EQ(drained, std::vector<bool>({true, true}));
  EXPECT_EQ(h.line.stuckOutput, 0);  // the bitmap was waited for before the close
  EXPECT_EQ(h.line.closes, 1);
  ExpectQuiet();
}

TEST_F(EarlierPictureSenders, ThePictureLimitsRefuseInTheirOrderOnTheWidthThatIsSent) {
  const char* const wide = "图片的宽度不能大于816像素";
  const char* const high = "图片的高度不能大于480线";
  const char* const big = "这张图片太大了，图片的最大像素不能大于133120像素";
  ExpectSizeCases({{900, 100, wide}, {817, 10, wide}, {100, 481, high}, {900, 500, wide}, {816, 163, nullptr},
                   {816, 164, big},
                   // 801 x 166 is within the cap, but goes out 816 wide: 135456 pixels.
                   {801, 166, big}, {800, 166, nullptr}},
                  [this](const QString& path) { SendFile(path); });
}

TEST_F(EarlierPictureSenders, TheInkTestIsThePlainThresholdWithoutGreyAdjustment) {
  h.SetText("Text23", "650");  // would make &HD64000 ink on the panel's roads
  QImage image(16, 1, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(0xFF, 0x3F, 0xD6));  // &HD63FFF
  image.setPixel(1, 0, qRgb(0x00, 0x40, 0xD6));  // &HD64000
  const QString path = h.folder.Path() + "/two.bmp";
  ASSERT_TRUE(image.save(path, "BMP"));
  SendFile(path);
  EXPECT_EQ(Hex(AfterHeader()), "80 00");
}

TEST_F(EarlierPictureSenders, AnEmptyQueueOpensNothing) {
  Target(2);
  SendFile(PictureFile(16, 1));
  ExpectQueueRefusal();
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(EarlierPictureSenders, ACancelledDialogOrAFileThatIsNoPictureSendsNothing) {
  SendFile(QString());
  EXPECT_TRUE(h.prompter.boxes.empty());
  SendFile(FileThatIsNoPicture("bad.jpg"));
  ExpectOneError(QString::fromUtf8("无法识别的图片文件：bad.jpg"));
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(EarlierPictureSenders, AVerticalPositionOfNoneIsRefusedBeforeTheDialog) {
  h.SetText("Text21", "");
  SendFile(PictureFile(16, 1));
  ExpectOneError(QString::fromUtf8("输入应为数字"));
  EXPECT_TRUE(h.prompter.dialogs.empty());
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(EarlierPictureSenders, TheTextIsDrawnAtTheHiddenDotSizeAndSentLikeAPicture) {
  HoldEachWriteUntilEventsRun();
  SendText(QString::fromUtf8("田"));
  ASSERT_EQ(h.line.writes.size(), 3u);  // header, then 128 bitmap bytes in two slices
  const Bytes& header = h.line.writes[0].bytes;
  EXPECT_EQ(Hex(header), "5A 5B FF 88 04 00 20 03 00 96 06 01 00 00");
  const Bytes bitmap = AfterHeader();
  EXPECT_EQ(bitmap.size(), 4u * 32);
  EXPECT_NE(std::count(bitmap.begin(), bitmap.end(), 0), static_cast<std::ptrdiff_t>(bitmap.size()));
  EXPECT_EQ(OwnPauses(), std::vector<int64_t>({5, 100, 5, 500}));
  EXPECT_EQ(drained[1], true);
  EXPECT_EQ(h.line.stuckOutput, 0);
  ExpectQuiet();
}

TEST_F(EarlierPictureSenders, HiddenListsWithNoChosenItemNeitherHeightenNorMoveTheText) {
  ASSERT_EQ(h.form1().Get<QComboBox>("Combo22")->currentIndex(), -1);
  ASSERT_EQ(h.form1().Get<QComboBox>("Combo23")->currentIndex(), -1);
  SendText(QString::fromUtf8("田"));
  const Bytes unchosen = AfterHeader();
  ASSERT_EQ(h.line.writes.at(0).bytes.at(6), 32);
  // Their one item "0" chosen: no added height, and the text 20 pixels up.
  h.form1().Get<QComboBox>("Combo22")->setCurrentIndex(0);
  h.form1().Get<QComboBox>("Combo23")->setCurrentIndex(0);
  SendText(QString::fromUtf8("田"));
  const Bytes up = AfterHeader();
  ASSERT_EQ(h.line.writes.at(0).bytes.at(6), 32);
  ASSERT_EQ(up.size(), unchosen.size());
  const size_t row = h.line.writes[0].bytes[4];
  EXPECT_EQ(Bytes(up.begin(), up.begin() + 12 * row), Bytes(unchosen.begin() + 20 * row, unchosen.end()));
}

TEST_F(EarlierPictureSenders, TheTextLimitsRefuseInTheirOrderWithTheirOwnTexts) {
  struct Case {
    QString text;
    const char* refusal;
  };
  const QString tian = QString(1, QChar(0x7530));
  for (const Case& c :
       {Case{tian.repeated(26), "单行字符长度过长，每行转换成图片的后的宽度不能大于816像素"},
        Case{QStringList(14, "1").join("\r\n"), "图片的高度不能大于480线"},
        Case{QStringList(10, tian.repeated(20)).join("\r\n"),
             "字符转换成图片后，尺寸太大了，图片的最大像素不能大于133120像素，请减小行距或减少字符数"}}) {
    SCOPED_TRACE(c.refusal);
    SendText(c.text);
    ExpectSizeRefusal(c.refusal);
  }
}

TEST_F(EarlierPictureSenders, TheHiddenDotSizeTakesWhatItsBoxLetsThrough) {
  h.SetText("Text19", "364");
  SendText("1");
  EXPECT_TRUE(h.prompter.boxes.empty());
  ASSERT_FALSE(h.line.writes.empty());
  EXPECT_EQ(Hex(Bytes(h.line.writes[0].bytes.begin() + 5, h.line.writes[0].bytes.begin() + 7)), "01 6C");
  h.SetText("Text19", "-3");
  SendText("1");
  ExpectOneError(QString::fromUtf8("字符点阵必须为1-364的十进制数"));
  EXPECT_TRUE(h.line.opens.empty());
}

TEST_F(EarlierPictureSenders, WithNothingHeldTheBlockSenderOpensSendsNothingAndClosesDirectly) {
  SendPictureBlocksLegacy(app());
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_EQ(h.line.closes, 1);
  // the open's settle, then 500 ms after the close, which has none of CloseComm's
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 500}));
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_F(EarlierPictureSenders, AHeldPictureGoesOutInBlocksOf2048AndARest) {
  BlockPicture.A = 12;
  BlockPicture.B = 13;
  BlockPicture.C = 1;  // 12 x 13 x 32 = 4992 bytes
  for (int i = 0; i < 3000; ++i) BlockPicture.bytes.push_back(static_cast<uint8_t>(i * 7));
  HoldEachWriteUntilEventsRun();
  SendPictureBlocksLegacy(app());
  std::vector<QString> headers, shown;
  std::vector<bool> dataFoundHeaderGone;
  Bytes data;
  for (size_t i = 0; i < h.line.writes.size(); ++i) {
    const Bytes& w = h.line.writes[i].bytes;
    if (IsBlockHeader(w)) {
      headers.push_back(Hex(w));
      shown.push_back(progress[i]);
      dataFoundHeaderGone.push_back(drained.at(i + 1));
    } else {
      data.insert(data.end(), w.begin(), w.end());
    }
  }
  EXPECT_EQ(headers, Strings({"5A 5B FF 88 08 00 0D 0C 00", "5A 5B FF 88 08 00 0D 0C 01", "5A 5B FF 88 03 80 0D 0C 02"}));
  EXPECT_EQ(shown, Strings({"0", "1", QString::fromUtf8("2余部分")}));
  // A full block's header and data are each waited for; the rest is not.
  EXPECT_EQ(dataFoundHeaderGone, std::vector<bool>({true, true, false}));
  Bytes expected = BlockPicture.bytes;
  expected.resize(4992, 0);  // what was never put in the array reads 0
  EXPECT_EQ(data, expected);
  EXPECT_EQ(OwnPauses(), std::vector<int64_t>({5, 50, 50, 100, 500}));
  EXPECT_EQ(h.line.closes, 1);
}

TEST_F(EarlierPictureSenders, ABlockPictureAbove55296BytesIsRefusedBeforeThePortOpens) {
  BlockPicture.A = 7;
  BlockPicture.B = 13;
  BlockPicture.C = 19;  // 1729 x 32 = 55328
  SendPictureBlocksLegacy(app());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("图片大于限定尺寸，不能大于442368像素"));
  EXPECT_EQ(h.prompter.boxes[0].buttons, MsgButtons::OkOnly);
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::None);
  EXPECT_EQ(h.prompter.boxes[0].title, QStringLiteral("capdesk"));
  EXPECT_TRUE(h.line.opens.empty());
  // 12 x 12 x 12 x 32 = 55296 exactly: 27 full blocks and no rest.
  h.ForgetLine();
  BlockPicture = HeldPicture{12, 12, 12, {}};
  SendPictureBlocksLegacy(app());
  EXPECT_TRUE(h.prompter.boxes.empty());
  const auto frames = h.line.WrittenFrames();
  EXPECT_EQ(std::count_if(frames.begin(), frames.end(), IsBlockHeader), 27);
  EXPECT_EQ(Hex(*std::find_if(frames.rbegin(), frames.rend(), IsBlockHeader)), "5A 5B FF 88 08 00 0C 0C 1A");
  EXPECT_EQ(h.line.AllWritten().size(), 27u * (9 + 2048));
}

}  // namespace
}  // namespace capdesk::test
