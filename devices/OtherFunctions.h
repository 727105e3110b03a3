#pragma once
#include <cstdint>

#include "devices/App.h"

namespace capdesk {

// The other-functions panel: the items of Label2 (0-20), the display switches (13h), the
// start-up display items (Combo20, 13h with a save flag), restart (15h 05) and the video source
// (Command9 with Combo28, 14h).
void Label2Click(App& app, int index);
// Sends display switch function p (8-17) to the send target; true when the frame went out.
bool SendFuncSwitch(App& app, int p);
void Combo20Click(App& app, int position);
void Command9Click(App& app);

void AttachOtherFunctions(App& app);

}  // namespace capdesk
