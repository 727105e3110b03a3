/*
 * Declares the accessor for these address-row and list control definitions.
 */
#pragma once
#include <span>

#include "common/Controls.h"

namespace capdesk {

std::span<const ControlDef> Form1TableDevicesTmp();

}  // namespace capdesk
