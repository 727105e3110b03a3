#pragma once
#include <optional>

#include "common/SendMode.h"
#include "devices/App.h"

namespace capdesk {

// The send mode picked in the send-mode list Combo8; none while no item is selected.
std::optional<SendMode> CurrentSendMode(const App& app);
// The mode whose font and kind the senders use: the one picked, or the list's first while none
// is (start-up picks one before any send).
SendMode SendingMode(const App& app);

}  // namespace capdesk
