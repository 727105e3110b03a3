/*
 * Tests for the start-up scroll editor panel, which Command43 opens over the send screen. Each
 * test types text into RichTextBox5 and saves with Command41. It then checks the frames written to
 * the simulated line, the pauses taken, the message boxes shown and the ZhKj16.TXT index left in
 * the savefiles folder. A refusal must open no port, write nothing and leave no index file. A
 * helper holds each write in the line until window events run, which shows whether the sender
 * waits for the port to drain between frames.
 */
#include <QFile>
#include <QTimer>

#include "captions/CaptionsState.h"
#include "devices/DevicesState.h"
#include "tests/captions/SendScreen.h"
#include "tests/common/FailingDisk.h"

namespace capdesk::test {
namespace {

const char* const kUnknown = "计算机无信息记录(设备端未知)";

// The 16 lines of ZhKj16.TXT as a save leaves them in a fresh folder.
QString ZhKjAfterSave() {
  // Slot one is left empty after a save. Slots 02 to 16 carry kUnknown and are numbered with two
  // digits and a leading zero, so k = 2 gives "[02]:".
  QStringList lines{"[01]:"};
  for (int k = 2; k <= 16; ++k) lines << QStringLiteral("[%1]:").arg(k, 2, 10, QChar('0')) + QString::fromUtf8(kUnknown);
  // The lines are joined with CRLF and have no trailing break. An index that already exists gets a
  // trailing CRLF instead (see AnExistingIndexKeepsItsOtherLines).
  return lines.join("\r\n");
}

class StartupScrollEditor : public SendScreen {
 protected:
  void SetUp() override {
    SendScreen::SetUp();
    // Every test starts with the editor panel open.
    h.Click("Command43");
  }
  // Index -1 leaves no size chosen, and the editor refuses that before the port opens.
  void Size(int index) { h.form1().Get<QComboBox>("Combo18")->setCurrentIndex(index); }
  void Save(const QString& text) {
    h.SetText("RichTextBox5", text);
    h.ForgetLine();
    h.Click("Command41");
  }
  // Every write finds the one before it gone from the port: the line keeps each write queued
  // until the program next lets window events run.
  void HoldEachWriteUntilEventsRun() {
    // Records, for each write, whether the line had been released since the previous write. True
    // means the sender let events run before writing.
    h.line.onWrite = [this](SimLine& line, const Bytes&) {
      drainedBeforeWrite.push_back(line.stuckOutput == 0);
      line.stuckOutput = 1;
      // The zero-delay timer fires only when the event loop next runs. It belongs to
      // eventsOfThisTest, so it goes away with the fixture.
      QTimer::singleShot(0, &eventsOfThisTest, [&line] { line.stuckOutput = 0; });
    };
  }
  // These are the three marks of a refusal: no port opened, no bytes written and no index file
  // recorded.
  bool NothingSentNorRecorded() const { return h.line.opens.empty() && h.line.writes.empty() && !h.folder.Exists("savefiles/ZhKj16.TXT"); }
  std::vector<bool> drainedBeforeWrite;
  // A write still held when the test ends is let go with it, not in the next test.
  QObject eventsOfThisTest;
};

TEST_F(StartupScrollEditor, SaveSendsHeaderAndPayloadQuietlyAndMarksSlotOne) {
  Save("AB");
  // Header byte 7 is the payload length: FE 00 00 04 plus the four code bytes for A and B makes 8.
  // Byte 5 is the size byte and byte 8 is the queue count.
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 80 00 00 00 08 00 01", "FE 00 00 04 A3 C1 A3 C2"}));
  // open, two SendBytes with their own pauses, close: no busy text, no flash.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 2, 2, 100, 5}));
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(h.prompter.beeps, 0);
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  // A fresh folder gets the whole 16-line index.
  EXPECT_EQ(h.folder.ReadText("savefiles/ZhKj16.TXT"), ZhKjAfterSave());
  // The in-memory slot list also ends up with slot one empty.
  EXPECT_EQ(Captions(app()).SlotListZhKj.section("\r\n", 0, 0), "[01]:");
}

// The shortcut index that cannot be written after a save is named, and stays byte for byte.
TEST_F(StartupScrollEditor, AnIndexThatCannotBeWrittenIsNamedAndStaysAsItWas) {
  h.folder.WriteBytes("savefiles/ZhKj16.TXT", "[01]:old\r\n[02]:two");
  {
    // The disk fails only while this block runs.
    FailingDisk disk;
    Save("AB");
  }
  // The frames still go out; only the index write fails.
  EXPECT_FALSE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("无法写入文件：") + h.folder.Path("savefiles/ZhKj16.TXT") +
                                          QString::fromUtf8("\r\n设置未能保存，请检查该文件夹是否可写。"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("错误"));
  // The old index stays byte for byte, with no partial rewrite.
  EXPECT_EQ(h.folder.ReadBytes("savefiles/ZhKj16.TXT"), QByteArray("[01]:old\r\n[02]:two"));
}

TEST_F(StartupScrollEditor, TheSizeByteIsTheEditorsOwnWhateverTheSendMode) {
  struct Case {
    int mode, size, sizeByte;
  };
  // Send modes 0 to 3 all take the size byte from the editor's Combo18. For example, mode 2 with
  // size 1 puts 01 at byte 5.
  for (const Case c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{1, 0, 0}, Case{1, 1, 1}, Case{2, 1, 1}, Case{3, 0, 0}}) {
    Mode(c.mode);
    h.Click("Command43");
    Size(c.size);
    Save("AB");
    ASSERT_FALSE(h.line.writes.empty());
    EXPECT_EQ(h.line.writes[0].bytes[5], c.sizeByte) << c.mode << " " << c.size;
  }
}

TEST_F(StartupScrollEditor, ASpecifiedAddressGoesInTheHeader) {
  Target(1);
  h.SetText("Text1", "5");
  Size(1);
  Save(QString::fromUtf8("中"));
  // Address 5 lands in byte 2 and size 1 in byte 5. One character gives two code bytes, so length
  // byte 7 is 4 + 2 = 6.
  EXPECT_EQ(Writes(), Strings({"5A 5B 05 80 00 01 00 06 00 01", "FE 00 00 02 D6 D0"}));
}

TEST_F(StartupScrollEditor, TheQueueIsAWriteOfItsOwnAndEveryWriteWaitsForThePort) {
  Queue({3, 7});
  HoldEachWriteUntilEventsRun();
  Save("AB");
  // The queue count 02 sits in header byte 8. The addresses 03 07 go out between header and
  // payload as a third write.
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 80 00 00 00 08 02 01", "03 07", "FE 00 00 04 A3 C1 A3 C2"}));
  // Each of the three writes found the previous one drained, so the editor waits for the port
  // before every write.
  EXPECT_EQ(drainedBeforeWrite, std::vector<bool>({true, true, true}));
  EXPECT_EQ(h.line.closes, 1);
}

TEST_F(StartupScrollEditor, TheSendScreensStartUpRoadDoesNotWait) {
  // The same frames from the send screen follow each other without waiting.
  Mode(0);
  Tick("Check5", true);
  HoldEachWriteUntilEventsRun();
  Send("AB");
  ASSERT_EQ(drainedBeforeWrite.size(), 2u);
  // The second frame went out while the first was still held, so the send screen's road writes
  // back to back.
  EXPECT_FALSE(drainedBeforeWrite[1]);
}

TEST_F(StartupScrollEditor, FourThousandCodeBytesAreSentInSlicesOneMoreIsRefused) {
  Save(QString(2000, QChar(0x4E2D)));
  // 2000 characters make 4000 code bytes plus the 4-byte FE prefix, 4004 in all. At 64 bytes a
  // slice that is 62 full slices and one of 36, hence 63 writes after the header.
  ASSERT_EQ(h.line.writes.size(), 1u + 63u);
  // The length 0F A4 is 4004; the FE prefix below carries 0F A0, the 4000 code bytes.
  EXPECT_EQ(Writes()[0], "5A 5B FF 80 00 00 0F A4 00 01");
  Bytes payload;
  for (size_t i = 1; i < h.line.writes.size(); ++i) {
    EXPECT_LE(h.line.writes[i].bytes.size(), 64u);
    payload.insert(payload.end(), h.line.writes[i].bytes.begin(), h.line.writes[i].bytes.end());
  }
  ASSERT_EQ(payload.size(), 4004u);
  EXPECT_EQ(Hex(Bytes(payload.begin(), payload.begin() + 6)), "FE 00 0F A0 D6 D0");

  // The index is removed so the refused save can be shown to record nothing.
  QFile::remove(h.folder.Path("savefiles/ZhKj16.TXT"));
  // 2001 characters give 4002 code bytes, two past the 4000 limit.
  Save(QString(2001, QChar(0x4E2D)));
  EXPECT_TRUE(NothingSentNorRecorded());
  ExpectOneError(QString::fromUtf8("输入的信息太长了"));
}

TEST_F(StartupScrollEditor, RefusalsSendNothingAndRecordNothing) {
  struct Case {
    const char* text;
    bool queueWithoutChecked;
    const char* message;
    MsgIcon icon;
    const char* title;
  };
  const Case cases[] = {
      {"", false, "还没有添加滚动信息", MsgIcon::Critical, "错误"},
      {"AB", true, "你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！", MsgIcon::Critical, ""},
  };
  for (const Case& c : cases) {
    if (c.queueWithoutChecked) {
      // A queued row left unchecked, with queue sending chosen, leaves no address to send to.
      AddRow(3, false);
      Target(2);
    }
    Save(QString::fromUtf8(c.text));
    EXPECT_TRUE(NothingSentNorRecorded()) << c.message;
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(h.prompter.boxes[0].icon, c.icon);
    // The empty-text refusal carries a title; the queue refusal carries an empty one.
    EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8(c.title));
  }
}

