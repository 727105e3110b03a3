/*
 * Tests for the static text send of the send screen, for its large row (mode 2) and small row
 * (mode 3). Each test sets lists and number boxes and sends through the send screen. It checks the
 * header frame, the code bytes that follow in 64-byte slices, the close-time frame, the estimate
 * shown in Text14, the refusals, and the record kept in the captions state and the savefiles
 * folder. Helpers gather every write after the header into one run and check the text and title of
 * a critical box. WrapStaticText, LookByte and a direct call of SendStaticText are also tested on
 * their own.
 */
#include <QTimer>

#include "captions/CaptionsState.h"
#include "captions/StaticText.h"
#include "common/LookByte.h"
#include "devices/Form1Enabled.h"
#include "devices/StatusBox.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

QString U(const char* text) { return QString::fromUtf8(text); }
QString Repeat(const QString& unit, int times) { return unit.repeated(times); }

const QString kHeightWarning = U("输入的字符加上行距结果扫描线大于480，请调整输入字符行数或行距");
const QString kBufferRefusal = U("输入的字符加上行距所占的点阵数据超出设备缓存容量，请调整输入字符或行距");
const QString kVerticalRange = U("Pal制式时，垂直位置的取值范围最大值为590，Ntsc制式时，取值范围最大值为490");

class StaticText : public SendScreen {
 protected:
  void List(const char* name, int index) { h.form1().Get<QComboBox>(QString::fromUtf8(name))->setCurrentIndex(index); }
  // Everything written after the header, as one run of bytes.
  Bytes CodesSent(size_t from = 1, size_t to = 0) const {
    Bytes codes;
    // A to of 0 means up to the last write.
    const size_t end = to ? to : h.line.writes.size();
    for (size_t i = from; i < end; ++i)
      codes.insert(codes.end(), h.line.writes[i].bytes.begin(), h.line.writes[i].bytes.end());
    return codes;
  }
  void ExpectBox(size_t i, const QString& text, const QString& title) {
    ASSERT_GT(h.prompter.boxes.size(), i);
    EXPECT_EQ(h.prompter.boxes[i].text, text);
    // Only critical boxes are checked by this helper.
    EXPECT_EQ(h.prompter.boxes[i].icon, MsgIcon::Critical);
    EXPECT_EQ(h.prompter.boxes[i].title, title);
  }
};

TEST_F(StaticText, FortyCharactersInTheLargeFontGoOutAsThreeLines) {
  Mode(2);
  // The large font holds 16 characters a line, so 40 become 16, 16 and 8.
  const QString text = Repeat(U("中"), 40);
  Send(text);
  ASSERT_EQ(h.line.writes.size(), 3u);
  // Broadcast, large, spacing 5, offset 3, vertical 150, look 06h, L = 82, no start-up, no close time.
  EXPECT_EQ(Writes()[0], "5A 5B FF 23 00 00 05 03 00 96 06 00 52 00 00 00");
  const QString line16 = Repeat("D6 D0 ", 16);
  // Each line break is the single byte FF. That makes 32 + 1 + 32 + 1 + 16 = 82 code bytes, 0x52
  // in header byte 12, sent as 64 then 18.
  EXPECT_EQ(Hex(CodesSent()), line16 + "FF " + line16 + "FF " + Repeat("D6 D0 ", 8).trimmed());
  EXPECT_EQ(h.line.writes[1].bytes.size(), 64u);
  EXPECT_EQ(h.line.writes[2].bytes.size(), 18u);
  // open, header, 5 ms, the codes in two slices, the 2000 ms flash, close.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 5, 2, 2, 2, 2000, 100, 5}));
  // The codes follow the header after 2 + 2 + 5 = 9 ms.
  EXPECT_EQ(h.line.writes[1].at - h.line.writes[0].at, 9);
  EXPECT_EQ(BoxText("Text14"), "14784");
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(h.prompter.beeps, 1);
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_TRUE(Form1Enabled(h.app()));
  // The text is kept as typed, with the row it went out with.
  EXPECT_EQ(Captions(app()).JzTextBig, text);
  EXPECT_TRUE(Captions(app()).TextChanged[2]);
  // The record holds eleven values and the last one is bold. Its 5, 3 and 150 match the header's
  // spacing, offset and vertical.
  EXPECT_EQ(Captions(app()).StaticParamsBig, "255\r\n0\r\n0\r\n32\r\n5\r\n3\r\n150\r\n-1\r\n-1\r\n6\r\n0");
}

