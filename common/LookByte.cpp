#include "common/LookByte.h"

#include <array>
#include <cstddef>

namespace capdesk {
namespace {

// Brightnesses 4-9: light and dark yellow on black, on green and without background.
constexpr std::array<uint8_t, 6> kColourCodes = {0x6D, 0x4D, 0x71, 0x51, 0x72, 0x52};

}  // namespace

uint8_t LookByte(int b, int g) {
  if (b >= 4) return kColourCodes[static_cast<std::size_t>(b - 4)];
  return static_cast<uint8_t>(b * 32 + g);
}

}  // namespace capdesk
