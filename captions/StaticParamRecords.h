#pragma once
#include "devices/App.h"

namespace capdesk {

// The static row's records: the 11-line parameter record of send modes 2 and 3
// (jz_zkda_cs.txt, jz_zkxia_cs.txt) and the 5-line row record jz_char_cs.txt.
void BuildStaticParams(App& app, int mode);  // into StaticParamsBig (2) or StaticParamsSmall (3)
void LoadStaticParams(App& app, int mode);   // modes below 2 do nothing
void SaveJzCharParams(App& app);
void LoadJzCharParams(App& app);
QString StaticParamsFile(int mode);  // "jz_zkda_cs.txt" or "jz_zkxia_cs.txt"

}  // namespace capdesk
