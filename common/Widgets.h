#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

namespace capdesk {

// A picture box: a surface that shows its image.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  void SetImage(const QImage& image) {
    image_ = image;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage image_;
};

// A rectangle shape: border and optional fill, drawn behind the controls.
class ShapeWidget : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  QColor border = Qt::black;
  QColor fill;  // invalid: transparent
  int borderWidth = 1;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A line between two points of its parent, in twips.
class LineWidget : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  void SetEnds(int x1, int y1, int x2, int y2);  // twips
  int X1() const { return x1_; }
  int Y1() const { return y1_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  QColor color = Qt::black;
  int lineWidth = 1;
  Qt::PenStyle style = Qt::SolidLine;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace capdesk
