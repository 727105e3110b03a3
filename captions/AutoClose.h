#pragma once
#include <cstdint>

#include "devices/App.h"

namespace capdesk {

// After a send from the send screen: tells the boxes to close the caption after Text18's
// seconds (24h) and counts them down in Text18.
void StartAutoClose(App& app);
// False when the port could not be opened (the port error has been shown).
bool SendAutoCloseTime(App& app, uint8_t address, uint8_t n, const Bytes& queue);
// Timer4's tick, once a second.
void AutoCloseTick(App& app);

void AttachAutoClose(App& app);

inline constexpr uint32_t kCountdownTint = 0x8080FF;            // light red, &HBBGGRR
inline constexpr uint32_t kWindowBackground = 0x80000005;       // the system window background

}  // namespace capdesk
