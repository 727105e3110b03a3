/*
 * Turns a number box's text into a value checked against the box's bounds, either silently or with
 * the box's read message shown to the operator.
 */
#include "devices/NumberBoxes.h"

#include "common/VbNumber.h"
#include "devices/App.h"

namespace capdesk {

// The checks run in the order not-a-number, negative, above maximum, and an out-of-range reading
// keeps its value: with maximum 255, the text "300" gives kTooLarge with 300.
BoxReading ReadNumber(const NumberBox& box, const QString& text) {
  const auto value = ValueOf(text);
  if (!value) return {BoxFit::kNotNumber, 0};
  if (*value < 0) return {BoxFit::kNegative, *value};
  if (*value > box.maximum) return {BoxFit::kTooLarge, *value};
  return {BoxFit::kFits, *value};
}

std::optional<int> NumberBoxValue(const App& app, const NumberBox& box) {
  const BoxReading reading = ReadNumber(box, BoxText(app.form1.Widget(QString::fromUtf8(box.name))));
  if (reading.fit != BoxFit::kFits) return std::nullopt;
  return static_cast<int>(reading.value);
}

std::optional<int> CheckedNumberBoxValue(App& app, const NumberBox& box) {
  const BoxReading reading = ReadNumber(box, BoxText(app.form1.Widget(QString::fromUtf8(box.name))));
  if (reading.fit == BoxFit::kFits) return static_cast<int>(reading.value);
  // Negative and too-large readings share the outOfRange message.
  const char* message = reading.fit == BoxFit::kNotNumber ? box.read.notNumber : box.read.outOfRange;
  app.prompter.TellError(QString::fromUtf8(message));
  return std::nullopt;
}

}  // namespace capdesk
