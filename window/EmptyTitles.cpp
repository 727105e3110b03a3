/*
 * Keeps the X11 name properties of top-level windows empty when their Qt title is empty. An
 * application-wide EmptyTitleKeeper watches Show and WindowTitleChange events. For a created
 * top-level widget with an empty title, it replaces _NET_WM_NAME and WM_NAME with zero-length
 * values through xcb. KeepEmptyTitlesEmpty installs it only when an X connection exists, and only
 * once, finding an earlier one by its object name.
 */
#include "window/EmptyTitles.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace capdesk {
namespace {

xcb_connection_t* XConnection() {
  // nativeInterface gives null on a platform other than X11, which leaves the whole filter
  // uninstalled.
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

void ClearWindowName(xcb_connection_t* c, xcb_window_t window) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 8, 0, nullptr);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(c);
}

// Qt writes the name when it creates the X window and on every title change, before the show
// and title-change events reach the widget; the filter writes it again after Qt.
class EmptyTitleKeeper : public QObject {
 public:
  EmptyTitleKeeper(QObject* parent, const QString& name) : QObject(parent) { setObjectName(name); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange) return false;
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // WA_WState_Created is tested so winId() is read only from a window that already has its
    // native window, rather than creating one.
    if (!w->isWindow() || !w->windowTitle().isEmpty() || !w->testAttribute(Qt::WA_WState_Created)) return false;
    if (xcb_connection_t* c = XConnection()) ClearWindowName(c, static_cast<xcb_window_t>(w->winId()));
    return false;
  }
};

}  // namespace

void KeepEmptyTitlesEmpty() {
  const QString name = QStringLiteral("EmptyTitleKeeper");
  if (!XConnection() || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
  qApp->installEventFilter(new EmptyTitleKeeper(qApp, name));
}

}  // namespace capdesk
