#pragma once
#include <QByteArray>
#include <QString>

namespace install {

// The "userfiles" folder of the installer's folder, its name matched without regard to letter
// case; "" when there is no such folder (a plain file of that name does not count).
QString FindUserFilesFolder(const QString& installerFolder);

// Full path of the "config.txt" in the folder (any letter case); "" when there is none.
QString FindConfigText(const QString& userFilesFolder);

// A file of userfiles: its path exactly as the file system holds it, and as it is shown. A stick
// prepared on a Chinese Windows machine names its files in GBK: a name that is not UTF-8 is shown
// decoded as GBK, and the path keeps its bytes.
struct UserFile {
  QByteArray path;  // empty when no file was found
  QString shown;
};

// The program to install: the first of the folder's own files, in name order, whose name ends in
// ".exe" in any letter case; failing that the first that is a program (an ELF executable or a
// "#!" script) and has its execute bit. On a USB stick every file has the execute bit, so the bit
// alone says nothing. The folder is listed by the names' bytes, so every file is seen.
UserFile FindExecutable(const QString& userFilesFolder);

// Whether the file at these bytes may be started now: it is there, a regular file (a link to one
// included), and this user may run it.
bool CanRun(const QByteArray& path);

}  // namespace install
