#include "install/UserFiles.h"

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "install/GbkText.h"

namespace install {
namespace {

// Names in alphabetical order with letter case ignored, ties broken
// exactly, so the choice never depends on the file system's own order.
bool ListedBefore(const QString& a, const QString& b) {
  const int folded = a.compare(b, Qt::CaseInsensitive);
  return folded != 0 ? folded < 0 : a < b;
}

QString NameOf(const UserFile& file) { return file.shown.section('/', -1); }

// Two names that show alike (bytes that are no character of either code) are ordered by their bytes.
std::vector<UserFile> InNameOrder(std::vector<UserFile> files) {
  std::sort(files.begin(), files.end(), [](const UserFile& a, const UserFile& b) {
    if (NameOf(a) != NameOf(b)) return ListedBefore(NameOf(a), NameOf(b));
    return a.path < b.path;
  });
  return files;
}

// The folder's own entries of one kind (S_IFDIR or S_IFREG, a link counting as what it points
// to), in name order. "" lists nothing: never the current folder.
std::vector<UserFile> Entries(const QByteArray& folder, mode_t kind) {
  std::vector<UserFile> entries;
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    const QByteArray path = folder + '/' + name;
    struct stat info {};
    if (::stat(path.constData(), &info) != 0 || (info.st_mode & S_IFMT) != kind) continue;
    entries.push_back({path, ShownPath(path)});
  }
  ::closedir(dir);
  return InNameOrder(std::move(entries));
}

// An exact match first, else the first that matches without regard to letter case.
QByteArray EntryNamed(const QByteArray& folder, const QString& name, mode_t kind) {
  const std::vector<UserFile> entries = Entries(folder, kind);
  for (const UserFile& e : entries)
    if (NameOf(e) == name) return e.path;
  for (const UserFile& e : entries)
    if (NameOf(e).compare(name, Qt::CaseInsensitive) == 0) return e.path;
  return QByteArray();
}

// A program the system can run: an ELF executable or a script that names its interpreter.
bool IsProgram(const QByteArray& path) {
  if (!CanRun(path)) return false;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[4] = {};
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  const QByteArray start(head, n > 0 ? static_cast<int>(n) : 0);
  return start == QByteArray("\x7F" "ELF") || start.startsWith("#!");
}

}  // namespace

QByteArray FindUserFilesFolder(const QByteArray& installerFolder) {
  return EntryNamed(installerFolder, QStringLiteral("userfiles"), S_IFDIR);
}

QByteArray FindConfigText(const QByteArray& userFilesFolder) {
  return EntryNamed(userFilesFolder, QStringLiteral("config.txt"), S_IFREG);
}

bool CanRun(const QByteArray& path) {
  struct stat info {};
  return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.constData(), X_OK) == 0;
}

UserFile FindExecutable(const QByteArray& userFilesFolder) {
  const std::vector<UserFile> files = Entries(userFilesFolder, S_IFREG);
  for (const UserFile& f : files)
    if (f.shown.right(4).toLower() == QStringLiteral(".exe")) return f;
  for (const UserFile& f : files)
    if (IsProgram(f.path)) return f;
  return UserFile{};
}

}  // namespace install
