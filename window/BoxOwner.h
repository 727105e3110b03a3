#pragma once
#include <QWidget>

namespace capdesk {

// The window a message box or file dialog belongs to, so that it stands over that window and a
// window manager keeps it there: the program's window (the main window or the second window)
// that the operator last pressed a key or a mouse button in, the main window before any. A box
// that the address-entry dialog raises thus belongs to the dialog, one that a main-window
// button raises to the main window.
void WatchBoxOwner(QWidget* mainWindow);
// nullptr when no program window is watched.
QWidget* BoxOwner();
// The main window that every box and dialog blocks; nullptr when none is watched.
QWidget* BoxesMainWindow();

}  // namespace capdesk
