/*
 * Builds, stores and reloads the static row's parameters. BuildStaticParams joins eleven values
 * into the mode's StaticParams text: the direction as 255 or 0, list indexes, box texts, and bold
 * as 1 or 0. LoadStaticParams reads the mode's file and applies seven of its lines, all together
 * or not at all. SaveJzCharParams and LoadJzCharParams keep five of the same controls in
 * jz_char_cs.txt in a different order. That record is loaded field by field and stops at the first
 * bad line.
 */
#include "captions/StaticParamRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStringList>

#include "captions/CaptionsState.h"
#include "common/VbNumber.h"

namespace capdesk {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

int Index(App& app, const char* list) { return app.form1.Get<QComboBox>(QString::fromUtf8(list))->currentIndex(); }
QString IndexText(App& app, const char* list) { return QString::number(Index(app, list)); }
QString Text(App& app, const char* box) { return BoxText(app.form1.Widget(QString::fromUtf8(box))); }

// A line that names a position of the list, or nullopt.
std::optional<int> PositionIn(App& app, const char* list, const QString& line) {
  const auto v = ValueOf(line);
  // Refuses a line that does not parse, is negative, or names a position beyond the list's count.
  if (!v || *v < 0 || *v >= app.form1.Get<QComboBox>(QString::fromUtf8(list))->count()) return std::nullopt;
  return static_cast<int>(*v);
}

void SetIndex(App& app, const char* list, int index) {
  app.form1.Get<QComboBox>(QString::fromUtf8(list))->setCurrentIndex(index);
}

std::optional<QStringList> RecordLines(App& app, const QString& file) {
  const auto text = ReadTextLines(app.SaveFilesPath(file));
  if (!text) return std::nullopt;
  return text->split(kCrLf);
}

}  // namespace

QString StaticParamsFile(SendMode mode) {
  // Character size 0 uses the large-size file, and any other size uses the small one.
  return mode.CharSize() == 0 ? QStringLiteral("jz_zkda_cs.txt") : QStringLiteral("jz_zkxia_cs.txt");
}

void BuildStaticParams(App& app, SendMode mode) {
  if (mode.IsScroll()) return;
  // The horizontal choice Option1(0) is stored as 255, anything else as 0.
  const bool horizontal = app.form1.Get<QRadioButton>("Option1(0)")->isChecked();
  const QStringList lines = {horizontal ? QStringLiteral("255") : QStringLiteral("0"),
                             IndexText(app, "Combo24"),
                             IndexText(app, "Combo26"),
                             Text(app, "Text19"),
                             IndexText(app, "Combo5"),
                             IndexText(app, "Combo25"),
                             Text(app, "Text21"),
                             IndexText(app, "Combo22"),
                             IndexText(app, "Combo23"),
                             IndexText(app, "Combo21"),
                             QString::number(app.form1.Get<QCheckBox>("Check2")->isChecked() ? 1 : 0)};
  Captions(app).StaticParams(mode) = lines.join(kCrLf);
}

void LoadStaticParams(App& app, SendMode mode) {
  if (mode.IsScroll()) return;
  const auto lines = RecordLines(app, StaticParamsFile(mode));
  // The record must split into exactly 11 lines. Eleven lines followed by a trailing CR LF split
  // into 12, and the record is skipped.
  if (!lines || lines->size() != 11) return;
  // A record with a line that names no position or value is skipped whole, not half applied.
  const auto brightness = PositionIn(app, "Combo26", lines->at(2));
  const auto spacing = PositionIn(app, "Combo5", lines->at(4));
  const auto offset = PositionIn(app, "Combo25", lines->at(5));
  const auto background = PositionIn(app, "Combo21", lines->at(9));
  // Surrounding blanks are trimmed, so "1 " still counts as bold.
  const QString bold = lines->at(10).trimmed();
  if (!brightness || !spacing || !offset || !background || (bold != "0" && bold != "1")) return;
  SetIndex(app, "Combo26", *brightness);
  SetBoxText(app.form1.Widget("Text19"), lines->at(3));
  SetIndex(app, "Combo5", *spacing);
  SetIndex(app, "Combo25", *offset);
  SetBoxText(app.form1.Widget("Text21"), lines->at(6));
  SetIndex(app, "Combo21", *background);
  app.form1.Get<QCheckBox>("Check2")->setChecked(bold == "1");
}

void SaveJzCharParams(App& app) {
  // The order differs from the 11-line record: spacing, offset, Text21, brightness, background.
  const QStringList lines = {IndexText(app, "Combo5"), IndexText(app, "Combo25"), Text(app, "Text21"),
                             IndexText(app, "Combo26"), IndexText(app, "Combo21")};
  app.records.SaveFile(QStringLiteral("savefiles/jz_char_cs.txt"), lines.join(kCrLf));
}

void LoadJzCharParams(App& app) {
  const auto lines = RecordLines(app, QStringLiteral("jz_char_cs.txt"));
  if (!lines) return;
  // The first line that does not fit ends the load; what was set before it stands.
  auto line = [&](int i) { return i < lines->size() ? lines->at(i) : QString(); };
  const auto spacing = PositionIn(app, "Combo5", line(0));
  if (!spacing) return;
  SetIndex(app, "Combo5", *spacing);
  const auto offset = PositionIn(app, "Combo25", line(1));
  if (!offset) return;
  SetIndex(app, "Combo25", *offset);
  const auto position = ValueOf(line(2));
  // Text21 gets QString::number of the parsed value rather than the line as read, and only within
  // the 16-bit signed range.
  if (!position || *position < -32768 || *position > 32767) return;
  SetBoxText(app.form1.Widget("Text21"), QString::number(static_cast<int>(*position)));
  const auto brightness = PositionIn(app, "Combo26", line(3));
  if (!brightness) return;
  SetIndex(app, "Combo26", *brightness);
  const auto background = PositionIn(app, "Combo21", line(4));
  if (!background) return;
  SetIndex(app, "Combo21", *background);
}

}  // namespace capdesk
