#pragma once
#include <QString>

#include "devices/App.h"

namespace capdesk {

// The yellow status box Text11: the message always stands on its second line.
void ShowBusyText(App& app, const QString& text);
void FlashStatus(App& app, const QString& text, int ms);
void HideStatus(App& app);

}  // namespace capdesk
