#pragma once
#include <cstdint>

#include "captions/Canvas.h"

namespace capdesk {

struct App;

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

}  // namespace capdesk
