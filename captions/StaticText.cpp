/*
 * Prepares static text captions (23h) and sends them. The send box's text loses one trailing break
 * and runs of empty lines, is broken into lines of the current font's width, and is checked
 * against the box's scan lines (a warning) and dot buffer (a refusal), with the estimate shown in
 * Text14. SendStaticText turns the wrapped text into GB code bytes, opens the port, reads the
 * static row's vertical position and seconds, then sends the header and the codes 5 ms apart and
 * closes the port. SendStaticCaption is the entry that chains wrap, busy text and send.
 */
#include "captions/StaticText.h"


#include <QCheckBox>
#include <QComboBox>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "captions/GbCode.h"
#include "captions/CurrentSendMode.h"
#include "common/LookByte.h"
#include "devices/NumberBoxes.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The box's built-in font of a static caption: cell size in dots and characters to a line.
struct StaticFont {
  int cell;
  int width;
};
// Size 0 is the 48-dot font, 16 characters a line; any other is 32-dot, 24 a line; both come to
// 768 dots across.
StaticFont FontOf(uint8_t charSize) { return charSize == 0 ? StaticFont{48, 16} : StaticFont{32, 24}; }

int ListPosition(const App& app, const char* list) { return app.form1.Get<QComboBox>(QString::fromUtf8(list))->currentIndex(); }

QString WithoutOneTrailingBreak(const QString& text) {
  // Only one CR LF is removed: "a\r\n\r\n" becomes "a\r\n".
  return text.size() > 1 && text.endsWith(kCrLf) ? text.chopped(2) : text;
}

// Up to three empty lines in a row are taken for slips of the Enter key.
QString WithFewerEmptyLines(QString text) {
  // Each pass joins pairs of breaks without overlap. Example: four breaks in a row (three empty
  // lines) become two, then one; five become three, then two, leaving one empty line.
  for (int pass = 0; pass < 2; ++pass) text.replace(kCrLf + kCrLf, kCrLf);
  return text;
}

// Every character counts one column, whatever its width; a CR ends the line, and the LF of its
// pair goes with it. A CR without its LF still ends the line but takes nothing that follows.
QString BreakIntoLines(const QString& text, int width) {
  QString out;
  int column = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The column counts up before the test, so with width 16 the 17th character gets a break
    // before it and starts the next line at column 1.
    ++column;
    if (text[i] == u'\r') {
      out += kCrLf;
      // The LF of a CR LF pair is skipped so the pair gives a single break.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      column = 0;
      continue;
    }
    if (column > width) {
      out += kCrLf;
      column = 1;
    }
    out += text[i];
  }
  return out;
}

int64_t LongestLine(const QString& wrapped) {
  int64_t longest = 0;
  for (const QString& line : wrapped.split(kCrLf)) longest = std::max<int64_t>(longest, line.size());
  return longest;
}

void Warn(App& app, const char* text) { app.prompter.Tell(QString::fromUtf8(text), MsgIcon::Critical, QString()); }

// The box's limits, counted wide enough that no text can wrap the sums around.
bool FitsTheBuffer(App& app, const QString& wrapped, StaticFont font) {
  // The break count is the line count less one.
  const int64_t breaks = wrapped.count(kCrLf);
  const int64_t spacing = ListPosition(app, "Combo5");
  const int64_t cell = font.cell;
  // Example: cell 48, ten lines, spacing 2 gives 480 + 18 = 498 scan lines, above 480; this only
  // warns, and the check goes on.
  if ((breaks + 1) * cell + spacing * breaks > kMaxScanLines)
    Warn(app, "输入的字符加上行距结果扫描线大于480，请调整输入字符行数或行距");
  // Bytes for each character column times the longest line. Example: one line of 16 characters at
  // cell 48 gives 16 x 288 = 4608 bytes, within 24960.
  const int64_t estimate = LongestLine(wrapped) * ((breaks + 1) * cell * cell / 8 + spacing * breaks * cell / 8);
  // The estimate is shown whether or not the text fits.
  SetBoxText(app.form1.Widget("Text14"), QString::number(estimate));
  if (estimate <= kDotBufferBytes) return true;
  Warn(app, "输入的字符加上行距所占的点阵数据超出设备缓存容量，请调整输入字符或行距");
  return false;
}

