#pragma once
namespace capdesk {

// Qt on X11 never leaves a window's name empty: a window whose title is empty is named after
// the program ("capdesk"), and the window manager shows that name in the title bar. Once this
// is installed, every top-level window whose title is empty has its name properties
// (_NET_WM_NAME and WM_NAME) emptied again each time it is shown or its title changes. Other
// platforms show an empty title as it is; there it does nothing. Installing it twice is harmless.
void KeepEmptyTitlesEmpty();

}  // namespace capdesk
