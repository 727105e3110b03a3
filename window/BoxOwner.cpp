/*
 * Tracks which program window a new message box or file dialog should belong to. An OwnerWatcher,
 * made a child of the main window, filters every event of the application. It remembers the last
 * window, either the main window or one named "Form2", to receive a mouse press or key press;
 * presses in other windows leave that choice as it was. The free functions find the watcher among
 * the top-level windows by its object name.
 */
#include "window/BoxOwner.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace capdesk {
namespace {

const char kWatcherName[] = "BoxOwnerWatcher";

class OwnerWatcher : public QObject {
 public:
  explicit OwnerWatcher(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {
    setObjectName(kWatcherName);
    qApp->installEventFilter(this);
  }
  // QPointer clears itself when the remembered window is destroyed, and a hidden window is passed
  // over, so both cases fall back to the main window.
  QWidget* Owner() const { return last_ && last_->isVisible() ? last_.data() : main_; }
  QWidget* Main() const { return main_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress) return false;
    if (!watched->isWidgetType()) return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window == main_ || window->objectName() == QStringLiteral("Form2")) last_ = window;
    return false;
  }

 private:
  QWidget* main_;
  QPointer<QWidget> last_;
};

const OwnerWatcher* FindWatcher() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* watcher = window->findChild<OwnerWatcher*>(kWatcherName, Qt::FindDirectChildrenOnly)) return watcher;
  return nullptr;
}

}  // namespace

void WatchBoxOwner(QWidget* mainWindow) {
  if (!mainWindow->findChild<OwnerWatcher*>(kWatcherName, Qt::FindDirectChildrenOnly)) new OwnerWatcher(mainWindow);
}

QWidget* BoxOwner() {
  const OwnerWatcher* watcher = FindWatcher();
  return watcher ? watcher->Owner() : nullptr;
}

QWidget* BoxesMainWindow() {
  const OwnerWatcher* watcher = FindWatcher();
  return watcher ? watcher->Main() : nullptr;
}

}  // namespace capdesk
