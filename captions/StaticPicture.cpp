/*
 * Reads the static picture panel's boxes and lists, turns either a chosen picture file or the
 * panel's drawn text into a one-bit bitmap in SendBuffer, and sends it as an 88h header followed
 * by that bitmap; a third button sends only placement and look as 8Bh. ReadPictureValues gathers
 * threshold, placement and seconds first, so a box without a value stops a road before anything is
 * drawn or any port opens. Both picture roads test size against the width padded to 16, pack with
 * PackBitmap, send through SendPicture, and close the port after the sent notice.
 * AttachStaticPicture wires the three buttons and mirrors RichTextBox4 into Text13, which
 * DrawPanelText draws from.
 */
#include "captions/StaticPicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <optional>

#include "captions/CaptionsState.h"
#include "captions/Downloads.h"
#include "captions/TextRender.h"
#include "common/LookByte.h"
#include "common/VbNumber.h"
#include "devices/App.h"
#include "devices/Form2.h"
#include "devices/LineClick.h"
#include "devices/NumberBoxes.h"
#include "devices/SendTarget.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

const char* const kBusy = "正在发送 …";

// The chosen item's position in a form1 list; AttachStaticPicture makes these lists pick-only, so
// the position is what the bytes are built from.
int Index(const App& app, const char* name) { return app.form1.Get<QComboBox>(QString::fromUtf8(name))->currentIndex(); }

// Where and how the box shows the picture: the part that 8Bh changes on its own.
struct Placement {
  uint8_t hoff;
  int vertical;
  uint8_t look;
};

// Stops at the first number box that gives no value, so the vertical box is not read after an
// offset box fails. The look byte joins the positions of Combo27 and Combo13.
std::optional<Placement> ReadPlacement(App& app) {
  const auto hoff = CheckedNumberBoxValue(app, kPictureOffsetBox);
  if (!hoff) return std::nullopt;
  const auto vertical = CheckedNumberBoxValue(app, kPictureVerticalBox);
  if (!vertical) return std::nullopt;
  return Placement{static_cast<uint8_t>(*hoff), *vertical, LookByte(Index(app, "Combo27"), Index(app, "Combo13"))};
}

// Everything the 88h header needs beyond the picture's own size.
struct PictureValues {
  Placement place;
  int seconds;
  int32_t threshold;
};

// The grey adjustment moves the ink bound by 4096 a step; an empty box counts as 0 and shows it.
std::optional<int32_t> ReadThreshold(App& app) {
  QWidget* box = app.form1.Widget(kGreyBox);
  // An empty box is filled with "0" before parsing, so the box shows the value that is used.
  if (BoxText(box).isEmpty()) SetBoxText(box, QStringLiteral("0"));
  const auto value = ValueOf(BoxText(box));
  if (!value || *value < -kGreyLimit || *value > kGreyLimit) {
    app.prompter.TellError(QString::fromUtf8(kGreyNotNumber));
    return std::nullopt;
  }
  // The cast comes before the product so the sum stays in int32_t. Example: a box value of 2 gives
  // PixelThreshold + 8192; -1 gives PixelThreshold - 4096.
  return Captions(app).PixelThreshold + 4096 * static_cast<int32_t>(*value);
}

// Read in the order threshold, placement, seconds; the first that fails ends the read.
std::optional<PictureValues> ReadPictureValues(App& app) {
  const auto threshold = ReadThreshold(app);
  if (!threshold) return std::nullopt;
  const auto place = ReadPlacement(app);
  if (!place) return std::nullopt;
  const auto seconds = CheckedNumberBoxValue(app, kPictureSecondsBox);
  if (!seconds) return std::nullopt;
  return PictureValues{*place, *seconds, *threshold};
}

// What the panel's two roads send: a box takes up to 896 x 560 pixels, 265216 in all.
const SizeLimits kPictureLimits = {896, 560, kPicturePixels, "图片的宽度不能大于896像素", "图片的高度不能大于560线",
                                   "这张图片太大了，图片的最大像素不能大于265216像素"};
// The same bounds as pictures; only the refusal texts speak of text turned into a picture.
const SizeLimits kTextLimits = {896, 560, kPicturePixels, "单行字符转换成图片后宽度太大，不能大于896像素",
                                "字符转换成图片后图片的高度不能大于560线",
                                "字符转换成图片后图片太大了，图片的最大像素不能大于265216像素"};

