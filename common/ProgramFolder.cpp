#include "common/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace capdesk {

QString ResolvePathNoCase(const QString& path) {
  const bool absolute = path.startsWith('/');
  const QStringList parts = path.split('/', Qt::SkipEmptyParts);
  QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
  QString result = absolute ? QStringLiteral("") : QString();
  bool onDisk = true;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    QString part = parts[i];
    if (onDisk && part != "." && part != "..") {
      QDir dir(current);
      if (!QFileInfo::exists(dir.filePath(part))) {
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString match;
        for (const QString& e : entries)
          if (e.compare(part, Qt::CaseInsensitive) == 0) {
            match = e;
            break;
          }
        if (match.isEmpty())
          onDisk = false;
        else
          part = match;
      }
    }
    current = QDir(current).filePath(part);
    result = (absolute || i > 0) ? result + "/" + part : part;
  }
  if (parts.isEmpty()) return path;
  return result;
}

std::optional<QByteArray> ReadFileNoCase(const QString& path) {
  QFile file(ResolvePathNoCase(path));
  if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

namespace {

DiskCalls* diskCalls = nullptr;

DiskCalls& Disk() {
  static DiskCalls real;
  return diskCalls ? *diskCalls : real;
}

constexpr int kSuffixLetters = 6;

bool IsMixedCaseLetters(const QString& text) {
  bool lower = false, upper = false;
  for (QChar c : text) {
    if (c >= 'a' && c <= 'z') lower = true;
    else if (c >= 'A' && c <= 'Z') upper = true;
    else return false;
  }
  return lower && upper;
}

// Six letters with both cases, as the temporary files of this program's saves have always been
// named: an operator's own "data.txt.backup" never looks like one.
QByteArray TemporarySuffix() {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  QByteArray suffix(kSuffixLetters, 'a');
  do {
    for (char& c : suffix) c = letters[QRandomGenerator::global()->bounded(52)];
  } while (!IsMixedCaseLetters(QString::fromLatin1(suffix)));
  return suffix;
}

// A symbolic link is written through to the file it names, so a record linked elsewhere stays
// that file.
QString WriteTarget(const QString& path) {
  QFileInfo info(path);
  for (int hops = 0; info.isSymLink() && hops < 40; ++hops) info = QFileInfo(info.symLinkTarget());
  return info.absoluteFilePath();
}

// Creates the temporary file beside target; the descriptor, or -1 with errno set. The lock is
// held until the descriptor is closed, so that the start-up clean-up of another run leaves it.
int CreateTemporary(const QByteArray& target, QByteArray* temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporary = target + '.' + TemporarySuffix();
    const int fd = ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// 0 when every byte reached the file, else the error.
int WriteAll(int fd, const QByteArray& content) {
  const char* data = content.constData();
  qsizetype left = content.size();
  while (left > 0) {
    const long written = Disk().Write(fd, data, static_cast<unsigned long>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : EIO;
    data += written;
    left -= written;
  }
  return 0;
}

// A folder that cannot be opened or synced by its file system (EINVAL) is taken as it is; only a
// failed sync is an error.
int SyncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int failure = Disk().Sync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return failure;
}

// 0 when target holds content, else the error, with the old file untouched.
int ReplaceFile(const QByteArray& target, const QByteArray& content) {
  struct stat old {};
  const bool replacing = ::stat(target.constData(), &old) == 0;
  QByteArray temporary;
  const int fd = CreateTemporary(target, &temporary);
  if (fd < 0) return errno;
  if (replacing) ::fchmod(fd, old.st_mode & 07777);
  int failure = WriteAll(fd, content);
  if (failure == 0 && Disk().Sync(fd) != 0) failure = errno;
  if (failure == 0 && ::rename(temporary.constData(), target.constData()) != 0) failure = errno;
  if (failure != 0) ::unlink(temporary.constData());
  ::close(fd);
  if (failure != 0) return failure;
  return SyncFolder(QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath()));
}

// A leftover is named <name>.txt.<six letters>, whatever the case of ".txt".
bool IsSaveLeftoverName(const QString& name) {
  const QString extension = QStringLiteral(".txt");
  const qsizetype dot = name.size() - kSuffixLetters - 1;
  return dot > extension.size() && name[dot] == '.' && name.left(dot).endsWith(extension, Qt::CaseInsensitive) &&
         IsMixedCaseLetters(name.mid(dot + 1));
}

void RemoveIfUnheld(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.constData());
  ::close(fd);
}

}  // namespace

long DiskCalls::Write(int fd, const char* data, unsigned long size) { return ::write(fd, data, size); }
int DiskCalls::Sync(int fd) { return ::fsync(fd); }
void UseDiskCalls(DiskCalls* calls) { diskCalls = calls; }

bool WriteFileWhole(const QString& path, const QByteArray& content, QString* error) {
  const int failure = ReplaceFile(QFile::encodeName(WriteTarget(ResolvePathNoCase(path))), content);
  if (failure != 0 && error) *error = QString::fromLocal8Bit(std::strerror(failure));
  return failure == 0;
}

void RemoveSaveLeftovers(const QString& folder) {
  const QDir dir(folder);
  for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    if (!entry.isSymLink() && IsSaveLeftoverName(entry.fileName())) RemoveIfUnheld(QFile::encodeName(entry.filePath()));
}

bool ProgramFolder::Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }

bool ProgramFolder::IsDir(const QString& relative) const { return QFileInfo(Path(relative)).isDir(); }

bool ProgramFolder::MakeDir(const QString& relative) const {
  const QString path = Path(relative);
  if (QFileInfo(path).isDir()) return true;
  return QDir().mkpath(path);
}

}  // namespace capdesk
