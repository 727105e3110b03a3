#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "tests/support/OwnFolder.h"
#include "tests/support/TempFolder.h"

namespace capdesk::test {
namespace {

QString Env(const char* name) { return QFile::decodeName(qgetenv(name)); }

TEST(OwnFolder, IsAFreshEmptyFolderRightUnderTheParentGiven) {
  const sandbox::OwnFolder parent;
  const sandbox::OwnFolder a(parent.Path()), b(parent.Path());
  EXPECT_NE(a.Path(), b.Path());
  for (const sandbox::OwnFolder* f : {&a, &b}) {
    EXPECT_EQ(QFileInfo(f->Path()).path(), parent.Path());
    EXPECT_TRUE(QFileInfo(f->Path()).isDir());
    EXPECT_TRUE(QDir(f->Path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  }
}

// TMPDIR may name a folder that is not there (a mount hid it, or it was never made): the test
// program stops and says so, and never takes "/" or the current folder instead.
TEST(OwnFolderDeathTest, AParentThatIsNoFolderStopsTheTestsWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string missing = "/proc/no-such-folder";  // nothing can ever be made there
  const auto madeWithTmpdir = [](const char* tmpdir) {
    ::setenv("TMPDIR", tmpdir, 1);
    const TempFolder folder;
    std::fprintf(stderr, "made %s\n", QFile::encodeName(folder.Path("data.txt")).constData());
    std::exit(0);
  };
  EXPECT_DEATH(madeWithTmpdir(missing.c_str()), "no test folder can be made under " + missing + " \\(TMPDIR\\)");
  EXPECT_DEATH(madeWithTmpdir("relative/tmp"), "absolute path, not under \"relative/tmp\"");
  const auto madeUnder = [](const char* parent) {
    const sandbox::OwnFolder folder(QString::fromLatin1(parent));
    std::exit(0);
  };
  EXPECT_DEATH(madeUnder(missing.c_str()), "no test folder can be made under " + missing + ": it is no folder");
}

TEST(OwnFolder, RemovesItselfWithAllInIt) {
  QString path;
  {
    const TempFolder folder;
    folder.WriteText("savefiles/BTL.TXT", "7");
    QFile::setPermissions(folder.Path("savefiles"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    path = folder.Path();
    ASSERT_TRUE(folder.IsItself());
    QFile::setPermissions(folder.Path("savefiles"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  EXPECT_FALSE(QFileInfo::exists(path));
}

// A folder put where the test's own was (the own one moved away) is someone else's: left alone.
TEST(OwnFolder, AFolderPutInItsPlaceIsLeftAlone) {
  const sandbox::OwnFolder parent;
  QString path;
  {
    const TempFolder folder(parent.Path());
    path = folder.Path();
    ASSERT_TRUE(QDir().rename(path, parent.Path() + "/moved"));
    ASSERT_TRUE(QDir().mkdir(path));
    QFile theirs(path + "/theirs.txt");
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("not the test's");
    EXPECT_FALSE(folder.IsItself());
  }
  EXPECT_TRUE(QFileInfo::exists(path + "/theirs.txt"));
  EXPECT_TRUE(QFileInfo::exists(parent.Path() + "/moved"));
}

// What Qt and the libraries under it keep lands in the run's own folder, whatever the
// environment of the test program said.
TEST(OwnFolder, WhatQtKeepsLiesInTheRunsOwnFolder) {
  const QString run = QFileInfo(Env("HOME")).path();
  EXPECT_TRUE(QFileInfo(run).fileName().startsWith(QString::fromLocal8Bit(program_invocation_short_name) + '-')) << run.toStdString();
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                           "XDG_RUNTIME_DIR", "TMPDIR", "TEST_TMPDIR"}) {
    EXPECT_EQ(QFileInfo(Env(name)).path(), run) << name;
    EXPECT_TRUE(QFileInfo(Env(name)).isDir()) << name;
  }
  for (const auto location : {QStandardPaths::RuntimeLocation, QStandardPaths::CacheLocation,
                              QStandardPaths::GenericConfigLocation, QStandardPaths::AppDataLocation,
                              QStandardPaths::TempLocation, QStandardPaths::HomeLocation})
    EXPECT_TRUE(QStandardPaths::writableLocation(location).startsWith(run + '/')) << location;
  EXPECT_EQ(QFileInfo(TempFolder().Path()).path(), Env("TMPDIR"));
  EXPECT_EQ(QString::fromStdString(::testing::TempDir()), Env("TEST_TMPDIR") + '/');
}

}  // namespace
}  // namespace capdesk::test
