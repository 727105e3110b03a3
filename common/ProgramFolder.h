#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace capdesk {

// Paths to files are the bytes the system names them by. A folder unpacked from a Chinese Windows
// machine is named in GBK, whatever the locale says; text made of such a name, encoded again, is
// another name, which names no folder or someone else's.

// The folder of the executable that the link names (the running program's own by default), as
// the system names it; empty when the link cannot be read.
QByteArray ExecutableFolder(const QByteArray& link = "/proc/self/exe");

// A path as a message shows it: decoded, so a name outside the locale's encoding shows U+FFFD in
// place of its bytes. Text only, never a way to a file.
QString ShownPath(const QByteArray& path);

// The folder a file dialog starts in: the path as text where that text leads back to the very
// same bytes; else none, and the dialog starts where the toolkit chooses, never in a look-alike
// folder of someone else's.
QString DialogFolder(const QByteArray& path);

// Finds a path whose components are matched without regard to letter case, so that records and
// files named in any case are found: the program's names are ASCII, and only ASCII letters match
// their other case. Components that exist take their case on disk; the rest keep the case given.
QByteArray ResolvePathNoCase(const QByteArray& path);

// Whether anything stands at a path found without regard to case.
bool ExistsNoCase(const QByteArray& path);

// Reads a whole file found without regard to case; nullopt for anything but a regular file.
std::optional<QByteArray> ReadFileNoCase(const QByteArray& path);

// Writes a whole file through a temporary file beside it and a rename, so a crash never leaves
// half of it: the temporary file is written, synced and renamed over the old one, then the folder
// is synced, so a record reported written survives a power cut. The new file keeps the old one's
// mode and, where the program may give it, its owner. When any step fails the old file stays
// exactly as it was and the temporary file is removed. An existing file of the same name in
// another case is replaced under its own name; a symbolic link is written through to its file,
// followed as the system follows it (a relative target from the folder the link lies in), so
// that the file written is the one a read of path reaches.
// Refused, with nothing changed: a path that leads (after its links) to anything but a regular
// file or to nothing, a link loop, and a file the program may not write or that is marked
// read-only for everyone.
bool WriteFileWhole(const QByteArray& path, const QByteArray& content);

// The file that a write of path reaches when path is a symbolic link; nullopt for anything else
// and for links that lead to no folder or never end.
std::optional<QByteArray> LinkedFile(const QByteArray& path);

// Every file this program writes, relative to its folder.
const QStringList& ProgramRecords();

// Removes the temporary files that saves killed before their rename left, only names of the
// exact shape WriteFileWhole gives them (<file>.capdesk-save-<16 lower-case hex digits>): beside
// the program's own records (ProgramRecords) under root, those of a record named in any case; and
// beside the file that a record which is a symbolic link ends at, those of that file, named in its
// exact case. Only regular files go, and only ones no running save still holds: a named pipe, a
// socket, a device, a folder or a symbolic link of such a name stays, and is never opened. Each
// folder is listed by the bytes of its names, the very folder that the saves write.
void RemoveSaveLeftovers(const QByteArray& root);

// The system calls through which WriteFileWhole reaches the disk. The defaults are the real
// ones; a test puts in calls that fail as a full disk does.
class DiskCalls {
 public:
  virtual ~DiskCalls() = default;
  virtual long Write(int fd, const char* data, unsigned long size);  // as write(2)
  virtual int Sync(int fd);                                          // as fsync(2)
};
// The calls every later write uses; nullptr puts the real ones back.
void UseDiskCalls(DiskCalls* calls);

// The program's folder (App.Path), as the system names it: where data.txt, comports.txt, help and
// savefiles live. The names the program asks for under it are its own, all ASCII.
class ProgramFolder {
 public:
  explicit ProgramFolder(QByteArray root) : root_(std::move(root)) {}
  const QByteArray& Root() const { return root_; }
  QByteArray Path(const QString& relative) const { return ResolvePathNoCase(root_ + '/' + relative.toLatin1()); }
  bool Exists(const QString& relative) const;
  bool IsDir(const QString& relative) const;
  bool MakeDir(const QString& relative) const;
  std::optional<QByteArray> Read(const QString& relative) const { return ReadFileNoCase(Path(relative)); }
  void RemoveSaveLeftovers() const { capdesk::RemoveSaveLeftovers(root_); }

 private:
  QByteArray root_;
};

}  // namespace capdesk
