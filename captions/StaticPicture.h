#pragma once
#include <cstdint>
#include <optional>

#include "captions/Canvas.h"
#include "captions/TextRender.h"

namespace capdesk {

struct App;
struct NumberBox;

// The static picture's bitmap into SendBuffer: paddedWidth (a multiple of 16) by height pixels,
// rows from the top, the leftmost pixel in the most significant bit, 1 for ink (colour below
// threshold). Columns beyond the canvas are blank.
void PackBitmap(const Canvas& canvas, int paddedWidth, int height, int32_t threshold);

void Command30Click(App& app);  // 图片下载: a picture file as a static picture (88h)
void Command31Click(App& app);  // 字符下载: the panel's text drawn as a static picture (88h)
void Command14Click(App& app);  // 修改显示参数: place and look only (8Bh)

// The panel's buttons, its pick-only lists, and its text box feeding the line buffer Text13
// that the text road draws from.
void AttachStaticPicture(App& app);

// What every static picture sender shares.

// The largest picture a box takes, and what a sender says of one beyond it.
struct SizeLimits {
  int width;
  int height;
  int64_t pixels;
  const char* widthText;
  const char* heightText;
  const char* pixelsText;
  DrawBounds Bounds() const { return {width, height}; }
};

// The refusal of a picture of the width that is sent, tested in the order width, height, pixels;
// nullptr when it fits.
const char* SizeRefusal(int sentWidth, int height, const SizeLimits& limits);
// The refusal of a text drawn within the limits' bounds: nullptr when the canvas holds a drawing that fits.
const char* DrawnRefusal(DrawFit fit, const Canvas& canvas, const SizeLimits& limits);
// A size refusal: OK box, no icon, empty title.
void TellSizeRefusal(App& app, const char* refusal);

int PaddedTo16(int width);

// The dot size of a drawing in its box: 1 up to the box's maximum, the largest whose square is
// within the pixels of the road's limits, as the box's validator lets through. nullopt after a message.
std::optional<int> ReadDotSize(App& app, const NumberBox& box);


}  // namespace capdesk
