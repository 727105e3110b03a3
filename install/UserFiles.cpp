#include "install/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QFileInfoList InNameOrder(QFileInfoList entries) {
  std::sort(entries.begin(), entries.end(),
            [](const QFileInfo& a, const QFileInfo& b) { return ListedBefore(a.fileName(), b.fileName()); });
  return entries;
}

QFileInfoList Entries(const QString& folder, QDir::Filters filters) {
  return InNameOrder(QDir(folder).entryInfoList(filters | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted));
}

// An exact match first, else the first that matches without regard to letter case.
QString EntryNamed(const QString& folder, const QString& name, QDir::Filters filters) {
  const QFileInfoList entries = Entries(folder, filters);
  for (const QFileInfo& e : entries)
    if (e.fileName() == name) return e.absoluteFilePath();
  for (const QFileInfo& e : entries)
    if (e.fileName().compare(name, Qt::CaseInsensitive) == 0) return e.absoluteFilePath();
  return QString();
}

// The folder's own regular files (links to one included), listed by their names' bytes.
std::vector<UserFile> FilesByBytes(const QString& folder) {
  std::vector<UserFile> files;
  const QByteArray base = QFile::encodeName(folder) + '/';
  DIR* dir = ::opendir(base.constData());
  if (!dir) return files;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::stat((base + name).constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    files.push_back({base + name, folder + '/' + DecodeText(name)});
  }
  ::closedir(dir);
  return files;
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

QString FindUserFilesFolder(const QString& installerFolder) {
  return EntryNamed(installerFolder, QStringLiteral("userfiles"), QDir::Dirs);
}

QString FindConfigText(const QString& userFilesFolder) {
  return EntryNamed(userFilesFolder, QStringLiteral("config.txt"), QDir::Files);
}

bool CanRun(const QByteArray& path) {
  struct stat info {};
  return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.constData(), X_OK) == 0;
}

UserFile FindExecutable(const QString& userFilesFolder) {
  const std::vector<UserFile> files = InNameOrder(FilesByBytes(userFilesFolder));
  for (const UserFile& f : files)
    if (f.shown.right(4).toLower() == QStringLiteral(".exe")) return f;
  for (const UserFile& f : files)
    if (IsProgram(f.path)) return f;
  return UserFile{};
}

}  // namespace install
