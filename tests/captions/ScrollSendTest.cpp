/*
 * Exercises the scroll send path through SendScreen's Send helper and through direct calls to
 * GDFS_ZK and SendStartupScroll. A plain scroll goes out as three writes with 20 ms gaps: a 22h
 * header carrying the queue count and any queue bytes, a three-byte size record, then the codes. A
 * refresh with Check5 ticked sends one 80h frame with its payload instead. A closed port, blank
 * text or more than 2000 units is refused before any port opens. Refusals made later inside the
 * sender still keep the text in CaptionsState, except in the static modes.
 */
#include <QTimer>

#include "captions/CaptionsState.h"
#include "captions/GbCode.h"
#include "captions/ScrollSend.h"
#include "devices/Form1Enabled.h"
#include "devices/StatusBox.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

using ScrollSend = SendScreen;

// "AB" becomes the full-width codes A3 C1 A3 C2, so the size record counts 4 bytes. The header
// ends 00 00: an empty queue and a refresh.
TEST_F(ScrollSend, RefreshInTheLargeFontIsHeaderSizeAndCodes) {
  Send("AB");
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 22 00 00", "00 00 04", "A3 C1 A3 C2"}));
  // open, header, 20 ms, size, 20 ms, codes, the 2000 ms flash, close.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 20, 2, 2, 20, 2, 2, 2000, 100, 5}));
  ASSERT_EQ(h.line.writes.size(), 3u);
  EXPECT_EQ(h.line.writes[1].at - h.line.writes[0].at, 24);  // 2 + 20 + 2: SendBytes' own pauses around the gap
  EXPECT_EQ(h.line.writes[2].at - h.line.writes[1].at, 24);
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(h.prompter.beeps, 1);
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_TRUE(Form1Enabled(h.app()));
}

// The operator closes the main window during "操作完成": the close waits until the send has
// ended, so the text sent is saved, and the auto-close frame goes out before the shut-down.
TEST_F(ScrollSend, ACloseDuringTheFlashIsCarriedOutOnceTheSendHasEnded) {
  // Text18 is the auto-close value; its 5 shows up in the 24h frame written after the codes.
  h.SetText("Text18", "5");
  // The close is requested only during the 2000 ms flash sleep, in the middle of the send.
  h.clock.duringSleep = [this](int64_t ms) {
    if (ms == 2000) h.CloseMainWindowAtNextEvents();
  };
  Send("AB");
  h.clock.duringSleep = nullptr;
  // After Send returns the close is still pending; the text file is written only when the close
  // runs in the main loop.
  EXPECT_FALSE(h.MainWindowClosed());
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 22 00 00", "00 00 04", "A3 C1 A3 C2", "5A 5B FF 24 00 00 05 01"}));
  EXPECT_FALSE(h.folder.Exists("savefiles/Fszk_Gdd.TXT"));
  h.RunMainLoop();
  EXPECT_TRUE(h.MainWindowClosed());
  EXPECT_EQ(h.folder.ReadText("savefiles/Fszk_Gdd.TXT"), "AB");
  // Running the close adds no write after the 24h frame.
  EXPECT_EQ(h.line.writes.size(), 4u);
}

// Mode 1, the small font, makes the size record start 01; the append argument 1 makes the header
// end 01.
TEST_F(ScrollSend, TheSmallFontAndTheAppendButton) {
  Mode(1);
  Send("AB", 1);
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 22 00 01", "01 00 04", "A3 C1 A3 C2"}));
}

TEST_F(ScrollSend, TheQueueFollowsTheHeaderInTheSameWrite) {
  Queue({3, 7});
  Send("AB", 1);
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 22 02 01 03 07", "00 00 04", "A3 C1 A3 C2"}));
}

// Check5 changes only a refresh; an append still sends the plain 22h header.
TEST_F(ScrollSend, AppendIgnoresTheStartUpTick) {
  Tick("Check5", true);
  Send("AB", 1);
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 22 00 01", "00 00 04", "A3 C1 A3 C2"}));
}

