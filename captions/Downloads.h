#pragma once
#include <QString>
#include <cstdint>

#include "captions/Canvas.h"
#include "common/Bytes.h"

namespace capdesk {

struct App;

// The data block of the last download or static picture: its cells or bitmap, then its trailer.
extern Bytes SendBuffer;

// Cell k of the canvas, C x C: C/8 bytes a row, rows top to bottom, the leftmost pixel in the
// most significant bit, 1 for ink.
Bytes GlyphCell(const Canvas& canvas, int k, int C, int32_t threshold);
// After the last of N cells: 01 N N A1 F2, then N times the pair (A1 EE characters, A1 F5 pictures).
Bytes CellTrailer(int N, uint8_t pairHi, uint8_t pairLo);
inline constexpr uint8_t kCharacterPair = 0xEE;
inline constexpr uint8_t kPicturePair = 0xF5;
// The canvas's N = width / C cells and their trailer into SendBuffer.
void PackCells(const Canvas& canvas, int C, int32_t threshold, uint8_t pairLo);

void Command2Click(App& app);   // 下载字符
void Command24Click(App& app);  // 下载图片

void AttachDownloads(App& app);

}  // namespace capdesk
