#pragma once
#include <QByteArray>
#include <QString>

namespace install {

// Text of a file written in code page 936; a file that is valid UTF-8 (as Linux editors write it)
// is read as UTF-8.
QString DecodeText(const QByteArray& bytes);

// The whole text of a file, line by line, the lines joined by CR LF and no CR LF after the last;
// "" for an empty or missing file. A line ends at CR LF, CR or LF. The path is the file's bytes,
// which a QString could not hold for a name that is not UTF-8.
QString LoadTextFile(const QByteArray& path);

// The bytes of the file at these bytes; empty when it cannot be read.
QByteArray FileContent(const QByteArray& path);

// A path as the operator is shown it: each name decoded on its own, so that a GBK name beside
// UTF-8 ones shows right.
QString ShownPath(const QByteArray& path);

}  // namespace install
