#include "common/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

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

// A temporary file is named <file>.capdesk-save-<16 hex digits>: a name that no person and no
// other program would give a file, so the start-up clean-up can never take one of theirs.
const QString kTemporaryMarker = QStringLiteral(".capdesk-save-");
constexpr int kRandomDigits = 16;

QByteArray TemporaryName(const QByteArray& target) {
  const QByteArray digits = QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(kRandomDigits, '0');
  return target + QFile::encodeName(kTemporaryMarker) + digits;
}

bool IsRandomPart(const QString& text) {
  if (text.size() != kRandomDigits) return false;
  for (QChar c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The folder part of path with its last slash; empty for a bare name.
QByteArray FolderPart(const QByteArray& path) { return path.left(path.lastIndexOf('/') + 1); }

// path with its folder as the system reaches it: no link, "." or ".." left in it. The error when
// the folder cannot be reached, as nothing could then be written in it.
int PhysicalPath(const QByteArray& path, QByteArray* physical) {
  const QByteArray folder = FolderPart(path);
  char* const resolved = ::realpath(folder.isEmpty() ? "." : folder.constData(), nullptr);
  if (!resolved) return errno;
  *physical = resolved;
  std::free(resolved);
  if (!physical->endsWith('/')) *physical += '/';
  *physical += path.mid(folder.size());
  return 0;
}

// The target of the link at path, as the system keeps it; nullopt for anything but a link.
std::optional<QByteArray> LinkTarget(const QByteArray& path) {
  QByteArray target(256, '\0');
  for (;;) {
    const ssize_t size = ::readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
    if (size < 0) return std::nullopt;
    if (size < target.size()) return target.left(size);
    target.resize(target.size() * 2);
  }
}

// Links are followed to the file they end at, as the system follows them: a relative target from
// the folder the link lies in, which is not the one its path names when a link on the way led
// there (savefiles a link, a record in it a link to ../shared/...), so that a save reaches the very
// file that reading reaches. ELOOP when they never end there (a loop, or more links in a row than
// the system itself would follow).
int WriteTarget(const QString& path, QByteArray* target) {
  QByteArray next = QFile::encodeName(path);
  for (int hops = 0;; ++hops) {
    if (const int unreachable = PhysicalPath(next, target)) return unreachable;
    const std::optional<QByteArray> link = LinkTarget(*target);
    if (!link) return 0;
    if (hops == 40) return ELOOP;
    next = link->startsWith('/') ? *link : FolderPart(*target) + *link;
  }
}

// A record is written only where a regular file stands or none yet: never over a device, a
// pipe, a socket or a folder. A file the program may not write is a locked record and stays as
// it is; that includes a file marked read-only for everyone, which root could otherwise replace.
int CheckWritable(const QByteArray& target, struct stat* old, bool* replacing) {
  *replacing = ::stat(target.constData(), old) == 0;
  if (!*replacing) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(old->st_mode)) return EISDIR;
  if (!S_ISREG(old->st_mode)) return EINVAL;
  if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) return errno;
  if ((old->st_mode & 0222) == 0) return EACCES;
  return 0;
}

// Creates the temporary file beside target; the descriptor, or -1 with errno set. The lock is
// held until the descriptor is closed, so that the start-up clean-up of another run leaves it.
int CreateTemporary(const QByteArray& target, QByteArray* temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporary = TemporaryName(target);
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

// The new file takes the old one's mode and, where the program may give it (root, or a group of
// its own), its owner: a record saved by root stays the operator's.
void KeepModeAndOwner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  ::fchmod(fd, old.st_mode & 07777);
}

// 0 when target holds content, else the error, with the old file untouched.
int ReplaceFile(const QByteArray& target, const QByteArray& content) {
  struct stat old {};
  bool replacing = false;
  if (const int refused = CheckWritable(target, &old, &replacing)) return refused;
  QByteArray temporary;
  const int fd = CreateTemporary(target, &temporary);
  if (fd < 0) return errno;
  if (replacing) KeepModeAndOwner(fd, old);
  int failure = WriteAll(fd, content);
  if (failure == 0 && Disk().Sync(fd) != 0) failure = errno;
  if (failure == 0 && ::rename(temporary.constData(), target.constData()) != 0) failure = errno;
  if (failure != 0) ::unlink(temporary.constData());
  ::close(fd);
  if (failure != 0) return failure;
  return SyncFolder(FolderPart(target));
}

