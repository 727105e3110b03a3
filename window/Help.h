#pragma once
#include <QString>

#include "devices/App.h"

namespace capdesk {

// The help buttons, the about box and the spare buttons outside the visible window area.
// The help window itself is devices/HelpWindow.h (the other-functions panel opens it too).
void Command4Click(App& app);   // help for the current screen
void Command23Click(App& app);  // help of the address editor
void Command36Click(App& app);  // the static-picture slot list in the second window
QString AboutText();

void AttachHelp(App& app);

}  // namespace capdesk
