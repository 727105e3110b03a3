#include <QLineEdit>
#include <QTimer>

#include "captions/AutoClose.h"
#include "captions/CaptionsState.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

class AutoClose : public SendScreen {
 protected:
  QTimer* Timer4() { return h.form1().Timer("Timer4"); }
  // One tick of the countdown, as the timer gives it.
  void Fire() { QMetaObject::invokeMethod(Timer4(), "timeout", Qt::DirectConnection); }
  QColor Tint() { return h.form1().Widget("Text18")->palette().color(QPalette::Base); }
  // The writes after the caption's own three.
  Strings AfterCaption() {
    const Strings all = Writes();
    return all.size() > 3 ? Strings(all.begin() + 3, all.end()) : Strings();
  }
  // The box's texts, one for each write into it.
  QStringList Shown() const { return shown; }
  void WatchTheBox() {
    QObject::connect(h.form1().Get<QLineEdit>("Text18"), &QLineEdit::textChanged,
                     [this](const QString& t) { shown << t; });
  }
  // A countdown from 5 after a send in the current mode, three ticks on: the box shows 2.
  void CountdownAtTwo(const QString& text) {
    h.SetText("Text18", "5");
    Send(text);
    Fire();
    Fire();
    Fire();
    ASSERT_EQ(BoxText("Text18"), "2");
  }
  // A real countdown ticks wherever a send lets window events run (the busy text, the flash of
  // "操作完成", the waits for the line); an interval of 0 makes every such point a tick.
  void SendWithTicksDue(const QString& text) {
    Timer4()->setInterval(0);
    Send(text);
    Timer4()->setInterval(1000);
  }
  QStringList shown;
};

const QColor kTint(0xFF, 0x80, 0x80);
const QColor kWindow(0xFF, 0xFF, 0xFF);

TEST_F(AutoClose, ZeroSecondsSendNoCloseTime) {
  Send("AB");
  EXPECT_TRUE(AfterCaption().empty());
  EXPECT_FALSE(Timer4()->isActive());
  EXPECT_NE(Tint(), kTint);
}

TEST_F(AutoClose, FiveSecondsAfterAScrollSendAndTheCountdown) {
  h.SetText("Text18", "5");
  Send("AB");
  EXPECT_EQ(AfterCaption(), Strings({"5A 5B FF 24 00 00 05 01"}));
  // After the caption's close: 100 ms, 20 ms, open, the frame, 100 ms, close.
  const std::vector<int64_t> tail(h.clock.sleeps.end() - 8, h.clock.sleeps.end());
  EXPECT_EQ(tail, std::vector<int64_t>({100, 20, 5, 2, 2, 100, 100, 5}));
  EXPECT_EQ(h.line.closes, 2);
  EXPECT_TRUE(Timer4()->isActive());
  EXPECT_EQ(Timer4()->interval(), 1000);
  EXPECT_EQ(Tint(), kTint);
  EXPECT_EQ(BoxText("Text18"), "5");
  WatchTheBox();
  for (int i = 0; i < 4; ++i) Fire();
  EXPECT_EQ(Shown(), QStringList({"4", "3", "2", "1"}));
  EXPECT_TRUE(Timer4()->isActive());
  EXPECT_EQ(Tint(), kTint);
  Fire();
  EXPECT_EQ(Shown(), QStringList({"4", "3", "2", "1", "0", "5"}));
  EXPECT_FALSE(Timer4()->isActive());
  EXPECT_EQ(Tint(), kWindow);
  EXPECT_EQ(h.line.writes.size(), 4u);  // the countdown sends nothing
  EXPECT_TRUE(h.prompter.boxes.empty());  // every value written passes the box's input check
}

TEST_F(AutoClose, TheQueueFollowsInTheSameWrite) {
  Queue({3, 7});
  h.SetText("Text18", "10");
  Send("AB");
  EXPECT_EQ(AfterCaption(), Strings({"5A 5B FF 24 02 00 0A 01 03 07"}));
}

struct TimeCase {
  const char* seconds;
  int mode;
  const char* frame;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.seconds << " s in send mode " << c.mode; }

class AutoCloseFrames : public AutoClose, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(AutoCloseFrames, SecondsHighByteFirstAndTheKindOfTheMode) {
  const TimeCase& c = GetParam();
  Mode(c.mode);
  h.SetText("Text18", c.seconds);
  h.ForgetLine();
  EXPECT_TRUE(SendAutoCloseTime(app(), 0xFF, 0, {}));
  EXPECT_EQ(Writes(), Strings({c.frame}));
}

INSTANTIATE_TEST_SUITE_P(Times, AutoCloseFrames,
                         ::testing::Values(TimeCase{"60000", 0, "5A 5B FF 24 00 EA 60 01"},
                                           TimeCase{"300", 1, "5A 5B FF 24 00 01 2C 01"},
                                           TimeCase{"5", 2, "5A 5B FF 24 00 00 05 00"},
                                           TimeCase{"5", 3, "5A 5B FF 24 00 00 05 00"},
                                           // A half goes to the even neighbour.
                                           TimeCase{"2.5", 0, "5A 5B FF 24 00 00 02 01"},
                                           TimeCase{"3.5", 0, "5A 5B FF 24 00 00 04 01"}));