TEST_F(StartupScrollEditor, APortThatDoesNotOpenIsReportedAndNothingIsRecorded) {
  // Every open attempt reports a missing port.
  h.line.openRule = [](const QString&) { return OpenResult::Missing; };
  Save("AB");
  EXPECT_TRUE(NothingSentNorRecorded());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("该串口不存在！"));
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("警告！"));
}

TEST_F(StartupScrollEditor, TheSizeListOffersItsTwoSizesOnly) {
  auto* sizes = h.form1().Get<QComboBox>("Combo18");
  EXPECT_FALSE(sizes->isEditable());
  // The list is fixed and holds exactly two sizes.
  EXPECT_EQ(sizes->count(), 2);
  // Without a chosen size there is no size byte: refused before the port.
  Size(-1);
  Save("AB");
  EXPECT_TRUE(NothingSentNorRecorded());
  ExpectOneError(QString::fromUtf8("请选择字符尺寸"));
}

TEST_F(StartupScrollEditor, AnExistingIndexKeepsItsOtherLines) {
  h.folder.WriteText("savefiles/ZhKj16.TXT", QString::fromUtf8("[01]:旧的\r\n[02]:快捷二\r\nfree text"));
  Save("AB");
  // Slot one is emptied, and the other slots are kept along with lines that are not slots. The
  // file gains a trailing CRLF.
  EXPECT_EQ(h.folder.ReadText("savefiles/ZhKj16.TXT"), QString::fromUtf8("[01]:\r\n[02]:快捷二\r\nfree text\r\n"));
}

