#include "captions/SlotRecords.h"

#include <QStringList>
#include <optional>

#include "captions/CaptionsState.h"
#include "captions/CurrentSendMode.h"
#include "common/GbkCodec.h"

namespace capdesk {
namespace {

// One family of save positions: its index file in savefiles, its line count and its display list.
struct SlotFamily {
  const char* file;
  int lines;
  QString CaptionsState::*list;
};

const SlotFamily kBig{"DXD.TXT", 30, &CaptionsState::SlotListBig};
const SlotFamily kSmall{"DXX.TXT", 30, &CaptionsState::SlotListSmall};
const SlotFamily kZhKj{"ZhKj16.TXT", 16, &CaptionsState::SlotListZhKj};
const SlotFamily kJzPic{"JzPic.TXT", 12, &CaptionsState::SlotListJzPic};

const SlotFamily& DownloadFamily(const QString& name) { return name == QStringLiteral("DXD") ? kBig : kSmall; }

QString Relative(const SlotFamily& family) { return QStringLiteral("savefiles/") + QString::fromUtf8(family.file); }

// The lines as read, or nullopt for a file that exists but cannot be read (a folder of that
// name, no permission): such a file is left alone, never overwritten with defaults, and named as
// a record that could not be written.
struct IndexFile {
  bool exists = false;
  QStringList lines;
};
std::optional<IndexFile> ReadIndex(App& app, const SlotFamily& family) {
  const QString relative = Relative(family);
  if (!app.folder.Exists(relative)) return IndexFile{};
  const auto content = app.folder.Read(relative);
  if (!content) {
    app.records.TellUnwritten(relative);
    return std::nullopt;
  }
  return IndexFile{true, SplitTextLines(*content)};
}

QStringList DefaultLines(const SlotFamily& family) {
  QStringList lines;
  for (int j = 1; j <= family.lines; ++j) lines << SlotPrefix(j) + QString::fromUtf8(kUnknownSlot);
  return lines;
}

// A line break in a description would shift every later position by a line.
QString OneLine(QString description) {
  description.replace(QChar('\r'), QChar(' '));
  description.replace(QChar('\n'), QChar(' '));
  return description;
}

// Every line read ends with CR LF but the N-th: a short file stays short, and lines beyond
// the N-th, which name no position, are not kept.
QString FileText(const SlotFamily& family, const QStringList& lines) {
  QString text;
  for (qsizetype j = 1; j <= lines.size() && j <= family.lines; ++j) {
    text += lines[j - 1];
    if (j < family.lines) text += QStringLiteral("\r\n");
  }
  return text;
}

// A file that cannot be written is named, as every record is.
bool WriteIndex(App& app, const SlotFamily& family, const QStringList& lines) {
  return app.records.SaveFile(Relative(family), FileText(family, lines));
}

QString UpdateCut(const QString& line) { return line.left(35); }

QString LoaderCut(const QString& line) {
  if (ToGbk(line).size() <= 64) return line;
  return CutToByteLen(line, 64) + QString::fromUtf8(" …");
}

// Entries 1..N, those the file lacks empty.
QString DisplayList(const SlotFamily& family, const QStringList& lines, QString (*cut)(const QString&)) {
  QStringList shown;
  for (int j = 1; j <= family.lines; ++j) shown << cut(j <= lines.size() ? lines[j - 1] : QString());
  return shown.join(QStringLiteral("\r\n"));
}

// Rewrites line k; false when the file could not be read or written.
bool Update(App& app, const SlotFamily& family, int k, const QString& description) {
  const auto file = ReadIndex(app, family);
  if (!file) return false;
  QStringList lines = file->exists ? file->lines : DefaultLines(family);
  if (k >= 1 && k <= lines.size() && k <= family.lines) lines[k - 1] = SlotPrefix(k) + OneLine(description);
  if (!WriteIndex(app, family, lines)) return false;
  Captions(app).*family.list = DisplayList(family, lines, UpdateCut);
  return true;
}

void ShowInSendBox(App& app, const QString& list) { SetBoxText(app.form1.Widget("RichTextBox1(0)"), list); }

bool Load(App& app, const SlotFamily& family) {
  const auto file = ReadIndex(app, family);
  if (!file) return false;
  QStringList lines = file->lines;
  if (!file->exists) {
    lines = DefaultLines(family);
    WriteIndex(app, family, lines);
  }
  Captions(app).*family.list = DisplayList(family, lines, LoaderCut);
  return true;
}

}  // namespace

QString SlotPrefix(int k) {
  return (k < 10 ? QStringLiteral("[0") : QStringLiteral("[")) + QString::number(k) + QStringLiteral("]:");
}

void UpdateSlotRecord(App& app, const QString& name, int slot, const QString& description) {
  const SlotFamily& family = DownloadFamily(name);
  if (!Update(app, family, slot, description)) return;
  const SendMode showing = &family == &kBig ? SendMode::StaticLarge : SendMode::StaticSmall;
  if (CurrentSendMode(app) != showing) return;
  ShowInSendBox(app, Captions(app).*family.list);
  app.pump.Run();
}

void UpdateZhKjSlot(App& app, int slot, const QString& description) { Update(app, kZhKj, slot, description); }

void UpdateJzPicSlot(App& app, int slot, const QString& description) { Update(app, kJzPic, slot + 1, description); }

void LoadSlotRecords(App& app, const QString& name) { Load(app, DownloadFamily(name)); }

void LoadJzPicSlots(App& app) {
  if (Load(app, kJzPic)) ShowInSendBox(app, Captions(app).SlotListJzPic);
}

void LoadZhKjSlots(App& app) { Load(app, kZhKj); }

}  // namespace capdesk
