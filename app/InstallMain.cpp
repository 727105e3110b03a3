#include <QApplication>

#include "install/Installer.h"
#include "install/InstallIcons.h"
#include "install/QtSeams.h"
#include "install/ShellLayer.h"

// The whole installation runs in one pass from here; there is no event loop to wait in, so the
// process ends as soon as the last question is answered.
int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QApplication::setWindowIcon(install::InstallerIcon());
  install::QtPrompter prompter;
  install::SteadyClock clock;
  install::QtEventPump pump;
  install::DetachedStarter starter;
  install::XdgShellFolders shell;
  install::Installer installer({prompter, clock, pump, starter, shell, install::ExecutableFolder()});
  return installer.Start() == install::Outcome::Installed ? 0 : 1;
}
