#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/Controls.h"
#include "common/GbkCodec.h"
#include "devices/App.h"
#include "devices/Form1Enabled.h"
#include "link/SerialLink.h"
#include "tests/captions/StalledLineOnPty.h"

namespace capdesk::test {
namespace {

TEST_F(StalledLineOnPty, AScrollSendTheLineWillNotTakeEndsWithTheLineError) {
  Start();
  pty.Receive(1 << 16, 50);
  FillTheLine();
  SetBoxText(form1().Widget("RichTextBox1(0)"), LongText());
  ForgetStartUp();
  Click("Command25(0)");
  ExpectTheLineErrorAndNoDone();
}

TEST_F(StalledLineOnPty, AStaticPictureTheLineWillNotTakeEndsWithTheLineError) {
  Start();
  pty.Receive(1 << 16, 50);
  FillTheLine();
  ChooseABlackPicture();
  ForgetStartUp();
  Click("Command30");
  ExpectTheLineErrorAndNoDone();
}

// A far end that reads a little at a time, never pausing as long as the stall limit (room frees in
// pieces of a few KB, at 20 KB a second well within it): the text arrives whole behind what filled
// the line, and "操作完成" shows only once the line took all of it.
TEST_F(StalledLineOnPty, ALineThatKeepsTakingSlowlyGetsTheWholeTextBeforeDone) {
  Start();
  pty.Receive(1 << 16, 50);
  const size_t filled = FillTheLine();
  SetBoxText(form1().Widget("RichTextBox1(0)"), LongText());
  ForgetStartUp();
  SlowFarEnd farEnd(pty, 20 * 1024);
  Click("Command25(0)");
  Bytes got = farEnd.Stop();
  const Bytes rest = pty.Receive(1 << 16, 300);
  got.insert(got.end(), rest.begin(), rest.end());

  EXPECT_TRUE(prompter.boxes.empty()) << prompter.Texts().join("|").toStdString();
  EXPECT_EQ(heldWhenDone, std::vector<long>({0}));
  const QByteArray codes = ToGbk(LongText());
  Bytes sent = B({0x5A, 0x5B, 0xFF, 0x22, 0x00, 0x00, 0x00, 0x0F, 0x9C});
  sent.insert(sent.end(), codes.begin(), codes.end());
  ASSERT_EQ(got.size(), filled + sent.size());
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), got.begin() + static_cast<long>(filled)));
}

// The far end starts reading while the line error is on the screen, as a network serial server
// whose peer comes back does: it gets nothing of the operation that was told aborted, then or
// after, only what had filled the line before it.
TEST_F(StalledLineOnPty, NothingOfAnAbortedOperationReachesAFarEndThatReadsAgain) {
  const struct {
    const char* name;
    std::function<void()> start;
  } operations[] = {{"restart", [&] { ClickOn(form1().Widget("Label2(4)")); }},
                    {"display parameters", [&] { Click("Command14"); }},
                    {"captions off", [&] { Click("Command11(1)"); }}};
  Start();
  pty.Receive(1 << 16, 50);
  ClickOn(form1().Widget("Label8"));  // the other-functions panel, which holds the restart
  Bytes got;
  bool openAtTheMessage = true;
  prompter.onAsk = [&](const MessageBoxRequest&) {
    openAtTheMessage = program->app().comm.PortOpen();
    got = pty.Receive(1 << 20, 500);
  };
  for (const auto& o : operations) {
    SCOPED_TRACE(o.name);
    FillTheLine();
    ForgetStartUp();
    got.clear();
    o.start();
    const Bytes after = pty.Receive(1 << 20, 500);
    got.insert(got.end(), after.begin(), after.end());
    ExpectTheLineErrorAndNoDone();
    EXPECT_FALSE(openAtTheMessage);
    EXPECT_FALSE(got.empty());
    EXPECT_EQ(static_cast<size_t>(std::count(got.begin(), got.end(), 0x55)), got.size()) << Hex(got).toStdString();
  }
}

// The same for the caption-info read, which tells that the box did not answer before it closes
// the port: the query the line never took is given up before that message, and no line error
// follows it.
TEST_F(StalledLineOnPty, AnUnansweredReadSendsNothingToAFarEndThatReadsAgain) {
  time = &clock;  // the reply's idle timeout runs on real time
  Start();
  pty.Receive(1 << 16, 50);
  ClickOn(form1().Widget("Label8"));
  Bytes got;
  prompter.onAsk = [&](const MessageBoxRequest&) { got = pty.Receive(1 << 20, 500); };
  FillTheLine();
  ForgetStartUp();
  ClickOn(form1().Widget("Label2(8)"));
  const Bytes after = pty.Receive(1 << 20, 500);
  got.insert(got.end(), after.begin(), after.end());
  ASSERT_EQ(prompter.boxes.size(), 1u) << prompter.Texts().join("|").toStdString();
  EXPECT_EQ(prompter.boxes[0].text,
            QString::fromUtf8("指定的设备不存在或没连接，请检查指定地址码是否有误或通信异常，请重试！1"));
  EXPECT_FALSE(got.empty());
  EXPECT_EQ(static_cast<size_t>(std::count(got.begin(), got.end(), 0x55)), got.size()) << Hex(got).toStdString();
  EXPECT_FALSE(program->app().comm.PortOpen());
}

}  // namespace
}  // namespace capdesk::test
