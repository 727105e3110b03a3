#pragma once
#include <cstdint>

namespace capdesk {

// The look of a static display, from the positions of its brightness list b (0-9) and its
// background list g. The first four brightnesses carry the background in bits 0-4; the other
// six are fixed colour codes that leave the background list out.
uint8_t LookByte(int b, int g);

}  // namespace capdesk