TEST_F(AutoClose, ASecondSendWhileCountingCarriesTheSecondsShownAndRestartsFromThem) {
  CountdownAtTwo("AB");
  Send("CD");
  EXPECT_EQ(AfterCaption(), Strings({"5A 5B FF 24 00 00 02 01"}));
  EXPECT_EQ(Captions(app()).AutoCloseSeconds, 2);
  EXPECT_EQ(Captions(app()).AutoCloseCount, 0);
  WatchTheBox();
  Fire();
  Fire();
  EXPECT_EQ(Shown(), QStringList({"1", "0", "2"}));
  EXPECT_FALSE(Timer4()->isActive());
}

TEST_F(AutoClose, ASendWhileCountingIsNotShortenedByTicksInItsOwnWaits) {
  CountdownAtTwo("AB");
  WatchTheBox();
  SendWithTicksDue("CD");
  EXPECT_EQ(AfterCaption(), Strings({"5A 5B FF 24 00 00 02 01"}));
  EXPECT_EQ(Captions(app()).AutoCloseSeconds, 2);
  EXPECT_EQ(Captions(app()).AutoCloseCount, 0);
  EXPECT_EQ(BoxText("Text18"), "2");
  EXPECT_TRUE(Shown().isEmpty());  // the box kept the seconds shown at the click
  EXPECT_TRUE(Timer4()->isActive());
}

TEST_F(AutoClose, AStaticSendWhileCountingCarriesTheSecondsShownInItsHeaderAndCloseTime) {
  Mode(2);
  CountdownAtTwo("A");
  SendWithTicksDue("A");
  const Strings writes = Writes();
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[0].right(5), "00 02");  // the header's close seconds
  EXPECT_EQ(writes[2], "5A 5B FF 24 00 00 02 00");
  EXPECT_EQ(Captions(app()).AutoCloseSeconds, 2);
}

// A send that starts no countdown of its own leaves the running one counting where it was.
TEST_F(AutoClose, ASendThatStopsShortLeavesTheCountdownRunning) {
  const struct {
    const char* why;
    QString text;
    bool portBusy;
  } cases[] = {{"empty text", "", false}, {"busy port", "AB", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    h.line.openRule = nullptr;
    h.SetText("Text18", "5");
    Send("AB");
    Fire();
    Fire();
    ASSERT_EQ(BoxText("Text18"), "3");
    if (c.portBusy) h.line.openRule = [](const QString&) { return OpenResult::Busy; };
    Send(c.text);
    EXPECT_TRUE(h.line.writes.empty());
    EXPECT_FALSE(h.prompter.boxes.empty());  // the caption's and the close time's own refusals
    EXPECT_TRUE(Timer4()->isActive());
    EXPECT_EQ(Tint(), kTint);
    EXPECT_EQ(Captions(app()).AutoCloseSeconds, 5);
    EXPECT_EQ(Captions(app()).AutoCloseCount, 2);
    Fire();
    Fire();
    Fire();
    EXPECT_FALSE(Timer4()->isActive());
    EXPECT_EQ(BoxText("Text18"), "5");
  }
}

TEST_F(AutoClose, AStaticSendIsFollowedByTheCloseTimeOfKindZero) {
  Mode(2);
  h.SetText("Text18", "5");
  Send("AB");
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 23 00 00 05 03 00 96 06 00 04 00 00 05", "A3 C1 A3 C2", "5A 5B FF 24 00 00 05 00"}));
  EXPECT_TRUE(Timer4()->isActive());
}

TEST_F(AutoClose, AnEmptyQueueGivesNoFrameAndNoCountdown) {
  Target(2);
  h.SetText("Text18", "5");
  Send("AB");
  EXPECT_TRUE(h.line.writes.empty());
  // The scroll sender and the close time each check the target.
  EXPECT_EQ(h.prompter.boxes.size(), 2u);
  EXPECT_FALSE(Timer4()->isActive());
  EXPECT_FALSE(h.form1().IsVisible("Text11"));
  EXPECT_NE(Tint(), kTint);
}

TEST_F(AutoClose, NoCountdownWhenTheCloseTimeCouldNotBeSent) {
  int opens = 0;
  h.line.openRule = [&](const QString&) { return ++opens == 1 ? OpenResult::Ok : OpenResult::Busy; };
  h.SetText("Text18", "5");
  Send("AB");
  EXPECT_EQ(h.line.writes.size(), 3u);
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("警告！"));
  EXPECT_FALSE(Timer4()->isActive());
  EXPECT_NE(Tint(), kTint);
}

TEST_F(AutoClose, ANegativeTimeIsNoTime) {
  h.SetText("Text18", "-3");
  Send("AB");
  EXPECT_TRUE(AfterCaption().empty());
  EXPECT_FALSE(Timer4()->isActive());
}

}  // namespace
}  // namespace capdesk::test
