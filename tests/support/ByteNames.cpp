/*
 * Lists, reads and creates files by raw byte paths through POSIX calls, so names that are not
 * UTF-8 pass through unchanged. TreeByBytes walks a folder by recursing through AddTree, which
 * takes each level's sorted names from NamesByBytes and each file's content from ReadByBytes.
 * MakeFileByBytes and MakeFileWithFolders only ever create new files.
 */
#include "tests/support/ByteNames.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sandbox {

std::vector<QByteArray> NamesByBytes(const QByteArray& folder) {
  std::vector<QByteArray> names;
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  ::closedir(dir);
  // Byte order makes listings independent of the order readdir happens to return, so two tree
  // listings compare equal.
  std::sort(names.begin(), names.end());
  return names;
}

QByteArray ReadByBytes(const QByteArray& path) {
  QFile file;
  // With O_NONBLOCK, opening a FIFO for reading returns at once instead of waiting for a writer.
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    // QFile has not taken the descriptor here, so it is closed by hand; once taken,
    // AutoCloseHandle closes it along with file.
    if (fd >= 0) ::close(fd);
    return "(unreadable)";
  }
  return file.readAll();
}

namespace {

void AddTree(const QByteArray& folder, const QByteArray& under, std::vector<QByteArray>* seen) {
  for (const QByteArray& name : NamesByBytes(folder)) {
    const QByteArray path = folder + '/' + name;
    struct stat st {};
    // lstat does not follow links, so a link to a folder is not descended into; it falls through
    // to ReadByBytes, which opens through the link. A folder "a" holding "b" gives "a/" and then
    // "a/b = ...".
    if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
      seen->push_back(under + name + '/');
      AddTree(path, under + name + '/', seen);
    } else {
      seen->push_back(under + name + " = " + ReadByBytes(path));
    }
  }
}

}  // namespace

std::vector<QByteArray> TreeByBytes(const QByteArray& folder) {
  std::vector<QByteArray> seen;
  AddTree(folder, QByteArray(), &seen);
  return seen;
}

bool MakeFileByBytes(const QByteArray& path, const QByteArray& content, mode_t mode) {
  // O_EXCL refuses any existing path, a dangling link included; open's mode is cut by the umask,
  // so fchmod sets it exactly (0644 under umask 077 would otherwise be 0600).
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool made = ::fchmod(fd, mode) == 0 && ::write(fd, content.constData(), content.size()) == content.size();
  ::close(fd);
  return made;
}

bool MakeFileWithFolders(const QByteArray& root, const QByteArray& relative, const QByteArray& content) {
  ::mkdir(root.constData(), 0755);
  // Each prefix up to a slash is made in turn, and mkdir errors are ignored, so existing folders
  // do no harm. For "a/b/c.txt" it makes root/a and root/a/b; a leading slash is skipped.
  for (qsizetype slash = relative.indexOf('/'); slash > 0; slash = relative.indexOf('/', slash + 1))
    ::mkdir((root + '/' + relative.left(slash)).constData(), 0755);
  return MakeFileByBytes(root + '/' + relative, content);
}

QByteArray LookAlike(const QByteArray& name) { return QFile::encodeName(QFile::decodeName(name)); }

}  // namespace sandbox
