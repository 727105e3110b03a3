#pragma once
#include <QSize>
#include <QString>

#include "devices/App.h"

namespace capdesk {

// The second window as a text window: its caption, the sizes of the window and of its text box
// (twips), shown with the text box visible and holding text. The main window stays usable.
void ShowTextWindow(App& app, const QString& caption, QSize boxTwips, QSize windowTwips, const QString& text);

// The help window: the help folder's file shown under the caption "使用帮助---" and the topic.
// A missing file or folder shows "帮助文件未找到".
void ShowHelpText(App& app, const QString& file, const QString& topic);

}  // namespace capdesk
