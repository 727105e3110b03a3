#pragma once
#include <QString>

#include "devices/App.h"

namespace capdesk {

// A help text of the help folder in the second window, under the caption "使用帮助---" & topic.
// The window is not modal; a second request replaces caption, sizes and text in the same window.
void ShowHelpText(App& app, const QString& file, const QString& topic);

}  // namespace capdesk
