#pragma once
#include <QStringList>

#include "devices/App.h"
#include "window/SkinEngine.h"

namespace capdesk {

// The main window's Load: splash, defaults, restored settings, title, skin, layout and the
// trial open of the chosen port. Nothing is sent to a box.
void RunStartup(App& app, SkinEngine& skin);
// The main window's Unload: the static editor settings, the send mode, the sent texts and the
// picture-text box are saved, then every window is unloaded.
void RunShutdown(App& app);

// The three font lists, filled from the installed fonts in three passes.
void FillFontLists(App& app, const QStringList& families);
void Option4Click(App& app, int index);  // the product model
void SetupMsgList(App& app);
void SaveModeTexts(App& app);

void AttachStartupAndExit(App& app);

QString BuiltInTitle();

}  // namespace capdesk
