#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/OwnFolder.h"

// Test discovery runs the binaries at build time, with no display: the platform is set here,
// before the application object exists. So are the user's folders: Qt keeps its files in a
// folder of this run's own, removed when the run ends.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const sandbox::OwnFolder run;
  sandbox::KeepUserFoldersIn(run);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
