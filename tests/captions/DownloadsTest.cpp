/*
 * Tests the caption download on the panel, where typed text or a chosen picture becomes fixed-size
 * cells on the simulated serial line. The fixture opens the panel and picks a font, and each
 * helper sets one control and clicks. Data and SlotLines then read back what went out and what was
 * recorded. The tests depend on a fixed order: an 11-byte header plus any queue, the data block in
 * slices of at most 64 bytes, the slot index record, and only then the "操作完成！" box. Refusals must
 * show their box before the port opens and must leave the index files untouched.
 */
#include <QDir>
#include <QImage>

#include "captions/CaptionsState.h"
#include "captions/Downloads.h"
#include "captions/SlotRecords.h"
#include "common/GbkCodec.h"
#include "link/SerialLink.h"
#include "tests/captions/SendScreen.h"
#include "tests/common/FailingDisk.h"

namespace capdesk::test {
namespace {

class Downloads : public SendScreen {
 protected:
  // Command15 opens the panel. ForgetLine then drops what was recorded so far, so writes[0] in
  // each test is the download's own header.
  void SetUp() override {
    SendScreen::SetUp();
    h.Click("Command15");
    auto* fonts = h.form1().Get<QComboBox>("Combo11");
    // findText gives -1 if the font is missing, and setCurrentIndex(-1) clears the choice instead
    // of failing here.
    fonts->setCurrentIndex(fonts->findText(QStringLiteral("AR PL SungtiL GB")));
    h.ForgetLine();
  }
  // Index 0 is the big size (288-byte cells, DXD file) and index 1 the small size (128-byte cells,
  // DXX file). Header byte 6 is 00 or 01 accordingly.
  void Size(int index) { h.form1().Get<QComboBox>("Combo10(0)")->setCurrentIndex(index); }
  // The index is zero-based on the wire but one-based in the record: index 29 sends header byte 7
  // as 1D and records position 30. Index -1 leaves nothing chosen.
  void Slot(int index) { h.form1().Get<QComboBox>("Combo10(3)")->setCurrentIndex(index); }
  // Forgetting the line between setting the text and clicking keeps only Command2's download in
  // h.line.
  void Characters(const QString& text) {
    h.SetText("Text7", text);
    h.ForgetLine();
    h.Click("Command2");
  }
  // The default white fill has no ink, so the picture's cells go out as zeros.
  QString Picture(int w, int hgt, const char* name = "pic.bmp", QRgb fill = qRgb(255, 255, 255)) {
    QImage image(w, hgt, QImage::Format_RGB32);
    image.fill(fill);
    return Save(image, name);
  }
  QString Save(const QImage& image, const char* name) {
    const QString path = h.folder.Path() + "/" + QString::fromUtf8(name);
    image.save(path, "BMP");
    return path;
  }
  void PictureDownload(const QString& path) {
    // The queued path answers the file dialog, and an empty QString stands for a cancelled dialog.
    h.prompter.files.push_back(path);
    h.ForgetLine();
    h.Click("Command24");
  }
  // Everything written after the header, joined: the data block as the box receives it.
  Bytes Data() const {
    // The loop starts at 1 to skip the header, so zero or one write yields an empty block.
    Bytes all;
    for (size_t i = 1; i < h.line.writes.size(); ++i)
      all.insert(all.end(), h.line.writes[i].bytes.begin(), h.line.writes[i].bytes.end());
    return all;
  }
  void ExpectBox(const QString& text, MsgIcon icon) {
    // ASSERT stops the check if the count is not exactly one, so boxes[0] is never read out of
    // range.
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, text);
    EXPECT_EQ(h.prompter.boxes[0].icon, icon);
    EXPECT_EQ(h.prompter.boxes[0].buttons, MsgButtons::OkOnly);
    EXPECT_EQ(h.prompter.boxes[0].title, QString());
  }
  void ExpectNothingSent() {
    // No open as well as no write shows that the refusal came before the port was touched.
    EXPECT_TRUE(h.line.writes.empty());
    EXPECT_TRUE(h.line.opens.empty());
  }
  // What the downloads wrote into the slot index files, one "DXD|position|description" a
  // changed line; the files' other lines still say that the PC knows nothing of their position.
  QStringList SlotLines() const {
    // Index files that do not exist are skipped, so a refused download yields an empty list.
    QStringList out;
    for (const QString name : {"DXD", "DXX"}) {
      const QString file = "savefiles/" + name + ".TXT";
      if (!h.folder.Exists(file)) continue;
      const QStringList lines = h.folder.ReadText(file).split("\r\n");
      // k counts from 1 to match SlotPrefix, and lines[k - 1] is the k-th position.
      for (int k = 1; k <= lines.size(); ++k) {
        const QString prefix = SlotPrefix(k);
        if (lines[k - 1] != prefix + QString::fromUtf8(kUnknownSlot))
          out << name + "|" + QString::number(k) + "|" + lines[k - 1].mid(prefix.size());
      }
    }
    return out;
  }
  void ForgetSlotLines() {
    for (const char* file : {"savefiles/DXD.TXT", "savefiles/DXX.TXT"}) QFile::remove(h.folder.Path(file));
  }
};

Bytes Zeros(size_t n) { return Bytes(n, 0); }
Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(Downloads, AnEmptyTextIsOneBlankBigCell) {
  Characters("");
  ASSERT_GE(h.line.writes.size(), 2u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 81 01 01 00 00 01 00 01");
  // Even empty text sends one cell: 288 zero bytes, then a 7-byte trailer. The trailer is 01, the
  // count twice, A1 F2, and one pair per cell, so it is 5 + 2 × 1 bytes.
  EXPECT_EQ(Hex(Data()), Hex(Cat(Zeros(288), B({0x01, 0x01, 0x01, 0xA1, 0xF2, 0xA1, 0xEE}))));
  for (size_t i = 1; i < h.line.writes.size(); ++i) EXPECT_LE(h.line.writes[i].bytes.size(), 64u);
  ExpectBox(QString::fromUtf8("操作完成！"), MsgIcon::None);
  EXPECT_EQ(h.line.closes, 1);
  // "DXD|1|" is position 1 at the big size with an empty description.
  EXPECT_EQ(SlotLines(), QStringList({"DXD|1|"}));
}

TEST_F(Downloads, AnEmptyTextAtTheSmallSizeIsOneBlankSmallCell) {
  Size(1);
  Characters("");
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 81 01 01 01 00 01 00 01");
  EXPECT_EQ(Hex(Data()), Hex(Cat(Zeros(128), B({0x01, 0x01, 0x01, 0xA1, 0xF2, 0xA1, 0xEE}))));
  EXPECT_EQ(SlotLines(), QStringList({"DXX|1|"}));
}

TEST_F(Downloads, TrailingLineBreaksAreDroppedFromTheBoxTheMemoryAndTheRecord) {
  Characters("AB\r\n\r\n");
  EXPECT_EQ(BoxText("Text7"), "AB");
  EXPECT_EQ(Captions(app()).DxText, "AB");
  EXPECT_EQ(SlotLines(), QStringList({"DXD|1|AB"}));
  // Header byte 5 is the cell count.
  EXPECT_EQ(h.line.writes[0].bytes[5], 1);  // AB fits one big cell
}

TEST_F(Downloads, InnerLineBreaksBecomeSpacesInTheDescription) {
  Characters("A\r\nB");
  EXPECT_EQ(SlotLines(), QStringList({"DXD|1|A B"}));
  EXPECT_EQ(Captions(app()).DxText, "A\r\nB");
}

TEST_F(Downloads, FortyOneBigCharactersPassAndFortyTwoAreRefused) {
  // 41 cells is the big-size limit, and 42 is refused before any port activity.
  Characters(QString(41, QChar(0x7530)));  // 田
  EXPECT_EQ(h.line.writes[0].bytes[5], 41);
  Characters(QString(42, QChar(0x7530)));
  ExpectBox(QString::fromUtf8("大号字不能存入超过41个字符，当前共有42字符"), MsgIcon::Critical);
  ExpectNothingSent();
}

TEST_F(Downloads, NinetyFourSmallCharactersPassAndNinetyFiveAreRefused) {
  Size(1);
  Characters(QString(94, QChar(0x7530)));
  EXPECT_EQ(h.line.writes[0].bytes[5], 94);
  ForgetSlotLines();
  Characters(QString(95, QChar(0x7530)));
  ExpectBox(QString::fromUtf8("小号字不能存入超过94个字符，当前共有95字符"), MsgIcon::Critical);
  ExpectNothingSent();
  EXPECT_TRUE(SlotLines().isEmpty());
}

TEST_F(Downloads, TheQueueGoesInTheHeaderWrite) {
  AddRow(1, true);
  AddRow(12, true);
  AddRow(200, true);
  AddRow(7, false);
  Target(2);
  Characters("");
  // Only the three checked rows count. Byte 9 becomes 03, and their addresses 01 0C C8 (1, 12,
  // 200) follow byte 10. Row 7 is unchecked and left out.
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 81 01 01 00 00 01 03 01 01 0C C8");
}

TEST_F(Downloads, TheSpecifiedAddressShowAtOnceAndTheLastPosition) {
  Target(1);
  h.SetText("Text1", "9");
  h.form1().Get<QCheckBox>("Check3")->setChecked(false);
  Slot(29);
  Characters("");
  // Target 1 with Text1 = 9 puts 09 at byte 2 in place of FF. The unchecked Check3 turns byte 8
  // from 01 to 00, and Slot(29) gives byte 7 = 1D.
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 09 81 01 01 00 1D 00 00 01");
  EXPECT_EQ(SlotLines(), QStringList({"DXD|30|"}));
}

TEST_F(Downloads, AnEmptyQueueStopsBeforeTheSlotRecord) {
  Target(2);
  Characters("AB");
  ExpectBox(QString::fromUtf8("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"), MsgIcon::Critical);
  ExpectNothingSent();
  EXPECT_TRUE(SlotLines().isEmpty());
  EXPECT_EQ(Captions(app()).DxText, "AB");  // the panel still remembers what was typed
}

TEST_F(Downloads, TheSlotRecordFollowsTheDataBlockAndPrecedesTheDoneMessage) {
  std::vector<bool> recordAtWrite;
  bool recordAtBox = false;
  // Each write and the box sample whether the index file exists yet. This proves the record is
  // written between the last data slice and the done message.
  h.line.onWrite = [&](SimLine&, const Bytes&) { recordAtWrite.push_back(h.folder.Exists("savefiles/DXD.TXT")); };
  h.prompter.onAsk = [&](const MessageBoxRequest&) { recordAtBox = h.folder.Exists("savefiles/DXD.TXT"); };
  Characters("");
  EXPECT_EQ(recordAtWrite, std::vector<bool>(6, false));  // the header and the whole data block
  EXPECT_TRUE(recordAtBox);
  EXPECT_EQ(h.prompter.boxes.size(), 1u);
}

// On a full disk the slot index stays as it was, byte for byte, and is named as every record
// that cannot be written, where it is written: after the data block went out, before the
// download's own "操作完成！", which still tells that the boxes have the data.
TEST_F(Downloads, AnIndexThatCannotBeWrittenIsNamedBeforeTheDoneMessageAndStaysAsItWas) {
  QStringList lines;
  // Builds a 30-position index in GBK where only position 1 holds a description, to compare byte
  // for byte afterwards.
  for (int k = 1; k <= 30; ++k) lines << SlotPrefix(k) + (k == 1 ? QString::fromUtf8("旧的字") : QString::fromUtf8(kUnknownSlot));
  const QByteArray old = ToGbk(lines.join("\r\n"));
  h.folder.WriteBytes("savefiles/DXD.TXT", old);
  const QStringList files = QDir(h.folder.Path("savefiles")).entryList(QDir::Files | QDir::Hidden);
  {
    // The braces end FailingDisk's lifetime with the download, so the checks below read the disk
    // normally.
    FailingDisk disk;
    Characters("AB");
  }
  ASSERT_EQ(h.prompter.boxes.size(), 2u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("无法写入文件：") + h.folder.Path("savefiles/DXD.TXT") +
                                          QString::fromUtf8("\r\n设置未能保存，请检查该文件夹是否可写。"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("错误"));
  EXPECT_EQ(h.prompter.boxes[1].text, QString::fromUtf8("操作完成！"));
  EXPECT_EQ(h.prompter.boxes[1].icon, MsgIcon::None);
  EXPECT_EQ(h.prompter.boxes[1].title, QString());
  EXPECT_EQ(h.folder.ReadBytes("savefiles/DXD.TXT"), old);
  EXPECT_EQ(QDir(h.folder.Path("savefiles")).entryList(QDir::Files | QDir::Hidden), files);
  // The remembered big-size slot list stays empty as well as the file, so memory and disk agree
  // after the failure.
  EXPECT_EQ(Captions(app()).SlotListBig, "");
  EXPECT_EQ(Data().size(), 288u + 7u);  // one big cell and its trailer went out whole
  EXPECT_EQ(h.line.closes, 1);
}

// What the slot index file says of the boxes, with the real index behind the download.
TEST_F(Downloads, TheIndexFileChangesOnlyForADownloadThatWentOut) {
  const struct {
    const char* why;
    std::function<void()> arrange;
    bool written;
  } cases[] = {
      {"empty queue", [&] { Target(2); }, false},
      {"busy port", [&] { h.line.openRule = [](const QString&) { return OpenResult::Busy; }; }, false},
      {"line lost", [&] { h.line.goneOnWrite = true; }, false},
      {"sent", [] {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case first restores the file, target and line rules, so one case's arrangement cannot
    // leak into the next.
    QFile::remove(h.folder.Path("savefiles/DXD.TXT"));
    Target(0);
    h.line.openRule = nullptr;
    h.line.goneOnWrite = false;
    c.arrange();
    Characters("AB");
    EXPECT_EQ(h.folder.Exists("savefiles/DXD.TXT"), c.written);
    if (c.written) {
      // Only the first line is compared: position 1 carrying "AB" after its prefix.
      EXPECT_EQ(h.folder.ReadText("savefiles/DXD.TXT").section("\r\n", 0, 0), "[01]:AB");
    }
  }
}

TEST_F(Downloads, AShrinkThatLeavesNoFontIsRefused) {
  Size(1);
  h.form1().Get<QComboBox>("Combo10(2)")->setCurrentIndex(0);  // 缩小20
  // With the small size and the first shrink choice, two lines of text have no usable font. The
  // refusal keeps the box text, including its line break.
  Characters("a\r\nb");
  EXPECT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  ExpectNothingSent();
  EXPECT_EQ(BoxText("Text7"), "a\r\nb");
  EXPECT_TRUE(SlotLines().isEmpty());
}

TEST_F(Downloads, APictureIsPaddedToWholeCellsAndDescribed) {
  // The full-width name is narrowed to "logo1.bmp" in the description. 100 × 40 at the big size
  // pads to three 48 × 48 cells, recorded as 144 x 48.
  PictureDownload(Picture(100, 40, "ｌｏｇｏ１.bmp"));
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 81 01 03 00 00 01 00 03");
  EXPECT_EQ(SlotLines(), QStringList({QString::fromUtf8("DXD|1|(图片144 x 48) logo1.bmp")}));
  // Three cells of 288 bytes plus a trailer of 5 + 2 × 3 bytes.
  EXPECT_EQ(Data().size(), 3u * 288 + 5 + 6);
  ASSERT_EQ(h.prompter.dialogs.size(), 1u);
  EXPECT_EQ(h.prompter.dialogs[0].initialDir, h.folder.Path());
  EXPECT_EQ(h.prompter.dialogs[0].filter,
            "All files (*.bmp;*.gif;*.jpg;*.ico;*.jpeg)|*.bmp;*.gif;*.jpg;*.ico;*.jpeg");
}

// A small cell is 32 × 32 at 4 bytes a row. Pixel (0,0) sets bit 7 of byte 0, and pixel (8,0) sets
// bit 7 of byte 1. The light pixel at (1,1) would be in byte 4, which stays 0.
TEST_F(Downloads, APicturesInkIsPackedLeftmostPixelHighestBit) {
  Size(1);
  QImage image(9, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(0, 0, 0));
  image.setPixel(8, 0, qRgb(200, 200, 200));  // grey: ink for packing
  image.setPixel(1, 1, qRgb(230, 230, 230));  // too light
  PictureDownload(Save(image, "dots.bmp"));
  Bytes cell = Zeros(128);
  cell[0] = 0x80;
  cell[1] = 0x80;
  // A picture's trailer ends in A1 F5, where text ends in A1 EE.
  EXPECT_EQ(Hex(Data()), Hex(Cat(cell, B({0x01, 0x01, 0x01, 0xA1, 0xF2, 0xA1, 0xF5}))));
  EXPECT_EQ(SlotLines(), QStringList({QString::fromUtf8("DXX|1|(图片32 x 32) dots.bmp")}));
}

TEST_F(Downloads, ATallPictureIsRefusedWithoutIcon) {
  PictureDownload(Picture(10, 49));
  // Height limits are 48 at the big size and 32 at the small size, and these boxes carry no icon.
  ExpectBox(QString::fromUtf8("选择大号字符时图片的高度不能大于48像素，当前图片高度为49像素"), MsgIcon::None);
  ExpectNothingSent();
  Size(1);
  PictureDownload(Picture(10, 33));
  ExpectBox(QString::fromUtf8("选择小号字符时图片的高度不能大于32像素，当前图片高度为33像素"), MsgIcon::None);
  // The refusal hides the status box Text11.
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
}

TEST_F(Downloads, TooManyPixelsIsRefused) {
  Size(1);
  // 3100 × 32 = 99200 pixels is over the 96256 cap, which equals 94 small cells of 32 × 32.
  PictureDownload(Picture(3100, 32));
  ExpectBox(QString::fromUtf8("这张图片太大了，图片的最大像素不能大于96256像素"), MsgIcon::None);
  ExpectNothingSent();
}

TEST_F(Downloads, AWidePictureThatPassesThePixelCheckIsRefusedByTheCellCount) {
  // 2000 × 48 = 96000 pixels passes the pixel check, but 2000 / 48 rounds up to 42 cells. At the
  // small size, 3040 × 30 = 91200 pixels needs 3040 / 32 = 95 cells.
  PictureDownload(Picture(2000, 48));
  ExpectBox(QString::fromUtf8("大号字不能存入超过41个字符，当前共有42字符"), MsgIcon::Critical);
  ExpectNothingSent();
  Size(1);
  PictureDownload(Picture(3040, 30));
  ExpectBox(QString::fromUtf8("小号字不能存入超过94个字符，当前共有95字符"), MsgIcon::Critical);
  EXPECT_TRUE(SlotLines().isEmpty());
}

TEST_F(Downloads, ACancelledDialogDoesNothing) {
  PictureDownload(QString());
  EXPECT_TRUE(h.prompter.boxes.empty());
  ExpectNothingSent();
}

TEST_F(Downloads, AFileThatIsNoPictureIsRefusedAndNothingSent) {
  // A file with a picture's extension but text content must be refused by decoding, before the
  // port opens.
  const QString path = h.folder.Path() + "/broken.jpg";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  PictureDownload(path);
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("无法识别的图片文件：broken.jpg"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  ExpectNothingSent();
  EXPECT_TRUE(SlotLines().isEmpty());
}

// The download names a refused file as its description would, full-width letters and digits
// narrowed, and hides the status box after the message; a cancelled dialog leaves the box alone.
TEST_F(Downloads, ARefusedFileIsNamedNarrowAndHidesTheStatusBox) {
  const QString path = h.folder.Path() + QString::fromUtf8("/ｂａｄ１.jpg");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  struct Case {
    QString file;
    const char* message;
  };
  // The second case, an empty path with no message, is the cancelled dialog. It must leave Text11
  // visible and show no box.
  for (const Case& c : {Case{path, "无法识别的图片文件：bad1.jpg"}, Case{QString(), nullptr}}) {
    SCOPED_TRACE(c.file.toStdString());
    h.prompter.boxes.clear();
    // Text11 is shown first so that hiding it is observable in each case.
    h.form1().SetVisible("Text11", true);
    PictureDownload(c.file);
    EXPECT_EQ(h.form1().IsVisible("Text11"), c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(h.prompter.boxes.size(), 1u);
      EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8(c.message));
    } else {
      EXPECT_TRUE(h.prompter.boxes.empty());
    }
    ExpectNothingSent();
  }
}

TEST_F(Downloads, OpeningThePanelAgainBringsBackTheRememberedText) {
  // The trailing line break is dropped before the text is remembered. After Command5 and Command15
  // the box shows the remembered text, not "other".
  Characters(QString::fromUtf8("短信\r\n"));
  h.SetText("Text7", "other");
  h.Click("Command5");
  h.Click("Command15");
  EXPECT_EQ(BoxText("Text7"), QString::fromUtf8("短信"));
}

TEST_F(Downloads, APictureStoppedByAnEmptyQueueLeavesNoSlotRecord) {
  Target(2);
  PictureDownload(Picture(40, 40));
  ExpectNothingSent();
  EXPECT_TRUE(SlotLines().isEmpty());
  Target(0);
  PictureDownload(Picture(40, 40));
  // 40 × 40 pads to one 48 × 48 big cell, and only the second, sent, download is recorded.
  EXPECT_EQ(SlotLines(), QStringList({QString::fromUtf8("DXD|1|(图片48 x 48) pic.bmp")}));
}

TEST_F(Downloads, APortThatCannotOpenLeavesNoSlotRecord) {
  // A busy port stops before any write, under the "警告！" title, and leaves no record.
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  Characters("AB");
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_TRUE(SlotLines().isEmpty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("警告！"));
}

TEST_F(Downloads, APositionListWithNothingChosenSendsNothing) {
  // With no position chosen, the download is refused with an error box before opening the port.
  Slot(-1);
  Characters("AB");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("错误"));
  ExpectNothingSent();
  EXPECT_TRUE(SlotLines().isEmpty());
}

TEST_F(Downloads, TheDataBlockFollowsTheHeaderAfterTheDrain) {
  Characters("");
  // The 295 bytes are 288 + 7: four 64-byte slices and a last slice of 39.
  ASSERT_EQ(h.line.writes.size(), 6u);  // header, then 295 bytes in slices of 64
  EXPECT_EQ(h.line.writes[0].bytes.size(), 11u);
  EXPECT_EQ(h.line.writes[5].bytes.size(), 295u - 4 * 64);
}

TEST(CellTrailer, CarriesTheCountTwiceAndOnePairACell) {
  // A count of 2 gives 01 02 02, the A1 F2 pair, then two picture pairs, 9 bytes in all.
  EXPECT_EQ(Hex(CellTrailer(2, 0xA1, kPicturePair)), "01 02 02 A1 F2 A1 F5 A1 F5");
}

// A data block the line would not take is no download: no "操作完成！", and no slot line for it.
TEST_F(Downloads, ABlockTheLineWillNotTakeIsNeitherToldDoneNorRecorded) {
  // The line takes the 11-byte header and refuses the rest. The download then ends with the comm
  // error box, no record, and the port closed.
  h.line.StopTakingAfter(11);  // the header, then nothing
  Characters("");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, SerialLink::CommErrorText(kErrNotSent, QString()));
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("警告！"));
  EXPECT_TRUE(SlotLines().isEmpty());
  EXPECT_FALSE(h.app().comm.PortOpen());
}

}  // namespace
}  // namespace capdesk::test
