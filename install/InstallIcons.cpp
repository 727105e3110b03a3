/*
 * Paints the installer's pixmaps in code, each on a transparent square from Blank: a 32-pixel
 * installer icon, a 16-pixel progress arrow and a 32-pixel package box, all drawn antialiased.
 */
#include "install/InstallIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace install {
namespace {

QPixmap Blank(int size) {
  QPixmap pixmap(size, size);
  // A new QPixmap's contents are undefined, so it is filled first; anything left unpainted stays
  // transparent.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

QPixmap InstallerIcon() {
  QPixmap pixmap = Blank(32);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The screen of a caption machine with its scrolling caption strip.
  p.setPen(QPen(QColor(40, 40, 60), 1.5));
  p.setBrush(QColor(30, 70, 140));
  p.drawRoundedRect(QRectF(2.5, 4.5, 27, 19), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 40, 40));
  p.drawRect(QRectF(4, 17, 24, 4));
  p.setBrush(QColor(255, 230, 80));
  // Four dashes start at x 6, 11, 16 and 21, each 3 wide and 2 high, inside the red strip from x 4
  // to 28 and y 17 to 21.
  for (int x = 6; x < 26; x += 5) p.drawRect(QRectF(x, 18, 3, 2));
  // Its stand.
  p.setBrush(QColor(70, 70, 80));
  p.drawRect(QRectF(13, 24, 6, 3));
  p.drawRoundedRect(QRectF(8, 27, 16, 3), 1, 1);
  // The arrow of the installation, coming down into the screen.
  QPainterPath arrow;
  // The arrow is drawn last so that it lies over the screen: a shaft 6 wide from y 2 to 9, then a
  // head 14 wide whose tip is at (16, 16).
  arrow.moveTo(13, 2);
  arrow.lineTo(19, 2);
  arrow.lineTo(19, 9);
  arrow.lineTo(23, 9);
  arrow.lineTo(16, 16);
  arrow.lineTo(9, 9);
  arrow.lineTo(13, 9);
  arrow.closeSubpath();
  p.setPen(QPen(QColor(20, 90, 20), 1));
  p.setBrush(QColor(60, 190, 60));
  p.drawPath(arrow);
  return pixmap;
}

QPixmap ProgressMark() {
  QPixmap pixmap = Blank(16);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath arrow;
  // Points right: a shaft from x 2 to 8 between y 5 and 11, then a head from x 8 to its tip at
  // (14.5, 8).
  arrow.moveTo(2, 5);
  arrow.lineTo(8, 5);
  arrow.lineTo(8, 1.5);
  arrow.lineTo(14.5, 8);
  arrow.lineTo(8, 14.5);
  arrow.lineTo(8, 11);
  arrow.lineTo(2, 11);
  arrow.closeSubpath();
  p.setPen(QPen(QColor(20, 90, 20), 1));
  p.setBrush(QColor(60, 190, 60));
  p.drawPath(arrow);
  return pixmap;
}

QPixmap PackageIcon() {
  QPixmap pixmap = Blank(32);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(110, 70, 20), 1.2));
  // Front and side of an open cardboard box.
  p.setBrush(QColor(215, 160, 80));
  p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(20, 12), QPointF(20, 29), QPointF(4, 29)}));
  p.setBrush(QColor(185, 130, 60));
  p.drawPolygon(QPolygonF({QPointF(20, 12), QPointF(28, 7), QPointF(28, 24), QPointF(20, 29)}));
  // The lid flaps.
  p.setBrush(QColor(235, 185, 105));
  p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(12, 7), QPointF(28, 7), QPointF(20, 12)}));
  // This flap folds up and out from the front's top-left corner, reaching x 1, outside the box's
  // body.
  p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(1, 6), QPointF(9, 2), QPointF(12, 7)}));
  // A strip of tape across the front.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 235, 200));
  // The tape runs down the middle of the front, from x 10 to 14, from just under the lid edge at
  // 12.6 to the bottom at 28.6.
  p.drawRect(QRectF(10, 12.6, 4, 16));
  return pixmap;
}

}  // namespace install
