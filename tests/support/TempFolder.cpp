/*
 * Reads and writes files under the test's own folder. Text goes to and from GBK, and bytes are
 * left as they are.
 */
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/GbkCodec.h"

namespace capdesk::test {

void TempFolder::WriteText(const QString& relative, const QString& text) const { WriteBytes(relative, ToGbk(text)); }

void TempFolder::WriteBytes(const QString& relative, const QByteArray& bytes) const {
  const QString path = Path(relative);
  // Creates any missing parent folders, so a nested relative path can be written at once; an
  // existing file is truncated.
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}

bool TempFolder::Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }

QByteArray TempFolder::ReadBytes(const QString& relative) const {
  QFile f(Path(relative));
  // A file that cannot be opened reads as empty, just like an empty file.
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

QString TempFolder::ReadText(const QString& relative) const { return FromGbk(ReadBytes(relative)); }

}  // namespace capdesk::test
