#pragma once
#include "devices/App.h"

namespace capdesk {

// The main window's size rule and send-target restore (its Resize), run on every resize.
void Form1Resize(App& app);
// The main layout; ends with the send-mode switch.
void LayoutMain(App& app, int mode);
// The other-functions panel over the address book, opened and closed by Label8.
void Label8Click(App& app);
void LayoutOtherPanel(App& app);
// The four item groups of the panel: top and width, no border, the panel's colour.
void LayItemGroups(App& app, int top, int width);
// Hover colouring of the panel's items.
void Label2MouseMove(App& app, int index);
void EndHighlight(App& app);
void ClearHover();
// The send-target options store the chosen one as record Gb_Dl_Dz.
void Option2Click(App& app, int index);

void AttachWindowLayout(App& app);

}  // namespace capdesk
