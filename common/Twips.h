#pragma once

namespace capdesk {

// 15 twips to a pixel on the drawing surface and on the window.
inline constexpr int kTwipsPerPixel = 15;
inline int TwipsToPx(int twips) { return (twips >= 0 ? twips + 7 : twips - 7) / kTwipsPerPixel; }

}  // namespace capdesk
