#pragma once
#include <QByteArray>
#include <QString>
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
// is synced, so a record reported written survives a power cut. When any step fails the old file
// stays exactly as it was and the temporary file is removed. An existing file of the same name in
// another case is replaced under its own name; a symbolic link is written through to its file.
bool WriteFileWhole(const QString& path, const QByteArray& content, QString* error = nullptr);

// Removes the temporary files that a save killed before its rename left in folder: those named
// after a text file of the folder with the six-letter suffix of WriteFileWhole. A temporary file
// that a running save still holds is left alone.
void RemoveSaveLeftovers(const QString& folder);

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
  bool Write(const QString& relative, const QByteArray& content, QString* error = nullptr) const {
    return WriteFileWhole(Path(relative), content, error);
  }
  void RemoveSaveLeftovers(const QString& relativeFolder) const { capdesk::RemoveSaveLeftovers(Path(relativeFolder)); }

 private:
  QString root_;
};

}  // namespace capdesk
