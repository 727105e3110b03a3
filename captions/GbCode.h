#pragma once
#include <QString>

namespace capdesk {

// The hex text of a text's GB2312 codes, two upper-case digits a byte, trailing blanks cut.
QString TextToGbHex(const QString& text);
// The same for line-broken text: each CR LF pair becomes the single byte FF.
QString TextToGbHexLf(const QString& text);

// True when the send box's text is at most 2000 full-width units (4 digits each).
bool GdTextFits(const QString& sendBoxText);
inline constexpr int kMaxScrollUnits = 2000;

// n consecutive four-digit codes from start, the low byte rising; empty for a start that is not
// four hex digits.
QString MakeCodeSeq(const QString& start, int n);

}  // namespace capdesk
