#pragma once
#include <QByteArray>
#include <QString>

namespace capdesk {

// Code page 936, the system code page of every file and every text sent to a box.
// A character the code page cannot represent becomes "?".
QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);

// How many bytes one character takes in the code page (1 or 2; "?" counts 1).
int GbkByteLength(QChar c);

}  // namespace capdesk
