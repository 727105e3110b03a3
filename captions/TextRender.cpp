#include "captions/TextRender.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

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

// How one of the static picture drawings lays out the lines of its box, in drawn pixels.
struct StaticLook {
  int scale;           // 2: drawn at double size, then halved
  int pixel;           // font height, also the width of a character cell
  int pitch;           // between lines
  int top;             // offset of the first line, negative moves up
  int extra;           // added height
  int spareCells;      // blank character cells added to the longest line's width
  int spaces;          // blanks printed after each line
  int32_t trimInkBelow;
};

struct StaticLayout {
  StaticLook look;
  QStringList lines;
  QSize surface;  // before halving
};

StaticLayout LayOut(const QWidget* box, const StaticLook& look) {
  StaticLayout layout{look, ShownLines(box), {}};
  DrawLineCount = static_cast<int>(layout.lines.size());
  DrawMaxLineLen = LongestLine(layout.lines);
  // Counted wide: a pasted text of millions of characters must not wrap the size around.
  const auto clamped = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max())); };
  layout.surface = QSize(clamped(int64_t{DrawMaxLineLen + look.spareCells} * look.pixel),
                         clamped(int64_t{look.pixel + look.pitch} * DrawLineCount + look.extra - look.pitch));
  return layout;
}

int LineTop(const StaticLook& look, int i) { return (look.pixel + look.pitch) * i + look.top; }
QString PrintedLine(const StaticLayout& layout, int i) { return layout.lines[i] + QString(layout.look.spaces, ' '); }

bool HasInk(const QImage& image, int32_t inkBelow) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (Canvas::ColourOf(row[x]) < inkBelow) return true;
  }
  return false;
}

// Whether the line, printed at its place, leaves ink inside area. The area is drawn a tile at a
// time, from the right, where the line's last ink most likely lies, so that no surface the size of
// the whole drawing is ever made.
bool LineInkIn(const QFont& font, const QString& line, int top, const QRect& area, int32_t inkBelow) {
  constexpr int kTile = 1024;
  for (int right = area.right() + 1; right > area.left(); right -= kTile) {
    const int left = std::max(area.left(), right - kTile);
    for (int y = area.top(); y <= area.bottom(); y += kTile) {
      QImage tile(right - left, std::min(kTile, area.bottom() + 1 - y), QImage::Format_RGB32);
      tile.fill(Qt::white);
      Canvas::PrintLine(tile, font, -left, top - y, line);
      if (HasInk(tile, inkBelow)) return true;
    }
  }
  return false;
}

QString WithoutTrailingBlanks(QString text) {
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  return text;
}

// Whether the drawing has ink in any column from x on. Printing black on white only adds black, so
// the drawing has ink there exactly when one of its lines, printed alone, has. A line is drawn only
// within the rectangle its font says its ink stays in (widened, to be safe); the halving keeps the
// darkest of each 2 x 2 block, so a drawn pixel of ink is a halved pixel of ink.
bool InkFrom(const StaticLayout& layout, const QFont& font, int x) {
  const QRect beyond(x, 0, layout.surface.width() - x, layout.surface.height());
  if (beyond.isEmpty()) return false;
  const QFontMetrics metrics(font);
  const int margin = layout.look.pixel / 4 + 4;
  for (int i = 0; i < layout.lines.size(); ++i) {
    // The lines below the surface leave nothing on it.
    if (int64_t{layout.look.pixel + layout.look.pitch} * i + layout.look.top >= layout.surface.height()) break;
    const int top = LineTop(layout.look, i);
    const QString inked = WithoutTrailingBlanks(layout.lines[i]);
    if (inked.isEmpty()) continue;
    const QRect ink = metrics.boundingRect(inked).translated(0, top + metrics.ascent()).adjusted(-margin, -margin, margin, margin);
    const QRect area = ink & beyond;
    if (!area.isEmpty() && LineInkIn(font, PrintedLine(layout, i), top, area, layout.look.trimInkBelow)) return true;
  }
  return false;
}

// Draws the layout into the canvas, trimmed, when the result fits the bounds. Only the columns that
// can be sent are drawn, and a drawing too wide or too high is not drawn at all: a large dot size
// with a few lines would otherwise take gigabytes and many seconds before its refusal.
DrawFit DrawWithin(App& app, const StaticLayout& layout, const QString& fontName, bool bold, DrawBounds within) {
  const StaticLook& look = layout.look;
  Canvas canvas = Canvas::DrawBox(app);
  PrepareCanvas(canvas, fontName, look.pixel, bold);
  // The bounds' width is a multiple of 16, so the trimmed width passes it exactly when no ink lies beyond it.
  if (InkFrom(layout, canvas.Font(), within.width * look.scale)) return DrawFit::TooWide;
  if (layout.surface.height() / look.scale > within.height) return DrawFit::TooHigh;
  canvas.SetSize(std::min(layout.surface.width(), within.width * look.scale), layout.surface.height());
  canvas.Cls();
  for (int i = 0; i < layout.lines.size(); ++i) canvas.Print(0, LineTop(look, i), PrintedLine(layout, i));
  if (look.scale == 2) {
    Canvas half = Canvas::Picture3(app);
    half.SetSize(canvas.ScaleWidth() / 2, canvas.ScaleHeight() / 2);
    half.PaintPicture(canvas.Image());
    canvas.SetPicture(half.Image());
  }
  TrimRight(canvas, 16, look.trimInkBelow);
  return DrawFit::Drawn;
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

DrawFit DrawJzText2x(App& app, const QWidget* box, const QString& fontName, int px, int extra, int top, int pitch,
                     bool bold, DrawBounds within) {
  Canvas::Picture3(app).SetUp();
  const int P = 2 * px, G = 2 * pitch, T = 2 * top, E = 2 * extra;
  const StaticLayout layout = LayOut(box, {2, P, G, T, E, 8, 6, kTrimExactBlack});
  return DrawWithin(app, layout, fontName, bold, within);
}

DrawFit DrawJzText(App& app, const QWidget* box, const QString& fontName, int px, int extra, int top, int pitch,
                   bool bold, DrawBounds within) {
  const StaticLayout layout = LayOut(box, {1, px, pitch, top, extra, 0, 7, kTrimNotWhite});
  return DrawWithin(app, layout, fontName, bold, within);
}

}  // namespace capdesk
