#pragma once
#include "devices/App.h"

namespace capdesk {

// The openers of the editor panels: each sets EditPanel, hides the send screen and the other
// panels and lays its panel over the send screen's area. The panels' own buttons live with them.
void OpenScrollParamPanel(App& app);   // Command5, panel 1
void OpenStartupScrollPanel(App& app); // Command43, panel 3
void OpenDownloadPanel(App& app);      // Command15, panel 4

void AttachEditorPanels(App& app);

}  // namespace capdesk
