#pragma once
#include "devices/App.h"

namespace capdesk {

// The static picture-text panel's settings record jz_pic_cs.txt (11 lines).
void SaveJzPicParams(App& app);
void LoadJzPicParams(App& app);  // nothing invokes it: every start shows the start-up values

}  // namespace capdesk
