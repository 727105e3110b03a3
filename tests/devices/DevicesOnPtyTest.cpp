/*
 * Runs the whole program on a real pseudo-terminal with the real clock, while PtyBox boxes on the
 * far end read what arrives and answer the addresses they are given. The first test checks that
 * the checked rows become the address queue of a close-caption frame. The second checks that the
 * scan queries each checked address and reports which ones answered.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRadioButton>

#include "tests/support/ProgramOnPty.h"
#include "tests/support/PtyBox.h"

namespace capdesk::test {
namespace {

// The whole program, its address book read from its folder at start-up, on a real
// pseudo-terminal with the real clock, answered by boxes on the far end.
class BookOnPty : public ProgramOnPty {
 protected:
  // The files are written before ProgramOnPty::Start because the program reads them at start-up.
  void Start(const QString& data, const QString& flags) {
    folder.WriteText("data.txt", data);
    folder.WriteText("savefiles/Lv1Checked.TXT", flags);
    ProgramOnPty::Start();
  }
};

TEST_F(BookOnPty, TheCheckedRowsAreTheQueueOfCloseCaptions) {
  PtyBox boxes(pty, {});
  // The saved target "2" is read at start-up and selects Option2(2), the address queue.
  folder.WriteText("savefiles/Gb_Dl_Dz.TXT", "2");
  Start("5\r\nA\r\n9\r\nB\r\n12\r\nC\r\n", "101");
  ASSERT_TRUE(form1().Get<QRadioButton>("Option2(2)")->isChecked());
  Click("Command11(1)");
  // One broadcast frame carries the count 02 and the checked addresses 5 and 12 (0C); row 9 is
  // unchecked and left out.
  EXPECT_EQ(Hex(boxes.ReceivedAtLeast(8)), "5A 5B FF 19 00 02 05 0C");
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(BookOnPty, TheScanReportListsTheBoxesThatAnswered) {
  PtyBox boxes(pty, {5, 12});
  Start("5\r\nA\r\n9\r\nB\r\n12\r\nC\r\n", "111");
  Click("Command28");
  // One query per checked row in book order, with 12 sent as 0C.
  EXPECT_EQ(Hex(boxes.ReceivedAtLeast(18)), "5A 5B 05 16 01 02 5A 5B 09 16 01 02 5A 5B 0C 16 01 02");
  const QString report = BoxText(program->app().form2.Get().Widget("RichTextBox1"));
  const QStringList lines = report.split("\r\n");
  ASSERT_GE(lines.size(), 7);
  EXPECT_EQ(lines[0], QString::fromUtf8("您共选择了3个设备"));
  EXPECT_EQ(lines[1], QString::fromUtf8("已连接设备：2个"));
  EXPECT_EQ(lines[2], QString::fromUtf8("未连接设备：1个"));
  EXPECT_EQ(lines[4], QString::fromUtf8("已连接设备地址码包括：[5]、[12]、"));
  EXPECT_EQ(lines[6], QString::fromUtf8("未连接设备地址码包括：[9]、"));
  // After the scan, option 0 is the selected target.
  EXPECT_TRUE(form1().Get<QRadioButton>("Option2(0)")->isChecked());
}

}  // namespace
}  // namespace capdesk::test
