#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace capdesk {

// Finds a path whose components are matched without regard to letter case, as on the program's
// home platform. Components that exist take their case on disk; the rest keep the case given.
QString ResolvePathNoCase(const QString& path);

// Reads a whole file found without regard to case.
std::optional<QByteArray> ReadFileNoCase(const QString& path);

// Writes a whole file through a temporary file and a rename, so a crash never leaves half of it.
// An existing file of the same name in another case is replaced under its own name.
bool WriteFileWhole(const QString& path, const QByteArray& content, QString* error = nullptr);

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

 private:
  QString root_;
};

}  // namespace capdesk
