#pragma once
#include <QString>
#include <cstdint>

#include "devices/App.h"

namespace capdesk {

// The send screen's buttons Command25(0) "刷新发送" and (1) "追加发送".
void Command25Click(App& app, int index);

// A scroll caption (22h) of the send box's text to the send target; index is the send kind.
void SendGdText(App& app, int index);
// Writes one scroll caption: header, size frame, codes, 20 ms apart.
void GDFS_ZK(App& app, uint8_t ModeAddr, const QString& GdChar, uint8_t SaveYN, uint8_t Gs, uint8_t zfDot,
             const Bytes& addr);
// The start-up scroll caption (80h) of a text in a character size, to the send target: its
// checks, then header, queue and payload. False when it refused (after its message, the status
// box hidden) or the port did not open; true with the port still open.
bool WriteStartupScroll(App& app, const QString& text, uint8_t charSize, bool waitEachWrite);
// The start-up scroll caption (80h) in the character size of the current send mode.
void SendStartupScroll(App& app, const QString& text);

void AttachScrollSend(App& app);

inline constexpr int kMaxStartupCodeDigits = 8000;

}  // namespace capdesk
