#include "captions/TextRender.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "devices/App.h"

namespace capdesk {

int DrawLineCount = 0;
int DrawMaxLineLen = 0;

namespace {

struct BoxLayout {
  QFont font;
  qreal width = 0;  // 0: no wrapping
  QTextOption::WrapMode wrap = QTextOption::NoWrap;
};

// The wrap width of a text box: its own width inside the frame and the document margin.
qreal WrapWidth(const QAbstractScrollArea* box, const QTextDocument* doc) {
  return box->width() - 2.0 * box->frameWidth() - 2.0 * doc->documentMargin();
}

BoxLayout LayoutOf(const QWidget* box) {
  BoxLayout out{box->font()};
  if (auto* e = qobject_cast<const QPlainTextEdit*>(box)) {
    if (e->lineWrapMode() != QPlainTextEdit::NoWrap) {
      out.width = WrapWidth(e, e->document());
      out.wrap = e->wordWrapMode();
    }
  } else if (auto* e = qobject_cast<const QTextEdit*>(box)) {
    if (e->lineWrapMode() != QTextEdit::NoWrap) {
      out.width = WrapWidth(e, e->document());
      out.wrap = e->wordWrapMode();
    }
  }
  return out;
}

// Every shown line of the box: each paragraph laid out as the box lays it out.
QStringList ShownLines(const QWidget* box) {
  const BoxLayout look = LayoutOf(box);
  QStringList lines;
  for (const QString& paragraph : BoxText(box).split(QStringLiteral("\r\n"))) {
    if (look.width <= 0 || paragraph.isEmpty()) {
      lines << paragraph;
      continue;
    }
    QTextLayout layout(paragraph, look.font);
    QTextOption option;
    option.setWrapMode(look.wrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max<qreal>(look.width, 1));
      lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
  }
  return lines;
}

int LongestLine(const QStringList& lines) {
  int longest = 0;
  for (const QString& line : lines) longest = std::max(longest, static_cast<int>(line.size()));
  return longest;
}

// Ink of one row for the trim: the right edge of its rightmost ink pixel, 0 when none.
int RowRightEdge(const Canvas& canvas, int y, int width, int32_t inkBelow) {
  for (int x = width - 1; x >= 0; --x)
    if (canvas.Point(x, y) < inkBelow) return x + 1;
  return 0;
}

void PrepareCanvas(Canvas& canvas, const QString& fontName, int pixelHeight, bool bold) {
  canvas.Cls();
  canvas.SetUp();
  canvas.SetFont(fontName, pixelHeight, bold);
}

// The lines of a box printed one under the other, each followed by its padding spaces.
void PrintLines(Canvas& canvas, const QStringList& lines, int px, int pitch, int top, int spaces) {
  for (int i = 0; i < lines.size(); ++i) canvas.Print(0, (px + pitch) * i + top, lines[i] + QString(spaces, ' '));
}

}  // namespace

int GetLineCount(const QWidget* box) { return static_cast<int>(ShownLines(box).size()); }

QString GetLineText(const QWidget* box, int n) {
  const QStringList lines = ShownLines(box);
  return n >= 0 && n < lines.size() ? lines[n] : QString();
}

int TrimRight(Canvas& canvas, int m, int32_t inkBelow) {
  const int w = canvas.ScaleWidth(), h = canvas.ScaleHeight();
  int width = 0;
  for (int y = 0; y < h; ++y) width = std::max(width, RowRightEdge(canvas, y, w, inkBelow));
  if (width == 0)
    width = m;
  else if (width % m != 0)
    width += m - width % m;
  canvas.SetWidth(width);
  return width;
}

bool DrawGdText(App& app, const QString& fontName, int C, float zoom, int shift, bool bold) {
  QWidget* text7 = app.form1.Widget("Text7");
  const QStringList lines = ShownLines(text7);
  const int lineCount = static_cast<int>(lines.size());
  const int pixelHeight = static_cast<int>(std::lround(zoom + C / lineCount));
  if (pixelHeight < 1) return false;
  Canvas canvas = Canvas::DrawBox(app);
  PrepareCanvas(canvas, fontName, pixelHeight, bold);
  DrawLineCount = lineCount;
  DrawMaxLineLen = LongestLine(lines);
  canvas.SetSize(DrawMaxLineLen * C, C);
  canvas.Cls();
  canvas.Print(0, shift, BoxText(text7));
  TrimRight(canvas, C, kTrimExactBlack);
  return true;
}

void DrawJzText2x(App& app, const QWidget* box, const QString& fontName, int px, int extra, int top, int pitch,
                  bool bold) {
  Canvas half = Canvas::Picture3(app);
  half.SetUp();
  Canvas canvas = Canvas::DrawBox(app);
  const int P = 2 * px, G = 2 * pitch, T = 2 * top, E = 2 * extra;
  PrepareCanvas(canvas, fontName, P, bold);
  const QStringList lines = ShownLines(box);
  DrawLineCount = static_cast<int>(lines.size());
  DrawMaxLineLen = LongestLine(lines);
  canvas.SetSize((DrawMaxLineLen + 8) * P, (P + G) * DrawLineCount + E - G);
  canvas.Cls();
  PrintLines(canvas, lines, P, G, T, 6);
  half.SetSize(canvas.ScaleWidth() / 2, canvas.ScaleHeight() / 2);
  half.PaintPicture(canvas.Image());
  canvas.SetPicture(half.Image());
  TrimRight(canvas, 16, kTrimExactBlack);
}

void DrawJzText(App& app, const QWidget* box, const QString& fontName, int px, int extra, int top, int pitch,
                bool bold) {
  Canvas canvas = Canvas::DrawBox(app);
  PrepareCanvas(canvas, fontName, px, bold);
  const QStringList lines = ShownLines(box);
  DrawLineCount = static_cast<int>(lines.size());
  DrawMaxLineLen = LongestLine(lines);
  canvas.SetSize(DrawMaxLineLen * px, (px + pitch) * DrawLineCount + extra - pitch);
  canvas.Cls();
  PrintLines(canvas, lines, px, pitch, top, 7);
  TrimRight(canvas, 16, kTrimNotWhite);
}

}  // namespace capdesk