TEST_F(StartupScrollEditor, ClearEmptiesTheBoxAndSendsNothing) {
  h.SetText("RichTextBox5", QString::fromUtf8("开机\r\n欢迎"));
  // Command42 clears the editor box without touching the port or showing a box.
  h.Click("Command42");
  EXPECT_EQ(BoxText("RichTextBox5"), "");
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_F(StartupScrollEditor, TheEditorsTextLeavesTheSendScreenAlone) {
  h.SetText("RichTextBox1(0)", "send screen");
  Save("AB");
  EXPECT_EQ(BoxText("RichTextBox1(0)"), "send screen");
  // TextChanged[0] stays false, so the send screen's first text is not marked as changed.
  EXPECT_FALSE(Captions(app()).TextChanged[0]);
}

TEST_F(StartupScrollEditor, ThePanelLiesOverTheSendScreenUntilAnotherPanelOpens) {
  EXPECT_EQ(Devices(app()).EditPanel, EditPanel::StartupScroll);
  EXPECT_TRUE(h.form1().IsVisible("Frame14"));
  EXPECT_FALSE(h.form1().IsVisible("Frame4"));
  EXPECT_FALSE(h.form1().Widget("Command43")->isEnabled());
  const QRect box = h.form1().Twips("RichTextBox1(0)");
  // The panel sits 900 twips below the top of the first send box. It is as wide as Frame6 and 2630
  // twips high.
  EXPECT_EQ(h.form1().Twips("Frame14"), QRect(box.left(), box.top() + 900, h.form1().Twips("Frame6").width(), 2630));
  for (const char* other : {"Command5", "Command15", "Command26"}) {
    // The editor is reopened before each other panel button, so each case starts with it shown.
    h.Click("Command43");
    h.Click(other);
    EXPECT_FALSE(h.form1().IsVisible("Frame14")) << other;
    EXPECT_TRUE(h.form1().Widget("Command43")->isEnabled()) << other;
  }
}

}  // namespace
}  // namespace capdesk::test
