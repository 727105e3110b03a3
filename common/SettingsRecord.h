#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "common/ProgramFolder.h"
#include "common/Prompter.h"

namespace capdesk {

// The text of a file, read line by line (a line ends at CR LF or CR) and joined again with CR LF,
// nothing after the last line. nullopt when the file does not exist.
std::optional<QString> ReadTextLines(const QByteArray& path);
QString JoinTextLines(const QByteArray& gbk);
// The same lines one by one.
QStringList SplitTextLines(const QByteArray& gbk);
// The lines of a file the operator may have edited on any platform: CR LF, CR or a lone LF.
QStringList SplitHandEditedLines(const QString& text);

// A text file's first line, or nullopt when the file is missing.
std::optional<QString> ReadFirstLine(const QByteArray& path);

// The help window's reader: the whole text, or "帮助文件未找到".
QString ReadHelpFile(const QByteArray& path);

// Cuts a text after the first character with which its code-page byte count passes the limit.
QString CutToByteLen(const QString& text, long limit);

// Path tests that every caller relies on passing.
bool FileOk(const QString& path);
bool FileOk2(const QString& path);

// The settings records: savefiles/<name>.TXT in the program folder, GBK, written whole.
class RecordStore {
 public:
  RecordStore(const ProgramFolder& folder, Prompter& prompter) : folder_(folder), prompter_(prompter) {}

  // An empty value writes nothing. A failed write shows one message naming the file (and, for a
  // link, the file it leads to, in the folder that refused the write) and returns false; the
  // caller goes on.
  bool SaveRecordTxt(const QString& name, const QString& value);
  QString ReadRecordTxt(const QString& name) const;

  // Any file of the folder, written the same way (whole, GBK, no line break added).
  bool SaveFile(const QString& relative, const QString& value);
  // Names a file of the folder that could not be written, as a failed SaveFile does.
  void TellUnwritten(const QString& relative);
  const ProgramFolder& Folder() const { return folder_; }

  // Between these two, a failed write shows nothing and a file that failed is not tried again;
  // the second names every file that could not be written, once each, as the message of a
  // single failure does, so that the caller can say so once.
  void CollectFailures();
  QStringList TakeFailures();

 private:
  const ProgramFolder& folder_;
  Prompter& prompter_;
  bool collecting_ = false;
  QList<QByteArray> failures_;
};

}  // namespace capdesk