void HideForm2(App& app) {
  // Hides Form2's host window only when Form2 is visible.
  if (app.form2.Visible()) app.form2.Get().Host()->hide();
}

// The closing notice of both roads; the window takes no clicks meanwhile.
void FlashSentAndShow(App& app) {
  // Flashes the sent notice, restores the main window, then runs the event pump.
  FlashSent(app);
  RestoreMainWindow(app);
  app.pump.Run();
}

void SendPicture(App& app, const PictureValues& v, int paddedWidth, int height, int pauseMs) {
  const Placement& p = v.place;
  // The width byte is the row length in bytes: 896 padded pixels give 112. The header goes first,
  // then a pause, then SendBuffer, so PackBitmap must have filled it before this call.
  app.link.SendBytes(Cmd88_StaticPicHeader(app.sendAddr, static_cast<uint8_t>(paddedWidth / 8), height, p.hoff,
                                           p.vertical, p.look, v.seconds));
  app.clock.SleepMs(pauseMs);
  app.link.SendBytes(SendBuffer);
}

DrawFit DrawPanelText(App& app, int px) {
  // Clears the draw box's picture so nothing left from an earlier drawing remains.
  Canvas::DrawBox(app).SetPicture(QImage());
  // Combo17's position is the added height, Combo4's the line pitch, and Combo15's is taken around
  // 60: position 60 gives a top of 0, position 55 gives -10, moving the text up.
  return DrawJzText2x(app, app.form1.Widget("Text13"), app.form1.Get<QComboBox>("Combo16")->currentText(), px,
                      Index(app, "Combo17"), 2 * (Index(app, "Combo15") - 60), Index(app, "Combo4"),
                      app.form1.Get<QCheckBox>("Check4")->isChecked(), kTextLimits.Bounds());
}

// The text road's refusals leave the port closed, as a send does.
void EndTextRoad(App& app) {
  // Command31Click opens the port before drawing, so each of its refusals must close it here.
  app.link.CloseComm();
  HideForm2(app);
}

}  // namespace

// The product is taken in 64 bits. Example: 896 x 296 = 265216 passes; 896 x 300 = 268800 has both
// sides within bounds but is refused for its pixels.
const char* SizeRefusal(int sentWidth, int height, const SizeLimits& limits) {
  if (sentWidth > limits.width) return limits.widthText;
  if (height > limits.height) return limits.heightText;
  if (static_cast<int64_t>(sentWidth) * height > limits.pixels) return limits.pixelsText;
  return nullptr;
}

// TooWide and TooHigh map straight to their texts; a Drawn canvas is still tested, because its
// padded width and height can each fit while their product does not.
const char* DrawnRefusal(DrawFit fit, const Canvas& canvas, const SizeLimits& limits) {
  switch (fit) {
    case DrawFit::TooWide: return limits.widthText;
    case DrawFit::TooHigh: return limits.heightText;
    case DrawFit::Drawn: break;
  }
  return SizeRefusal(PaddedTo16(canvas.ScaleWidth()), canvas.ScaleHeight(), limits);
}

void TellSizeRefusal(App& app, const char* refusal) {
  app.prompter.Tell(QString::fromUtf8(refusal), MsgIcon::None, QString());
}

// Rounds up to a multiple of 16: 1 and 16 give 16, 17 gives 32, 0 stays 0.
int PaddedTo16(int width) { return (width + 15) / 16 * 16; }

// Only the lower bound of 1 is tested here; the message names the box's maximum.
std::optional<int> ReadDotSize(App& app, const NumberBox& box) {
  const auto px = NumberBoxValue(app, box);
  if (px && *px >= 1) return px;
  app.prompter.TellError(QString::fromUtf8("字符点阵必须为1-%1的十进制数").arg(box.maximum));
  return std::nullopt;
}

// Each row takes paddedWidth / 8 bytes, zeroed first, and p walks them row by row. Example:
// paddedWidth 32 gives 4 bytes a row; pixel x = 10 of a row sets bit 0x20 of that row's byte 1.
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

