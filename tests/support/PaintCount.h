#pragma once
#include <QEvent>
#include <QObject>

namespace capdesk::test {

// Counts the paints of the widgets it is installed on.
class PaintCount : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace capdesk::test
