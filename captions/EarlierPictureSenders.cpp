#include "captions/EarlierPictureSenders.h"

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>
#include <optional>

#include "captions/CaptionsState.h"
#include "captions/Downloads.h"
#include "captions/StaticPicture.h"
#include "captions/StaticText.h"
#include "devices/App.h"
#include "devices/NumberBoxes.h"
#include "devices/SendTarget.h"

namespace capdesk {

HeldPicture BlockPicture;

namespace {

constexpr int kBlockBytes = 2048;
constexpr int64_t kMostBlockBytes = 55296;
// A box without a title of its own shows the program's name.
const char* const kProgramTitle = "capdesk";

// The earlier senders' box took up to 816 x 480 pixels, 133120 in all.
const SizeLimits kLegacyPictureLimits = {816, 480, kEarlierPicturePixels, "图片的宽度不能大于816像素", "图片的高度不能大于480线",
                                         "这张图片太大了，图片的最大像素不能大于133120像素"};
const SizeLimits kLegacyTextLimits = {
    816, 480, kEarlierPicturePixels, "单行字符长度过长，每行转换成图片的后的宽度不能大于816像素", "图片的高度不能大于480线",
    "字符转换成图片后，尺寸太大了，图片的最大像素不能大于133120像素，请减小行距或减少字符数"};

QComboBox* List(const App& app, const char* name) { return app.form1.Get<QComboBox>(QString::fromUtf8(name)); }

// Bytes from..from+count-1 of the held picture's array.
Bytes HeldBytes(int64_t from, int64_t count) {
  Bytes piece(static_cast<size_t>(count), 0);
  const int64_t held = static_cast<int64_t>(BlockPicture.bytes.size());
  for (int64_t i = from; i < std::min(from + count, held); ++i) piece[static_cast<size_t>(i - from)] = BlockPicture.bytes[i];
  return piece;
}

void ShowProgress(App& app, const QString& text) { SetBoxText(app.form1.Widget("RichTextBox2"), text); }

// Where and how the box shows the picture: the static caption row's offset, vertical position and look.
struct RowPlacement {
  uint8_t hoff;
  int vertical;
  uint8_t look;
};

std::optional<RowPlacement> ReadRowPlacement(App& app) {
  const auto vertical = RowVerticalPosition(app);
  if (!vertical) return std::nullopt;
  return RowPlacement{static_cast<uint8_t>(List(app, "Combo25")->currentIndex()), *vertical, RowLook(app)};
}

// The canvas, paddedWidth x height, packed with the plain ink test and sent with the earlier header.
void SendLegacyPicture(App& app, const RowPlacement& row, int paddedWidth, int height) {
  PackBitmap(Canvas::DrawBox(app), paddedWidth, height, Captions(app).PixelThreshold);
  if (!GetSendAddr(app)) return;
  if (!app.link.OpenComm()) return;
  app.link.SendBytes(Cmd88_LegacyPicHeader(app.sendAddr, static_cast<uint8_t>(paddedWidth / 8), height, row.hoff,
                                           row.vertical, row.look));
  app.link.WaitSendDone();
  app.clock.SleepMs(2);
  app.link.SendBytes(SendBuffer);
  app.link.WaitSendDone();
  app.link.CloseComm();
  app.clock.SleepMs(500);
}

// A hidden list with no item chosen leaves its setting as it stands: no added height, no shift.
int ChosenOrNone(const QComboBox* list, int offset) {
  return list->currentIndex() < 0 ? 0 : list->currentIndex() + offset;
}

DrawFit DrawRowText(App& app, int px) {
  Canvas::DrawBox(app).SetPicture(QImage());
  return DrawJzText(app, app.form1.Widget("Text13"), List(app, "Combo24")->currentText(), px,
                    ChosenOrNone(List(app, "Combo23"), 0), ChosenOrNone(List(app, "Combo22"), -20),
                    List(app, "Combo5")->currentIndex(), app.form1.Get<QCheckBox>("Check2")->isChecked(),
                    kLegacyTextLimits.Bounds());
}

}  // namespace

void SendPictureBlocksLegacy(App& app) {
  const int64_t length = BlockPicture.Length();
  if (length > kMostBlockBytes) {
    app.prompter.Tell(QString::fromUtf8("图片大于限定尺寸，不能大于442368像素"), MsgIcon::None, QString::fromUtf8(kProgramTitle));
    return;
  }
  if (!app.link.OpenComm()) return;
  const int full = static_cast<int>(length / kBlockBytes);
  for (int k = 0; k < full; ++k) {
    app.pump.Run();
    ShowProgress(app, QString::number(k));
    app.link.SendBytes(Cmd88_PicBlockHeader(kBlockBytes, BlockPicture.B, BlockPicture.A, static_cast<uint8_t>(k)));
    app.link.WaitSendDone();
    app.link.SendBytes(HeldBytes(int64_t{k} * kBlockBytes, kBlockBytes));
    app.link.WaitSendDone();
    app.clock.SleepMs(50);
  }
  const int rest = static_cast<int>(length % kBlockBytes);
  if (rest > 0) {
    app.pump.Run();
    ShowProgress(app, QString::number(full) + QString::fromUtf8("余部分"));
    app.link.SendBytes(Cmd88_PicBlockHeader(rest, BlockPicture.B, BlockPicture.A, static_cast<uint8_t>(full)));
    app.link.SendBytes(HeldBytes(int64_t{full} * kBlockBytes, rest));
    app.clock.SleepMs(100);
  }
  // Closed straight away, without the settle of CloseComm.
  app.comm.SetPortOpen(false);
  app.clock.SleepMs(500);
}

void SendStaticPictureLegacy(App& app) {
  const auto row = ReadRowPlacement(app);
  if (!row) return;
  Canvas canvas = Canvas::DrawBox(app);
  canvas.SetUp();
  if (!LoadChosenPicture(app, canvas).loaded) return;
  // The limits hold for what goes out: the width padded to whole 16 pixels.
  const int padded = PaddedTo16(canvas.ScaleWidth()), height = canvas.ScaleHeight();
  if (const char* refusal = SizeRefusal(padded, height, kLegacyPictureLimits)) return TellSizeRefusal(app, refusal);
  SendLegacyPicture(app, *row, padded, height);
}

void SendStaticTextPictureLegacy(App& app) {
  const auto row = ReadRowPlacement(app);
  if (!row) return;
  const auto px = ReadDotSize(app, kEarlierTextDotBox);
  if (!px) return;
  const DrawFit fit = DrawRowText(app, *px);
  const Canvas canvas = Canvas::DrawBox(app);
  if (const char* refusal = DrawnRefusal(fit, canvas, kLegacyTextLimits)) return TellSizeRefusal(app, refusal);
  SendLegacyPicture(app, *row, canvas.ScaleWidth(), canvas.ScaleHeight());
}

}  // namespace capdesk
