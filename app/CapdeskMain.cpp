/*
 * Starts capdesk on the steady clock, Qt prompter, event pump and termios serial layer, rooted in
 * the executable's folder, then runs the Qt event loop.
 */
#include <QApplication>

#include "app/ShownReporter.h"
#include "common/Clock.h"
#include "common/EventPump.h"
#include "common/ProgramFolder.h"
#include "link/TermiosDevice.h"
#include "window/Program.h"
#include "window/QtPrompter.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  capdesk::SteadyClock clock;
  capdesk::QtPrompter prompter;
  capdesk::QtEventPump pump;
  capdesk::TermiosDevice device;
  capdesk::Seams seams{&clock, &prompter, &pump, &device, capdesk::ExecutableFolder()};
  capdesk::Program program(seams);
  // The reporter takes the main widget as its parent, so the widget owns it.
  if (qEnvironmentVariableIsSet("CAPDESK_REPORT_SHOWN")) new capdesk::ShownReporter(program.MainWidget());
  program.Start();
  return qt.exec();
}
