#include "devices/Form1Enabled.h"

#include <QApplication>
#include <QWindow>

#include "common/InputHold.h"
#include "devices/App.h"

namespace capdesk {
namespace {

// Sees every event of the program while the window is disabled and drops the input meant for
// the window: input that the toolkit hands to the window itself (a press would otherwise still
// move the focus) and input sent straight to one of its controls.
class InputLock : public QObject {
 public:
  explicit InputLock(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("Form1InputLock"));
  }
  void SetDisabled(bool disabled) {
    disabled_ = disabled;
    Apply();
  }
  void Hold(int change) {
    holds_ += change;
    Apply();
  }
  bool Locked() const { return disabled_ || holds_ > 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsOperatorInput(event->type())) return false;
    if (watched->isWidgetType()) return static_cast<QWidget*>(watched)->window() == window_;
    return watched->isWindowType() && watched == window_->windowHandle();
  }

 private:
  void Apply() {
    if (Locked() == filtering_) return;
    filtering_ = Locked();
    if (filtering_)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
  }
  QWidget* window_;
  bool disabled_ = false;
  int holds_ = 0;
  bool filtering_ = false;
};

InputLock* FindLock(QWidget* window) {
  return window->findChild<InputLock*>(QStringLiteral("Form1InputLock"), Qt::FindDirectChildrenOnly);
}

InputLock& Lock(QWidget* window) {
  InputLock* lock = FindLock(window);
  return lock ? *lock : *new InputLock(window);
}

}  // namespace

void SetForm1Enabled(App& app, bool enabled) { Lock(app.form1.Host()).SetDisabled(!enabled); }

bool Form1Enabled(App& app) {
  const InputLock* lock = FindLock(app.form1.Host());
  return !lock || !lock->Locked();
}

Form1InputHold::Form1InputHold(App& app) : Form1InputHold(app.form1.Host()) {}

Form1InputHold::Form1InputHold(QWidget* form1Window) : lock_(&Lock(form1Window)) {
  static_cast<InputLock*>(lock_.data())->Hold(1);
}

// Only the lock this hold counted in is counted down, never a new one.
Form1InputHold::~Form1InputHold() {
  if (lock_) static_cast<InputLock*>(lock_.data())->Hold(-1);
}

}  // namespace capdesk
