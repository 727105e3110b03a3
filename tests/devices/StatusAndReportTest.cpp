#include <gtest/gtest.h>

#include "devices/ReportWindow.h"
#include "devices/StatusBox.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

TEST(StatusBox, FlashShowsTheTextOnTheSecondLineBeepsWaitsAndHides) {
  Harness h;
  h.Start();
  h.ForgetLine();
  bool shownDuringPause = false;
  FlashStatus(h.app(), QString::fromUtf8("操作完成"), 1000);
  EXPECT_EQ(BoxText(h.form1().Widget("Text11")), QString::fromUtf8("\r\n操作完成"));
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(h.prompter.beeps, 1);
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({1000}));
  ShowBusyText(h.app(), QString::fromUtf8("正在发送 …"));
  shownDuringPause = h.form1().IsVisible("Text11");
  EXPECT_TRUE(shownDuringPause);
}

TEST(ReportWindow, ShowsTheTextBeepsThreeTimesAndDisablesTheMainWindow) {
  Harness h;
  h.Start();
  h.ForgetLine();
  ShowReport(h.app(), QString::fromUtf8("共扫描 3 个地址\r\n已连接：5"));
  Form& f2 = h.app().form2.Get();
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_EQ(BoxText(f2.Widget("RichTextBox1")), QString::fromUtf8("共扫描 3 个地址\r\n已连接：5"));
  EXPECT_TRUE(f2.IsVisible("RichTextBox1"));
  EXPECT_FALSE(f2.IsVisible("Label1"));
  EXPECT_FALSE(f2.IsVisible("Label2"));
  EXPECT_EQ(f2.Twips("RichTextBox1"), QRect(120, 120, 5000, 4500));
  EXPECT_EQ(WindowTwips(f2.Host()), QSize(5300, 5200));
  EXPECT_EQ(f2.Host()->windowTitle(), "");
  EXPECT_EQ(h.prompter.beeps, 3);
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({50, 50}));
  EXPECT_FALSE(h.program().MainWidget()->isEnabled());
  f2.Host()->close();
  EXPECT_TRUE(h.program().MainWidget()->isEnabled());
  EXPECT_FALSE(h.app().form2.Loaded());
  // The next use builds the window afresh from its design values.
  Form& again = h.app().form2.Get();
  EXPECT_TRUE(again.IsVisible("Label1"));
  EXPECT_EQ(again.Twips("RichTextBox1"), QRect(120, 120, 4455, 375));
}

}  // namespace
}  // namespace capdesk::test
