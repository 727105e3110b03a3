#pragma once
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace capdesk::test {

// Acts on the next modal box or dialog once it is on the screen, from inside its wait. The
// program may let events run before the box shows: it looks again until the box is there.
inline void WhenNextModalShows(std::function<void(QDialog*)> act, int triesLeft = 300) {
  QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (triesLeft > 0) WhenNextModalShows(std::move(act), triesLeft - 1);
      return;
    }
    QTest::qWait(20);
    act(dialog);
  });
}

}  // namespace capdesk::test
