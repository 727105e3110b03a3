#include <QApplication>
#include <QEvent>
#include <cstdio>

#include "common/Clock.h"
#include "link/TermiosDevice.h"
#include "window/Program.h"
#include "window/QtPrompter.h"

namespace {

// With CAPDESK_REPORT_SHOWN set, prints "shown" once the main window is first painted, so that
// a benchmark can time start-up from outside.
class ShownReporter : public QObject {
 public:
  explicit ShownReporter(QWidget* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      std::fputs("shown\n", stdout);
      std::fflush(stdout);
      watched->removeEventFilter(this);
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  capdesk::SteadyClock clock;
  capdesk::QtPrompter prompter;
  capdesk::QtEventPump pump;
  capdesk::TermiosDevice device;
  capdesk::Seams seams{&clock, &prompter, &pump, &device, QCoreApplication::applicationDirPath()};
  capdesk::Program program(seams);
  if (qEnvironmentVariableIsSet("CAPDESK_REPORT_SHOWN")) new ShownReporter(program.MainWidget());
  program.Start();
  return qt.exec();
}
