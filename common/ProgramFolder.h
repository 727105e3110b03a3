#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace capdesk {

// Finds a path whose components are matched without regard to letter case, so that records and
// files named in any case are found. Components that exist take their case on disk; the rest keep
// the case given.
QString ResolvePathNoCase(const QString& path);

// Reads a whole file found without regard to case.
std::optional<QByteArray> ReadFileNoCase(const QString& path);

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
bool WriteFileWhole(const QString& path, const QByteArray& content);

// Every file this program writes, relative to its folder.
const QStringList& ProgramRecords();

// Removes the temporary files that saves killed before their rename left, only names of the
// exact shape WriteFileWhole gives them (<file>.capdesk-save-<16 lower-case hex digits>): beside
// the program's own records (ProgramRecords) under root, those of a record named in any case; and
// beside the file that a record which is a symbolic link ends at, those of that file, named in its
// exact case. Only regular files go, and only ones no running save still holds: a named pipe, a
// socket, a device, a folder or a symbolic link of such a name stays, and is never opened.
void RemoveSaveLeftovers(const QString& root);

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

// The program's folder (App.Path): where data.txt, comports.txt, help and savefiles live.
class ProgramFolder {
 public:
  explicit ProgramFolder(QString root) : root_(std::move(root)) {}
  const QString& Root() const { return root_; }
  QString Path(const QString& relative) const { return ResolvePathNoCase(root_ + "/" + relative); }
  bool Exists(const QString& relative) const;
  bool IsDir(const QString& relative) const;
  bool MakeDir(const QString& relative) const;
  std::optional<QByteArray> Read(const QString& relative) const { return ReadFileNoCase(Path(relative)); }
  void RemoveSaveLeftovers() const { capdesk::RemoveSaveLeftovers(root_); }

 private:
  QString root_;
};

}  // namespace capdesk
