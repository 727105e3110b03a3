/*
 * Converts between byte vectors and upper-case hex text, and splits the front off a byte queue.
 * ToHexText and FromHexText are inverses for valid input, and TakeFront changes the queue in
 * place.
 */
#include "common/Bytes.h"

#include <algorithm>

namespace capdesk {

QString ToHexText(const Bytes& bytes, size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  QString text;
  text.reserve(static_cast<qsizetype>(count * 2));
  // Stops at count or at the vector's end, whichever comes first, so a count of 5 over 3 bytes
  // gives six digits.
  for (size_t i = 0; i < count && i < bytes.size(); ++i) {
    text += QChar(kDigits[bytes[i] >> 4]);
    text += QChar(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

Bytes TakeFront(Bytes& queue, size_t n) {
  const auto end = queue.begin() + static_cast<long>(std::min(n, queue.size()));
  Bytes front(queue.begin(), end);
  queue.erase(queue.begin(), end);
  return front;
}

static int HexDigit(QChar c) {
  if (c >= '0' && c <= '9') return c.unicode() - '0';
  if (c >= 'A' && c <= 'F') return c.unicode() - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c.unicode() - 'a' + 10;
  return -1;
}

Bytes FromHexText(const QString& hex, bool* ok) {
  Bytes out;
  bool good = hex.size() % 2 == 0;
  for (qsizetype i = 0; good && i + 1 < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]);
    int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) {
      good = false;
      break;
    }
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  // An odd length or any bad digit gives an empty vector, never a partial one.
  if (ok) *ok = good;
  if (!good) out.clear();
  return out;
}

}  // namespace capdesk
