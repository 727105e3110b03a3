#pragma once

class QWidget;

namespace install {

// Qt on X11 names a window whose title is empty after the program ("Install"), and the window
// manager shows that name. For the given window the name properties (_NET_WM_NAME and WM_NAME)
// are emptied again each time it is shown or its title changes, while its title is empty.
// Other platforms show an empty title as it is; there it does nothing.
void KeepEmptyTitleEmpty(QWidget* window);

}  // namespace install
