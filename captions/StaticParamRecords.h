#pragma once
#include "common/SendMode.h"
#include "devices/App.h"

namespace capdesk {

// The static row's records: the 11-line parameter record of each static send mode
// (jz_zkda_cs.txt, jz_zkxia_cs.txt) and the 5-line row record jz_char_cs.txt.
void BuildStaticParams(App& app, SendMode mode);  // into the mode's StaticParams; scroll modes do nothing
void LoadStaticParams(App& app, SendMode mode);   // scroll modes do nothing
void SaveJzCharParams(App& app);
void LoadJzCharParams(App& app);
QString StaticParamsFile(SendMode mode);  // "jz_zkda_cs.txt" (large) or "jz_zkxia_cs.txt" (small)

}  // namespace capdesk
