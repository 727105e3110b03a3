#pragma once
#include <QString>
#include <optional>

namespace capdesk {

// "A number": optional blanks, an optional sign, digits with at most one decimal point
// (at least one digit), an optional exponent, optional blanks; nothing else.
bool IsNumber(const QString& text);
std::optional<double> NumberOf(const QString& text);

// The value that goes into a frame: the number rounded to the nearest whole, a half to even.
double RoundHalfEven(double x);
std::optional<double> ValueOf(const QString& text);

// The value of a box as a byte or a 16-bit field; nullopt when the box holds no number, or
// one whose value does not fit the field (empty, negative, too large).
std::optional<int> FieldValue(const QString& text, int maximum);
inline std::optional<int> ByteValue(const QString& text) { return FieldValue(text, 255); }
inline std::optional<int> WordValue(const QString& text) { return FieldValue(text, 65535); }

}  // namespace capdesk
