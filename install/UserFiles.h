#pragma once
#include <QString>

namespace install {

// The "userfiles" folder of the installer's folder, its name matched without regard to letter
// case; "" when there is no such folder (a plain file of that name does not count).
QString FindUserFilesFolder(const QString& installerFolder);

// Full path of the "config.txt" in the folder (any letter case); "" when there is none.
QString FindConfigText(const QString& userFilesFolder);

// The program to install: the first of the folder's own files, in name order, whose name ends in
// ".exe" in any letter case; failing that the first regular file with its execute bit set.
// "" when there is neither.
QString FindExecutable(const QString& userFilesFolder);

}  // namespace install
