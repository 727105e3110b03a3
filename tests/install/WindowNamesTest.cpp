/*
 * Shows each of the installer's message boxes through QtPrompter on an X display and reads back
 * the names the window manager sees. An empty title must come through as an empty name, not as a
 * default one. A single-shot timer closes each modal box from inside its own event loop, so Ask
 * returns and the next request can run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "install/QtSeams.h"
#include "tests/support/XDisplay.h"

namespace install {
namespace {

using capdesk::test::OnXDisplay;
using capdesk::test::ReadXWindowNames;
using capdesk::test::XWindowNames;

// The installer's boxes as a window manager names them: an empty title stays empty.
TEST(WindowNames, TheInstallersBoxes) {
  // The X properties can only be read from a real or virtual X server, so without one the test is
  // skipped, not failed.
  if (!OnXDisplay()) GTEST_SKIP() << "no X display (Xvfb is not installed)";
  const MessageRequest requests[] = {
      {QString::fromUtf8("安装文件已损坏！"), Buttons::Ok, Icon::Error, QString(), Answer::Ok},
      {QString::fromUtf8("稍后自动运行程序吗？"), Buttons::YesNo, Icon::Question, QString(), Answer::No},
      {QString::fromUtf8("程序的可执行文件没找到，安装失败！"), Buttons::Ok, Icon::None, QString::fromUtf8("字幕机"), Answer::Ok},
  };
  for (const MessageRequest& request : requests) {
    SCOPED_TRACE(request.text.toStdString());
    bool seen = false;
    XWindowNames names;
    // With a zero delay the timer fires once Ask's modal loop is running, while the box is the
    // active modal widget; done(0) then closes it.
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen = true;
        names = ReadXWindowNames(box);
        box->done(0);
      }
    });
    QtPrompter prompter;
    prompter.Ask(request);
    // If the timer never found the box, the names were never read, so the checks below would mean
    // nothing.
    ASSERT_TRUE(seen);
    EXPECT_EQ(names.netWmName.value_or("(none)").toStdString(), request.title.toStdString());
    // An empty title must give an empty WM_NAME as well, not a missing one and not the
    // application's name.
    if (request.title.isEmpty()) {
      EXPECT_EQ(names.wmName.value_or("(none)").toStdString(), "");
    }
  }
}

}  // namespace
}  // namespace install
