#pragma once
#include <QString>

#include "common/ProgramFolder.h"

namespace capdesk {

// COMn opens the device named on the line "COMn=/dev/..." of comports.txt in the program folder,
// else /dev/ttyS<n-1>.
QString DevicePathForPort(const ProgramFolder& folder, int port);

}  // namespace capdesk
