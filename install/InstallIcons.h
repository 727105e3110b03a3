#pragma once
#include <QPixmap>

namespace install {

// The installer's pictures, drawn here so nothing has to ship beside the program.
QPixmap InstallerIcon();  // 32 x 32: a caption screen with an arrow going into it
QPixmap ProgressMark();   // 16 x 16: the mark left of the progress line
QPixmap PackageIcon();    // 32 x 32: the box being unpacked, shown three times in a row

}  // namespace install
