/*
 * Converts between UTF-16 text and code page 936 bytes one character at a time, through two iconv
 * converters that last for the whole program. Working per character means one unconvertible
 * character becomes "?" without spoiling its neighbours. ASCII skips iconv in both directions.
 * Each public call holds its converter's lock for the whole string.
 */
#include "common/GbkCodec.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace capdesk {
namespace {

// One converter each way, kept for the life of the program; iconv handles are not thread-safe,
// so each use takes the lock (the program is single-threaded, the tests may not be).
struct Converter {
  iconv_t handle;
  std::mutex lock;
  Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
};

Converter& ToGbkConverter() {
  static Converter c("CP936", "UTF-16LE");
  return c;
}
Converter& FromGbkConverter() {
  static Converter c("UTF-16LE", "CP936");
  return c;
}

// Converts one UTF-16 character (or surrogate pair); returns false when the code page lacks it.
bool ConvertChunk(Converter& conv, const char* in, size_t inLen, QByteArray& out) {
  char buf[16];
  char* inPtr = const_cast<char*>(in);
  size_t inLeft = inLen;
  char* outPtr = buf;
  size_t outLeft = sizeof buf;
  // Resets the converter's shift state so that a failure in the previous chunk does not carry into
  // this one.
  iconv(conv.handle, nullptr, nullptr, nullptr, nullptr);
  size_t r = iconv(conv.handle, &inPtr, &inLeft, &outPtr, &outLeft);
  // Leftover input counts as failure too, and on failure nothing is appended.
  if (r == static_cast<size_t>(-1) || inLeft != 0) return false;
  out.append(buf, static_cast<qsizetype>(outPtr - buf));
  return true;
}

}  // namespace

QByteArray ToGbk(const QString& text) {
  Converter& conv = ToGbkConverter();
  std::lock_guard<std::mutex> guard(conv.lock);
  QByteArray out;
  out.reserve(text.size() * 2);
  const char16_t* data = reinterpret_cast<const char16_t*>(text.utf16());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t c = data[i];
    if (c < 0x80) {
      out.append(static_cast<char>(c));
      continue;
    }
    // A high surrogate is converted together with the unit after it as one character. A high
    // surrogate in the last position is tried alone.
    qsizetype units = (QChar::isHighSurrogate(c) && i + 1 < text.size()) ? 2 : 1;
    if (!ConvertChunk(conv, reinterpret_cast<const char*>(data + i), static_cast<size_t>(units) * 2, out))
      out.append('?');
    // Skips the low surrogate that was just converted with its pair.
    i += units - 1;
  }
  return out;
}

QString FromGbk(const QByteArray& bytes) {
  Converter& conv = FromGbkConverter();
  std::lock_guard<std::mutex> guard(conv.lock);
  QString out;
  out.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.append(QChar(b));
      continue;
    }
    QByteArray piece;
    bool done = false;
    // A lead byte is first tried with the byte after it, as one two-byte character. If that fails,
    // it is tried alone, and "?" is appended when neither converts.
    if (i + 1 < bytes.size()) {
      QByteArray u16;
      if (ConvertChunk(conv, bytes.constData() + i, 2, u16) && u16.size() >= 2) {
        out.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(u16.constData()), u16.size() / 2));
        // The trail byte is used, so the loop skips it.
        ++i;
        done = true;
      }
    }
    if (!done) {
      QByteArray u16;
      if (ConvertChunk(conv, bytes.constData() + i, 1, u16) && u16.size() >= 2)
        out.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(u16.constData()), u16.size() / 2));
      else
        out.append(QChar('?'));
    }
  }
  return out;
}

int GbkByteLength(QChar c) {
  if (c.unicode() < 0x80) return 1;
  // A character that becomes two bytes counts 2. One the code page lacks becomes "?" and counts 1.
  return ToGbk(QString(c)).size() >= 2 ? 2 : 1;
}

}  // namespace capdesk
