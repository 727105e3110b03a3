#pragma once
#include "devices/App.h"

namespace capdesk {

// The main window as the keyboard works it. Tab and Shift+Tab move on from every multi-line box
// (a tab typed into a caption would go out to the box as an extra blank), so Tab reaches every
// control, those right of the visible area too. Enter works the focused button as Space does.
void AttachKeyboard(App& app);

}  // namespace capdesk
