#pragma once
#include <cstdint>

#include "common/Bytes.h"

namespace capdesk {

struct App;

// Earlier forms of the static picture sender (88h), kept with the window but started by nothing.

// The picture held in memory for SendPictureBlocksLegacy: the size numbers A, B and C, and an array
// of A x B x C x 32 bytes. Nothing in the program sets them, so the array is empty. Bytes of the
// array that were never put in read as 0, as in a freshly sized array.
struct HeldPicture {
  uint8_t A = 0;
  uint8_t B = 0;
  uint8_t C = 0;
  Bytes bytes;
  int64_t Length() const { return int64_t{A} * B * C * 32; }
};
extern HeldPicture BlockPicture;

// BlockPicture broadcast in blocks of 2048 bytes, each after a header of its own, the progress shown
// in the hidden RichTextBox2. A picture above 55296 bytes is refused before the port is opened.
void SendPictureBlocksLegacy(App& app);

// A picture file, up to 816 x 480 pixels and 133120 in all, with the earlier header and the place
// and look of the static caption row; plain ink test, no status text, no completion notice.
void SendStaticPictureLegacy(App& app);

// The line buffer Text13 drawn at single size with the static row's hidden drawing settings, then
// sent as SendStaticPictureLegacy sends a picture.
void SendStaticTextPictureLegacy(App& app);

}  // namespace capdesk
