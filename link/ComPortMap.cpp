#include "link/ComPortMap.h"

#include <QRegularExpression>

#include "common/SettingsRecord.h"

namespace capdesk {

QString DevicePathForPort(const ProgramFolder& folder, int port) {
  const QString key = QStringLiteral("COM%1").arg(port);
  if (const auto text = ReadTextLines(folder.Path("comports.txt"))) {
    // The file is ours, written by hand on either platform: a line may end in CR LF, CR or LF.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    for (const QString& line : text->split(lineEnd, Qt::SkipEmptyParts)) {
      const qsizetype eq = line.indexOf('=');
      if (eq <= 0) continue;
      if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
        const QString path = line.mid(eq + 1).trimmed();
        if (!path.isEmpty()) return path;
      }
    }
  }
  return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

}  // namespace capdesk