TEST_F(StaticText, TheSmallFontToAQueueCarriesTheRowTheStartUpFlagAndTheCloseTime) {
  Mode(3);
  Queue({3, 7});
  List("Combo5", 0);
  List("Combo25", 72);
  List("Combo26", 1);
  List("Combo21", 6);
  h.SetText("Text21", "590");
  h.SetText("Text18", "300");
  Tick("Check5", true);
  Send("AB");
  ASSERT_EQ(h.line.writes.size(), 3u);
  // Byte 4 counts two queue addresses and byte 5 is 01 for the small row. Spacing 00 and offset
  // 0x48 = 72 come from the lists, and 02 4E is 590. The look 0x26 is 1 * 32 + 6, followed by four
  // code bytes, start-up flag 01, close time 01 2C = 300, then 03 07.
  EXPECT_EQ(Writes()[0], "5A 5B FF 23 02 01 00 48 02 4E 26 00 04 01 01 2C 03 07");
  EXPECT_EQ(Writes()[1], "A3 C1 A3 C2");
  EXPECT_EQ(Writes()[2], "5A 5B FF 24 02 01 2C 00 03 07");  // the close time follows, of the static kind
  EXPECT_EQ(Captions(app()).JzTextSmall, "AB");
  EXPECT_TRUE(Captions(app()).TextChanged[3]);
  // Only the small row's mark is set.
  EXPECT_FALSE(Captions(app()).TextChanged[2]);
}

TEST_F(StaticText, TheTwoSixteenBitFieldsGoHighByteFirst) {
  const struct {
    const char* vertical;
    const char* seconds;
    const char* bytes8to9;
    const char* bytes14to15;
  } cases[] = {{"150", "0", "00 96", "00 00"},
               {"590", "300", "02 4E", "01 2C"},
               {"0", "60000", "00 00", "EA 60"},
               {"-0.4", "0.5", "00 00", "00 00"},  // rounded to the nearest whole, a half to even
               {"255.5", "1.5", "01 00", "00 02"}};
  // The vertical and the time each go high byte first: 590 is 02 4E and 60000 is EA 60. Also -0.4
  // and 0.5 both become 0, 1.5 becomes 2, and 255.5 becomes 256, which is 01 00.
  Mode(2);
  Target(1);
  h.SetText("Text1", "5");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vertical);
    h.SetText("Text21", c.vertical);
    h.SetText("Text18", c.seconds);
    app().form1.Timer("Timer4")->stop();
    Send("A");
    ASSERT_GE(h.line.writes.size(), 2u);
    EXPECT_EQ(Writes()[0], QStringLiteral("5A 5B 05 23 00 00 05 03 %1 06 00 02 00 %2").arg(c.bytes8to9, c.bytes14to15));
  }
}

