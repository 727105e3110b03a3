#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// Test discovery runs the binaries at build time, with no display: the platform is set here,
// before the application object exists.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
