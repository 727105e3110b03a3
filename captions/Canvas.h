#pragma once
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/Widgets.h"

namespace capdesk {

struct App;

// The drawing surface of every rendering: a picture box whose image is the kept drawing. Colours
// are read back as &HBBGGRR; a cleared or padded surface reads white. The box's assigned picture
// stays under the drawing through every Cls, and a size change keeps what is drawn, white beyond.
class Canvas {
 public:
  explicit Canvas(PictureBox* box) : box_(box) {}
  static Canvas DrawBox(App& app);   // the hidden Picture1
  static Canvas Picture3(App& app);  // the receiver of half-size copies

  // The surface is always white behind black ink, counted in pixels, kept, sized by its picture and
  // without border; setting it up only gives a never-used box its empty surface.
  void SetUp();
  void SetFont(const QString& name, int pixelHeight, bool bold);

  int ScaleWidth() const { return Surface().width(); }
  int ScaleHeight() const { return Surface().height(); }
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, ScaleHeight()); }
  void SetHeight(int height) { SetSize(ScaleWidth(), height); }

  void Cls();
  void SetPicture(const QImage& picture);  // a null image is the empty picture
  QImage Image() const { return Surface(); }

  QFont Font() const { return box_->font(); }

  // Text in black with its top left at x, y; each CR LF starts the next line at x = 0.
  void Print(int x, int y, const QString& text);
  // One line of text in black on any image, with its top left at x, y, exactly as Print draws it.
  static void PrintLine(QImage& image, const QFont& font, int x, int y, const QString& line);
  int32_t Point(int x, int y) const;  // -1 outside the surface
  static int32_t ColourOf(QRgb pixel);  // as Point reads it: &HBBGGRR

  // The whole drawing, scaled to this box's size, at 0, 0.
  void PaintPicture(const QImage& source);

 private:
  const QImage& Surface() const { return box_->Image(); }
  QImage Picture() const;

  PictureBox* box_;
};

// A bmp, gif, jpg, jpeg or ico file as a picture, transparent pixels laid on white; nullopt when
// the file cannot be decoded. An empty path gives the empty picture.
std::optional<QImage> LoadPicture(const QString& path);

// The picture file dialog of the picture senders, opened on the program folder, and the chosen
// picture loaded onto the canvas, which takes its size. A file that is no picture is refused with
// an error box that names it as nameOf gives its path; it would otherwise go out as an empty
// picture, reported as sent.
struct ChosenPicture {
  QString path;  // empty when no file was chosen
  bool loaded;   // false when no file was chosen, or the file is no picture
};
QString LastPathPart(const QString& path);
ChosenPicture LoadChosenPicture(App& app, Canvas& canvas, QString (*nameOf)(const QString& path) = LastPathPart);

}  // namespace capdesk
