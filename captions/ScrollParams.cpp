/*
 * Keeps the scroll-parameter panel's nine lists Combo7(0..8) and its vertical position in GDCS.txt
 * as 22 hex digits, and sends the panel to the boxes as a 20h command. LoadScrollParams reads and
 * parses the file. It falls back to kGdcsDefaultPositions when the file is missing or unparseable,
 * or names a position beyond a list. Command45Click checks both number boxes and resolves the send
 * target. When Check6 is ticked it stores the record, then sends a header and the parameter block
 * 5 ms apart. AttachScrollParams connects Command5, Command45 and Command10 to these handlers.
 */
#include "captions/ScrollParams.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>

#include "common/ListClick.h"
#include "devices/LineClick.h"
#include "devices/NumberBoxes.h"
#include "devices/SendTarget.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

const char* const kGdcsFile = "savefiles/GDCS.txt";

QComboBox* ParamList(App& app, int k) { return app.form1.Get<QComboBox>(QStringLiteral("Combo7(%1)").arg(k)); }

// A record that names a position beyond one of the lists counts as missing.
bool FitsTheLists(App& app, const GdcsRecord& record) {
  // Positions parsed from bytes are 0 to 255, so only the upper end is checked. A stored 30
  // against a 25-entry list rejects the whole record.
  for (int k = 0; k < 9; ++k)
    if (record.listPos[k] >= ParamList(app, k)->count()) return false;
  return true;
}

std::optional<GdcsRecord> ReadGdcs(App& app) {
  const auto text = ReadTextLines(app.folder.Path(kGdcsFile));
  if (!text) return std::nullopt;
  // Line breaks are removed first, so the 22 digits may be spread over several lines. Anything
  // after them is ignored by ParseGdcs.
  const auto record = ParseGdcs(QString(*text).remove(QStringLiteral("\r\n")));
  if (!record || !FitsTheLists(app, *record)) return std::nullopt;
  return record;
}

// The boxes' values go into the block rounded, a half to even, as every number box's value does;
// only a value the 16-bit field cannot carry for them (negative, beyond the box's range) is refused.
struct PanelNumbers {
  int vertical;
  int pause;
};

std::optional<PanelNumbers> CheckedNumbers(App& app) {
  // Emptiness is checked before CheckedNumberBoxValue, so an empty box gets its own message rather
  // than that function's refusal.
  if (BoxText(app.form1.Widget(kScrollVerticalBox.name)).isEmpty()) {
    app.prompter.TellError(QString::fromUtf8("滚动垂直位置的参数不能为空"));
    return std::nullopt;
  }
  const auto vertical = CheckedNumberBoxValue(app, kScrollVerticalBox);
  if (!vertical) return std::nullopt;
  if (BoxText(app.form1.Widget(kScrollPauseBox.name)).isEmpty()) {
    app.prompter.TellError(QString::fromUtf8("循环间歇时间的参数不能为空"));
    return std::nullopt;
  }
  const auto pause = CheckedNumberBoxValue(app, kScrollPauseBox);
  if (!pause) return std::nullopt;
  return PanelNumbers{*vertical, *pause};
}

GdcsRecord PanelRecord(App& app, int vertical) {
  GdcsRecord record;
  // A list with no selection reports -1; it is stored and sent as position 0.
  for (int k = 0; k < 9; ++k) record.listPos[k] = std::max(0, ParamList(app, k)->currentIndex());
  record.vertical = vertical;
  return record;
}

// Only positions 0 to 6 go into the block. Positions 7 and 8 are kept in GDCS.txt but not sent.
ScrollParamValues BlockValues(const GdcsRecord& r, int pause, bool save) {
  return {.countPos = r.listPos[0], .vertical = r.vertical, .brightness = r.listPos[1], .effect = r.listPos[2],
          .barAbove = r.listPos[3], .barBelow = r.listPos[4], .speed = r.listPos[5], .hoffsetPos = r.listPos[6],
          .save = save, .pauseSeconds = pause};
}

}  // namespace

