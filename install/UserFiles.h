#pragma once
#include <QByteArray>
#include <QString>

namespace install {

// Every path here is the bytes the file system names it by. An archive unpacked from a Chinese
// Windows machine names its folders and files in GBK, and a QString path cannot hold such a name:
// it comes back as other bytes, which name no file or another one.

// The "userfiles" folder of the installer's folder, its name matched without regard to letter
// case; "" when there is no such folder (a plain file of that name does not count).
QByteArray FindUserFilesFolder(const QByteArray& installerFolder);

// Full path of the "config.txt" in the folder (any letter case); "" when there is none.
QByteArray FindConfigText(const QByteArray& userFilesFolder);

// A file of userfiles: its path exactly as the file system holds it, and as it is shown. A name
// that is not UTF-8 is shown decoded as GBK, each name of the path on its own.
struct UserFile {
  QByteArray path;  // empty when no file was found
  QString shown;
};

// The program to install: the first of the folder's own files, in name order, whose name ends in
// ".exe" in any letter case; failing that the first that is a program (an ELF executable or a
// "#!" script) and has its execute bit. On a USB stick every file has the execute bit, so the bit
// alone says nothing.
UserFile FindExecutable(const QByteArray& userFilesFolder);

// Whether the file at these bytes may be started now: it is there, a regular file (a link to one
// included), and this user may run it.
bool CanRun(const QByteArray& path);

}  // namespace install
