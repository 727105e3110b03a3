#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include "tests/support/OwnFolder.h"

namespace capdesk::test {

// A fresh program folder for one test, right under parent (see sandbox::OwnFolder).
class TempFolder {
 public:
  explicit TempFolder(const QString& parent = QString()) : dir_(parent) {}
  QString Path() const { return dir_.Path(); }
  QString Path(const QString& relative) const { return dir_.Path() + "/" + relative; }
  // The same path as the system names it, as the program's file calls take it.
  QByteArray Native(const QString& relative = QString()) const {
    return QFile::encodeName(relative.isEmpty() ? Path() : Path(relative));
  }
  bool IsItself() const { return dir_.IsItself(); }
  // Writes a file as the program would find it: GBK text, no line break added.
  void WriteText(const QString& relative, const QString& text) const;
  void WriteBytes(const QString& relative, const QByteArray& bytes) const;
  bool Exists(const QString& relative) const;
  QByteArray ReadBytes(const QString& relative) const;  // exact file content
  QString ReadText(const QString& relative) const;      // GBK decoded, nothing changed

 private:
  sandbox::OwnFolder dir_;
};

}  // namespace capdesk::test
