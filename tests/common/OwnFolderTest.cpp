#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <linux/capability.h>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ByteNames.h"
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

// How a child process that runs body ends: its exit status (-1 when a signal ended it) and what
// it said on stderr. GoogleTest's own death tests would keep that output in a file in /tmp.
struct Ending {
  int status;
  std::string said;
};
Ending InAChild(const std::function<void()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {-1, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(fds[1], STDERR_FILENO);
    body();
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}

// TMPDIR may name a folder that is not there (a mount hid it, or it was never made): the test
// program stops and says so, and never takes "/" or the current folder instead.
TEST(OwnFolder, AParentThatIsNoFolderStopsTheTestsWithTheReason) {
  const char* missing = "/proc/no-such-folder";  // nothing can ever be made there
  const struct {
    const char* tmpdir;
    const char* parent;
    std::string said;
  } cases[] = {
      {missing, "", std::string("no test folder can be made under ") + missing + " (TMPDIR): it is no folder"},
      {"relative/tmp", "", "a test folder must be made under an absolute path, not under \"relative/tmp\""},
      {"/tmp", missing, std::string("no test folder can be made under ") + missing + ": it is no folder"},
  };
  for (const auto& c : cases) {
    const Ending ending = InAChild([&] {
      ::setenv("TMPDIR", c.tmpdir, 1);
      const TempFolder folder{QString::fromLatin1(c.parent)};
      std::fprintf(stderr, "made %s\n", QFile::encodeName(folder.Path("data.txt")).constData());
    });
    EXPECT_EQ(ending.status, sandbox::kStopped) << c.said;
    EXPECT_EQ(ending.said, std::string(program_invocation_short_name) + ": " + c.said + "\n");
  }
}

// Drops, in this process, the capabilities with which root passes over file permissions, so that
// a read-only folder stops root as it stops any other user. False when they are still in force.
bool HeedFilePermissions() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
    data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
  return ::syscall(SYS_capset, &header, data) == 0;
}

// Names that are not UTF-8 have no QString path: made by their bytes.
void MakeByBytes(const QByteArray& folder, const std::vector<QByteArray>& files) {
  if (::mkdir(folder.constData(), 0755) != 0) std::fprintf(stderr, "cannot make %s\n", folder.constData());
  for (const QByteArray& name : files)
    if (!sandbox::MakeFileByBytes(folder + '/' + name, "x"))
      std::fprintf(stderr, "cannot make %s/%s\n", folder.constData(), name.constData());
}

// A folder inside that the test made read-only goes too, and so do names in GBK and Latin-1 as an
// archive from a Windows machine has them. The folder lives and is removed in a child that heeds
// file permissions, so that the read-only folder is in the way even when the tests run as root.
// A link inside goes itself: the folder it points to, and all in it, stays.
TEST(OwnFolder, RemovesItselfWithAllInIt) {
  const sandbox::OwnFolder parent, elsewhere;
  const QByteArray outside = QFile::encodeName(elsewhere.Path()) + "/\xD7\xD6\xC4\xBB";
  MakeByBytes(outside, {"caf\xE9.txt"});
  const Ending ending = InAChild([&] {
    if (!HeedFilePermissions()) std::fputs("root still passes over file permissions\n", stderr);
    const TempFolder folder(parent.Path());
    folder.WriteText("savefiles/BTL.TXT", "7");
    const QByteArray inside = QFile::encodeName(folder.Path());
    MakeByBytes(inside + "/\xD7\xD6\xC4\xBB", {"caf\xE9.txt", "\xEF\xBF\xBD\xEF\xBF\xBD\xC4\xBB"});
    MakeByBytes(inside + "/savefiles/caf\xE9", {"\xD7\xD6.txt"});
    if (::symlink(outside.constData(), (inside + "/link").constData()) != 0) std::fputs("no link made\n", stderr);
    QFile::setPermissions(folder.Path("savefiles"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile(folder.Path("savefiles/new.txt")).open(QIODevice::WriteOnly))
      std::fputs("savefiles takes new files: it is not read-only\n", stderr);
    if (!folder.IsItself()) std::fputs("the folder is not the one made\n", stderr);
  });
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(ending.said, "");
  EXPECT_TRUE(QDir(parent.Path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      << QDir(parent.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toStdString();
  struct stat st {};
  EXPECT_EQ(::lstat((outside + "/caf\xE9.txt").constData(), &st), 0);
}

// A TMPDIR named outside UTF-8 has no QString path: decoded, it names the look-alike folder
// beside it, someone else's. The test program stops and says so, and puts nothing in either.
TEST(OwnFolder, ATmpdirNamedOutsideUtf8StopsTheTests) {
  const sandbox::OwnFolder parent;
  const QByteArray tmpdir = QFile::encodeName(parent.Path()) + "/caf\xE9";
  const QByteArray lookAlike = QFile::encodeName(QFile::decodeName(tmpdir));
  MakeByBytes(tmpdir, {});
  MakeByBytes(lookAlike, {"theirs.txt"});
  const Ending ending = InAChild([&] {
    ::setenv("TMPDIR", tmpdir.constData(), 1);
    const TempFolder folder;
    std::fprintf(stderr, "made %s\n", QFile::encodeName(folder.Path()).constData());
  });
  EXPECT_EQ(ending.status, sandbox::kStopped);
  EXPECT_EQ(ending.said, std::string(program_invocation_short_name) + ": no test folder can be made under " +
                             lookAlike.toStdString() + " (TMPDIR): its name is not UTF-8\n");
  EXPECT_EQ(QDir(QFile::decodeName(lookAlike)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"theirs.txt"});
  struct stat st {};
  ASSERT_EQ(::stat(tmpdir.constData(), &st), 0);
  EXPECT_TRUE(sandbox::NamesByBytes(tmpdir).empty());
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
