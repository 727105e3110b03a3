#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace capdesk::test {

// A fresh program folder for one test.
class TempFolder {
 public:
  TempFolder() { dir_.setAutoRemove(true); }
  QString Path() const { return dir_.path(); }
  QString Path(const QString& relative) const { return dir_.path() + "/" + relative; }
  // Writes a file as the program would find it: GBK text, no line break added.
  void WriteText(const QString& relative, const QString& text) const;
  void WriteBytes(const QString& relative, const QByteArray& bytes) const;
  bool Exists(const QString& relative) const;
  QByteArray ReadBytes(const QString& relative) const;  // exact file content
  QString ReadText(const QString& relative) const;      // GBK decoded, nothing changed

 private:
  QTemporaryDir dir_;
};

}  // namespace capdesk::test