QString GdcsText(const GdcsRecord& record) {
  QString text;
  // Only the low byte is written, as two upper-case digits. For example, 24 becomes "18" and 300
  // would become "2C".
  auto append = [&text](int value) { text += QStringLiteral("%1").arg(value & 0xFF, 2, 16, QChar('0')).toUpper(); };
  append(record.listPos[0]);
  // The vertical position takes two bytes, high first. For example, 300 is written as "01" then
  // "2C".
  append(HighByte(record.vertical));
  append(LowByte(record.vertical));
  for (int k = 1; k < 9; ++k) append(record.listPos[k]);
  return text;
}

std::optional<GdcsRecord> ParseGdcs(const QString& text) {
  // Text beyond the first 22 digits is ignored. Anything shorter is refused.
  if (text.size() < kGdcsDigits) return std::nullopt;
  bool ok = true;
  const Bytes v = FromHexText(text.left(kGdcsDigits), &ok);
  if (!ok || v.size() != 11) return std::nullopt;
  GdcsRecord record;
  record.listPos[0] = v[0];
  // Reverses the high/low split. For example, bytes 01 and 2C give 1 * 256 + 44 = 300.
  record.vertical = v[1] * 256 + v[2];
  for (int k = 1; k < 9; ++k) record.listPos[k] = v[k + 2];
  return record;
}

void LoadScrollParams(App& app) {
  const auto record = ReadGdcs(app);
  // Without a usable record the defaults are applied, and Text16 keeps whatever it already shows.
  const std::array<int, 9> positions = record ? record->listPos : kGdcsDefaultPositions;
  for (int k = 0; k < 9; ++k) ParamList(app, k)->setCurrentIndex(positions[k]);
  if (record) SetBoxText(app.form1.Widget("Text16"), QString::number(record->vertical));
}

void Command45Click(App& app) {
  const auto numbers = CheckedNumbers(app);
  if (!numbers) return;
  // The folder is created before the send target is resolved, so it exists even when that step
  // refuses.
  app.folder.MakeDir("savefiles");
  if (!GetSendAddr(app)) return;
  const GdcsRecord record = PanelRecord(app, numbers->vertical);
  const bool save = app.form1.Get<QCheckBox>("Check6")->isChecked();
  // The record is written before the port is opened, so a port that fails to open still leaves it
  // saved.
  if (save) app.records.SaveFile(kGdcsFile, GdcsText(record));
  if (!app.link.OpenComm()) return;
  app.link.SendBytes(Cmd20_ScrollParamsHead(app.sendAddr));
  // The header and the block go out as separate writes 5 ms apart.
  app.clock.SleepMs(5);
  app.link.SendBytes(Cmd20_ScrollParamsBlock(BlockValues(record, numbers->pause, save)));
  FlashStatus(app, QString::fromUtf8("设置完成！"), 1000);
  app.link.CloseComm();
}

void Command10Click(App& app) {
  app.form1.SetVisible("Frame15", false);
  app.pump.Run();
  auto* modes = app.form1.Get<QComboBox>("Combo8");
  // Combo8's current entry is clicked again after the hidden frame has been processed.
  ClickList(modes, modes->currentIndex());
}

void AttachScrollParams(App& app) {
  auto connect = [&app](const char* name, void (*handler)(App&)) {
    auto* button = app.form1.Get<QAbstractButton>(name);
    // The button is the connection's context object, so the handler goes away with the button.
    QObject::connect(button, &QAbstractButton::clicked, button, [&app, handler] { handler(app); });
  };
  // The opener shows and places the panel; its lists are filled after that, on the same click.
  connect("Command5", LoadScrollParams);
  OnLineClick(app, "Command45", Command45Click);
  connect("Command10", Command10Click);
}

}  // namespace capdesk
