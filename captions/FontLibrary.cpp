#include "captions/FontLibrary.h"

#include <QFile>
#include <QRegularExpression>

#include "captions/CaptionsState.h"
#include "captions/GbCode.h"
#include "common/SettingsRecord.h"
#include "devices/LineClick.h"

namespace capdesk {
namespace {

// The first steps of both buttons. False when no file was chosen, or it is not there.
bool ChooseFontLibrary(App& app) {
  const QString path = app.prompter.OpenFile({QString(), QStringLiteral("All files (*.bin)|*.bin"), DialogFolder(app.folder.Root())});
  if (path.isEmpty()) return false;
  SetBoxText(app.form1.Widget("RichTextBox1(0)"), path);
  Captions(app).FontLibPath = path;
  const QByteArray file = QFile::encodeName(path);
  if (!ExistsNoCase(file)) return false;
  const auto content = ReadFileNoCase(file);
  if (!content) {
    app.prompter.TellError(QString::fromUtf8("无法读取字库文件：") + path);
    return false;
  }
  Captions(app).FontLibData = Bytes(content->begin(), content->end());
  return true;
}

// A library short of its 51 blocks would leave the box with half a font: it is refused before
// anything is sent, and a port left open by an earlier start step is closed.
bool LibraryComplete(App& app) {
  const auto size = static_cast<qsizetype>(Captions(app).FontLibData.size());
  if (size >= kFontLibraryBytes) return true;
  if (app.comm.PortOpen()) app.link.CloseComm();
  app.prompter.TellError(QString::fromUtf8("字库文件太短：应有%1字节（%2块，每块%3字节），所选文件只有%4字节。没有发送任何数据。")
                             .arg(kFontLibraryBytes)
                             .arg(kFontBlocks)
                             .arg(kFontBlockBytes)
                             .arg(size));
  return false;
}

Bytes Block(const Bytes& library, int i) {
  const auto from = library.begin() + static_cast<long>(i) * kFontBlockBytes;
  return Bytes(from, from + kFontBlockBytes);
}

void OpenPortIfClosed(App& app) {
  if (!app.comm.PortOpen()) app.comm.SetPortOpen(true);
}

// Sends block i and waits for its acknowledgement.
bool SendBlock(App& app, int i) {
  app.pump.Run();
  app.link.SendBytes(Cmd91_FontBlock(static_cast<uint8_t>(i)));
  app.link.WaitSendDone();
  app.link.SendBytes(Block(Captions(app).FontLibData, i));
  return app.link.ReadReply(1, 5500) == QStringLiteral("55");
}

// The code bytes of Text6's first character; nullopt for an empty box.
std::optional<Bytes> GlyphCode(App& app) {
  const QString hex = TextToGbHex(BoxText(app.form1.Widget("Text6")));
  if (hex.size() < 4) return std::nullopt;
  return FromHexText(hex.left(4));
}

}  // namespace

void Command20Click(App& app) {
  if (!ChooseFontLibrary(app) || !LibraryComplete(app)) return;
  OpenPortIfClosed(app);
  app.link.SendBytes(Cmd90_StartFontLibrary());
  app.pump.Run();
  if (app.link.ReadReply(1, 58550) == QStringLiteral("55")) return;
  app.comm.SetPortOpen(false);
  app.prompter.TellError(QString::fromUtf8("返回错误1"));
}

void Command18Click(App& app) {
  if (!ChooseFontLibrary(app) || !LibraryComplete(app)) return;
  if (!app.link.OpenComm()) return;
  for (int i = 0; i < kFontBlocks; ++i) {
    if (!SendBlock(app, i)) {
      app.link.CloseComm();
      app.prompter.TellError(QString::fromUtf8("返回错误2  ") + QString::number(i));
      return;
    }
    app.clock.SleepMs(20);
  }
  app.link.CloseComm();
  app.prompter.Tell(QString::fromUtf8("下载完成"), MsgIcon::Critical, QStringLiteral("ok"));
}

// The listing's directive is a DB followed by a blank or by the end of its line (its data then
// starts on the next line); removing every "DB" would also eat the glyph's bytes DBh ("DBH").
// The listing's lines keep a line end between them until the directives are found; the dump's
// lines are joined as they stand.
std::optional<Bytes> GlyphCellOf(const QStringList& lines, bool fromListing) {
  QString digits = lines.join(fromListing ? QStringLiteral("\n") : QString());
  if (fromListing) {
    static const QRegularExpression directive(QStringLiteral("DB(?=[ \\t\\r\\n]|$)"));
    const QRegularExpressionMatch first = directive.match(digits);
    if (!first.hasMatch()) return std::nullopt;
    digits = digits.mid(first.capturedStart());
    digits.remove(directive);
    for (const char* mark : {" ", "\t", "H", ";", "\r", "\n"}) digits.remove(QString::fromLatin1(mark));
  }
  if (digits.size() < 2 * kGlyphBytes) return std::nullopt;
  bool ok = false;
  const Bytes cell = FromHexText(digits.left(2 * kGlyphBytes), &ok);
  if (!ok) return std::nullopt;
  return cell;
}

// A listing that gives no whole glyph is treated as missing: nothing is sent rather than a
// cell of made-up dots.
void Command13Click(App& app, int index) {
  const auto code = GlyphCode(app);
  if (!code) return;
  const bool fromListing = index == 0;
  const auto content = app.folder.Read(fromListing ? QStringLiteral("gai.txt") : QStringLiteral("backup_char.txt"));
  if (!content) return;
  const auto cell = GlyphCellOf(SplitTextLines(*content), fromListing);
  if (!cell) return;
  OpenPortIfClosed(app);
  app.link.SendBytes(Cmd48_ReplaceGlyph((*code)[0], (*code)[1]));
  app.link.SendBytes(*cell);
  app.link.WaitSendDone();
  app.comm.SetPortOpen(false);
}

void AttachFontLibrary(App& app) {
  OnLineClick(app, "Command20", Command20Click);
  OnLineClick(app, "Command18", Command18Click);
  for (int i = 0; i <= 1; ++i)
    OnLineClick(app, QStringLiteral("Command13(%1)").arg(i), [i](App& a) { Command13Click(a, i); });
}

}  // namespace capdesk
