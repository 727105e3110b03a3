#include "common/ProgramFolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace capdesk {

namespace {

DiskCalls* diskCalls = nullptr;

DiskCalls& Disk() {
  static DiskCalls real;
  return diskCalls ? *diskCalls : real;
}

// A folder open for the calls relative to it, closed with this object; -1 when it could not be.
class OpenFolder {
 public:
  explicit OpenFolder(const QByteArray& path)
      : fd_(::open(path.isEmpty() ? "." : path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// The names in an open folder as the system keeps them, "." and ".." left out.
QList<QByteArray> NamesIn(const OpenFolder& folder) {
  QList<QByteArray> names;
  const int listing = folder.Fd() < 0 ? -1 : ::fcntl(folder.Fd(), F_DUPFD_CLOEXEC, 0);
  DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return names;
  }
  while (const dirent* entry = ::readdir(dir))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names << QByteArray(entry->d_name);
  ::closedir(dir);
  return names;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compared as the program's ASCII names are: other bytes only match themselves.
bool SameNameNoCase(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The name in folder that matches name without regard to case, the first in byte order when
// several do; empty when none does.
QByteArray NameNoCase(const QByteArray& folder, const QByteArray& name) {
  QByteArray match;
  for (const QByteArray& entry : NamesIn(OpenFolder(folder)))
    if (SameNameNoCase(entry, name) && (match.isEmpty() || entry < match)) match = entry;
  return match;
}

QByteArray Joined(const QByteArray& folder, const QByteArray& name) {
  if (folder.isEmpty()) return name;
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool Stands(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0;
}

// A temporary file is named <file>.capdesk-save-<16 hex digits>: a name that no person and no
// other program would give a file, so the start-up clean-up can never take one of theirs.
const QByteArray kTemporaryMarker = QByteArrayLiteral(".capdesk-save-");
constexpr int kRandomDigits = 16;

QByteArray TemporaryName(const QByteArray& target) {
  const QByteArray digits = QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(kRandomDigits, '0');
  return target + kTemporaryMarker + digits;
}

bool IsRandomPart(const QByteArray& text) {
  if (text.size() != kRandomDigits) return false;
  for (char c : text)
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
int WriteTarget(const QByteArray& path, QByteArray* target) {
  QByteArray next = path;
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
// digits>; empty for any other name.
QByteArray FileOfTemporary(const QByteArray& name) {
  const qsizetype marker = name.size() - kRandomDigits - kTemporaryMarker.size();
  if (marker <= 0 || name.mid(marker, kTemporaryMarker.size()) != kTemporaryMarker || !IsRandomPart(name.mid(name.size() - kRandomDigits)))
    return QByteArray();
  return name.left(marker);
}

// Only a regular file is opened, and without waiting: a named pipe of that name would hold the
// start-up for good. The name is unlinked only while it still stands for the very file looked at
// and opened, so nothing put in its place meanwhile goes with it. Every call is made relative to
// the folder listed, so no other folder is ever looked into.
void RemoveIfUnheld(const OpenFolder& folder, const QByteArray& name) {
  struct stat seen {};
  if (::fstatat(folder.Fd(), name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode)) return;
  const int fd = ::openat(folder.Fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == seen.st_dev &&
                    opened.st_ino == seen.st_ino;
  if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(folder.Fd(), name.constData(), 0);
  ::close(fd);
}

// The temporary files in folder of the files that `theirs` accepts by name.
void RemoveTemporariesIn(const QByteArray& path, const std::function<bool(const QByteArray& file)>& theirs) {
  const OpenFolder folder(path);
  for (const QByteArray& name : NamesIn(folder)) {
    const QByteArray file = FileOfTemporary(name);
    if (!file.isEmpty() && theirs(file)) RemoveIfUnheld(folder, name);
  }
}

bool IsLink(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A record kept elsewhere through a link is saved beside the file its links end at; there only
// that file's own temporaries are the program's, named after it in its exact bytes.
void RemoveTemporariesOfLinkTarget(const QByteArray& record) {
  const std::optional<QByteArray> target = LinkedFile(record);
  if (!target) return;
  const QByteArray folder = FolderPart(*target), file = target->mid(folder.size());
  RemoveTemporariesIn(folder, [&](const QByteArray& name) { return name == file; });
}

}  // namespace

long DiskCalls::Write(int fd, const char* data, unsigned long size) { return ::write(fd, data, size); }
int DiskCalls::Sync(int fd) { return ::fsync(fd); }
void UseDiskCalls(DiskCalls* calls) { diskCalls = calls; }

QByteArray ExecutableFolder(const QByteArray& link) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(link.constData(), target, sizeof target);
  if (n <= 0 || static_cast<size_t>(n) == sizeof target) return QByteArray();  // unreadable, or cut off
  const QByteArray path(target, n);
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? QByteArray() : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Shown as the locale decodes it: a name it cannot decode shows U+FFFD where its bytes stand.
QString ShownPath(const QByteArray& path) { return QFile::decodeName(path); }

QString DialogFolder(const QByteArray& path) {
  const QString text = QFile::decodeName(path);
  return QFile::encodeName(text) == path ? text : QString();
}

QByteArray ResolvePathNoCase(const QByteArray& path) {
  const QList<QByteArray> parts = path.split('/');
  QByteArray resolved = path.startsWith('/') ? QByteArray("/") : QByteArray();
  bool onDisk = true;
  bool any = false;
  for (QByteArray part : parts) {
    if (part.isEmpty()) continue;
    any = true;
    if (onDisk && part != "." && part != ".." && !Stands(Joined(resolved, part))) {
      const QByteArray match = NameNoCase(resolved, part);
      onDisk = !match.isEmpty();
      if (onDisk) part = match;
    }
    resolved = Joined(resolved, part);
  }
  return any ? resolved : path;
}

bool ExistsNoCase(const QByteArray& path) {
  struct stat st {};
  return ::stat(ResolvePathNoCase(path).constData(), &st) == 0;
}

std::optional<QByteArray> ReadFileNoCase(const QByteArray& path) {
  const int fd = ::open(ResolvePathNoCase(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  QFile file;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  if (!regular) {
    ::close(fd);
    return std::nullopt;
  }
  return file.readAll();
}

std::optional<QByteArray> LinkedFile(const QByteArray& path) {
  QByteArray target;
  if (!IsLink(path) || WriteTarget(path, &target) != 0) return std::nullopt;
  return target;
}

bool WriteFileWhole(const QByteArray& path, const QByteArray& content) {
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
void RemoveSaveLeftovers(const QByteArray& root) {
  QSet<QByteArray> folders;
  for (const QString& record : ProgramRecords()) folders.insert(record.left(record.lastIndexOf('/') + 1).toLatin1());
  for (const QByteArray& folder : folders) {
    const auto isRecord = [&](const QByteArray& file) {
      for (const QString& record : ProgramRecords())
        if (SameNameNoCase(record.toLatin1(), folder + file)) return true;
      return false;
    };
    RemoveTemporariesIn(ResolvePathNoCase(root + '/' + folder), isRecord);
  }
  for (const QString& record : ProgramRecords()) RemoveTemporariesOfLinkTarget(ResolvePathNoCase(root + '/' + record.toLatin1()));
}

bool ProgramFolder::Exists(const QString& relative) const { return ExistsNoCase(Path(relative)); }

bool ProgramFolder::IsDir(const QString& relative) const {
  struct stat st {};
  return ::stat(Path(relative).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder with those above it that are missing.
bool ProgramFolder::MakeDir(const QString& relative) const {
  if (IsDir(relative)) return true;
  const QByteArray path = Path(relative);
  for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
    ::mkdir(path.left(slash).constData(), 0777);
  return ::mkdir(path.constData(), 0777) == 0 || IsDir(relative);
}

}  // namespace capdesk
