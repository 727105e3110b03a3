#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace capdesk {

using Bytes = std::vector<uint8_t>;

// A reply or a code text as the box speaks of it: upper-case hex, two digits a byte.
QString ToHexText(const Bytes& bytes, size_t count);
inline QString ToHexText(const Bytes& bytes) { return ToHexText(bytes, bytes.size()); }

// Reads an even-length hex text back into bytes; nullopt-like empty result with ok=false on a bad digit.
Bytes FromHexText(const QString& hex, bool* ok = nullptr);

// Removes the first n bytes of a queue (all of them when it holds fewer) and returns them.
Bytes TakeFront(Bytes& queue, size_t n);

// 16-bit fields go high byte first.
inline uint8_t HighByte(int value) { return static_cast<uint8_t>((value / 256) & 0xFF); }
inline uint8_t LowByte(int value) { return static_cast<uint8_t>(value % 256); }

}  // namespace capdesk
