#include "common/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool WriteFileWhole(const QString& path, const QByteArray& content, QString* error) {
  const QString target = ResolvePathNoCase(path);
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

bool ProgramFolder::Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }

bool ProgramFolder::IsDir(const QString& relative) const { return QFileInfo(Path(relative)).isDir(); }

bool ProgramFolder::MakeDir(const QString& relative) const {
  const QString path = Path(relative);
  if (QFileInfo(path).isDir()) return true;
  return QDir().mkpath(path);
}

}  // namespace capdesk