TEST_F(StaticText, TheDotBufferAndThePictureHeightLimitTheText) {
  const struct {
    int mode;
    QString text;
    int spacing;
    const char* estimate;
    bool sent;
    bool tooHigh;
  } cases[] = {
      {2, Repeat("A", 80), 5, "24960", true, false},   // five full lines
      {2, Repeat("A", 96), 5, "30048", false, false},  // six
      {3, Repeat("A", 168), 5, "24384", true, false},  // seven full lines of 24
      {3, Repeat("A", 192), 5, "27936", false, false}, // eight
      {2, Repeat(Repeat("A", 8) + "\r\n", 7) + Repeat("A", 8), 16, "23808", true, true},  // 496 scan lines
      {2, Repeat(Repeat("A", 8) + "\r\n", 5) + Repeat("A", 8), 16, "17664", true, false}, // 368
  };
  // Large lines take 48 scan lines plus the spacing between them. Eight lines at spacing 16 are 8
  // * 48 + 7 * 16 = 496, over 480, which warns but still sends; six lines are 368. Estimates of
  // 30048 and 27936 are refused as over the dot buffer, while 24960 goes out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.estimate);
    Mode(c.mode);
    List("Combo5", c.spacing);
    Send(c.text);
    EXPECT_EQ(BoxText("Text14"), c.estimate);
    EXPECT_EQ(h.line.opens.size(), 1u);
    EXPECT_EQ(h.line.closes, 1);
    EXPECT_FALSE(h.form1().IsVisible("Text11"));
    size_t box = 0;
    // The height warning comes before the buffer refusal when both apply.
    if (c.tooHigh) ExpectBox(box++, kHeightWarning, "");
    if (!c.sent) ExpectBox(box++, kBufferRefusal, "");
    EXPECT_EQ(h.prompter.boxes.size(), box);
    // The height warning alone does not stop the send; only the buffer refusal does.
    EXPECT_EQ(h.line.writes.empty(), !c.sent);
    EXPECT_EQ(Captions(app()).TextChanged[c.mode], c.sent);
    // The marks are reset so the next case is read on its own.
    Captions(app()).TextChanged = {};
  }
}

TEST_F(StaticText, ARefusedTextLeavesTheRecordAsItWas) {
  Mode(3);
  Send(Repeat("A", 192));
  // The small row's record is left empty and no beep sounds.
  EXPECT_TRUE(Captions(app()).StaticParamsSmall.isEmpty());
  EXPECT_EQ(h.prompter.beeps, 0);
}

TEST_F(StaticText, TheWrapBreaksLinesAndDropsSlipsOfTheEnterKey) {
  const struct {
    int mode;
    QString text;
    QString wrapped;
  } cases[] = {
      {2, Repeat("a", 16) + "\r\nb", Repeat("a", 16) + "\r\nb"},  // a full line gets no extra break
      {2, Repeat("a", 17), Repeat("a", 16) + "\r\na"},
      {3, Repeat("a", 24) + "b", Repeat("a", 24) + "\r\nb"},
      {2, "A\r\n\r\n\r\nB", "A\r\nB"},
      {2, "A" + Repeat("\r\n", 5) + "B", "A\r\n\r\nB"},
      {2, "A" + Repeat("\r\n", 8) + "B", "A\r\n\r\nB"},
      {2, "AB\r\n", "AB"},
      {2, "AB\r\n\r\n", "AB\r\n"},
      {2, "\n" + Repeat("b", 16), "\n" + Repeat("b", 15) + "\r\nb"},  // a lone LF is a character
      {2, "a\rbc", "a\r\nbc"},  // a CR without its LF takes nothing with it
      {2, Repeat(U("中"), 16) + "x", Repeat(U("中"), 16) + "\r\nx"},
  };
  // Large lines break after 16 characters and small ones after 24. Runs of CRLF shrink: 3 give
  // one, 5 and 8 give two, and one trailing CRLF is dropped. A lone CR gains its LF, while a lone
  // LF counts as a character.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Mode(c.mode);
    EXPECT_EQ(WrapStaticText(app(), c.text), c.wrapped);
  }
  // The wrap itself shows no box.
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_F(StaticText, TheCodesOfLineBreaksAreOneByteEach) {
  Mode(2);
  Send("AB\r\n\r\n");
  ASSERT_EQ(h.line.writes.size(), 2u);
  // After the wrap, "AB\r\n\r\n" keeps one break, so the code length byte is 4 + 1 = 5.
  EXPECT_EQ(Writes()[0], "5A 5B FF 23 00 00 05 03 00 96 06 00 05 00 00 00");
  EXPECT_EQ(Writes()[1], "A3 C1 A3 C2 FF");
  Send(U("中\r\n\r\n\r\n文"));
  // The three breaks collapse to a single FF.
  EXPECT_EQ(Writes()[1], "D6 D0 FF CE C4");
}

