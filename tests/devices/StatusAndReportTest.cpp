#include <gtest/gtest.h>

#include <QTimer>

#include "devices/Form1Enabled.h"
#include "devices/ReportWindow.h"
#include "devices/StatusBox.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

TEST(StatusBox, FlashShowsTheTextOnTheSecondLineBeepsWaitsAndHides) {
  Harness h;
  h.Start();
  h.ForgetLine();
  QWidget* box = h.form1().Widget("Text11");
  // What the operator sees while the flash waits: the box shown, in front, with its text, the beep given.
  struct Seen {
    bool shown;
    bool inFront;
    QString text;
    int beeps;
  };
  std::vector<Seen> seen;
  h.clock.duringSleep = [&](int64_t) {
    seen.push_back({h.form1().IsVisible("Text11"), box->parentWidget()->children().last() == box, BoxText(box),
                    h.prompter.beeps});
  };
  FlashStatus(h.app(), QString::fromUtf8("操作完成"), 1000);
  h.clock.duringSleep = nullptr;
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({1000}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].shown);
  EXPECT_TRUE(seen[0].inFront);
  EXPECT_EQ(seen[0].text, QString::fromUtf8("\r\n操作完成"));
  EXPECT_EQ(seen[0].beeps, 1);
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(h.prompter.beeps, 1);

  // The busy text stays until the operation hides it.
  ShowBusyText(h.app(), QString::fromUtf8("正在发送 …"));
  EXPECT_TRUE(h.form1().IsVisible("Text11"));
  EXPECT_EQ(BoxText(box), QString::fromUtf8("\r\n正在发送 …"));
}

// The report's beeps let window events run: a report closed before any of them gives the main
// window back for good, not only until the last beep.
TEST(ReportWindow, AReportClosedDuringItsBeepsLeavesTheMainWindowEnabled) {
  for (int closedBefore = 1; closedBefore <= 3; ++closedBefore) {
    SCOPED_TRACE(closedBefore);
    Harness h;
    h.Start();
    const auto closeTheReport = [&h] {
      QMetaObject::invokeMethod(h.app().form2.Get().Host(), &QWidget::close, Qt::QueuedConnection);
    };
    h.prompter.onBeep = [&] {
      if (h.prompter.beeps == closedBefore - 1) closeTheReport();
    };
    if (closedBefore == 1) QTimer::singleShot(0, closeTheReport);
    ShowReport(h.app(), QString::fromUtf8("报告"));
    EXPECT_FALSE(h.app().form2.Visible());
    EXPECT_TRUE(Form1Enabled(h.app()));
    EXPECT_EQ(h.prompter.beeps, 3);
  }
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
  EXPECT_FALSE(Form1Enabled(h.app()));
  f2.Host()->close();
  EXPECT_TRUE(Form1Enabled(h.app()));
  EXPECT_FALSE(h.app().form2.Loaded());
  // The next use builds the window afresh from its design values.
  Form& again = h.app().form2.Get();
  EXPECT_TRUE(again.IsVisible("Label1"));
  EXPECT_EQ(again.Twips("RichTextBox1"), QRect(120, 120, 4455, 375));
}

}  // namespace
}  // namespace capdesk::test
