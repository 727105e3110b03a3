#pragma once
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>

namespace capdesk {

// Prints "shown" once a window is first painted, so that a benchmark can time start-up from
// outside the process.
class ShownReporter : public QObject {
 public:
  explicit ShownReporter(QWidget* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      std::fputs("shown\n", stdout);
      std::fflush(stdout);
      watched->removeEventFilter(this);
    }
    return false;
  }
};

}  // namespace capdesk