TEST_F(StaticText, TheLookByteOfBrightnessAndBackground) {
  for (int b = 0; b < 4; ++b)
    for (int g = 0; g < 17; ++g) EXPECT_EQ(LookByte(b, g), b * 32 + g) << b << " " << g;
  const int fixed[] = {0x6D, 0x4D, 0x71, 0x51, 0x72, 0x52};
  for (int b = 4; b < 10; ++b)
    for (int g : {0, 6, 16}) EXPECT_EQ(LookByte(b, g), fixed[b - 4]) << b << " " << g;
}

TEST_F(StaticText, EveryBrightnessAndBackgroundOfTheRowReachesTheFrame) {
  Mode(2);
  for (int b = 0; b < 4; ++b) {
    for (int g = 0; g < 7; ++g) {
      List("Combo26", b);
      List("Combo21", g);
      Send("A");
      ASSERT_EQ(h.line.writes.size(), 2u);
      // Every brightness and background pair reaches byte 10 of the header.
      EXPECT_EQ(h.line.writes[0].bytes[10], b * 32 + g);
    }
  }
}

TEST_F(StaticText, BoldIsKeptInTheRecordButNotSent) {
  Mode(2);
  h.form1().Get<QCheckBox>("Check2")->setChecked(true);
  Send("A");
  // The header is the same as without bold.
  EXPECT_EQ(Writes()[0], "5A 5B FF 23 00 00 05 03 00 96 06 00 02 00 00 00");
  // The record's last value becomes 1.
  EXPECT_TRUE(Captions(app()).StaticParamsBig.endsWith("\r\n6\r\n1"));
}

// Boxes whose text the header's 16-bit fields cannot carry: refused before the port opens.
TEST_F(StaticText, NumberBoxesWithoutAUsableValueAreRefusedBeforeThePortOpens) {
  const struct {
    const char* box;
    const char* text;
    QString message;
  } cases[] = {
      {"Text21", "", U("输入应为数字")},
      {"Text21", "-5", kVerticalRange},
      {"Text21", "-0.6", kVerticalRange},
      {"Text18", "-1", U("定时时间必须为0-60000的十进制数")},
  };
  // Each case runs on a fresh harness, so its refusal is the only box. -0.6 becomes -1 and is out
  // of range, while -0.4 elsewhere becomes 0 and passes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Harness fresh;
    fresh.Start();
    // Index 2 of Combo8 chooses the large row.
    ClickList(fresh.form1().Get<QComboBox>("Combo8"), 2);
    fresh.SetText(c.box, c.text);
    fresh.SetText("RichTextBox1(0)", "A");
    fresh.ForgetLine();
    fresh.Click("Command25(0)");
    EXPECT_TRUE(fresh.line.opens.empty());
    EXPECT_TRUE(fresh.line.writes.empty());
    ASSERT_EQ(fresh.prompter.boxes.size(), 1u);
    EXPECT_EQ(fresh.prompter.boxes[0].text, c.message);
    EXPECT_EQ(fresh.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(fresh.prompter.boxes[0].title, U("错误"));
    EXPECT_EQ(capdesk::BoxText(fresh.form1().Widget(c.box)), c.text);  // left for the operator to mend
    EXPECT_FALSE(Captions(fresh.app()).TextChanged[2]);
    EXPECT_FALSE(fresh.form1().IsVisible("Text11"));
  }
}

TEST_F(StaticText, TheSenderChecksTheNumberBoxesItselfAndClosesThePort) {
  Mode(2);
  h.SetText("Text21", "-5");
  h.ForgetLine();
  // The busy text is shown first so the refusal can be seen to hide it.
  ShowBusyText(app(), U("正在发送 …"));
  // Called directly, the sender opens the port, finds -5 out of range, closes the port and returns
  // false.
  EXPECT_FALSE(SendStaticText(app(), 0xFF, 0, {}, "A", 0));
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.line.closes, 1);
  ExpectOneError(kVerticalRange);
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
}

