#include "common/MouseEvents.h"

#include <QEvent>
#include <QMouseEvent>

namespace capdesk {
namespace {

class MouseFilter : public QObject {
 public:
  MouseFilter(QWidget* w, QEvent::Type type, std::function<void()> handler)
      : QObject(w), type_(type), handler_(std::move(handler)) {
    w->installEventFilter(this);
    if (type == QEvent::MouseMove) w->setMouseTracking(true);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != type_ || watched != parent()) return false;
    // A disabled control raises no mouse events of its own.
    if (!static_cast<QWidget*>(watched)->isEnabled()) return false;
    if (type_ == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() != Qt::LeftButton || !static_cast<QWidget*>(watched)->rect().contains(m->position().toPoint()))
        return false;
    }
    handler_();
    // A move handled here is not handed on to the frames around the control.
    return type_ == QEvent::MouseMove;
  }

 private:
  QEvent::Type type_;
  std::function<void()> handler_;
};

}  // namespace

void OnClick(QWidget* w, std::function<void()> handler) { new MouseFilter(w, QEvent::MouseButtonRelease, std::move(handler)); }
void OnMouseMove(QWidget* w, std::function<void()> handler) { new MouseFilter(w, QEvent::MouseMove, std::move(handler)); }

}  // namespace capdesk
