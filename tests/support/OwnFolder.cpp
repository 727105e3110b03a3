#include "tests/support/OwnFolder.h"

#include "tests/support/ByteNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace sandbox {

namespace {

// Ends the test program at once: no cleanup that could touch files, no core file in the current folder.
[[noreturn]] void Stop(const QString& why) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.toLocal8Bit().constData());
  std::fflush(stderr);
  ::_exit(kStopped);
}

// A name that is not UTF-8 has no QString path: decoded, it names a look-alike folder, someone
// else's or none, so the tests stop rather than go there.
QString DefaultParent() {
  const QByteArray tmpdir = qgetenv("TMPDIR");
  if (tmpdir.isEmpty()) return QStringLiteral("/tmp");
  const QString parent = QFile::decodeName(tmpdir);
  if (QFile::encodeName(parent) != tmpdir)
    Stop(QStringLiteral("no test folder can be made under %1 (TMPDIR): its name is not UTF-8").arg(parent));
  return parent;
}

// The parent as a canonical absolute path; it must exist as a folder.
QString CheckedParent(const QString& given) {
  const QString parent = given.isEmpty() ? DefaultParent() : given;
  if (!QDir::isAbsolutePath(parent))
    Stop(QStringLiteral("a test folder must be made under an absolute path, not under \"%1\"").arg(parent));
  const QFileInfo info(parent);
  const QString canonical = info.canonicalFilePath();
  if (!info.isDir() || canonical.isEmpty())
    Stop(QStringLiteral("no test folder can be made under %1%2: it is no folder")
             .arg(parent, given.isEmpty() ? QStringLiteral(" (TMPDIR)") : QString()));
  return canonical;
}

bool Identity(const QString& path, dev_t* device, ino_t* inode) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  *device = st.st_dev;
  *inode = st.st_ino;
  return true;
}

void MakeFolder(const QString& path, mode_t mode) {
  if (::mkdir(QFile::encodeName(path).constData(), mode) != 0)
    Stop(QStringLiteral("cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

// Removes path and all in it by the names' bytes: a test makes names that are not UTF-8, which
// no QString path holds. The owner gets back the right to list, enter and change each folder, so
// that a folder a test made read-only does not keep what is in it; a link goes itself, never
// what it points to.
void RemoveTree(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    ::unlink(path.constData());
    return;
  }
  if ((st.st_mode & S_IRWXU) != S_IRWXU) ::chmod(path.constData(), (st.st_mode & 07777) | S_IRWXU);
  for (const QByteArray& name : NamesByBytes(path)) RemoveTree(path + '/' + name);
  ::rmdir(path.constData());
}

}  // namespace

OwnFolder::OwnFolder(const QString& parent) {
  const QString under = CheckedParent(parent);
  QByteArray name = QFile::encodeName(under + '/' + QString::fromLocal8Bit(program_invocation_short_name) + "-XXXXXX");
  if (!::mkdtemp(name.data()))
    Stop(QStringLiteral("cannot make a test folder under %1: %2").arg(under, QString::fromLocal8Bit(std::strerror(errno))));
  path_ = QFile::decodeName(name);
  if (!Identity(path_, &device_, &inode_)) Stop(QStringLiteral("the test folder %1 vanished as it was made").arg(path_));
}

OwnFolder::~OwnFolder() {
  if (IsItself()) {
    RemoveTree(QFile::encodeName(path_));
  } else {
    std::fprintf(stderr, "%s: %s is no longer the folder this test made; left alone\n", program_invocation_short_name,
                 QFile::encodeName(path_).constData());
  }
}

bool OwnFolder::IsItself() const {
  dev_t device = 0;
  ino_t inode = 0;
  return Identity(path_, &device, &inode) && device == device_ && inode == inode_;
}

void KeepUserFoldersIn(const OwnFolder& run) {
  const struct {
    const char* variable;
    const char* folder;
    mode_t mode;
  } folders[] = {
      {"HOME", "home", 0755},
      {"XDG_CONFIG_HOME", "config", 0755},
      {"XDG_CACHE_HOME", "cache", 0755},
      {"XDG_DATA_HOME", "data", 0755},
      {"XDG_STATE_HOME", "state", 0755},
      {"XDG_RUNTIME_DIR", "runtime", 0700},
      {"TMPDIR", "tmp", 0700},
      {"TEST_TMPDIR", "tmp", 0700},  // where GoogleTest keeps the output it captures
  };
  for (const auto& f : folders) {
    const QString path = run.Path() + '/' + QString::fromLatin1(f.folder);
    if (!QFileInfo(path).isDir()) MakeFolder(path, f.mode);
    ::setenv(f.variable, QFile::encodeName(path).constData(), 1);
  }
}

}  // namespace sandbox
