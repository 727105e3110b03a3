/*
 * Checks on a real X display that each window's title and its X name properties agree. In
 * particular, a window with an empty title must carry empty names rather than a default one. The
 * tests cover the splash, the main window, an empty first line in the title file, the views of the
 * second window and message boxes; without an X display SetUp skips every test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "devices/DeviceDialogs.h"
#include "devices/ReportWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/NextModal.h"
#include "tests/support/XDisplay.h"
#include "window/QtPrompter.h"
#include "window/StartupAndExit.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A window whose title is empty has empty names on the server; any other keeps its title.
void ExpectNames(const XWindowNames& names, const QString& title) {
  // A missing property reads as "(none)", so it never matches an expected title, empty or not.
  EXPECT_EQ(names.netWmName.value_or(U("(none)")).toStdString(), title.toStdString());
  if (title.isEmpty()) {
    EXPECT_EQ(names.wmName.value_or(U("(none)")).toStdString(), "");
  }
}

void ExpectNamed(QWidget* window, const QString& title) {
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), title.toStdString());
  // The names are read only after the visibility check, once the window is on screen.
  ExpectNames(ReadXWindowNames(window), title);
}

class WindowNames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnXDisplay()) GTEST_SKIP() << "no X display (Xvfb is not installed)";
  }
  QWidget* Form2() { return h.app().form2.Get().Host(); }
  Harness h;
};

TEST_F(WindowNames, TheSplashAndTheMainWindow) {
  bool splashSeen = false;
  // Start-up lets window events run while the splash shows.
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(h.app().form2.Visible());
    splashSeen = true;
    ExpectNamed(Form2(), QString());
  });
  h.Start();
  EXPECT_TRUE(splashSeen);
  ExpectNamed(h.program().MainWidget(), BuiltInTitle());
}

TEST_F(WindowNames, AnEmptyFirstLineOfTheTitleFileGivesAnEmptyName) {
  // The title file's first line gives the title, so an empty first line gives an empty window
  // name.
  h.folder.WriteText("SoFtwareName.TXT", "\nLine B\n");
  h.Start();
  ExpectNamed(h.program().MainWidget(), QString());
}

TEST_F(WindowNames, TheViewsOfTheSecondWindow) {
  h.Start();
  struct Case {
    const char* view;
    std::function<void()> open;
    QString title;
  };
  const Case cases[] = {
      {"report", [&] { ShowReport(h.app(), U("报告")); }, QString()},
      {"help", [&] { h.Click("Command4"); }, U("使用帮助---滚动—大号字")},
      {"Command36 over the help window", [&] { h.Click("Command36"); }, QString()},
      {"factory reset", [&] { OpenFactoryReset(h.app()); }, QString()},
      {"address entry", [&] { OpenAddressEntry(h.app()); }, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    c.open();
    ExpectNamed(Form2(), c.title);
    // The next view but Command36's opens a window built afresh.
    if (std::string(c.view) != "help") h.app().form2.Unload();
  }
}

TEST_F(WindowNames, MessageBoxes) {
  h.Start();
  for (const QString& title : {QString(), U("错误")}) {
    SCOPED_TRACE(title.toStdString());
    QString shownTitle = U("(no box)");
    XWindowNames names;
    // The hook reads the box's title and names while it is on screen and then closes it, so Ask
    // returns.
    WhenNextModalShows([&](QDialog* dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        shownTitle = box->windowTitle();
        names = ReadXWindowNames(box);
      }
      dialog->done(0);
    });
    QtPrompter prompter;
    prompter.Ask({U("确定吗？"), MsgButtons::YesNo, MsgIcon::Question, title, MsgDefault::Second});
    EXPECT_EQ(shownTitle.toStdString(), title.toStdString());
    ExpectNames(names, title);
  }
}

}  // namespace
}  // namespace capdesk::test
