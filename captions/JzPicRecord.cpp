/*
 * Saves and restores the eleven controls of the static picture-text panel as the CR LF-joined
 * lines of jz_pic_cs.txt, in the order kLines gives. ValueText turns each control into one line: a
 * text box as it stands, a list as its current index, the check box as 1 or 0. Apply reverses this
 * and refuses a value the control cannot take. Loading stops at the first missing or refused line,
 * so the controls before it hold the loaded values and the rest keep their own.
 */
#include "captions/JzPicRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

#include "common/VbNumber.h"

namespace capdesk {
namespace {

// The record's lines in order: a text box, a list's index or the check box.
struct Line {
  const char* control;
  enum { kText, kIndex, kCheck } kind;
};
// Position in this array is the line number in the file, so reordering or inserting entries
// changes which line each control reads and writes.
constexpr Line kLines[] = {
    {"Text12", Line::kText},   {"Combo4", Line::kIndex},  {"Combo16", Line::kIndex}, {"Combo15", Line::kIndex},
    {"Combo17", Line::kIndex}, {"Check4", Line::kCheck},  {"Text22", Line::kText},   {"Text9", Line::kText},
    {"Combo13", Line::kIndex}, {"Text23", Line::kText},   {"Combo27", Line::kIndex},
};

QString ValueText(App& app, const Line& line) {
  const QString name = QString::fromUtf8(line.control);
  switch (line.kind) {
    case Line::kIndex: return QString::number(app.form1.Get<QComboBox>(name)->currentIndex());
    case Line::kCheck: return app.form1.Get<QCheckBox>(name)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case Line::kText: break;
  }
  return BoxText(app.form1.Widget(name));
}

// Sets one control from its line; false when the line does not fit it.
bool Apply(App& app, const Line& line, const QString& text) {
  const QString name = QString::fromUtf8(line.control);
  if (line.kind == Line::kText) {
    SetBoxText(app.form1.Widget(name), text);
    return true;
  }
  const auto v = ValueOf(text);
  // A line that does not parse, or lies outside the 16-bit signed range, is refused. For example,
  // "40000" fails here before any list or check is touched.
  if (!v || *v < -32768 || *v > 32767) return false;
  const int n = static_cast<int>(*v);
  if (line.kind == Line::kCheck) {
    if (n != 0 && n != 1) return false;
    app.form1.Get<QCheckBox>(name)->setChecked(n == 1);
    return true;
  }
  auto* list = app.form1.Get<QComboBox>(name);
  // An index must name an existing entry. On a five-entry list, "5" or "-1" is refused.
  if (n < 0 || n >= list->count()) return false;
  list->setCurrentIndex(n);
  return true;
}

}  // namespace

void SaveJzPicParams(App& app) {
  QStringList lines;
  for (const Line& line : kLines) lines << ValueText(app, line);
  app.records.SaveFile(QStringLiteral("savefiles/jz_pic_cs.txt"), lines.join(QStringLiteral("\r\n")));
}

void LoadJzPicParams(App& app) {
  const auto text = ReadTextLines(app.SaveFilesPath(QStringLiteral("jz_pic_cs.txt")));
  if (!text) return;
  const QStringList lines = text->split(QStringLiteral("\r\n"));
  for (size_t i = 0; i < std::size(kLines); ++i) {
    // A file of, say, seven lines sets the first seven controls and then stops. A bad fourth line
    // stops the load after three.
    if (static_cast<qsizetype>(i) >= lines.size() || !Apply(app, kLines[i], lines[static_cast<qsizetype>(i)])) return;
  }
}

}  // namespace capdesk
