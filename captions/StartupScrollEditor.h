#pragma once
#include "devices/App.h"

namespace capdesk {

// The start-up scroll editor Frame14: its own text, stored in the boxes as their start-up
// scroll caption (80h) in the size of Combo18.
void Command42Click(App& app);  // "清除输入"
void Command41Click(App& app);  // "保存为开机滚动"

void AttachStartupScrollEditor(App& app);

}  // namespace capdesk
