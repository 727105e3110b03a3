#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace capdesk::test {

// The program's own sources as text, read from the source folder the tests were built from, for
// the checks that look at the code itself.
struct Source {
  QString path;  // relative to the source folder: "captions/ScrollSend.cpp"
  QString text;
};

QString SourceRoot();
// Every .h and .cpp file below the given folders of the source folder.
std::vector<Source> SourceFiles(const QStringList& areas);
// The line, counted from 1, of a position in the file's text.
int LineOf(const Source& s, qsizetype offset);

}  // namespace capdesk::test
