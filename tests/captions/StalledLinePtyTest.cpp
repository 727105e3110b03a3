#include <gtest/gtest.h>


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

}  // namespace
}  // namespace capdesk::test
