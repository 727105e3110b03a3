#include "window/Keyboard.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace capdesk {
namespace {

// Qt's buttons take Enter only in dialogs; the main window has no default button, so Enter
// goes to the button that has the focus.
class EnterClicksButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier)) return false;
    // Space clicks once however long it is held; so does Enter.
    if (!key->isAutoRepeat()) static_cast<QAbstractButton*>(watched)->click();
    return true;
  }
};

}  // namespace

void AttachKeyboard(App& app) {
  QWidget* window = app.form1.Host();
  for (auto* box : window->findChildren<QTextEdit*>()) box->setTabChangesFocus(true);
  for (auto* box : window->findChildren<QPlainTextEdit*>()) box->setTabChangesFocus(true);
  auto* enter = new EnterClicksButton(window);
  for (auto* button : window->findChildren<QPushButton*>()) button->installEventFilter(enter);
}

}  // namespace capdesk
