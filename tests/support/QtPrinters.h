#pragma once
#include <QByteArray>
#include <QString>
#include <ostream>

// How a failed comparison shows Qt's strings: as quoted text with line breaks, tabs, quotes and
// other control characters escaped, so that a "\r\n" against a "\n" or a wrong Chinese character
// reads as it is. Every file of the tests includes this first (tests/CMakeLists.txt), so a type
// prints the same way in every test. gtest finds the two by argument-dependent lookup, hence the
// global namespace that Qt's strings live in.

namespace capdesk::test {

// utf8 holds text when the bytes above 7F form valid UTF-8; otherwise they are shown as \xNN.
inline void PrintQuoted(const QByteArray& bytes, bool utf8, std::ostream* os) {
  static const char kHex[] = "0123456789ABCDEF";
  *os << '"';
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    switch (b) {
      case '\r': *os << "\\r"; continue;
      case '\n': *os << "\\n"; continue;
      case '\t': *os << "\\t"; continue;
      case '"': *os << "\\\""; continue;
      case '\\': *os << "\\\\"; continue;
      default: break;
    }
    if ((b >= 0x20 && b < 0x7F) || (b >= 0x80 && utf8))
      *os << c;
    else
      *os << "\\x" << kHex[b >> 4] << kHex[b & 0xF];
  }
  *os << '"';
}

}  // namespace capdesk::test

inline void PrintTo(const QString& text, std::ostream* os) { capdesk::test::PrintQuoted(text.toUtf8(), true, os); }

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  capdesk::test::PrintQuoted(bytes, QString::fromUtf8(bytes).toUtf8() == bytes, os);
}
