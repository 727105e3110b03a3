/*
 * Runs pending Qt events once, counted as an EventWait meanwhile.
 */
#include "common/EventPump.h"

#include <QCoreApplication>

namespace capdesk {

void QtEventPump::Run() {
  const EventWait wait;
  QCoreApplication::processEvents();
}

}  // namespace capdesk