// Target 1 with Text1 set to 5 puts address 05 where FF stood. Mode 1 keeps the text in
// GdTextSmall and sets TextChanged[1].
TEST_F(ScrollSend, RefreshWithTheStartUpTickStoresTheStartUpCaptionOnly) {
  Target(1);
  h.SetText("Text1", "5");
  Mode(1);
  Tick("Check5", true);
  Send("AB");
  EXPECT_EQ(Writes(), Strings({"5A 5B 05 80 00 01 00 08 00 01", "FE 00 00 04 A3 C1 A3 C2"}));
  // No pauses of its own between the writes, no drain wait.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 2, 2, 2000, 100, 5}));
  EXPECT_EQ(Captions(app()).GdTextSmall, "AB");
  EXPECT_TRUE(Captions(app()).TextChanged[1]);
}

// In the 80h path the queue bytes go out as a write of their own, between the header and the
// payload.
TEST_F(ScrollSend, AStartUpCaptionToAQueueSendsTheQueueAsAWriteOfItsOwn) {
  Queue({3, 7});
  Tick("Check5", true);
  Send("AB");
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 80 00 00 00 08 02 01", "03 07", "FE 00 00 04 A3 C1 A3 C2"}));
}

TEST_F(ScrollSend, TwoSpacesAreSentAsFullWidthSpaces) {
  Send("  ");
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 22 00 00", "00 00 04", "A1 A1 A1 A1"}));
}

// A refresh in the large-font mode keeps the CR LF text as typed and sets only flag 0.
TEST_F(ScrollSend, TheSentTextIsRememberedForItsMode) {
  Send(QString::fromUtf8("第一行\r\n第二行"));
  EXPECT_EQ(Captions(app()).GdTextBig, QString::fromUtf8("第一行\r\n第二行"));
  EXPECT_TRUE(Captions(app()).TextChanged[0]);
  EXPECT_FALSE(Captions(app()).TextChanged[1]);
}

TEST_F(ScrollSend, AMinimisedWindowIsRestoredAfterTheSend) {
  h.form1().Host()->setWindowState(Qt::WindowMinimized);
  Send("AB");
  EXPECT_FALSE(h.form1().Host()->windowState() & Qt::WindowMinimized);
}

// A new Program on the same clock, line and folder reads the saved file back into RichTextBox1(0)
// and GdTextBig.
TEST_F(ScrollSend, TheSentTextSurvivesARestart) {
  Send(QString::fromUtf8("今晚八点\r\n演出开始"));
  h.program().Close();
  EXPECT_EQ(h.folder.ReadText("savefiles/Fszk_Gdd.TXT"), QString::fromUtf8("今晚八点\r\n演出开始"));
  Program again(Seams{&h.clock, &h.prompter, &h.pump, &h.line, h.programFolder});
  again.Start();
  EXPECT_EQ(capdesk::BoxText(again.app().form1.Widget("RichTextBox1(0)")), QString::fromUtf8("今晚八点\r\n演出开始"));
  EXPECT_EQ(Captions(again.app()).GdTextBig, QString::fromUtf8("今晚八点\r\n演出开始"));
}

// All four blank texts are refused before any port opens, and flag 0 stays false after all of
// them.
TEST_F(ScrollSend, EmptyTextsAreRefusedAndNothingIsKept) {
  for (const char* text : {"", " ", "\xE3\x80\x80", "\r\n"}) {
    Send(QString::fromUtf8(text));
    EXPECT_TRUE(h.line.opens.empty()) << text;
    ExpectOneError(QString::fromUtf8("输入信息不能为空"));
  }
  EXPECT_FALSE(Captions(app()).TextChanged[0]);
}

// The port check comes before the blank-text check: an empty text still gets the closed-port
// message.
TEST_F(ScrollSend, AClosedPortIsRefusedFirst) {
  h.form1().Get<QComboBox>("Combo1")->setCurrentIndex(0);
  Send("");
  EXPECT_TRUE(h.line.writes.empty());
  ExpectOneError(QString::fromUtf8("串口关闭，先选择串口"));
}

