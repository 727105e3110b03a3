#include "install/UserFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace install {
namespace {

// Names in the order the program's home platform lists them (letter case ignored), ties broken
// exactly, so the choice never depends on the file system's own order.
QFileInfoList InNameOrder(QFileInfoList entries) {
  std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
    const int folded = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.fileName() < b.fileName();
  });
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

}  // namespace

QString FindUserFilesFolder(const QString& installerFolder) {
  return EntryNamed(installerFolder, QStringLiteral("userfiles"), QDir::Dirs);
}

QString FindConfigText(const QString& userFilesFolder) {
  return EntryNamed(userFilesFolder, QStringLiteral("config.txt"), QDir::Files);
}

QString FindExecutable(const QString& userFilesFolder) {
  const QFileInfoList files = Entries(userFilesFolder, QDir::Files);
  for (const QFileInfo& f : files)
    if (f.absoluteFilePath().right(4).toLower() == QStringLiteral(".exe")) return f.absoluteFilePath();
  for (const QFileInfo& f : files)
    if (f.isExecutable()) return f.absoluteFilePath();
  return QString();
}

}  // namespace install
