/*
 * Runs the whole program against a real pseudo-terminal. One test checks that the two caption
 * buttons each put exactly one 6-byte frame on the line. The other checks that a device path that
 * does not exist gives the missing-port warning and sets the port list back to closed.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "tests/support/ProgramOnPty.h"

namespace capdesk::test {
namespace {

using OnPty = ProgramOnPty;

TEST_F(OnPty, CloseAndRestoreCaptionsPutExactlyTheirFramesOnTheLine) {
  Start();
  EXPECT_TRUE(pty.Receive(1, 100).empty());  // start-up only tries the port
  Click("Command11(1)");
  EXPECT_EQ(Hex(pty.Receive(6)), "5A 5B FF 19 00 00");
  Click("Command11(2)");
  // The two frames differ only in their fifth byte, which is 00 for Command11(1) and 01 for
  // Command11(2).
  EXPECT_EQ(Hex(pty.Receive(6)), "5A 5B FF 19 01 00");
  EXPECT_TRUE(pty.Receive(1, 100).empty());
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(OnPty, AMissingDeviceIsSaidUnderTheWarningTitle) {
  // The start-up text maps COM1 to a path that does not exist, so start-up's own port trial fails.
  Start("COM1=/dev/no-such-box\r\n");
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, QString::fromUtf8("该串口不存在！"));
  EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("警告！"));
  EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(program->app().form1.Get<QComboBox>("Combo1")->currentIndex(), 0);
}

}  // namespace
}  // namespace capdesk::test
