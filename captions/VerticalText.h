#pragma once
#include <QString>

namespace capdesk {

struct App;

// Text arranged in columns read top to bottom, right to left, the first line rightmost: lines of
// unequal length filled with spaces, lines holding a double-byte character in full width.
QString VerticalArrangement(const QString& horizontal);

// The option pair of a box: "文字纵排" arranges the box's text vertically and locks the box,
// "文字横排" gives its horizontal text back.
void Option5Click(App& app);  // RichTextBox4
void Option1Click(App& app);  // RichTextBox1(0)

void AttachVerticalText(App& app);

}  // namespace capdesk
