/*
 * Drops operator input throughout the program while a ProgramInputHold lives. It does this with an
 * application-wide event filter that swallows each event IsOperatorInput names. Paints, timers and
 * closes still pass.
 */
#include "common/InputHold.h"

#include <QCoreApplication>

namespace capdesk {

bool IsOperatorInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

// Sees every event of the program before its receiver does.
class ProgramInputHold::Filter : public QObject {
 protected:
  // Returning true consumes the event before its receiver sees it. Which object it was meant for
  // does not matter.
  bool eventFilter(QObject*, QEvent* event) override { return IsOperatorInput(event->type()); }
};

// Installed on the application object, so it sees events for every object. Deleting the filter in
// the destructor removes it.
ProgramInputHold::ProgramInputHold() : filter_(new Filter) { QCoreApplication::instance()->installEventFilter(filter_); }

ProgramInputHold::~ProgramInputHold() { delete filter_; }

}  // namespace capdesk
