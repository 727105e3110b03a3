#pragma once
#include <QString>
#include <QWidget>
#include <cstdint>

#include "captions/Canvas.h"

namespace capdesk {

struct App;

inline constexpr int kBigCell = 48;    // CharSize 0
inline constexpr int kSmallCell = 32;  // CharSize 1

// Set by each renderer: the line count of its text and the length of its longest line.
extern int DrawLineCount;
extern int DrawMaxLineLen;

// The lines of a multi-line box as the box lays them out: a box that wraps counts every wrapped line.
int GetLineCount(const QWidget* box);
// Line n of the box, from 0, without its line break; empty beyond the last line.
QString GetLineText(const QWidget* box, int n);

// Ink for packing: the colour, as a signed number, below the threshold (PixelThreshold, or the
// static pictures' adjusted bound).
inline bool IsInk(int32_t colour, int32_t threshold) { return colour < threshold; }

// Colours below these bounds are ink for the trim rule.
inline constexpr int32_t kTrimExactBlack = 1;
inline constexpr int32_t kTrimNotWhite = 0xFFFFFE;

// The trim rule: the canvas keeps its columns up to the rightmost ink of any row, rounded up to a
// multiple of m; a canvas without ink keeps one blank strip of m. Returns the new width.
int TrimRight(Canvas& canvas, int m, int32_t inkBelow);

// The message editor Text7 at one cell height C. False, with nothing drawn, when zoom and the
// lines leave no font height of at least one pixel.
bool DrawGdText(App& app, const QString& fontName, int C, float zoom, int shift, bool bold);
// The largest static picture a box takes, in final pixels; the width is a multiple of 16.
struct DrawBounds {
  int width;
  int height;
};
// What a drawing held to its bounds came to. Drawn: the canvas holds the drawing. TooWide: trimmed, it
// would be wider than the bounds (whatever its height); TooHigh: not too wide, but higher.
enum class DrawFit { Drawn, TooWide, TooHigh };

// The lines of box at double size, halved into the canvas; all sizes in final pixels. Only what can
// be sent is drawn: a drawing beyond the bounds is found out before it is drawn and left undrawn.
DrawFit DrawJzText2x(App& app, const QWidget* box, const QString& fontName, int px, int extra, int top, int pitch,
                     bool bold, DrawBounds within);
// The single-size twin of DrawJzText2x, for the earlier static picture sender.
DrawFit DrawJzText(App& app, const QWidget* box, const QString& fontName, int px, int extra, int top, int pitch,
                   bool bold, DrawBounds within);

}  // namespace capdesk