// The file a temporary file of WriteFileWhole was for, named <file>.capdesk-save-<16 hex
// digits>; an empty text for any other name.
QString FileOfTemporary(const QString& name) {
  const qsizetype marker = name.size() - kRandomDigits - kTemporaryMarker.size();
  if (marker <= 0 || name.mid(marker, kTemporaryMarker.size()) != kTemporaryMarker || !IsRandomPart(name.mid(name.size() - kRandomDigits)))
    return QString();
  return name.left(marker);
}

// Only a regular file is opened, and without waiting: a named pipe of that name would hold the
// start-up for good. The name is unlinked only while it still stands for the very file looked at
// and opened, so nothing put in its place meanwhile goes with it.
void RemoveIfUnheld(const QByteArray& path) {
  struct stat seen {};
  if (::lstat(path.constData(), &seen) != 0 || !S_ISREG(seen.st_mode)) return;
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == seen.st_dev &&
                    opened.st_ino == seen.st_ino;
  if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.constData());
  ::close(fd);
}

// The temporary files in folder of the files that `theirs` accepts by name.
void RemoveTemporariesIn(const QString& folder, const std::function<bool(const QString& file)>& theirs) {
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QString file = FileOfTemporary(name);
    if (!file.isEmpty() && theirs(file)) RemoveIfUnheld(QFile::encodeName(dir.filePath(name)));
  }
}

// A record kept elsewhere through a link is saved beside the file its links end at; there only
// that file's own temporaries are the program's, named after it in its exact case.
void RemoveTemporariesOfLinkTarget(const QString& record) {
  QByteArray target;
  if (!QFileInfo(record).isSymLink() || WriteTarget(record, &target) != 0) return;
  const QFileInfo file(QFile::decodeName(target));
  RemoveTemporariesIn(file.absolutePath(), [&](const QString& name) { return name == file.fileName(); });
}

}  // namespace

long DiskCalls::Write(int fd, const char* data, unsigned long size) { return ::write(fd, data, size); }
int DiskCalls::Sync(int fd) { return ::fsync(fd); }
void UseDiskCalls(DiskCalls* calls) { diskCalls = calls; }

bool WriteFileWhole(const QString& path, const QByteArray& content) {
  QByteArray target;
  const int failure = WriteTarget(ResolvePathNoCase(path), &target);
  return failure == 0 && ReplaceFile(target, content) == 0;
}

const QStringList& ProgramRecords() {
  static const QStringList records = {
      "data.txt",
      "savefiles/BTL.TXT",       "savefiles/COM.TXT",        "savefiles/DXD.TXT",        "savefiles/DXX.TXT",
      "savefiles/Fszk_Gdd.TXT",  "savefiles/Fszk_Gdx.TXT",   "savefiles/Fszk_jzd.TXT",   "savefiles/Fszk_jzx.TXT",
      "savefiles/GDCS.txt",      "savefiles/GDNR.txt",       "savefiles/Gb_Dl_Dz.TXT",   "savefiles/JZNR.txt",
      "savefiles/JzPic.TXT",     "savefiles/KjSelect.txt",   "savefiles/Lv1Checked.TXT", "savefiles/ZhKj16.TXT",
      "savefiles/end_fs_mode.txt", "savefiles/jz_char_cs.txt", "savefiles/jz_pic_cs.txt", "savefiles/jz_zkda_cs.txt",
      "savefiles/jz_zkxia_cs.txt", "savefiles/pic_char.txt", "savefiles/xinghao.txt",
  };
  return records;
}

// Only the folders that hold one of the program's records are looked at, where a record is named
// in any case, and the folders that linked records end in.
void RemoveSaveLeftovers(const QString& root) {
  QSet<QString> folders;
  for (const QString& record : ProgramRecords()) folders.insert(record.left(record.lastIndexOf('/') + 1));
  for (const QString& folder : folders) {
    const auto isRecord = [&](const QString& file) { return ProgramRecords().contains(folder + file, Qt::CaseInsensitive); };
    RemoveTemporariesIn(ResolvePathNoCase(root + "/" + folder), isRecord);
  }
  for (const QString& record : ProgramRecords()) RemoveTemporariesOfLinkTarget(ResolvePathNoCase(root + "/" + record));
}

bool ProgramFolder::Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }

bool ProgramFolder::IsDir(const QString& relative) const { return QFileInfo(Path(relative)).isDir(); }

bool ProgramFolder::MakeDir(const QString& relative) const {
  const QString path = Path(relative);
  if (QFileInfo(path).isDir()) return true;
  return QDir().mkpath(path);
}

}  // namespace capdesk
