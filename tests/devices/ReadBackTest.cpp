/*
 * Tests the read-back operations on the simulated line: the caption-info report, the
 * static-caption read Get_JzZm, the diagnostic read selected by Combo6, the 4096-byte read and
 * ReadDeviceText. Answer installs an onWrite hook that schedules the box's replies when the
 * matching frame is written. Each read then opens, writes once, waits for a head, reads the rest
 * by count and closes. The tests cover replies that arrive whole, in pieces or not at all, lengths
 * that cannot fit, and what each failure shows. Block and CaptionInfoReport let the report's
 * wording be checked without the line.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <map>

#include "common/GbkCodec.h"
#include "common/ListClick.h"
#include "devices/Form1Enabled.h"
#include "devices/ReadBack.h"
#include "devices/StatusBox.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
// Builds raw bytes from the given codes and decodes them with FromGbk, so expected text is made
// the same way the read makes it.
QString Gb(std::initializer_list<int> codes) {
  QByteArray bytes;
  for (int c : codes) bytes.append(static_cast<char>(c));
  return FromGbk(bytes);
}

// The 39-byte block with the given bytes set; 16-bit values are set as two bytes.
Bytes Block(const std::map<int, int>& bytes) {
  Bytes block(39, 0);
  // Offsets that are not listed stay 0, and each value is cast to a single byte.
  for (const auto& [at, value] : bytes) block[static_cast<size_t>(at)] = static_cast<uint8_t>(value);
  return block;
}

// a is taken by value, so the result is a copy of it with b appended.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Combo6 chooses the diagnostic selector, which the read sends as its frame's fifth byte.
void ClickListFor(Harness& run, int index) { ClickList(run.form1().Get<QComboBox>("Combo6"), index); }

QStringList Lines(const QString& report) { return report.split(QStringLiteral("\r\n")); }

class ReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    // Address 5 is used by most reads here. The line is forgotten afterwards, so setting it is not
    // counted.
    h.SetText("Text1", "5");
    h.ForgetLine();
  }
  // A box that answers the first write matching the frame with the given replies, one after the other.
  void Answer(const Bytes& frame, std::vector<Bytes> replies) {
    // The hook runs for every write, but only an exact frame match schedules replies. The first
    // reply arrives 5 ms after the write and each later one 5 ms after the one before.
    h.line.onWrite = [frame, replies](SimLine& line, const Bytes& write) {
      if (write != frame) return;
      int64_t at = 5;
      for (const Bytes& r : replies) {
        line.ArriveAfter(r, at);
        at += 5;
      }
    };
  }
  void AnswerCaptionInfo(const Bytes& head, const Bytes& rest) {
    // The caption-info frame for address 5, answered with the head and the rest as two separate
    // arrivals.
    Answer(B({0x5A, 0x5B, 0x05, 0x84, 0xFE}), {head, rest});
  }
  Form& f2() { return h.app().form2.Get(); }
  QString Report() { return BoxText(f2().Widget("RichTextBox1")); }
  // The operator closes the main window while the read lets window events run: the close waits
  // until the read has ended; the caption window it showed goes with the shut-down, and nothing is
  // left on the screen afterwards.
  void ExpectACloseDuringTheReadHeldUntilItHasEnded();
  Harness h;
};

// --- the caption-info read -------------------------------------------------------------------

TEST_F(ReadBack, CaptionInfoReportOfAWholeReply) {
  h.SetText("Text1", "05");
  h.ForgetLine();
  const Bytes text = B({0xB0, 0xA1, 0xB0, 0xA2, 0xB0, 0xA3, 0xB0, 0xA4, 0xB0, 0xA5});
  // Worked values from the report below. Byte 0 = 5 gives a count of 4. Bytes 1–2 = 0x01 0x2C give
  // position 300. Bytes 13–14 = 0, 10 give 10 seconds. Bytes 19–20 = 0, 5 give 5 seconds. Bytes
  // 28–30 = 40, 0, 0x40 give 320 x 64, and bytes 32–33 = 0, 200 give 200.
  const Bytes block = Block({{0, 5},    {1, 0x01}, {2, 0x2C}, {3, 1},     {4, 4},    {5, 3},    {6, 2},
                             {7, 3},    {8, 7},    {9, 47},   {13, 0},    {14, 10},  {19, 0},   {20, 5},
                             {28, 40},  {29, 0},   {30, 0x40}, {31, 12},  {32, 0},   {33, 200}, {34, 0x46},
                             {38, 1}});
  // A head of 00 0A gives 10 text bytes, which are the 5 double-byte characters counted below. The
  // third head byte, 1, selects the size word.
  AnswerCaptionInfo(B({0x00, 0x0A, 0x01}), Concat(text, block));
  ReadCaptionInfo(h.app());

  ASSERT_EQ(h.line.writes.size(), 1u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 05 84 FE");
  const QString chars = Gb({0xB0, 0xA1, 0xB0, 0xA2, 0xB0, 0xA3, 0xB0, 0xA4, 0xB0, 0xA5});
  EXPECT_EQ(Report(), U("          以下是地址码为 05 的字幕信息\r\n"
                        "\r\n"
                        "滚动字体尺寸：小号\r\n"
                        "滚动信息：") + chars +
                          U("\r\n"
                            "滚动字符总数：5\r\n"
                            "\r\n"
                            "滚动次数：4\r\n"
                            "滚动间歇时间：10秒\r\n"
                            "滚动垂直位置：300\r\n"
                            "字符亮度：较亮\r\n"
                            "滚动背景条效果： 黑背景覆盖\r\n"
                            "滚动背景条上端高度：3\r\n"
                            "滚动背景条下端高度：2\r\n"
                            "字幕显示项：全部显示\r\n"
                            "滚动速度：7\r\n"
                            "滚动条水平偏移：9\r\n"
                            "\r\n"
                            "开机显示静止信息时间：5秒\r\n"
                            "\r\n"
                            "静止信息尺寸（像素）：320 x 64\r\n"
                            "静止信息水平偏移：12\r\n"
                            "静止信息垂直位置：200\r\n"
                            "静止信息背景效果： 无背景全透明\r\n"
                            "静止信息亮度：较暗\r\n"));
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_EQ(f2().Host()->windowTitle(), U("字幕信息"));
  EXPECT_TRUE(f2().IsVisible("RichTextBox1"));
  // The caption-info window has its own sizes: a text box of 8300 x 8600 twips in a window of 8600
  // x 9500.
  EXPECT_EQ(f2().Twips("RichTextBox1").size(), QSize(8300, 8600));
  EXPECT_EQ(WindowTwips(f2().Host()), QSize(8600, 9500));
  // Shown without the report window's beeps; the main window stays usable.
  EXPECT_EQ(h.prompter.beeps, 0);
  EXPECT_TRUE(Form1Enabled(h.app()));
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(BoxText(h.form1().Widget("Text11")), U("\r\n正在读取..."));
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_EQ(h.line.closes, 1);
  // Opened, written (no wait for the output to drain), and closed after the settle.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 100, 5}));
}

// The reply comes in two pieces here; whole in one write in the next test.
TEST_F(ReadBack, ACloseDuringTheCaptionInfoReadIsCarriedOutOnceTheReadHasEnded) {
  // The head's length of 2 matches the two text bytes ahead of the block.
  AnswerCaptionInfo(B({0x00, 0x02, 0x00}), Concat(B({0xB0, 0xA1}), Block({{0, 5}})));
  ExpectACloseDuringTheReadHeldUntilItHasEnded();
}

TEST_F(ReadBack, ACloseDuringACaptionInfoReadAnsweredInOneWriteIsCarriedOutOnceTheReadHasEnded) {
  Answer(B({0x5A, 0x5B, 0x05, 0x84, 0xFE}), {Concat(B({0x00, 0x02, 0x00, 0xB0, 0xA1}), Block({{0, 5}}))});
  ExpectACloseDuringTheReadHeldUntilItHasEnded();
}

void ReadBack::ExpectACloseDuringTheReadHeldUntilItHasEnded() {
  // The close is requested from inside the read's event processing. After the read, the window
  // must still be open and the exit records must not yet exist, and they appear only once the main
  // loop runs.
  h.CloseMainWindowAtNextEvents();
  ReadCaptionInfo(h.app());
  EXPECT_FALSE(h.MainWindowClosed());
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_EQ(f2().Host()->windowTitle(), U("字幕信息"));
  EXPECT_FALSE(h.folder.Exists("savefiles/end_fs_mode.txt"));  // the exit's records: not yet
  h.RunMainLoop();
  EXPECT_TRUE(h.MainWindowClosed());
  EXPECT_FALSE(h.app().form2.Loaded());
  EXPECT_TRUE(h.folder.Exists("savefiles/end_fs_mode.txt"));
  // The deferred close puts nothing more on the line.
  EXPECT_EQ(h.line.writes.size(), 1u);
}

TEST_F(ReadBack, CaptionInfoLinesByValue) {
  struct Case {
    std::map<int, int> bytes;
    const char* line;  // the line the report holds
  };
  // Byte 0 maps 0 to -1, 2 to 1 and 21 to 20, which is one less than the code. Codes 22–25 give
  // 30, 40, 50 and 100, and 26 or more give the non-stop text. Bytes 1–2 and 13–14 read as signed
  // big-endian, so 0x80 0x00 gives -32768 and 0xFF 0xFF gives -1. Byte 34 gives background 6 for
  // both 0x86 and 0x46 and background 1 for 0x61, and its higher bits give the brightness.
  const std::vector<Case> cases = {
      {{{0, 2}}, "滚动次数：1"},
      {{{0, 21}}, "滚动次数：20"},
      {{{0, 0}}, "滚动次数：-1"},
      {{{0, 22}}, "滚动次数：30"},
      {{{0, 23}}, "滚动次数：40"},
      {{{0, 24}}, "滚动次数：50"},
      {{{0, 25}}, "滚动次数：100"},
      {{{0, 26}}, "滚动次数：不停滚动"},
      {{{0, 200}}, "滚动次数：不停滚动"},
      {{{0, 5}, {14, 10}, {38, 1}}, "滚动间歇时间：10秒"},
      {{{0, 5}, {14, 10}, {38, 0}}, "滚动间歇时间：10秒，但现已被取消了间歇功能"},
      {{{0, 26}, {14, 10}, {38, 1}}, "滚动间歇时间：10秒，但由于滚动次数设置了不停滚动，所以间歇功能无效"},
      {{{0, 26}, {14, 0}}, "滚动间歇时间：0秒，间歇功能无效"},
      {{{0, 5}, {13, 0xFF}, {14, 0xFF}, {38, 1}}, "滚动间歇时间：-1秒，间歇功能无效"},
      {{{1, 0x80}, {2, 0x00}}, "滚动垂直位置：-32768"},
      {{{3, 0}}, "字符亮度：最亮"},
      {{{3, 3}}, "字符亮度：最暗"},
      {{{4, 0}}, "滚动背景条效果： 灰透明背景A"},
      {{{4, 9}}, "滚动背景条效果："},
      {{{7, 0}}, "字幕显示项：全部关闭"},
      {{{7, 1}}, "字幕显示项：仅显示滚动"},
      {{{7, 2}}, "字幕显示项：仅显示静止信息"},
      {{{9, 47}}, "滚动条水平偏移：9"},
      {{{9, 4}}, "滚动条水平偏移：0"},
      {{{19, 0}, {20, 0}}, "开机显示静止信息时间：保持显示"},
      {{{19, 0}, {20, 5}}, "开机显示静止信息时间：5秒"},
      {{{28, 40}, {29, 0x00}, {30, 0x40}}, "静止信息尺寸（像素）：320 x 64"},
      {{{34, 0x86}}, "静止信息背景效果： 无背景全透明"},
      {{{34, 0x46}}, "静止信息亮度：较暗"},
      {{{34, 0x20}}, "静止信息亮度：较亮"},
      {{{34, 0x00}}, "静止信息亮度：最亮"},
      {{{34, 0x61}}, "静止信息背景效果： 灰透明背景B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const QStringList lines = Lines(CaptionInfoReport("5", B({0, 0, 0}), Block(c.bytes)));
    EXPECT_TRUE(lines.contains(U(c.line)));
  }
}

TEST_F(ReadBack, LinesThatOnlySomeValuesHave) {
  // Builds a report from the block alone and checks whether any line begins with the prefix.
  auto has = [](const std::map<int, int>& bytes, const char* prefix) {
    const QStringList lines = Lines(CaptionInfoReport("5", B({0, 0, 0}), Block(bytes)));
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(U(prefix)); });
  };
  // An out-of-range value drops its whole line, while value 3 still has one.
  EXPECT_FALSE(has({{3, 4}}, "字符亮度："));
  EXPECT_FALSE(has({{7, 4}}, "字幕显示项："));
  EXPECT_FALSE(has({{34, 0x86}}, "静止信息亮度："));
  EXPECT_FALSE(has({{34, 0xE6}}, "静止信息亮度："));
  EXPECT_TRUE(has({{3, 3}}, "字符亮度："));
}

TEST_F(ReadBack, PauseLineStandsOnItsOwnLineBeforeTheVerticalPosition) {
  // Byte 0 = 26 with zero pause bytes gives the no-pause text, and bytes 1–2 = 0, 9 give position
  // 9 on the next line.
  const QStringList lines = Lines(CaptionInfoReport("5", B({0, 0, 0}), Block({{0, 26}, {1, 0}, {2, 9}})));
  const qsizetype pause = lines.indexOf(U("滚动间歇时间：0秒，间歇功能无效"));
  ASSERT_GE(pause, 0);
  EXPECT_EQ(lines[pause + 1], U("滚动垂直位置：9"));
}

TEST_F(ReadBack, EmptyCaptionWaitsForExactlyTheThirtyNineBlockBytes) {
  // A zero length means only the 39-byte block follows the head, and font flag 0 selects the other
  // size word.
  AnswerCaptionInfo(B({0x00, 0x00, 0x00}), Block({}));
  ReadCaptionInfo(h.app());
  const QStringList lines = Lines(Report());
  EXPECT_EQ(lines[2], U("滚动字体尺寸：大号"));
  EXPECT_EQ(lines[3], U("滚动信息："));
  EXPECT_EQ(lines[4], U("滚动字符总数：0"));
  EXPECT_TRUE(h.prompter.boxes.empty());

  // 38 bytes are not the block: the read ends with the second failure message.
  Harness short38;
  short38.Start();
  short38.SetText("Text1", "5");
  short38.ForgetLine();
  short38.line.onWrite = [](SimLine& line, const Bytes& w) {
    // The fourth byte 0x84 marks the caption-info frame.
    if (w[3] != 0x84) return;
    line.ArriveAfter(B({0, 0, 0}), 5);
    // 38 bytes are one short of the block.
    line.ArriveAfter(Bytes(38, 0), 10);
  };
  ReadCaptionInfo(short38.app());
  ASSERT_EQ(short38.prompter.boxes.size(), 1u);
  EXPECT_EQ(short38.prompter.boxes[0].text,
            U("指定的设备不存在或没连接，请检查指定地址码是否有误或通信通信异常，请重试！2"));
}

TEST_F(ReadBack, AnOddLengthCountsHalfACharacterAndDropsTheLastByte) {
  // Seven text bytes hold three whole characters and one odd byte. The count is 7 / 2 = 3.5, and
  // the odd byte is not decoded.
  AnswerCaptionInfo(B({0x00, 0x07, 0x00}),
                    Concat(B({0xB0, 0xA1, 0xB0, 0xA2, 0xB0, 0xA3, 0xB0}), Block({})));
  ReadCaptionInfo(h.app());
  const QStringList lines = Lines(Report());
  EXPECT_EQ(lines[3], U("滚动信息：") + Gb({0xB0, 0xA1, 0xB0, 0xA2, 0xB0, 0xA3}));
  EXPECT_EQ(lines[4], U("滚动字符总数：3.5"));
}

TEST_F(ReadBack, AFontFlagWithoutANameLeavesTheSizeLineWithItsLabelAlone) {
  // Flag 2 has no size word, so only the label remains.
  AnswerCaptionInfo(B({0x00, 0x00, 0x02}), Block({}));
  ReadCaptionInfo(h.app());
  EXPECT_EQ(Lines(Report())[2], U("滚动字体尺寸："));
}

TEST_F(ReadBack, BroadcastAddressIsRefusedBeforeThePort) {
  // 255 is refused with an empty title before the port is touched.
  h.SetText("Text1", "255");
  h.ForgetLine();
  ReadCaptionInfo(h.app());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("这个操作不能为广播地址，只能指定特定设备，请修改指定地址码！"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, "");
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
}

TEST_F(ReadBack, AnAddressBoxWithoutAByteSendsNothing) {
  // An empty box and -3 both fail the address range, so neither opens the port.
  for (const char* text : {"", "-3"}) {
    SCOPED_TRACE(text);
    h.SetText("Text1", text);
    h.ForgetLine();
    ReadCaptionInfo(h.app());
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, U("地址码必须为0-255的十进制数"));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
    EXPECT_TRUE(h.line.opens.empty());
    EXPECT_FALSE(h.form1().IsVisible("Text11"));
  }
}

TEST_F(ReadBack, FailuresShowTheirMessageHideTheWindowsAndClose) {
  struct Case {
    std::vector<Bytes> replies;
    const char* message;
  };
  // The head's first two bytes are a signed 16-bit length. For example, 0x7FD9 = 32729, and 32729
  // + 39 = 32768 does not fit, so it is refused outright. 0x7FD8 + 39 = 32767 fits, so that read
  // is tried and ends with message 2 when the bytes never come. 0x8000 is negative.
  const std::vector<Case> cases = {
      {{}, "指定的设备不存在或没连接，请检查指定地址码是否有误或通信异常，请重试！1"},
      {{B({0x00, 0x02, 0x00}), B({0xB0, 0xA1, 0x00})},
       "指定的设备不存在或没连接，请检查指定地址码是否有误或通信通信异常，请重试！2"},
      // Lengths a signed 16-bit count cannot hold together with the block.
      {{B({0x80, 0x00, 0x00})}, "设备回复的字幕长度无效，无法读出字幕信息，请重试！"},
      {{B({0x7F, 0xFF, 0x00})}, "设备回复的字幕长度无效，无法读出字幕信息，请重试！"},
      {{B({0x7F, 0xD9, 0x00})}, "设备回复的字幕长度无效，无法读出字幕信息，请重试！"},
      {{B({0x7F, 0xD8, 0x00})}, "指定的设备不存在或没连接，请检查指定地址码是否有误或通信通信异常，请重试！2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Harness run;
    run.Start();
    run.SetText("Text1", "5");
    // The busy text and the second window are shown first, so the test can see the failure hide
    // both.
    ShowBusyText(run.app(), "x");
    Form& window = run.app().form2.Get();
    window.Host()->show();
    run.ForgetLine();
    const auto replies = c.replies;
    run.line.onWrite = [replies](SimLine& line, const Bytes&) {
      int64_t at = 5;
      // at is raised before each use, so replies arrive 10, 15, … ms after the write.
      for (const Bytes& r : replies) line.ArriveAfter(r, at += 5);
    };
    bool statusHiddenAtMessage = false;
    // Records whether the status box Text11 is already hidden at the moment the message box is
    // asked.
    run.prompter.onAsk = [&](const MessageBoxRequest&) { statusHiddenAtMessage = !run.form1().IsVisible("Text11"); };
    ReadCaptionInfo(run.app());
    ASSERT_EQ(run.prompter.boxes.size(), 1u);
    EXPECT_EQ(run.prompter.boxes[0].text, U(c.message));
    EXPECT_EQ(run.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(run.prompter.boxes[0].title, "");
    EXPECT_TRUE(statusHiddenAtMessage);
    EXPECT_EQ(run.line.writes.size(), 1u);
    EXPECT_FALSE(run.app().form2.Visible());
    EXPECT_FALSE(window.IsVisible("Label1"));
    EXPECT_FALSE(run.app().comm.PortOpen());
    EXPECT_EQ(run.line.closes, 1);
  }
}

TEST_F(ReadBack, ASilentBoxCostsFiveHundredQuietMilliseconds) {
  const int64_t start = h.clock.NowMs();
  ReadCaptionInfo(h.app());
  const int64_t waited = h.clock.NowMs() - start;
  // 5 + 2 + 2 ms come from opening and writing, and 500 ms pass without a byte. The upper bound
  // adds the 100 and 5 ms close settles plus 10 ms of slack.
  EXPECT_GT(waited, 5 + 2 + 2 + 500);
  EXPECT_LT(waited, 5 + 2 + 2 + 500 + 100 + 5 + 10);
}

TEST_F(ReadBack, APortThatWillNotOpenEndsTheCaptionInfoRead) {
  h.line.openRule = [](const QString&) { return OpenResult::Missing; };
  ReadCaptionInfo(h.app());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("该串口不存在！"));
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
}

// --- the static-caption read -----------------------------------------------------------------

TEST_F(ReadBack, StaticCaptionText) {
  // The 4-byte head ends in the length 5. In the text, 0xFF separates lines, so the two characters
  // come out joined by CRLF. Second head byte 0x20 gives 32x32, and 0x30 gives 48x48.
  Answer(B({0x5A, 0x5B, 0x05, 0x90, 0x55, 0x09}), {B({0x01, 0x20, 0x00, 0x05}), B({0xB0, 0xA1, 0xFF, 0xB0, 0xA2})});
  const QString result = Get_JzZm(h.app(), 5);
  EXPECT_EQ(result, U("(地址码 5 的设备)  字幕为32x32点阵,信息内容是：\r\n\r\n") + Gb({0xB0, 0xA1}) + "\r\n" +
                        Gb({0xB0, 0xA2}));
  ASSERT_EQ(h.line.writes.size(), 1u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 05 90 55 09");
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_FALSE(h.app().form2.Visible());
}

TEST_F(ReadBack, StaticCaptionResults) {
  struct Case {
    std::vector<Bytes> replies;
    QString result;
  };
  const QString heading = U("(地址码 9 的设备)  ");
  // For pictures, the second head byte times 8 is the width and the last two bytes are the height.
  // For example, 0x10 gives 128 and 0x30 gives 48, with 128 × 48 / 8 = 768 bytes. Likewise 0xFF
  // and 0x0100 give 2040 × 256 / 8 = 65280. A text length of 0 means no static caption.
  const std::vector<Case> cases = {
      {{B({0x02, 0x10, 0x00, 0x30})}, U("图形格式：128 x 48  总字节数：768")},
      {{B({0x00, 0xFF, 0x01, 0x00})}, U("图形格式：2040 x 256  总字节数：65280")},
      {{B({0x01, 0x30, 0x00, 0x00})}, U("无静止字幕！")},
      {{B({0x02, 0x10, 0x00, 0x00})}, U("无静止字幕！")},
      {{}, U("通信错误！")},
      {{B({0x01, 0x30, 0x00, 0x04}), B({0xB0, 0xA1})}, U("通信错误！")},
      {{B({0x01, 0x30, 0x00, 0x02}), B({0xB0, 0xA1})},
       U("字幕为48x48点阵,信息内容是：\r\n\r\n") + Gb({0xB0, 0xA1})},
      // Half a code at the end is no character.
      {{B({0x01, 0x20, 0x00, 0x03}), B({0xB0, 0xA1, 0xB0})},
       U("字幕为32x32点阵,信息内容是：\r\n\r\n") + Gb({0xB0, 0xA1})},
      // Lengths of 8000h and above are no caption this read can take.
      {{B({0x01, 0x20, 0x80, 0x00})}, U("设备回复的静止字幕长度无效，无法读出！")},
      {{B({0x02, 0x20, 0xFF, 0xFF})}, U("设备回复的静止字幕长度无效，无法读出！")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.toStdString());
    Harness run;
    run.Start();
    run.ForgetLine();
    const auto replies = c.replies;
    // Each case has its own harness, so only its one frame is recorded.
    run.line.onWrite = [replies](SimLine& line, const Bytes&) {
      int64_t at = 0;
      for (const Bytes& r : replies) line.ArriveAfter(r, at += 5);
    };
    EXPECT_EQ(Get_JzZm(run.app(), 9), heading + c.result);
    EXPECT_EQ(run.line.writes.size(), 1u);
    EXPECT_FALSE(run.app().comm.PortOpen());
    EXPECT_TRUE(run.prompter.boxes.empty());
  }
}

TEST_F(ReadBack, APictureIsNotReadFurther) {
  Answer(B({0x5A, 0x5B, 0x07, 0x90, 0x55, 0x09}), {B({0x02, 0x10, 0x00, 0x30})});
  const int64_t start = h.clock.NowMs();
  Get_JzZm(h.app(), 7);
  // open, write, the head, the close: no 3000 ms wait for more.
  EXPECT_LT(h.clock.NowMs() - start, 5 + 4 + 10 + 105 + 5);
}

TEST_F(ReadBack, StaticCaptionWithAPortThatWillNotOpen) {
  h.line.openRule = [](const QString&) { return OpenResult::Missing; };
  // A failed open still returns the heading, followed by the communication-error text, and also
  // shows the missing-port box.
  EXPECT_EQ(Get_JzZm(h.app(), 3), U("(地址码 3 的设备)  通信错误！"));
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("该串口不存在！"));
  EXPECT_TRUE(h.line.writes.empty());
}

// --- the diagnostic read ---------------------------------------------------------------------

TEST_F(ReadBack, DiagnosticReadBySelector) {
  // Reply lengths for selectors 0 to 4, in order. Each read waits for exactly its selector's
  // count.
  const std::vector<int> lengths = {11, 6, 4096, 4096, 1};
  for (int s = 0; s < 5; ++s) {
    SCOPED_TRACE(s);
    Harness run;
    run.Start();
    ClickListFor(run, s);
    run.ForgetLine();
    Bytes reply(static_cast<size_t>(lengths[static_cast<size_t>(s)]));
    // The pattern differs for each selector, so one selector's bytes cannot pass for another's.
    for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i * 7 + s);
    run.line.onWrite = [reply](SimLine& line, const Bytes&) { line.ArriveAfter(reply, 5); };
    run.Click("Command16");
    ASSERT_EQ(run.line.writes.size(), 1u);
    EXPECT_EQ(Hex(run.line.writes[0].bytes), Hex(B({0x5A, 0x5B, 0xFF, 0x89, s})));
    EXPECT_EQ(BoxText(run.form1().Widget("RichTextBox1(0)")), ToHexText(reply));
    EXPECT_FALSE(run.app().comm.PortOpen());
    EXPECT_EQ(run.line.closes, 1);
    // Opened and closed directly: no settles.
    EXPECT_EQ(run.clock.sleeps, std::vector<int64_t>({2, 2}));
  }
}

TEST_F(ReadBack, DiagnosticReadWithoutAReplyShowsErr) {
  ClickListFor(h, 2);
  h.ForgetLine();
  // 4095 bytes are one short of selector 2's length, so the box shows Err.
  h.line.onWrite = [](SimLine& line, const Bytes&) { line.ArriveAfter(Bytes(4095, 0x11), 5); };
  h.Click("Command16");
  EXPECT_EQ(BoxText(h.form1().Widget("RichTextBox1(0)")), "Err");
  EXPECT_FALSE(h.app().comm.PortOpen());
}

TEST_F(ReadBack, DiagnosticReadWithAPortThatWillNotOpenLeavesTheBox) {
  h.SetText("RichTextBox1(0)", U("原文"));
  h.ForgetLine();
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  h.Click("Command16");
  // A busy port leaves the box's previous text in place and writes nothing.
  EXPECT_TRUE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, U("警告！"));
  EXPECT_EQ(BoxText(h.form1().Widget("RichTextBox1(0)")), U("原文"));
}

// --- the 4096-byte read and the second text read ---------------------------------------------

TEST_F(ReadBack, Read4096ShowsTheHexTextInTheSecondWindow) {
  Bytes reply(4096);
  for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i);
  Answer(B({0x5A, 0x5B, 0x05, 0x1A, 0x00, 0x3F, 0xE0, 0x00, 0x10, 0x00}), {reply});
  h.Click("Command1");
  ASSERT_EQ(h.line.writes.size(), 1u);
  EXPECT_EQ(Report(), ToHexText(reply));
  // ToHexText gives two characters per byte, so 4096 bytes become 8192 characters.
  EXPECT_EQ(Report().size(), 8192);
  EXPECT_EQ(f2().Host()->windowTitle(), U("字幕信息"));
  // This read uses a narrower text box than the caption-info report and a shorter window.
  EXPECT_EQ(f2().Twips("RichTextBox1").size(), QSize(8000, 8600));
  EXPECT_EQ(WindowTwips(f2().Host()), QSize(8600, 8700));
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_FALSE(f2().IsVisible("Label1"));
  EXPECT_FALSE(h.app().comm.PortOpen());

  Harness silent;
  silent.Start();
  silent.Click("Command1");
  // With no reply at all, the second window shows Err.
  EXPECT_EQ(BoxText(silent.app().form2.Get().Widget("RichTextBox1")), "Err");
}

// The reply may come in pieces: the wait ends only after 250 ms without a byte.
TEST_F(ReadBack, Read4096InPiecesWaitsOutGapsUpToTheIdleTimeout) {
  Bytes reply(4096);
  for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i * 3);
  // The reply is cut at 4000 bytes, leaving 96 for the late piece.
  const Bytes first(reply.begin(), reply.begin() + 4000), rest(reply.begin() + 4000, reply.end());
  const struct {
    int gapMs;
    QString shown;
  } cases[] = {{250, ToHexText(reply)}, {300, "Err"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gapMs);
    // c is captured by reference. The hook is replaced on each pass before its click, so it never
    // outlives the case.
    h.line.onWrite = [&](SimLine& line, const Bytes& write) {
      if (write != B({0x5A, 0x5B, 0x05, 0x1A, 0x00, 0x3F, 0xE0, 0x00, 0x10, 0x00})) return;
      line.ArriveAfter(first, 5);
      line.ArriveAfter(rest, 5 + c.gapMs);
    };
    h.Click("Command1");
    EXPECT_EQ(Report(), c.shown);
  }
}

TEST_F(ReadBack, ReadDeviceTextResults) {
  struct Case {
    std::vector<Bytes> replies;
    QString result;
  };
  const QString failed = U("读出失败！指定的设备不存在或通信出问题");
  // The head's first two bytes are the length, and its third byte is ignored, as 0x99 shows. An
  // odd final byte is dropped. Lengths of 0, 0x1100 (4352) and 0x0FA1 (4001) return an empty
  // string without waiting for text.
  const std::vector<Case> cases = {
      {{B({0x00, 0x04, 0x99}), B({0xB0, 0xA1, 0xB0, 0xA2})}, Gb({0xB0, 0xA1, 0xB0, 0xA2})},
      {{B({0x00, 0x03, 0x00}), B({0xB0, 0xA1, 0xB0})}, Gb({0xB0, 0xA1})},
      {{}, failed},
      {{B({0x00, 0x04, 0x00})}, failed},  // the text part does not arrive
      {{B({0x11, 0x00, 0x00})}, QString()},
      {{B({0x00, 0x00, 0x00})}, QString()},
      {{B({0x0F, 0xA1, 0x00})}, QString()},  // 4001 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.toStdString());
    Harness run;
    run.Start();
    run.SetText("Text1", "6");
    run.ForgetLine();
    const auto replies = c.replies;
    run.line.onWrite = [replies](SimLine& line, const Bytes&) {
      int64_t at = 0;
      for (const Bytes& r : replies) line.ArriveAfter(r, at += 5);
    };
    EXPECT_EQ(ReadDeviceText(run.app(), 0x21), c.result);
    ASSERT_EQ(run.line.writes.size(), 1u);
    // The frame carries address 6 and ends with the requested 0x21.
    EXPECT_EQ(Hex(run.line.writes[0].bytes), "5A 5B 06 84 21");
    EXPECT_FALSE(run.app().comm.PortOpen());
    EXPECT_TRUE(run.prompter.boxes.empty());
  }
}

// --- replies in one burst or in pieces ------------------------------------------------------

// How a box's reply reaches the PC: whole in one write (a USB adapter, any buffered line), head
// and rest apart, the head cut inside, the head with the start of the rest, byte by byte.
enum class Cut { Whole, HeadThenRest, InsideTheHead, HeadWithPartOfTheRest, ByteByByte };

// head is the byte count of the reply's head. For a 7-byte reply with head 3, the cuts give 3 + 4,
// 2 + 5 and 4 + 3 bytes. InsideTheHead needs a head of at least one byte.
std::vector<Bytes> Pieces(const Bytes& reply, size_t head, Cut cut) {
  auto part = [&reply](size_t from, size_t to) { return Bytes(reply.begin() + from, reply.begin() + to); };
  switch (cut) {
    case Cut::Whole: return {reply};
    case Cut::HeadThenRest: return {part(0, head), part(head, reply.size())};
    case Cut::InsideTheHead: return {part(0, head - 1), part(head - 1, reply.size())};
    case Cut::HeadWithPartOfTheRest: return {part(0, head + 1), part(head + 1, reply.size())};
    case Cut::ByteByByte: break;
  }
  std::vector<Bytes> bytes;
  // ByteByByte falls out of the switch and sends one single-byte piece per reply byte.
  for (uint8_t b : reply) bytes.push_back({b});
  return bytes;
}

// The names are indexed by the enum's value, so they must follow the order of Cut.
const char* const kCutNames[] = {"Whole", "HeadThenRest", "InsideTheHead", "HeadWithPartOfTheRest", "ByteByByte"};
void PrintTo(Cut cut, std::ostream* out) { *out << kCutNames[static_cast<int>(cut)]; }
std::string CutName(const ::testing::TestParamInfo<Cut>& info) { return kCutNames[static_cast<int>(info.param)]; }

// Each parameter decides how the same reply is split before Answer schedules the pieces 5 ms
// apart.
class ReadBackCuts : public ReadBack, public ::testing::WithParamInterface<Cut> {
 protected:
  void AnswerCut(const Bytes& frame, const Bytes& reply, size_t head) { Answer(frame, Pieces(reply, head, GetParam())); }
};

TEST_P(ReadBackCuts, CaptionInfoIsReadHoweverTheReplyComes) {
  const Bytes headAndText = B({0x00, 0x04, 0x01, 0xB0, 0xA1, 0xB0, 0xA2});
  // The caption-info head is 3 bytes, which is where the cuts are measured from.
  AnswerCut(B({0x5A, 0x5B, 0x05, 0x84, 0xFE}), Concat(headAndText, Block({{0, 26}, {8, 3}})), 3);
  ReadCaptionInfo(h.app());
  ASSERT_TRUE(h.prompter.boxes.empty()) << h.prompter.boxes[0].text.toStdString();
  const QStringList lines = Lines(Report());
  EXPECT_EQ(lines[2], U("滚动字体尺寸：小号"));
  EXPECT_EQ(lines[3], U("滚动信息：") + Gb({0xB0, 0xA1, 0xB0, 0xA2}));
  EXPECT_EQ(lines[6], U("滚动次数：不停滚动"));
  EXPECT_EQ(lines[14], U("滚动速度：3"));
  EXPECT_EQ(h.line.writes.size(), 1u);
  EXPECT_FALSE(h.app().comm.PortOpen());
}

TEST_P(ReadBackCuts, StaticCaptionIsReadHoweverTheReplyComes) {
  // The static-caption head is 4 bytes.
  AnswerCut(B({0x5A, 0x5B, 0x05, 0x90, 0x55, 0x09}), B({0x01, 0x20, 0x00, 0x05, 0xB0, 0xA1, 0xFF, 0xB0, 0xA2}), 4);
  EXPECT_EQ(Get_JzZm(h.app(), 5), U("(地址码 5 的设备)  字幕为32x32点阵,信息内容是：\r\n\r\n") + Gb({0xB0, 0xA1}) +
                                      "\r\n" + Gb({0xB0, 0xA2}));
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_P(ReadBackCuts, DeviceTextIsReadHoweverTheReplyComes) {
  AnswerCut(B({0x5A, 0x5B, 0x05, 0x84, 0x21}), B({0x00, 0x04, 0x99, 0xB0, 0xA1, 0xB0, 0xA2}), 3);
  EXPECT_EQ(ReadDeviceText(h.app(), 0x21), Gb({0xB0, 0xA1, 0xB0, 0xA2}));
}

// CutName gives each instance a readable name in place of a number.
INSTANTIATE_TEST_SUITE_P(Replies, ReadBackCuts,
                         ::testing::Values(Cut::Whole, Cut::HeadThenRest, Cut::InsideTheHead,
                                           Cut::HeadWithPartOfTheRest, Cut::ByteByByte),
                         CutName);

// A reply that runs past its length is still no reply: the rest is read by the exact count.
TEST_F(ReadBack, ACaptionInfoReplyLongerThanItsHeadSaysIsTheSecondFailure) {
  // Two text bytes, the 39-byte block and one extra byte: the rest is read by exact count, so the
  // extra byte makes this read fail.
  const Bytes reply = Concat(B({0x00, 0x02, 0x00, 0xB0, 0xA1}), Concat(Block({}), B({0x00})));
  Answer(B({0x5A, 0x5B, 0x05, 0x84, 0xFE}), {reply});
  ReadCaptionInfo(h.app());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("指定的设备不存在或没连接，请检查指定地址码是否有误或通信通信异常，请重试！2"));
  EXPECT_FALSE(h.app().comm.PortOpen());
}

TEST_F(ReadBack, BackgroundEffectNames) {
  const std::vector<const char*> names = {" 灰透明背景A", " 灰透明背景B", " 灰透明背景C", " 灰透明背景D",
                                          " 黑背景覆盖",  " 灰背景覆盖",  " 无背景全透明"};
  for (int code = 0; code < 7; ++code) EXPECT_EQ(BgEffectName(code), U(names[static_cast<size_t>(code)]));
  // Codes outside 0–6, negative ones included, give an empty name.
  for (int code : {-1, 7, 31, 255}) EXPECT_EQ(BgEffectName(code), "");
}

}  // namespace
}  // namespace capdesk::test
