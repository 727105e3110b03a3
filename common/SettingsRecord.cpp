#include "common/SettingsRecord.h"

#include <QStringList>
#include <utility>

#include "common/GbkCodec.h"

namespace capdesk {

namespace {

// A line ends at CR LF or CR, and where asked at a lone LF too. A terminator at the very end
// starts no new line.
QStringList SplitLines(const QString& text, bool loneLfEnds) {
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '\r' || (loneLfEnds && c == '\n')) {
      lines << line;
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

// A file that could not be written, as a message names it: a link with the file it leads to,
// since the folder that refused the write is that file's.
QString UnwrittenName(const QByteArray& path) {
  const std::optional<QByteArray> linked = LinkedFile(path);
  return linked ? ShownPath(path) + QStringLiteral(" -> ") + ShownPath(*linked) : ShownPath(path);
}

}  // namespace

QStringList SplitTextLines(const QByteArray& gbk) { return SplitLines(FromGbk(gbk), false); }

QStringList SplitHandEditedLines(const QString& text) { return SplitLines(text, true); }

QString JoinTextLines(const QByteArray& gbk) { return SplitTextLines(gbk).join(QStringLiteral("\r\n")); }

std::optional<QString> ReadTextLines(const QByteArray& path) {
  const auto content = ReadFileNoCase(path);
  if (!content) return std::nullopt;
  return JoinTextLines(*content);
}

std::optional<QString> ReadFirstLine(const QByteArray& path) {
  const auto text = ReadTextLines(path);
  if (!text) return std::nullopt;
  return text->section(QStringLiteral("\r\n"), 0, 0);
}

QString ReadHelpFile(const QByteArray& path) {
  return ReadTextLines(path).value_or(QString::fromUtf8("帮助文件未找到"));
}

QString CutToByteLen(const QString& text, long limit) {
  QString result;
  long count = 0;
  for (QChar c : text) {
    result += c;
    count += GbkByteLength(c);
    if (count > limit) break;
  }
  return result;
}

bool FileOk(const QString&) { return true; }
bool FileOk2(const QString&) { return true; }

bool RecordStore::SaveRecordTxt(const QString& name, const QString& value) {
  if (value.isEmpty()) return true;
  return SaveFile("savefiles/" + name + ".TXT", value);
}

bool RecordStore::SaveFile(const QString& relative, const QString& value) {
  const QByteArray path = folder_.Path(relative);
  // While failures are gathered, a file that could not be written is not tried again.
  if (collecting_ && failures_.contains(path)) return false;
  if (WriteFileWhole(path, ToGbk(value))) return true;
  TellUnwritten(relative);
  return false;
}

void RecordStore::TellUnwritten(const QString& relative) {
  const QByteArray path = folder_.Path(relative);
  if (collecting_) {
    failures_ << path;
    return;
  }
  prompter_.Tell(QString::fromUtf8("无法写入文件：") + UnwrittenName(path) + QString::fromUtf8("\r\n设置未能保存，请检查该文件夹是否可写。"),
                 MsgIcon::Critical, QString::fromUtf8("错误"));
}

void RecordStore::CollectFailures() {
  collecting_ = true;
  failures_.clear();
}

QStringList RecordStore::TakeFailures() {
  collecting_ = false;
  QStringList names;
  for (const QByteArray& path : std::exchange(failures_, {})) names << UnwrittenName(path);
  return names;
}

QString RecordStore::ReadRecordTxt(const QString& name) const {
  return ReadTextLines(folder_.Path("savefiles/" + name + ".TXT")).value_or(QString());
}

}  // namespace capdesk
