#pragma once
#include <vector>

#include "common/Controls.h"

namespace capdesk {

// The main window's controls, in twips, as designed. Frames come before what they hold.
const std::vector<ControlDef>& Form1Table();

inline constexpr int kForm1Width = 9600;
inline constexpr int kForm1Height = 7700;

}  // namespace capdesk
