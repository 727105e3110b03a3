/*
 * Maps a COM port number to a device path. The first "COMn=" line of comports.txt in the program
 * folder with a non-empty path wins; the key is compared without regard to case.
 */
#include "link/ComPortMap.h"

#include "common/GbkCodec.h"
#include "common/SettingsRecord.h"

namespace capdesk {

QString DevicePathForPort(const ProgramFolder& folder, int port) {
  const QString key = QStringLiteral("COM%1").arg(port);
  // The file is written by hand on either platform.
  if (const auto content = folder.Read("comports.txt")) {
    for (const QString& line : SplitHandEditedLines(FromGbk(*content))) {
      const qsizetype eq = line.indexOf('=');
      // An index of 0 means the key is empty, and -1 means there is no '='. Both lines are
      // skipped.
      if (eq <= 0) continue;
      if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
        const QString path = line.mid(eq + 1).trimmed();
        if (!path.isEmpty()) return path;
      }
    }
  }
  // The fallback shifts the number down by one: COM1 gives /dev/ttyS0.
  return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

}  // namespace capdesk
