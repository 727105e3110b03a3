#pragma once
#include "devices/App.h"

namespace capdesk {

// The number boxes' checks: run on every change of a box's text, typed or set by the program.
void AttachValidators(App& app);

// The sign typing of the grey adjustment: a text that may still become a number.
bool MayBecomeNumber(const QString& text);

}  // namespace capdesk
