#pragma once
#include <QString>

#include "devices/App.h"

namespace capdesk {

// The yellow status box Text11: the message always stands on its second line.
void ShowBusyText(App& app, const QString& text);
void FlashStatus(App& app, const QString& text, int ms);
void HideStatus(App& app);

// The 2000 ms "操作完成" of a sent caption or picture; the main window takes no clicks meanwhile.
void FlashSent(App& app);
// The main window back from minimised to its normal state.
void RestoreMainWindow(App& app);

}  // namespace capdesk
