#pragma once
#include "devices/App.h"

namespace capdesk {

// The toolbar's "关闭字幕" and "恢复字幕" buttons.
void AttachToolbar(App& app);

}  // namespace capdesk