struct StaticNumbers {
  int vertical;
  int seconds;
};

std::optional<StaticNumbers> ReadStaticNumbers(App& app) {
  const auto vertical = RowVerticalPosition(app);
  if (!vertical) return std::nullopt;
  const auto seconds = CheckedNumberBoxValue(app, kStaticSecondsBox);
  if (!seconds) return std::nullopt;
  return StaticNumbers{*vertical, *seconds};
}

// Spacing and offset are the list positions as bytes; length is the number of code bytes that
// follow the header.
StaticTextValues HeaderValues(const App& app, const StaticNumbers& numbers, int length, uint8_t startup) {
  return {.charSize = SendingMode(app).CharSize(),
          .spacing = static_cast<uint8_t>(ListPosition(app, "Combo5")),
          .hoffset = static_cast<uint8_t>(ListPosition(app, "Combo25")),
          .vertical = numbers.vertical,
          .look = RowLook(app),
          .length = length,
          .startup = startup,
          .seconds = numbers.seconds};
}


}  // namespace

std::optional<int> RowVerticalPosition(App& app) { return CheckedNumberBoxValue(app, kStaticVerticalBox); }

uint8_t RowLook(const App& app) { return LookByte(ListPosition(app, "Combo26"), ListPosition(app, "Combo21")); }

QString WrapStaticText(App& app, const QString& text) {
  const StaticFont font = FontOf(SendingMode(app).CharSize());
  const QString wrapped = BreakIntoLines(WithFewerEmptyLines(WithoutOneTrailingBreak(text)), font.width);
  // An empty result means refusal; an empty input also wraps to empty and is treated the same by
  // SendStaticCaption.
  return FitsTheBuffer(app, wrapped, font) ? wrapped : QString();
}

bool StaticNumbersUsable(App& app) { return ReadStaticNumbers(app).has_value(); }

bool SendStaticText(App& app, uint8_t address, uint8_t n, const Bytes& queue, const QString& wrapped,
                    uint8_t startup) {
  // The code bytes are built before the port opens; their count becomes the header's length.
  const Bytes codes = FromHexText(TextToGbHexLf(wrapped));
  if (!app.link.OpenComm()) {
    HideStatus(app);
    return false;
  }
  // The numbers are read after the port opens, so their failure must close it again.
  const auto numbers = ReadStaticNumbers(app);
  if (!numbers) {
    HideStatus(app);
    app.link.CloseComm();
    return false;
  }
  // The queue is cut to n addresses, or kept whole when it holds fewer.
  const AddrBlock block{address, Bytes(queue.begin(), queue.begin() + std::min<size_t>(n, queue.size()))};
  app.link.SendBytes(Cmd23_StaticTextHeader(block, HeaderValues(app, *numbers, static_cast<int>(codes.size()), startup)));
  app.clock.SleepMs(5);
  app.link.SendBytes(codes);
  FlashSent(app);
  app.link.CloseComm();
  return true;
}

bool SendStaticCaption(App& app) {
  const QString wrapped = WrapStaticText(app, BoxText(app.form1.Widget("RichTextBox1(0)")));
  // The caller has the port open, so a refusal closes it and hides the status box.
  if (wrapped.isEmpty()) {
    HideStatus(app);
    app.link.CloseComm();
    return false;
  }
  ShowBusyText(app, QString::fromUtf8("正在发送 …"));
  const AddrBlock block = app.sendAddr;
  // Check5 sets the startup byte to 1, otherwise 0.
  const uint8_t startup = app.form1.Get<QCheckBox>("Check5")->isChecked() ? 1 : 0;
  return SendStaticText(app, block.address, block.Count(), block.queue, wrapped, startup);
}

}  // namespace capdesk