// A blank Text18 is written back as 0, and 0 sends no auto-close frame.
TEST_F(ScrollSend, AnEmptyAutoCloseBoxBecomesZero) {
  h.SetText("Text18", "");
  Send("AB");
  EXPECT_EQ(BoxText("Text18"), "0");
  EXPECT_EQ(h.line.writes.size(), 3u);  // no 24h
}

// 2001 units are refused before the status box shows, and the text is not kept.
TEST_F(ScrollSend, MoreThanTwoThousandUnitsAreRefused) {
  Send(QString(2001, QChar(0x4E2D)));
  EXPECT_TRUE(h.line.opens.empty());
  ExpectOneError(QString::fromUtf8("超出范围，最多能发送2000个字符"));
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_FALSE(Captions(app()).TextChanged[0]);
}

// A box's line breaks are CR LF pairs, so its texts come to an even number of code bytes:
// 2000 two-byte characters are the most it sends, as a scroll and as a start-up caption.
TEST_F(ScrollSend, TwoThousandUnitsGoOutAsAScrollCaptionInSlices) {
  const QString text(2000, QChar(0x4E2D));
  Send(text);
  ASSERT_GE(h.line.writes.size(), 3u);
  // 2000 two-byte characters make 4000 code bytes, so the size record is 00 0F A0.
  EXPECT_EQ(Writes()[1], "00 0F A0");
  Bytes codes;
  for (size_t i = 2; i < h.line.writes.size(); ++i) {
    EXPECT_LE(h.line.writes[i].bytes.size(), 64u);
    codes.insert(codes.end(), h.line.writes[i].bytes.begin(), h.line.writes[i].bytes.end());
  }
  EXPECT_EQ(h.line.writes.size(), 2u + 63u);  // 62 slices of 64 and the last 32
  EXPECT_EQ(codes, FromHexText(TextToGbHex(text)));
}

TEST_F(ScrollSend, TwoThousandUnitsStillFitTheStartUpCaption) {
  Tick("Check5", true);
  Send(QString(2000, QChar(0x4E2D)));
  ASSERT_EQ(h.line.writes.size(), 1u + 63u);  // the header, then 4004 payload bytes in 63 slices
  // 00 0F A4 is 4004: the FE byte, the three-byte size record and the 4000 codes.
  EXPECT_EQ(Writes()[0], "5A 5B FF 80 00 00 0F A4 00 01");
  EXPECT_EQ(Hex(Bytes(h.line.writes[1].bytes.begin(), h.line.writes[1].bytes.begin() + 4)), "FE 00 0F A0");
}

// 1999 two-byte characters, a lone CR and a letter: 4001 code bytes, 2000 units.
QString CodeBytes4001() { return QString(1999, QChar(0x4E2D)) + "\r" + "a"; }

// A direct call skips the 2000-unit check. 4001 is 0x0FA1, and 62 slices of 64 make 3968, which
// leaves 33 bytes for the last slice.
TEST_F(ScrollSend, FourThousandAndOneCodeBytesGoOutAsAScrollCaption) {
  GDFS_ZK(app(), 0xFF, CodeBytes4001(), 0, 0, 0, {});
  ASSERT_EQ(h.line.writes.size(), 2u + 63u);
  EXPECT_EQ(Writes()[1], "00 0F A1");
  EXPECT_EQ(h.line.writes.back().bytes.size(), 33u);
}

TEST_F(ScrollSend, FourThousandAndOneCodeBytesAreTooLongForTheStartUpCaption) {
  // The status box is shown first so the test can see that the refusal hides it.
  ShowBusyText(app(), QString::fromUtf8("正在发送 …"));
  SendStartupScroll(app(), CodeBytes4001());
  EXPECT_TRUE(h.line.opens.empty());
  ExpectOneError(QString::fromUtf8("输入的信息太长了"));
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
}

TEST_F(ScrollSend, ARefusalInsideTheSenderStillKeepsTheText) {
  // An empty address queue with Check5 ticked is refused inside the start-up sender, after the
  // text has been kept.
  Target(2);
  Tick("Check5", true);
  Send("AB");
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(Captions(app()).GdTextBig, "AB");
  EXPECT_TRUE(Captions(app()).TextChanged[0]);
}

