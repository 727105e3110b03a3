/*
 * Attaches checks to the number boxes' textChanged signal. Bounded boxes are read through their
 * NumberBox entry and reset to its value when the text is not a number or is too large. The grey
 * adjustment box lets a sign or partial number stand while typing, and the seconds box drops
 * spaces. A refusal tells an error and sets the box's text, which fires the check once more on the
 * reset text.
 */
#include "window/Validators.h"

#include <QLineEdit>

#include "common/VbNumber.h"
#include "devices/NumberBoxes.h"

namespace capdesk {
namespace {

// The boxes whose validator bounds the value, in the order their checks are attached.
const NumberBox* const kBoundedBoxes[] = {&kAddressNumberBox,  &kTextDotBox,       &kPictureSecondsBox,
                                          &kScrollVerticalBox, &kScrollPauseBox,   &kStaticSecondsBox,
                                          &kEarlierTextDotBox, &kStaticVerticalBox, &kBookCodeBox,
                                          &kPictureVerticalBox};

void Refuse(App& app, QLineEdit* box, const char* message, const QString& reset) {
  app.prompter.TellError(QString::fromUtf8(message));
  box->setText(reset);
}

// A negative value passes here; the sender that reads the box refuses it.
void CheckBounded(App& app, const NumberBox& bounds) {
  auto* box = app.form1.Get<QLineEdit>(QString::fromUtf8(bounds.name));
  const QString text = box->text();
  if (text.isEmpty()) return;
  const BoxReading reading = ReadNumber(bounds, text);
  const QString reset = QString::fromUtf8(bounds.typed.reset);
  if (reading.fit == BoxFit::kNotNumber) return Refuse(app, box, bounds.typed.notNumber, reset);
  // With squareBound the negated value is also held to the maximum: a maximum of 100 and a value
  // of -150 give 150, which is refused.
  const bool tooLarge = reading.fit == BoxFit::kTooLarge || (bounds.squareBound && -reading.value > bounds.maximum);
  if (tooLarge) Refuse(app, box, bounds.typed.tooLarge, reset);
}

void CheckGreyAdjustment(App& app) {
  auto* box = app.form1.Get<QLineEdit>(kGreyBox);
  const QString text = box->text();
  if (text.isEmpty()) return;
  if (const auto number = NumberOf(text)) {
    if (*number < -kGreyLimit || *number > kGreyLimit) Refuse(app, box, kGreyOutOfRange, QString());
    return;
  }
  // A lone "-" or "+" passes as typing in progress; "x" is refused and the box emptied.
  if (!MayBecomeNumber(text)) Refuse(app, box, kGreyNotNumber, QString());
}

void CheckSeconds(App& app) {
  auto* box = app.form1.Get<QLineEdit>("Text4");
  QString text = box->text();
  text.remove(' ');
  box->setText(text);  // runs this check again on the text without spaces
  // A non-number left after the spaces are gone resets the box to 10.
  if (!IsNumber(box->text())) Refuse(app, box, "必须为十进制数字", QStringLiteral("10"));
}

void OnChange(App& app, const char* name, std::function<void()> check) {
  auto* box = app.form1.Get<QLineEdit>(QString::fromUtf8(name));
  QObject::connect(box, &QLineEdit::textChanged, box, [check = std::move(check)] { check(); });
}

}  // namespace

bool MayBecomeNumber(const QString& text) {
  if (text.isEmpty()) return false;
  const QChar first = text[0];
  // Only an ASCII digit counts, since QChar::isDigit also accepts other scripts' digits; "" gives
  // false and "-" gives true.
  const bool signOrDigit = first == '+' || first == '-' || (first.isDigit() && first.unicode() < 128);
  return signOrDigit && (text.size() == 1 || IsNumber(text.mid(1)));
}

void AttachValidators(App& app) {
  for (const NumberBox* bounds : kBoundedBoxes)
    OnChange(app, bounds->name, [&app, bounds] { CheckBounded(app, *bounds); });
  // The description box tests the code box beside it.
  OnChange(app, "Text8(1)", [&app] { CheckBounded(app, kBookCodeBox); });
  OnChange(app, kGreyBox, [&app] { CheckGreyAdjustment(app); });
  OnChange(app, "Text4", [&app] { CheckSeconds(app); });
}

}  // namespace capdesk
