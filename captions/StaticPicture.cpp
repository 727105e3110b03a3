#include "captions/StaticPicture.h"

#include <QTextEdit>

#include "captions/Downloads.h"
#include "captions/TextRender.h"
#include "devices/App.h"

namespace capdesk {

void PackBitmap(const Canvas& canvas, int paddedWidth, int height, int32_t threshold) {
  const int drawn = canvas.ScaleWidth();
  SendBuffer.assign(static_cast<size_t>(paddedWidth / 8) * height, 0);
  size_t p = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < paddedWidth; x += 8, ++p)
      for (int b = 0; b < 8; ++b)
        // Outside the surface the canvas reads -1, which is no ink: the padding stays blank.
        if (x + b < drawn && IsInk(canvas.Point(x + b, y), threshold)) SendBuffer[p] |= static_cast<uint8_t>(0x80 >> b);
}

void AttachStaticPicture(App& app) {
  auto* box = app.form1.Get<QTextEdit>("RichTextBox4");
  QObject::connect(box, &QTextEdit::textChanged, box,
                   [&app, box] { SetBoxText(app.form1.Widget("Text13"), BoxText(box)); });
}

}  // namespace capdesk
