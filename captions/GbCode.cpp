#include "captions/GbCode.h"

#include "common/Bytes.h"
#include "common/GbkCodec.h"

namespace capdesk {
namespace {

constexpr QChar kCr = u'\r';
constexpr QChar kLf = u'\n';

void AppendByte(QString& hex, int byte) { hex += QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QChar('0')).toUpper(); }

bool IsLineBreakEnd(const QString& text, qsizetype i) { return text[i] == kLf && i > 0 && text[i - 1] == kCr; }

// The length of text without its trailing blanks; a text of nothing but blanks stays whole.
// With keepLineBreaks a CR LF pair is not a blank.
qsizetype KeptLength(const QString& text, bool keepLineBreaks) {
  qsizetype end = text.size();
  while (end > 0) {
    const QChar c = text[end - 1];
    if (c != u' ' && c != kCr && c != kLf) break;
    if (keepLineBreaks && IsLineBreakEnd(text, end - 1)) break;
    --end;
  }
  return end == 0 ? text.size() : end;
}

// One character's code bytes. Characters without a code the box can draw as one two-digit pair
// (control characters, a single code-page byte above 127) are written so that every byte keeps
// its two digits: a control character shows as the full-width space, a stray single byte as the
// full-width question mark, as a character the code page lacks does.
void AppendCharacter(QString& hex, QChar ch) {
  if (ch == u' ') {
    hex += QStringLiteral("A1A1");
    return;
  }
  if (ch == kCr || ch == kLf) {
    hex += QStringLiteral("A1");
    return;
  }
  const QByteArray code = ToGbk(QString(ch));
  if (code.size() == 2) {
    AppendByte(hex, static_cast<uchar>(code[0]));
    AppendByte(hex, static_cast<uchar>(code[1]));
    return;
  }
  const int c = code.isEmpty() ? '?' : static_cast<uchar>(code[0]);
  if (c < 17) {
    hex += QStringLiteral("A1A1");
    return;
  }
  AppendByte(hex, 0xA3);
  AppendByte(hex, (c <= 127 ? c : '?') + 128);
}

QString Convert(const QString& text, bool lineBreaksAsFf) {
  const qsizetype end = KeptLength(text, lineBreaksAsFf);
  QString hex;
  hex.reserve(end * 4);
  for (qsizetype i = 0; i < end; ++i) {
    if (lineBreaksAsFf && text[i] == kCr && i + 1 < end && text[i + 1] == kLf) {
      hex += QStringLiteral("FF");
      ++i;
      continue;
    }
    // One UTF-16 unit at a time, as the box counts characters; half a surrogate pair has no code.
    AppendCharacter(hex, text[i]);
  }
  return hex;
}

}  // namespace

QString TextToGbHex(const QString& text) { return Convert(text, false); }
QString TextToGbHexLf(const QString& text) { return Convert(text, true); }

bool GdTextFits(const QString& sendBoxText) { return TextToGbHex(sendBoxText).size() / 4 <= kMaxScrollUnits; }

QString MakeCodeSeq(const QString& start, int n) {
  bool ok = false;
  const Bytes code = start.size() == 4 ? FromHexText(start, &ok) : Bytes();
  if (!ok) return QString();
  int high = code[0], low = code[1];
  QString out;
  for (int k = 0; k < n; ++k) {
    AppendByte(out, high);
    AppendByte(out, low);
    if (++low > 0xFF) {
      // After FF the sequence goes on in the next row, at A2.
      ++high;
      low = 0xA2;
    }
  }
  return out;
}

}  // namespace capdesk
