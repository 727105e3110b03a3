#pragma once
#include <cstdint>

#include "captions/Canvas.h"

namespace capdesk {

struct App;

// The static picture's bitmap into SendBuffer: paddedWidth (a multiple of 16) by height pixels,
// rows from the top, the leftmost pixel in the most significant bit, 1 for ink (colour below
// threshold). Columns beyond the canvas are blank.
void PackBitmap(const Canvas& canvas, int paddedWidth, int height, int32_t threshold);

// The panel's text box feeds the line buffer Text13 that the text road draws from.
void AttachStaticPicture(App& app);

}  // namespace capdesk
