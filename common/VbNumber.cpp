/*
 * Parses a box's text as a plain decimal number, rounds it half to even, and then checks the
 * result against a frame field's range.
 */
#include "common/VbNumber.h"

#include <cfenv>
#include <cmath>

namespace capdesk {

bool IsNumber(const QString& text) { return NumberOf(text).has_value(); }

std::optional<double> NumberOf(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  const qsizetype n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  int digits = 0;
  bool point = false;
  // Only ASCII digits count. A second point ends the mantissa, so the end check below then refuses
  // the text.
  for (; i < n; ++i) {
    if (t[i].isDigit() && t[i].unicode() < 128) {
      ++digits;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    int expDigits = 0;
    for (; i < n && t[i].isDigit() && t[i].unicode() < 128; ++i) ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  bool ok = false;
  QString forParse = t;
  // A trailing point, as in "12.", is removed before parsing.
  if (forParse.endsWith('.')) forParse.chop(1);
  const double v = forParse.toDouble(&ok);
  // A failed parse with an infinite result, as on overflow, still yields that infinity.
  if (!ok) return std::isinf(v) ? std::optional<double>(v) : std::nullopt;
  return v;
}

double RoundHalfEven(double x) {
  // The caller's rounding mode is restored afterwards. Under to-nearest, 2.5 gives 2 and 3.5 gives
  // 4.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x);
  std::fesetround(mode);
  return r;
}

std::optional<double> ValueOf(const QString& text) {
  const auto n = NumberOf(text);
  if (!n) return std::nullopt;
  return RoundHalfEven(*n);
}

std::optional<int> FieldValue(const QString& text, int maximum) {
  const auto v = ValueOf(text);
  if (!v || *v < 0 || *v > maximum) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace capdesk
