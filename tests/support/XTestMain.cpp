#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/OwnFolder.h"
#include "tests/support/XDisplay.h"

// Tests of what the X server holds for the program's windows. Each run starts a virtual X
// display of its own and shows the windows there through Qt's X11 platform; without Xvfb the
// windows go offscreen and the tests skip. Test discovery only lists the tests: no display then.
// Qt and the server keep their files in a folder of this run's own, removed when the run ends.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const sandbox::OwnFolder run;
  sandbox::KeepUserFoldersIn(run);
  capdesk::test::VirtualDisplay display;
  if (!GTEST_FLAG_GET(list_tests) && display.Start()) {
    setenv("DISPLAY", display.Name().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
