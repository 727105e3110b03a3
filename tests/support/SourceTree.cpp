/*
 * Reads the program's own .cpp and .h files as text from the source folder fixed at build time,
 * and maps an offset in that text to a line number.
 */
#include "tests/support/SourceTree.h"

#include <QDirIterator>
#include <QFile>

namespace capdesk::test {

QString SourceRoot() { return QStringLiteral(CAPDESK_SOURCE_DIR); }

std::vector<Source> SourceFiles(const QStringList& areas) {
  std::vector<Source> out;
  const QString root = SourceRoot();
  for (const QString& area : areas) {
    QDirIterator it(root + '/' + area, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile file(path);
      // Unreadable files are skipped; paths keep only the part after the root and its slash.
      if (!file.open(QIODevice::ReadOnly)) continue;
      out.push_back({path.mid(root.size() + 1), QString::fromUtf8(file.readAll())});
    }
  }
  return out;
}

int LineOf(const Source& s, qsizetype offset) { return static_cast<int>(s.text.left(offset).count('\n')) + 1; }

}  // namespace capdesk::test
