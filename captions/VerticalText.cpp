/*
 * Turns the text of two caption boxes between horizontal and vertical arrangement, each box driven
 * by a pair of radio options. Going vertical saves the box's text in Captions(app).HorzText, pads
 * its lines to one length, uses full-width forms in lines holding double-byte characters, and
 * writes each column as a row read from the last line up; the box becomes read-only and greyed.
 * Going horizontal restores the saved text and makes the box editable. HorzText is one field
 * shared by both boxes, and Text13 receives the horizontal and then the vertical text.
 */
#include "captions/VerticalText.h"

#include <QRadioButton>
#include <QTextEdit>
#include <algorithm>

#include "captions/CaptionsState.h"
#include "common/GbkCodec.h"
#include "devices/App.h"

namespace capdesk {
namespace {

// More GBK bytes than characters means at least one character takes two bytes.
bool HoldsDoubleByte(const QString& line) { return ToGbk(line).size() > line.size(); }

// Narrow characters in their full-width forms; the space becomes U+3000.
QString FullWidth(QString line) {
  // Printable ASCII shifts by 0xFEE0 into its full-width form: 'A' (0x41) becomes U+FF21.
  for (QChar& ch : line) {
    if (ch == ' ')
      ch = QChar(0x3000);
    else if (ch.unicode() >= 0x21 && ch.unicode() <= 0x7E)
      ch = QChar(static_cast<char16_t>(ch.unicode() + 0xFEE0));
  }
  return line;
}

QStringList EvenLines(const QString& text) {
  // Split only at the text's own line breaks: no box width breaks a long line.
  QStringList lines = text.split(QStringLiteral("\r\n"));
  qsizetype width = 0;
  for (const QString& line : lines) width = std::max(width, line.size());
  for (QString& line : lines) {
    // Lines are padded before the full-width step, so the padding spaces of such a line also
    // become U+3000 and its columns keep one width.
    line = line.leftJustified(width, ' ');
    if (HoldsDoubleByte(line)) line = FullWidth(line);
  }
  return lines;
}

struct VerticalBox {
  const char* box;
  const char* horizontalOption;
  const char* verticalOption;
};
constexpr VerticalBox kPanelBox{"RichTextBox4", "Option5(0)", "Option5(1)"};
constexpr VerticalBox kSendBox{"RichTextBox1(0)", "Option1(0)", "Option1(1)"};

void ToVertical(App& app, const VerticalBox& b) {
  auto* box = app.form1.Get<QTextEdit>(QString::fromUtf8(b.box));
  Captions(app).HorzText = BoxText(box);
  // The vertical option is disabled while the box shows vertical text; ToHorizontal enables it
  // again.
  app.form1.SetEnabled(QString::fromUtf8(b.verticalOption), false);
  SetBoxText(app.form1.Widget("Text13"), Captions(app).HorzText);
  const QString vertical = VerticalArrangement(Captions(app).HorzText);
  SetBoxText(box, vertical);
  SetBoxText(app.form1.Widget("Text13"), vertical);
  box->setReadOnly(true);
  SetBackColor(box, kInactiveBorderColor);
}

void ToHorizontal(App& app, const VerticalBox& b) {
  auto* box = app.form1.Get<QTextEdit>(QString::fromUtf8(b.box));
  // The box is made editable before its saved horizontal text is put back.
  box->setReadOnly(false);
  SetBackColor(box, kWindowBackColor);
  SetBoxText(box, Captions(app).HorzText);
  app.form1.SetEnabled(QString::fromUtf8(b.verticalOption), true);
}

void OptionClick(App& app, const VerticalBox& b) {
  if (app.form1.Get<QRadioButton>(QString::fromUtf8(b.horizontalOption))->isChecked())
    ToHorizontal(app, b);
  else
    ToVertical(app, b);
}

void AttachPair(App& app, const VerticalBox& b, void (*click)(App&)) {
  for (const char* name : {b.horizontalOption, b.verticalOption}) {
    auto* option = app.form1.Get<QRadioButton>(QString::fromUtf8(name));
    // Choosing an option runs the handler; a click on the one already chosen changes nothing.
    QObject::connect(option, &QRadioButton::toggled, option, [&app, click](bool on) {
      // Only the option turning on runs the handler, so each change runs it once and not twice.
      if (on) click(app);
    });
  }
}

}  // namespace

QString VerticalArrangement(const QString& horizontal) {
  const QStringList lines = EvenLines(horizontal);
  // All lines share one length after EvenLines, so the first line's length is the column count.
  const qsizetype width = lines.isEmpty() ? 0 : lines.front().size();
  QStringList rows;
  for (qsizetype c = 0; c < width; ++c) {
    QString row;
    // Rows are read from the last line to the first: lines "ab" and "cd" give rows "ca" and "db".
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) row += line->at(c);
    rows << row;
  }
  return rows.join(QStringLiteral("\r\n"));
}

void Option5Click(App& app) { OptionClick(app, kPanelBox); }
void Option1Click(App& app) { OptionClick(app, kSendBox); }

void AttachVerticalText(App& app) {
  AttachPair(app, kPanelBox, Option5Click);
  AttachPair(app, kSendBox, Option1Click);
}

}  // namespace capdesk