// Values are read first, then the picture is loaded, sized, packed, and only then are the address
// and port taken, so a refusal leaves the port untouched.
void Command30Click(App& app) {
  const auto values = ReadPictureValues(app);
  if (!values) return;
  Canvas canvas = Canvas::DrawBox(app);
  canvas.SetUp();
  canvas.SetPicture(QImage());
  // When no picture is loaded the road ends before any busy text appears.
  if (!LoadChosenPicture(app, canvas).loaded) return;
  app.pump.Run();
  ShowBusyText(app, QString::fromUtf8(kBusy));
  // The limits hold for what goes out: the width padded to whole 16 pixels.
  const int padded = PaddedTo16(canvas.ScaleWidth()), height = canvas.ScaleHeight();
  if (const char* refusal = SizeRefusal(padded, height, kPictureLimits)) {
    HideStatus(app);
    HideForm2(app);
    TellSizeRefusal(app, refusal);
    return;
  }
  PackBitmap(canvas, padded, height, values->threshold);
  // The address is taken before the port opens, so a failed address never opens the port.
  if (!GetSendAddr(app) || !app.link.OpenComm()) {
    HideStatus(app);
    return;
  }
  app.clock.SleepMs(10);
  SendPicture(app, *values, padded, height, 10);
  HideForm2(app);
  app.pump.Run();
  FlashSentAndShow(app);
  app.link.CloseComm();
}

// Unlike the picture road, the port opens before drawing, and every later exit goes through
// EndTextRoad or the final CloseComm.
void Command31Click(App& app) {
  const auto values = ReadPictureValues(app);
  if (!values) return;
  const auto px = ReadDotSize(app, kTextDotBox);
  if (!px) return;
  if (!app.link.OpenComm()) return;
  ShowBusyText(app, QString::fromUtf8(kBusy));
  const DrawFit fit = DrawPanelText(app, *px);
  const Canvas canvas = Canvas::DrawBox(app);
  if (const char* refusal = DrawnRefusal(fit, canvas, kTextLimits)) {
    HideStatus(app);
    TellSizeRefusal(app, refusal);
    return EndTextRoad(app);
  }
  // DrawWithin trimmed the width to a multiple of 16, so it is sent unpadded.
  const int width = canvas.ScaleWidth(), height = canvas.ScaleHeight();
  ShowBusyText(app, QString::fromUtf8(kBusy));
  PackBitmap(canvas, width, height, values->threshold);
  if (!GetSendAddr(app)) return EndTextRoad(app);
  // This road pauses 20 ms between header and bitmap, the picture road 10 ms.
  SendPicture(app, *values, width, height, 20);
  RestoreMainWindow(app);
  app.pump.Run();
  HideForm2(app);
  app.pump.Run();
  FlashSentAndShow(app);
  app.link.CloseComm();
}

void Command14Click(App& app) {
  const auto place = ReadPlacement(app);
  if (!place) return;
  if (!GetSendAddr(app)) return;
  if (!app.link.OpenComm()) return;
  // Only place and look go out, with a final 0; the call waits for each write to finish before the
  // next.
  app.link.SendBytes(Cmd8B_PictureParams(app.sendAddr, place->hoff, place->vertical, place->look, 0));
  app.link.WaitSendDone();
  // The address queue follows as its own write, only when it holds any address.
  if (app.sendAddr.Count() > 0) {
    app.link.SendBytes(app.sendAddr.queue);
    app.link.WaitSendDone();
  }
  app.link.CloseComm();
  FlashStatus(app, QString::fromUtf8("操作完成"), 1000);
}

void AttachStaticPicture(App& app) {
  auto* box = app.form1.Get<QTextEdit>("RichTextBox4");
  // Each edit of RichTextBox4 is copied into Text13, the buffer the text road draws from.
  QObject::connect(box, &QTextEdit::textChanged, box,
                   [&app, box] { SetBoxText(app.form1.Widget("Text13"), BoxText(box)); });
  // A typed list text chooses no item and gives no byte to send.
  for (const char* list : {"Combo4", "Combo13", "Combo15", "Combo16", "Combo17", "Combo27"})
    app.form1.Get<QComboBox>(QString::fromUtf8(list))->setEditable(false);
  const std::pair<const char*, void (*)(App&)> buttons[] = {
      {"Command30", Command30Click}, {"Command31", Command31Click}, {"Command14", Command14Click}};
  // Binds each button name to its handler through OnLineClick.
  for (const auto& [name, click] : buttons) OnLineClick(app, QString::fromUtf8(name), click);
}

}  // namespace capdesk
