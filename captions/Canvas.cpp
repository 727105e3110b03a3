/*
 * Implements Canvas over a PictureBox. The box's image is the drawing surface, and a widget
 * property keeps the assigned picture apart from it. Sizing, Cls and SetPicture each build a new
 * white RGB32 surface and lay the old surface or the picture over its top left, so drawing is kept
 * and new area reads white. Text goes down in plain black without smoothing, so Point reads exact
 * colours. PaintPicture scales a picture by keeping each block's darkest channels. LoadPicture
 * decodes a file by its content, and LoadChosenPicture first asks the prompter which file to use.
 */
#include "captions/Canvas.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "devices/App.h"

namespace capdesk {
namespace {

constexpr char kPictureProperty[] = "canvasPicture";

QImage WhiteSurface(int width, int height) {
  // Negative sizes clamp to 0, which gives a null surface; DrawOver and Print then skip it.
  QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The picture at the top left of the surface; a surface of no pixels takes nothing.
void DrawOver(QImage& surface, const QImage& picture) {
  if (surface.isNull() || picture.isNull()) return;
  QPainter painter(&surface);
  // Drawn at the top left and clipped: a larger picture is cropped, and a smaller one leaves white
  // to the right and below.
  painter.drawImage(0, 0, picture);
}

QImage OnWhite(const QImage& picture) {
  QImage out = WhiteSurface(picture.width(), picture.height());
  DrawOver(out, picture);
  return out;
}

// Each target pixel takes the darkest of the source pixels it covers, channel by channel, so a
// one-pixel stroke survives the halving as black.
QRgb DarkestOf(const QImage& source, int x0, int x1, int y0, int y1) {
  // Starting from white, so that each min can only darken.
  int r = 255, g = 255, b = 255;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const QRgb p = source.pixel(x, y);
      r = std::min(r, qRed(p));
      g = std::min(g, qGreen(p));
      b = std::min(b, qBlue(p));
    }
  return qRgb(r, g, b);
}

int SpanEnd(int t, int source, int target) { return std::max((t + 1) * source / target, t * source / target + 1); }

}  // namespace

Canvas Canvas::DrawBox(App& app) { return Canvas(app.form1.Get<PictureBox>("Picture1")); }
Canvas Canvas::Picture3(App& app) { return Canvas(app.form1.Get<PictureBox>("Picture3")); }

void Canvas::SetUp() {
  // Only a box with no image yet gets one; an existing drawing stays.
  if (box_->Image().isNull()) box_->SetImage(WhiteSurface(0, 0));
}

void Canvas::SetFont(const QString& name, int pixelHeight, bool bold) {
  QFont font(name);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  // The trim rule looks for exactly black pixels: no smoothing greys.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  box_->setFont(font);
}

// A null image when no picture was ever assigned.
QImage Canvas::Picture() const { return box_->property(kPictureProperty).value<QImage>(); }

void Canvas::SetSize(int width, int height) {
  QImage next = WhiteSurface(width, height);
  // Growing adds white at the right and bottom; shrinking crops the drawing.
  DrawOver(next, Surface());
  box_->SetImage(next);
}

void Canvas::Cls() {
  QImage cleared = WhiteSurface(ScaleWidth(), ScaleHeight());
  // The surface keeps its size; the assigned picture is laid back over the white.
  DrawOver(cleared, Picture());
  box_->SetImage(cleared);
}

void Canvas::SetPicture(const QImage& picture) {
  // Stored first, so that later Cls calls redraw this picture.
  box_->setProperty(kPictureProperty, picture);
  // Sized by its picture: a new picture gives the surface its size, the empty one keeps it.
  box_->SetImage(picture.isNull() ? WhiteSurface(ScaleWidth(), ScaleHeight()) : OnWhite(picture));
}

void Canvas::Print(int x, int y, const QString& text) {
  QImage& surface = box_->Image();
  if (surface.isNull()) return;
  // Lines step down by the font's full height, and only the first line starts at x.
  const int lineHeight = QFontMetrics(box_->font()).height();
  int lineX = x;
  int top = y;
  // Only CR LF breaks a line; a lone LF stays inside its line.
  for (const QString& line : text.split(QStringLiteral("\r\n"))) {
    PrintLine(surface, box_->font(), lineX, top, line);
    lineX = 0;
    top += lineHeight;
  }
  box_->update();
}

void Canvas::PrintLine(QImage& image, const QFont& font, int x, int y, const QString& line) {
  if (image.isNull()) return;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText places the baseline, so adding the ascent puts the text's top at y.
  painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), line);
}

int32_t Canvas::Point(int x, int y) const {
  if (x < 0 || y < 0 || x >= ScaleWidth() || y >= ScaleHeight()) return -1;
  return ColourOf(Surface().pixel(x, y));
}

// Pure red, qRgb(255, 0, 0), reads 0x0000FF.
int32_t Canvas::ColourOf(QRgb pixel) { return (qBlue(pixel) << 16) | (qGreen(pixel) << 8) | qRed(pixel); }

void Canvas::PaintPicture(const QImage& source) {
  const int tw = ScaleWidth(), th = ScaleHeight();
  QImage target = WhiteSurface(tw, th);
  // A null or empty source leaves the box all white at its current size.
  if (!source.isNull() && source.width() > 0 && source.height() > 0) {
    for (int ty = 0; ty < th; ++ty)
      for (int tx = 0; tx < tw; ++tx) {
        // The source block starts at the proportional position. Source width 10 onto target width
        // 4 gives x0 = 0, 2, 5, 7.
        const int x0 = tx * source.width() / tw, y0 = ty * source.height() / th;
        target.setPixel(tx, ty, DarkestOf(source, x0, std::min(SpanEnd(tx, source.width(), tw), source.width()), y0,
                                          std::min(SpanEnd(ty, source.height(), th), source.height())));
      }
  }
  box_->SetImage(target);
}

QString LastPathPart(const QString& path) { return path.section('/', -1); }

ChosenPicture LoadChosenPicture(App& app, Canvas& canvas, QString (*nameOf)(const QString& path)) {
  const QString path = app.prompter.OpenFile(
      {QString(), QStringLiteral("All files (*.bmp;*.gif;*.jpg;*.ico;*.jpeg)|*.bmp;*.gif;*.jpg;*.ico;*.jpeg"),
       DialogFolder(app.folder.Root())});
  // A cancelled dialog leaves the canvas untouched.
  if (path.isEmpty()) return {path, false};
  const auto picture = LoadPicture(path);
  if (!picture) {
    app.prompter.TellError(QString::fromUtf8("无法识别的图片文件：") + nameOf(path));
    return {path, false};
  }
  canvas.Cls();
  canvas.SetPicture(*picture);
  return {path, true};
}

std::optional<QImage> LoadPicture(const QString& path) {
  // An empty path gives a null image rather than nullopt, so "no picture" stays apart from "not
  // decodable".
  if (path.isEmpty()) return QImage();
  QImageReader reader(path);
  // The format is taken from the file's bytes, not its extension.
  reader.setDecideFormatFromContent(true);
  const QImage picture = reader.read();
  if (picture.isNull()) return std::nullopt;
  // Converted to ARGB32 and laid on white, so transparent pixels come out white on an RGB32
  // surface.
  return OnWhite(picture.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace capdesk
