/*
 * Tests the verification routines (scroll parameters, data block, acknowledgement, JiaoYan6T and
 * VerifyPasses) on a simulated line whose clock records every sleep. The fixture ticks Check8,
 * targets the single address 5 typed in Text1, and answers verification queries from the answers
 * map. A test then checks the frames written, the sleeps taken, and either the message boxes or
 * the form2 report window. Queue puts checked addresses in ListView1 and switches the target to
 * the queue.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "devices/Form1Enabled.h"
#include "devices/Verification.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

// Lets the expected Chinese texts be written as UTF-8 literals and compared as QStrings.
QString U(const char* s) { return QString::fromUtf8(s); }

// The verification family on a line whose boxes answer verification queries.
class Verification : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    h.form1().Get<QCheckBox>("Check8")->setChecked(true);
    Target(1);
    h.SetText("Text1", "5");
    // Only six-byte frames with 90h and 55h in bytes 3 and 4 count as queries. Byte 2 is the
    // address, and an address with no entry in answers gets no reply, which is how a silent box is
    // simulated.
    h.line.onWrite = [this](SimLine& line, const Bytes& w) {
      if (w.size() != 6 || w[3] != 0x90 || w[4] != 0x55) return;
      const auto answer = answers.find(w[2]);
      if (answer != answers.end()) line.ArriveAfter(answer->second, 5);
    };
    h.ForgetLine();
  }
  // In these tests option 0 targets broadcast address 0, option 1 the single address in Text1, and
  // option 2 the checked rows of ListView1.
  void Target(int option) { h.form1().Get<QRadioButton>(QStringLiteral("Option2(%1)").arg(option))->setChecked(true); }
  void Queue(std::initializer_list<int> codes) {
    for (int c : codes) {
      auto* row = new QTreeWidgetItem(h.form1().Get<QTreeWidget>("ListView1"));
      row->setText(0, QString::number(c));
      row->setCheckState(0, Qt::Checked);
    }
    Target(2);
  }
  // Hex text lets a test compare the whole sequence of frames written in one step.
  std::vector<QString> Writes() const {
    std::vector<QString> out;
    for (const auto& w : h.line.writes) out.push_back(Hex(w.bytes));
    return out;
  }
  Form& f2() { return h.app().form2.Get(); }
  QString Window() { return BoxText(f2().Widget("RichTextBox1")); }

  Harness h;
  std::map<int, Bytes> answers;  // address -> its reply to every verification query
};

// Twelve counted bytes summing to 1Ah; byte 10 (the save flag) is not counted.
const Bytes kParams = B({0x02, 0x00, 0x05, 0x01, 0x02, 0x03, 0x04, 0x05, 0x04, 0x00, 0x77, 0x00, 0x00});

// With Check8 clear, each routine writes nothing and shows nothing. The only sleeps, 100 then 5,
// are the same pair that ends a checked run when the port closes.
TEST_F(Verification, WithCheck8ClearEveryMemberOnlyClosesThePort) {
  h.form1().Get<QCheckBox>("Check8")->setChecked(false);
  for (auto run : std::vector<std::function<void()>>{[&] { VerifyScrollParams(h.app(), kParams); },
                                                    [&] { VerifyDataBlock(h.app(), B({1, 2, 3})); },
                                                    [&] { VerifyAck(h.app()); }}) {
    h.app().comm.SetPortOpen(true);
    h.ForgetLine();
    run();
    EXPECT_TRUE(h.line.writes.empty());
    EXPECT_EQ(h.line.closes, 1);
    EXPECT_FALSE(h.app().comm.PortOpen());
    EXPECT_TRUE(h.prompter.boxes.empty());
    EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({100, 5}));
  }
}

TEST_F(Verification, ScrollParamsPassWhenTheTwelveBytesSumToTheReply) {
  // The counted bytes of kParams are 2+5+1+2+3+4+5+4 = 26 = 1Ah over 12 = 0Ch bytes, so the reply
  // 1A 00 0C passes. The query's last byte, 04, marks a scroll-parameter check.
  answers[5] = B({0x1A, 0x00, 0x0C});
  VerifyScrollParams(h.app(), kParams);
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B 05 90 55 04"}));
  EXPECT_FALSE(h.app().form2.Visible());
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(h.prompter.beeps, 0);
  EXPECT_FALSE(h.app().comm.PortOpen());
  // 100; open 5; the query 2 + 2; the reply, then 51; close.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({100, 5, 2, 2, 51, 100, 5}));
}

TEST_F(Verification, ScrollParamsFailureShowsItsOwnWindow) {
  // 1Bh is one more than the 1Ah sum, so the check fails. The message shows Text1 as typed, "05".
  // Unlike the report, this window leaves the main window enabled and adds a 20 ms sleep.
  answers[5] = B({0x1B, 0x00, 0x0C});
  h.SetText("Text1", "05");
  h.ForgetLine();
  VerifyScrollParams(h.app(), kParams);
  ASSERT_TRUE(h.app().form2.Visible());
  EXPECT_EQ(Window(), U("地址码为 05 的设备通信校验失败\r\n"));
  EXPECT_EQ(f2().Host()->windowTitle(), U("滚动参数"));
  EXPECT_EQ(f2().Twips("RichTextBox1").size(), QSize(3000, 4600));
  EXPECT_EQ(WindowTwips(f2().Host()), QSize(3000, 5500));
  EXPECT_TRUE(f2().IsVisible("RichTextBox1"));
  EXPECT_EQ(h.prompter.beeps, 2);
  EXPECT_TRUE(Form1Enabled(h.app()));
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({100, 5, 2, 2, 51, 20, 100, 5}));
}

TEST_F(Verification, ASilentBoxIsAskedTenMoreTimesThenListed) {
  // Address 5 has no answer, so it gets the first query plus ten retries, eleven writes in all.
  VerifyAck(h.app());
  ASSERT_EQ(h.line.writes.size(), 11u);
  for (const auto& w : h.line.writes) EXPECT_EQ(Hex(w.bytes), "5A 5B 05 90 55 05");
  // Each pass: 301 quiet milliseconds, 51, and the frame again.
  for (size_t i = 1; i < h.line.writes.size(); ++i) {
    const int64_t gap = h.line.writes[i].at - h.line.writes[i - 1].at;
    // Each gap must exceed the 301 ms wait plus the 51 ms pause, and stay under that plus the
    // query's 2+2 ms and 3 ms of slack.
    EXPECT_GT(gap, 301 + 51);
    EXPECT_LT(gap, 301 + 51 + 2 + 2 + 3);
  }
  EXPECT_EQ(Window(), U("地址码为 5 的设备通信校验失败\r\n"));
  EXPECT_EQ(h.prompter.beeps, 3);  // the report window
  EXPECT_FALSE(Form1Enabled(h.app()));
}

TEST_F(Verification, JiaoYan6TReturnsTheFirstReplyAfterAPause) {
  h.app().comm.SetPortOpen(true);
  h.ForgetLine();
  const Bytes query = Cmd90_Verify(5, 0x02);
  int writes = 0;
  h.line.onWrite = [&](SimLine& line, const Bytes&) {
    if (++writes == 3) line.ArriveAfter(B({0xAB, 0x00, 0x01}), 5);
  };
  // The query is written here first. JiaoYan6T only re-sends, so the reply arriving on the third
  // write comes after two of its own writes.
  h.line.Write(query);
  EXPECT_EQ(JiaoYan6T(h.app(), query), "AB0001");
  EXPECT_EQ(h.line.writes.size(), 3u);  // the query and two re-sends
  EXPECT_EQ(h.clock.sleeps.back(), 51);

  h.line.onWrite = nullptr;
  h.ForgetLine();
  // With no reply and no prior write, the recorded writes reach ten and the result is the text
  // Err.
  EXPECT_EQ(JiaoYan6T(h.app(), query), "Err");
  EXPECT_EQ(h.line.writes.size(), 10u);
  h.app().comm.SetPortOpen(false);
}

TEST_F(Verification, AcknowledgementPassesOnlyWithItsFixedAnswer) {
  // The trailing 1000 ms sleep is the success flash in Text11, with its single beep.
  answers[5] = kVerifyAckReply;
  VerifyAck(h.app());
  EXPECT_FALSE(h.app().form2.Visible());
  EXPECT_EQ(BoxText(h.form1().Widget("Text11")), U("\r\n操作完成！"));
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(h.prompter.beeps, 1);
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({100, 5, 2, 2, 51, 1000, 100, 5}));

  // Neither a valid-looking scroll reply nor zeros matches the fixed acknowledgement. A fresh
  // harness has address 0 as its target, which is the address the message names.
  for (const Bytes& other : {B({0x1A, 0x00, 0x0C}), B({0x00, 0x00, 0x00})}) {
    Harness run;
    run.Start();
    run.form1().Get<QCheckBox>("Check8")->setChecked(true);
    run.line.onWrite = [other](SimLine& line, const Bytes&) { line.ArriveAfter(other, 5); };
    run.ForgetLine();
    VerifyAck(run.app());
    EXPECT_EQ(BoxText(run.app().form2.Get().Widget("RichTextBox1")), U("地址码为 0 的设备通信校验失败\r\n"));
  }
}

TEST_F(Verification, DataBlockToBroadcastAsksAddressZeroAndClosesWith19h10) {
  Target(0);
  // 80h+80h+05h = 105h, which keeps 05h as the low byte, over 3 bytes.
  const Bytes buffer = B({0x80, 0x80, 0x05});  // sum 05h, 3 bytes
  answers[0] = B({0x05, 0x00, 0x03});
  h.ForgetLine();
  VerifyDataBlock(h.app(), buffer);
  // Broadcast follows its query with the FF 19 10 00 frame.
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B 00 90 55 02", "5A 5B FF 19 10 00"}));
  EXPECT_FALSE(h.app().form2.Visible());
  // 100; open 5, settle 10; query; 51; 51; the 19h frame and 10; its close; the close.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({100, 5, 10, 2, 2, 51, 51, 2, 2, 10, 100, 5, 100, 5}));
  EXPECT_FALSE(h.app().comm.PortOpen());

  // A count of 4 against the buffer's 3 fails the same check.
  answers[0] = B({0x05, 0x00, 0x04});
  h.ForgetLine();
  VerifyDataBlock(h.app(), buffer);
  EXPECT_EQ(Window(), U("地址码为 0 的设备通信校验失败\r\n"));
  EXPECT_FALSE(Form1Enabled(h.app()));
}

TEST_F(Verification, QueueAsksEachAddressOnceButTheFirst) {
  Queue({3, 7, 9});
  answers[9] = B({0x05, 0x00, 0x03});
  h.ForgetLine();
  VerifyDataBlock(h.app(), B({0x80, 0x80, 0x05}));
  // Box 3 is silent and gets eleven queries. Box 7 is also silent but is asked only once, and box
  // 9 answers. The 19h frame then carries the count 03 and is followed by the three addresses.
  std::vector<QString> expected(11, "5A 5B 03 90 55 02");
  expected.insert(expected.end(), {"5A 5B 07 90 55 02", "5A 5B 09 90 55 02", "5A 5B FF 19 10 03", "03 07 09"});
  EXPECT_EQ(Writes(), expected);
  EXPECT_EQ(Window(), U("地址码为 3 的设备通信校验失败\r\n地址码为 7 的设备通信校验失败\r\n"));
  EXPECT_EQ(h.prompter.beeps, 3);
}

// Box 7's answer comes after its 301 ms wait, while the family pauses before box 9, which is
// silent: the late answer fails box 7 and is not taken for box 9's.
TEST_F(Verification, ALateAnswerIsNotCountedForTheNextBox) {
  Queue({3, 7, 9});
  const Bytes good = B({0x05, 0x00, 0x03});
  // Box 3 answers at once, box 7 only after 330 ms, past its 301 ms wait, and box 9 not at all.
  h.line.onWrite = [&](SimLine& line, const Bytes& w) {
    if (w.size() != 6 || w[3] != 0x90) return;
    if (w[2] == 3) line.ArriveAfter(good, 5);
    if (w[2] == 7) line.ArriveAfter(good, 330);
  };
  h.ForgetLine();
  VerifyDataBlock(h.app(), B({0x80, 0x80, 0x05}));
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B 03 90 55 02", "5A 5B 07 90 55 02", "5A 5B 09 90 55 02",
                                            "5A 5B FF 19 10 03", "03 07 09"}));
  EXPECT_EQ(Window(), U("地址码为 7 的设备通信校验失败\r\n地址码为 9 的设备通信校验失败\r\n"));

  // Bytes already waiting before the first query are no answer either: its first wait times
  // out and the query is written again.
  Target(1);
  h.SetText("Text1", "9");
  h.ForgetLine();
  h.app().comm.SetPortOpen(true);
  // The reply is already on the line before any query is written.
  h.line.Arrive(good, h.clock.NowMs());
  VerifyDataBlock(h.app(), B({0x80, 0x80, 0x05}));
  const auto writes = Writes();
  // Eleven writes, the same retry cycle as a silent box.
  EXPECT_EQ(std::count(writes.begin(), writes.end(), QString("5A 5B 09 90 55 02")), 11);
}

TEST_F(Verification, NoBoxToAskSendsNothing) {
  Target(2);  // no checked row
  VerifyScrollParams(h.app(), kParams);
  // No checked row means a prompt and no port opened.
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
  EXPECT_TRUE(h.line.opens.empty());

  Target(1);
  h.SetText("Text1", "");
  h.ForgetLine();
  VerifyDataBlock(h.app(), B({1}));
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  // An empty Text1 is rejected with the 0-255 range error before anything opens.
  EXPECT_EQ(h.prompter.boxes[0].text, U("地址码必须为0-255的十进制数"));
  EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
  EXPECT_TRUE(h.line.opens.empty());
}

TEST(VerifyReplies, FiguresAreComparedAsNumbers) {
  struct Case {
    const char* reply;
    int sum, count;
    bool passes;
  };
  for (const Case& c : {Case{"1A000C", 0x1A, 12, true}, Case{"00000C", 0x00, 12, true},
                        Case{"FF1234", 0xFF, 0x1234, true}, Case{"1A000D", 0x1A, 12, false},
                        Case{"1B000C", 0x1A, 12, false}, Case{"Err", 0, 0, false},
                        // Side by side in hex both would read "123".
                        Case{"120003", 0x01, 0x23, false}, Case{"010023", 0x12, 0x03, false}}) {
    SCOPED_TRACE(c.reply);
    // The reply splits into a one-byte sum and a two-byte count, each compared with the expected
    // number.
    EXPECT_EQ(VerifyPasses(c.reply, {kVerifyDataBlock, c.sum, c.count}), c.passes);
  }
  EXPECT_TRUE(VerifyPasses(ToHexText(kVerifyAckReply), {kVerifyAck}));
  EXPECT_FALSE(VerifyPasses("000000", {kVerifyAck}));
  // The sum keeps only the low byte: FFh+02h+10h = 111h gives 11h.
  EXPECT_EQ(ByteSum(B({0xFF, 0x02, 0x10})), 0x11);
}

}  // namespace
}  // namespace capdesk::test
