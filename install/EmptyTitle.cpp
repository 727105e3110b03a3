#include "install/EmptyTitle.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace install {
namespace {

xcb_connection_t* XConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Qt writes the name when it creates the X window and on every title change, before the show
// and title-change events reach the widget; the filter writes it again after Qt. capdesk mends
// its windows the same way; the installer shares no code with it, so it has this copy.
class EmptyTitleKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange) return false;
    auto* w = static_cast<QWidget*>(watched);
    xcb_connection_t* c = XConnection();
    if (!c || !w->windowTitle().isEmpty() || !w->testAttribute(Qt::WA_WState_Created)) return false;
    const auto id = static_cast<xcb_window_t>(w->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 8, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    return false;
  }
};

}  // namespace

void KeepEmptyTitleEmpty(QWidget* window) { window->installEventFilter(new EmptyTitleKeeper(window)); }

}  // namespace install
