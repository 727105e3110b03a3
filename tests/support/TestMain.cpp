#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

// ctest names each case of a parameterised test after what its parameter prints, so in every
// binary a parameter must print as what it is (a type without a printer prints its raw memory),
// on one line, and differently from the other cases of its test.
TEST(TestNames, EveryParameterPrintsAsWhatItIsOnceInItsTest) {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    std::map<std::string, std::set<std::string>> printed;  // test -> what its cases print
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(t);
      if (!info.value_param()) continue;
      const std::string name = std::string(suite.name()) + "." + info.name();
      const std::string value = info.value_param();
      EXPECT_EQ(value.find("-byte object <"), std::string::npos) << name << " prints " << value;
      EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos) << name << " prints " << value;
      EXPECT_TRUE(printed[name.substr(0, name.rfind('/'))].insert(value).second)
          << name << " prints " << value << " as another case of its test does";
    }
  }
}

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