TEST_F(ScrollSend, AnEmptyQueueIsRefusedButTheTextIsKept) {
  Target(2);
  bool statusShown = true;
  // Records whether the status box is still visible at the moment the box is asked.
  h.prompter.onAsk = [&](const MessageBoxRequest&) { statusShown = h.form1().IsVisible("Text11"); };
  Send("AB");
  EXPECT_FALSE(statusShown) << "the queue message stands behind the status box";
  EXPECT_TRUE(h.line.opens.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text,
            QString::fromUtf8("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, "");
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(Captions(app()).GdTextBig, "AB");
}

TEST_F(ScrollSend, AMissingPortEndsTheSendWithItsMessage) {
  // The sender shows the missing-port message, hides the status box and skips the beep.
  h.line.openRule = [](const QString&) { return OpenResult::Missing; };
  Send("AB");
  EXPECT_TRUE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("该串口不存在！"));
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(h.prompter.beeps, 0);
}

TEST_F(ScrollSend, TheStatusBoxSaysSendingWhileTheCodesGoOut) {
  QString shown;
  // Samples Text11 at each write, which is when the codes go out.
  h.line.onWrite = [&](SimLine&, const Bytes&) {
    if (h.form1().IsVisible("Text11")) shown = BoxText("Text11");
  };
  Send("AB");
  EXPECT_EQ(shown, QString::fromUtf8("\r\n正在发送 …"));
}

TEST_F(ScrollSend, GdfsZkWritesWhatItIsGiven) {
  // Address 0x09 takes the place of FF in the header; the header, size record and codes come from
  // the arguments rather than from the panel.
  GDFS_ZK(app(), 0x09, "A", 1, 2, 1, B({3, 7, 9}));
  EXPECT_EQ(Writes(), Strings({"5A 5B 09 22 02 01 03 07", "01 00 02", "A3 C1"}));
}

// The start-up sender refuses empty text with its own message before opening a port.
TEST_F(ScrollSend, TheStartUpSenderRefusesAnEmptyText) {
  SendStartupScroll(app(), "");
  EXPECT_TRUE(h.line.opens.empty());
  ExpectOneError(QString::fromUtf8("还没有添加滚动信息"));
}

// The static modes: the send button's checks and address block, then the static caption (23h).
TEST_F(ScrollSend, TheStaticRoadSendsTheStaticCaptionToTheSendTargetsBlock) {
  // Mode 3 sends to a queue of one address; the sent text goes to JzTextSmall and flag 3.
  Queue({4});
  Mode(3);
  Send(QString::fromUtf8("静止"));
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 23 01 01 05 03 00 96 06 00 04 00 00 00 04", "BE B2 D6 B9"}));
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_EQ(Captions(app()).JzTextSmall, QString::fromUtf8("静止"));
  EXPECT_TRUE(Captions(app()).TextChanged[3]);
  EXPECT_EQ(Captions(app()).StaticParamsSmall.count("\r\n"), 10);  // the 11-line record of the sent row
}

// This refusal comes after the port opens (one close, no writes), and neither the text nor its
// parameters are kept.
TEST_F(ScrollSend, AStaticTextTheSenderRefusedIsNotKept) {
  Mode(2);
  Send(QString(96, QChar('A')));  // six lines of the large font: more dots than the box holds
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_EQ(h.line.closes, 1);
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("输入的字符加上行距所占的点阵数据超出设备缓存容量，请调整输入字符或行距"));
  EXPECT_FALSE(Captions(app()).TextChanged[2]);
  EXPECT_TRUE(Captions(app()).StaticParamsBig.isEmpty());
}

TEST_F(ScrollSend, AStaticSendToAnEmptyQueueOpensNoPort) {
  // With an empty queue the static send stops before any open and keeps nothing.
  Mode(2);
  Target(2);
  Send("AB");
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_FALSE(Captions(app()).TextChanged[2]);
}

}  // namespace
}  // namespace capdesk::test
