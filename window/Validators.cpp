#include "window/Validators.h"

#include <QLineEdit>

#include "common/VbNumber.h"

namespace capdesk {
namespace {

// One number box: the bound of its value (or of the value's square), its two messages and the
// text it is put back to.
struct BoundedBox {
  const char* box;
  double bound;
  bool squared;
  const char* rangeMessage;
  const char* notNumberMessage;
  const char* reset;
};

const BoundedBox kBoxes[] = {
    {"Text1", 255, false, "地址码不能大于255", "地址码必须为0-255的十进制数", "0"},
    {"Text12", 265216, true, "字符原形最大点阵不能超过512*512，最大像素不能超过265216", "输入应为数字", "32"},
    {"Text15", 60000, false, "定时时间不能大于60000秒(16.6小时)", "定时时间必须为十进制数", "0"},
    {"Text16", 590, false, "Pal制式时，垂直位置的取值范围最大值为590，Ntsc制式时，取值范围最大值为490", "输入应为数字", "70"},
    {"Text17", 60000, false, "循环间隔时间不能大于60000秒(16.6小时)", "循环间隔时间必须为0-60000的十进制数", "0"},
    {"Text18", 60000, false, "定时时间不能大于60000秒(16.6小时)", "定时时间必须为十进制数", "0"},
    {"Text19", 133120, true, "字符原形最大点阵不能超过360*360，最大像素不能超过133120", "输入应为数字", "32"},
    {"Text21", 590, false, "Pal制式时，垂直位置的取值范围最大值为590，Ntsc制式时，取值范围最大值为490", "输入应为数字", "70"},
    {"Text8(0)", 255, false, "地址码不能大于255", "地址码必须为0-254的十进制数", "0"},
    {"Text9", 590, false, "Pal制式取值范围最大值为590，Ntsc制式取值范围最大值为490", "输入应为数字", "70"},
};

const BoundedBox& BoxOf(const char* name) {
  for (const BoundedBox& spec : kBoxes)
    if (qstrcmp(spec.box, name) == 0) return spec;
  return kBoxes[0];
}

void Refuse(App& app, QLineEdit* box, const char* message, const QString& reset) {
  app.prompter.TellError(QString::fromUtf8(message));
  box->setText(reset);
}

void CheckBounded(App& app, const BoundedBox& spec) {
  auto* box = app.form1.Get<QLineEdit>(QString::fromUtf8(spec.box));
  const QString text = box->text();
  if (text.isEmpty()) return;
  const auto value = ValueOf(text);
  if (!value) return Refuse(app, box, spec.notNumberMessage, QString::fromUtf8(spec.reset));
  const double measured = spec.squared ? *value * *value : *value;
  if (measured > spec.bound) Refuse(app, box, spec.rangeMessage, QString::fromUtf8(spec.reset));
}

void CheckGreyAdjustment(App& app) {
  auto* box = app.form1.Get<QLineEdit>("Text23");
  const QString text = box->text();
  if (text.isEmpty()) return;
  if (const auto number = NumberOf(text)) {
    if (*number < -650 || *number > 650) Refuse(app, box, "数值应在-650～650之间", QString());
    return;
  }
  if (!MayBecomeNumber(text)) Refuse(app, box, "输入应为-650～650之间的十进制数字", QString());
}

void CheckSeconds(App& app) {
  auto* box = app.form1.Get<QLineEdit>("Text4");
  QString text = box->text();
  text.remove(' ');
  box->setText(text);  // runs this check again on the text without spaces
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
  const bool signOrDigit = first == '+' || first == '-' || (first.isDigit() && first.unicode() < 128);
  return signOrDigit && (text.size() == 1 || IsNumber(text.mid(1)));
}

void AttachValidators(App& app) {
  for (const BoundedBox& spec : kBoxes) OnChange(app, spec.box, [&app, &spec] { CheckBounded(app, spec); });
  // The description box tests the address box beside it.
  OnChange(app, "Text8(1)", [&app] { CheckBounded(app, BoxOf("Text8(0)")); });
  OnChange(app, "Text23", [&app] { CheckGreyAdjustment(app); });
  OnChange(app, "Text4", [&app] { CheckSeconds(app); });
}

}  // namespace capdesk
