#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <functional>
#include <memory>

#include "devices/Form1Enabled.h"
#include "link/SerialDevice.h"
#include "link/SerialLink.h"
#include "tests/devices/PanelSupport.h"
#include "tests/support/WindowWatch.h"

namespace capdesk::test {
namespace {

// Reads that close the port themselves, on a line that stops taking output in the middle of the
// read: the close waits for the line until the stall limit, and all that while the main window
// paints and takes no input, as every wait for the line does.
class StallingRead : public PanelTest {
 protected:
  // Every 100 ms of the program's time while output is held for the line: a repaint asked of the
  // main window, and a click on an operation's button, which must not reach it.
  void WatchTheWindowWhileOutputIsHeld() {
    watch = std::make_unique<WindowWatch>(h.form1().Host(), h.form1().Get<QAbstractButton>("Command1"), [this] {
      if (h.line.HeldBytes() == 0 || h.clock.NowMs() - lastTick < 100) return false;
      lastTick = h.clock.NowMs();
      return true;
    });
    watch->atEachTick = [this] { inputTakenAtATick = inputTakenAtATick || Form1Enabled(h.app()); };
    watch->Start(0);
  }

  std::unique_ptr<WindowWatch> watch;
  int64_t lastTick = -1000;
  bool inputTakenAtATick = false;
};

struct Read {
  const char* name;
  size_t takenBeforeTheStall;
  int stallBaud;  // the rate the read closes at when the line has stopped
  std::function<void(Harness&)> start;
};

TEST_F(StallingRead, PaintsWithInputHeldUntilTheLineErrorAndClosesThePort) {
  const Read reads[] = {
      // The first rate's query goes out whole; the next rate's close finds the second held.
      {"channel read", 6, 2400,
       [](Harness& h) {
         h.prompter.answers = {MsgAnswer::Yes};
         ClickOn(h.form1().Widget("Label2(7)"));
       }},
      // Part of the query goes out; the close after the reply wait finds the rest held.
      {"diagnostic read", 2, 115200,
       [](Harness& h) {
         h.form1().Get<QComboBox>("Combo6")->setCurrentIndex(2);
         h.Click("Command16");
       }},
  };
  WatchTheWindowWhileOutputIsHeld();
  for (const Read& r : reads) {
    SCOPED_TRACE(r.name);
    h.ForgetLine();
    watch->Forget();
    inputTakenAtATick = false;
    h.line.StopTakingAfter(r.takenBeforeTheStall);
    const int64_t start = h.clock.NowMs();
    r.start(h);

    ASSERT_FALSE(h.prompter.boxes.empty());
    const MessageBoxRequest& error = h.prompter.boxes.back();
    EXPECT_EQ(error.text, SerialLink::CommErrorText(kErrNotSent, QString(), LineStallMs(r.stallBaud)));
    EXPECT_EQ(error.icon, MsgIcon::Critical);
    EXPECT_EQ(error.title, U("警告！"));
    EXPECT_GE(h.clock.NowMs() - start, LineStallMs(r.stallBaud));
    EXPECT_GE(watch->ticks, LineStallMs(r.stallBaud) / 100 - 5);
    EXPECT_FALSE(inputTakenAtATick);
    EXPECT_EQ(watch->clicksThatGotThrough, 0);
    EXPECT_GE(watch->paints.count, watch->ticks / 2);
    EXPECT_FALSE(h.app().comm.PortOpen());
    EXPECT_TRUE(Form1Enabled(h.app()));
    h.line.lineTakes = nullptr;
  }
}

}  // namespace
}  // namespace capdesk::test
