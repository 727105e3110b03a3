#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "devices/App.h"

namespace capdesk {

// Static text captions (23h): the box draws GB2312 codes in its own 48- or 32-dot font, standing
// still, with the static row's spacing, offset, vertical position and look.

// Breaks text into the lines of the current send mode's font and checks it against the box's
// picture height (a warning) and dot-matrix buffer (a refusal). The estimate goes into Text14.
// "" when the text is refused.
QString WrapStaticText(App& app, const QString& text);

// The static row's number boxes as the header carries them. False, after the box's message,
// when Text21 or Text18 holds no value for its 16-bit field.
bool StaticNumbersUsable(App& app);

// The static row's vertical position (Text21) as the frames carry it; nullopt after the box's message.
std::optional<int> RowVerticalPosition(App& app);
// The look byte of the static row's brightness and background lists.
uint8_t RowLook(const App& app);

// Sends the header and the code bytes of a wrapped text, flashes "操作完成" and closes the port.
// False when nothing was sent (a port that did not open, a number box without a usable value).
bool SendStaticText(App& app, uint8_t address, uint8_t n, const Bytes& queue, const QString& wrapped,
                    uint8_t startup);

// The send button's static road on the open port: wrap, busy text, send. False, with the status
// box hidden and the port closed, when the text was refused or nothing was sent.
bool SendStaticCaption(App& app);

inline constexpr int kMaxScanLines = 480;
inline constexpr int kDotBufferBytes = 24960;

}  // namespace capdesk