TEST_F(StaticText, SendStaticTextSendsTheQueueItIsGiven) {
  Mode(3);
  EXPECT_TRUE(SendStaticText(app(), 0x09, 2, B({3, 7, 9}), "A\r\nB", 1));
  // The count 2 limits the queue to its first two addresses, 03 07. "A\r\nB" gives A3 C1 FF A3 C2,
  // five code bytes.
  EXPECT_EQ(Writes(), Strings({"5A 5B 09 23 02 01 05 03 00 96 06 00 05 01 00 00 03 07", "A3 C1 FF A3 C2"}));
}

TEST_F(StaticText, AnEmptyQueueIsRefusedBeforeTheWrap) {
  Mode(2);
  Target(2);
  // The queue refusal comes before wrapping, so the 96 characters never reach the buffer check
  // that refuses them in the large row.
  Send(Repeat("A", 96));
  EXPECT_TRUE(h.line.opens.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text,
            U("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
  EXPECT_EQ(BoxText("Text14"), "96");  // the text's length, not an estimate
}

TEST_F(StaticText, APortThatDoesNotOpenEndsTheSendWithItsMessage) {
  Mode(2);
  h.line.openRule = [](const QString&) { return OpenResult::Missing; };
  Send("AB");
  EXPECT_TRUE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("该串口不存在！"));
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  // A failed open leaves the large row unmarked.
  EXPECT_FALSE(Captions(app()).TextChanged[2]);
}

TEST_F(StaticText, TheStatusBoxSaysSendingWhileTheCodesGoOut) {
  Mode(2);
  QStringList shown;
  h.line.onWrite = [&](SimLine&, const Bytes&) {
    // Records the status text at the moment of each write.
    shown << (h.form1().IsVisible("Text11") ? BoxText("Text11") : QString());
  };
  Send("AB");
  EXPECT_EQ(shown, QStringList({U("\r\n正在发送 …"), U("\r\n正在发送 …")}));
}

TEST_F(StaticText, TheSentRowIsBackAfterARestart) {
  Mode(3);
  List("Combo5", 7);
  List("Combo25", 9);
  List("Combo26", 2);
  List("Combo21", 4);
  h.SetText("Text21", "300");
  h.form1().Get<QCheckBox>("Check2")->setChecked(true);
  Send(U("静止字幕"));
  h.program().Close();
  // jz_char_cs keeps Combo5, Combo25, the vertical, Combo26 and Combo21, in that order.
  EXPECT_EQ(h.folder.ReadText("savefiles/jz_char_cs.txt"), "7\r\n9\r\n300\r\n2\r\n4");
  EXPECT_EQ(h.folder.ReadText("savefiles/jz_zkxia_cs.txt"), "255\r\n0\r\n2\r\n32\r\n7\r\n9\r\n300\r\n-1\r\n-1\r\n4\r\n1");
  // Only the small row was sent, so no large record is written.
  EXPECT_FALSE(h.folder.Exists("savefiles/jz_zkda_cs.txt"));
  EXPECT_EQ(h.folder.ReadText("savefiles/Fszk_jzx.TXT"), U("静止字幕"));

  // A second program on the same clock, prompter, pump, line and folder reads the saved files
  // back.
  Program again(Seams{&h.clock, &h.prompter, &h.pump, &h.line, h.programFolder});
  again.Start();
  // Choosing index 3 brings the small row's saved values back to the panel.
  ClickList(again.app().form1.Get<QComboBox>("Combo8"), 3);
  Form& f = again.app().form1;
  EXPECT_EQ(f.Get<QComboBox>("Combo5")->currentIndex(), 7);
  EXPECT_EQ(f.Get<QComboBox>("Combo25")->currentIndex(), 9);
  EXPECT_EQ(f.Get<QComboBox>("Combo26")->currentIndex(), 2);
  EXPECT_EQ(f.Get<QComboBox>("Combo21")->currentIndex(), 4);
  EXPECT_EQ(capdesk::BoxText(f.Widget("Text21")), "300");
  EXPECT_TRUE(f.Get<QCheckBox>("Check2")->isChecked());
  EXPECT_EQ(capdesk::BoxText(f.Widget("RichTextBox1(0)")), U("静止字幕"));
}

}  // namespace
}  // namespace capdesk::test
