#pragma once
#include <QString>

#include "devices/App.h"

namespace capdesk {

// Shows a report in the second window and makes it the only window the operator can use.
void ShowReport(App& app, const QString& text);
void ShowMessageWindow(App& app, const QString& text);

}  // namespace capdesk
