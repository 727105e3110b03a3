/*
 * Paints an image, a bordered rectangle, and a line whose twip ends set its own padded geometry.
 */
#include "common/Widgets.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "common/Twips.h"

namespace capdesk {

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!image_.isNull()) p.drawImage(0, 0, image_);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (fill.isValid()) p.fillRect(rect(), fill);
  p.setPen(QPen(border, borderWidth));
  // Shrunk by one pixel so the right and bottom edges stay visible.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LineWidget::SetEnds(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // Two pixels of pad on each side. For example, ends 0,0 and 150,0 give a widget at -2,-2 that is
  // 15 by 5 pixels.
  const int pad = 2 * kTwipsPerPixel;
  setProperty("twips", QRect());
  setGeometry(TwipsToPx(std::min(x1, x2) - pad), TwipsToPx(std::min(y1, y2) - pad),
              TwipsToPx(std::abs(x2 - x1) + 2 * pad) + 1, TwipsToPx(std::abs(y2 - y1) + 2 * pad) + 1);
  update();
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(color, lineWidth, style));
  // The line's ends are in parent pixels and must be shifted into widget coordinates.
  const QPoint origin = pos();
  p.drawLine(TwipsToPx(x1_) - origin.x(), TwipsToPx(y1_) - origin.y(), TwipsToPx(x2_) - origin.x(),
             TwipsToPx(y2_) - origin.y());
}

}  // namespace capdesk
