/*
 * Reads a number box for a frame field; when FieldValue gives nothing, shows outOfRange if the
 * text is a number, else notNumber.
 */
#include "captions/FrameNumberBox.h"

#include "common/VbNumber.h"

namespace capdesk {

std::optional<int> FrameNumberValue(App& app, const FrameNumberBox& box) {
  const QString text = BoxText(app.form1.Widget(QString::fromUtf8(box.name)));
  const auto value = FieldValue(text, box.maximum);
  if (!value) app.prompter.TellError(QString::fromUtf8(ValueOf(text) ? box.outOfRange : box.notNumber));
  return value;
}

}  // namespace capdesk
