#pragma once
#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/support/PaintCount.h"

namespace capdesk::test {

// Watches a window while the program waits for the line, on the toolkit's own timer: each tick
// that falls in the wait asks a repaint of the window and pokes a button of it, which must not
// get through. The counts tell whether the window painted and how many pokes reached the button.
class WindowWatch {
 public:
  // inTheWait: whether a tick falls in the wait being watched (and counts).
  WindowWatch(QWidget* window, QAbstractButton* button, std::function<bool()> inTheWait)
      : window_(window), button_(button), inTheWait_(std::move(inTheWait)) {
    window_->installEventFilter(&paints);
    QObject::connect(button_, &QAbstractButton::clicked, &timer_, [this] { ++clicksThatGotThrough; });
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  ~WindowWatch() { window_->removeEventFilter(&paints); }
  void Start(int intervalMs) { timer_.start(intervalMs); }
  void Stop() { timer_.stop(); }
  void Forget() { ticks = clicksThatGotThrough = paints.count = 0; }

  // How the button is poked: a left click unless a test says otherwise.
  std::function<void(QAbstractButton*)> poke = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
  // Runs at each tick that counts, before the poke: what the test looks at meanwhile.
  std::function<void()> atEachTick = [] {};

  PaintCount paints;
  int ticks = 0;
  int clicksThatGotThrough = 0;

 private:
  void Tick() {
    if (!inTheWait_()) return;
    ++ticks;
    atEachTick();
    window_->update();
    poke(button_);
  }
  QWidget* window_;
  QAbstractButton* button_;
  std::function<bool()> inTheWait_;
  QTimer timer_;
};

}  // namespace capdesk::test
