/*
 * Reads replies from caption devices over the link and turns them into text for the operator: the
 * caption-info report, the static caption, a device text, a raw 4096-byte read and a diagnostic
 * read. Sized reads take a fixed head first, whose length bytes give the size of the second read.
 * Replies arrive as hex text, which FromHexText turns into bytes, or as "Err". The reads run
 * inside app.link.RunOperation, taken here or through OnLineClick; Get_JzZmOnLine expects its
 * caller to hold the line.
 */
#include "devices/ReadBack.h"

#include <QComboBox>
#include <array>

#include "common/CmdFrame.h"
#include "common/GbkCodec.h"
#include "devices/Form1Names.h"
#include "devices/HelpWindow.h"
#include "devices/LineClick.h"
#include "devices/SendTarget.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
const QString kCrLf = QStringLiteral("\r\n");

constexpr int kCaptionInfoHeadBytes = 3;
// The block that follows the scroll text is 39 bytes; BlockLines reads its indexes 0-38.
constexpr int kCaptionInfoBlockBytes = 39;
// The values ending in Ms are the waits passed to ReadReplyHead and ReadReply.
constexpr int kCaptionInfoMs = 500;
constexpr int kStaticInfoHeadBytes = 4;
constexpr int kStaticInfoMs = 3000;
constexpr int kShortReadMs = 250;
constexpr int kRead4096Bytes = 4096;
constexpr int kDeviceTextHeadBytes = 3;
constexpr int kDeviceTextLongest = 4000;
// Replies are counted in signed 16-bit lengths; anything longer is no reply this program reads.
constexpr int kLongestReply = 32767;
// Reply lengths of the diagnostic selectors 0-4.
constexpr std::array<int, 5> kDiagnosticReplyBytes = {11, 6, 4096, 4096, 1};

bool IsErr(const QString& reply) { return reply == QStringLiteral("Err"); }

// Big-endian unsigned: the bytes 0x01, 0x02 give 258. SignedWord reads the same pair signed, so
// 0xFF, 0xFE gives -2.
int Length(const Bytes& b, size_t at) { return b[at] * 256 + b[at + 1]; }
int SignedWord(const Bytes& b, size_t at) { return static_cast<int16_t>((b[at] << 8) | b[at + 1]); }
QString Num(int value) { return QString::number(value); }

// A zero high byte yields a one-byte code; otherwise both bytes are decoded as GBK.
QString CodeToChar(uint8_t high, uint8_t low) {
  QByteArray code;
  if (high != 0) code.append(static_cast<char>(high));
  code.append(static_cast<char>(low));
  return FromGbk(code);
}

// --- the caption-info report -------------------------------------------------------------

const std::array<const char*, 4> kBrightness = {"最亮", "较亮", "较暗", "最暗"};
const std::array<const char*, 4> kDisplayItems = {"全部关闭", "仅显示滚动", "仅显示静止信息", "全部显示"};

// A line that only some values have: nullopt gives no line at all.
using MaybeLine = std::optional<QString>;

// Values outside 0-3 give no line, so the label is left out of the report entirely.
MaybeLine FromNames(const QString& label, int value, const std::array<const char*, 4>& names) {
  if (value < 0 || value > 3) return std::nullopt;
  return label + U(names[static_cast<size_t>(value)]);
}

QString FontSizeLine(int flag) {
  const QString label = U("滚动字体尺寸：");
  if (flag == 0) return label + U("大号");
  if (flag == 1) return label + U("小号");
  return label;  // a size the box has no name for: the label alone, like an unknown effect
}

// Codes 22-25 name fixed counts and 26 and up mean non-stop. Any lower code shows code minus one,
// so code 5 shows 4.
QString CountLine(int code) {
  const QString label = U("滚动次数：");
  switch (code) {
    case 22: return label + "30";
    case 23: return label + "40";
    case 24: return label + "50";
    case 25: return label + "100";
    default: break;
  }
  return code >= 26 ? label + U("不停滚动") : label + Num(code - 1);
}

// The checks run in this order, so a pause of 0 is reported as ineffective even when the count is
// non-stop. An enabled value of 0 reports the pause as cancelled.
QString PauseLine(int count, int pause, int enabled) {
  const QString line = U("滚动间歇时间：") + Num(pause) + U("秒");
  if (pause <= 0) return line + U("，间歇功能无效");
  if (count >= 26) return line + U("，但由于滚动次数设置了不停滚动，所以间歇功能无效");
  if (enabled == 0) return line + U("，但现已被取消了间歇功能");
  return line;
}

QString StartupTimeLine(int seconds) {
  const QString label = U("开机显示静止信息时间：");
  return seconds == 0 ? label + U("保持显示") : label + Num(seconds) + U("秒");
}

// Bit 0x80 suppresses the line. Bits 5-6 pick the brightness, so 0x45 gives index 2, while its low
// five bits, 5, pick the background effect in BlockLines.
MaybeLine StaticBrightnessLine(int look) {
  if (look & 0x80) return std::nullopt;
  return FromNames(U("静止信息亮度："), (look >> 5) & 0x03, kBrightness);
}

// Indexes are offsets within the 39-byte block; signed words start at 1, 13, 19, 29 and 32. The
// static width is block[28] times 8, so 4 gives 32. The empty strings become blank lines.
std::vector<MaybeLine> BlockLines(const Bytes& block) {
  const int look = block[34];
  return {CountLine(block[0]),
          PauseLine(block[0], SignedWord(block, 13), block[38]),
          U("滚动垂直位置：") + Num(SignedWord(block, 1)),
          FromNames(U("字符亮度："), block[3], kBrightness),
          U("滚动背景条效果：") + BgEffectName(block[4]),
          U("滚动背景条上端高度：") + Num(block[5]),
          U("滚动背景条下端高度：") + Num(block[6]),
          FromNames(U("字幕显示项："), block[7], kDisplayItems),
          U("滚动速度：") + Num(block[8]),
          U("滚动条水平偏移：") + Num(block[9] / 5),
          QString(),
          StartupTimeLine(SignedWord(block, 19)),
          QString(),
          U("静止信息尺寸（像素）：") + Num(block[28] * 8) + " x " + Num(SignedWord(block, 29)),
          U("静止信息水平偏移：") + Num(block[31]),
          U("静止信息垂直位置：") + Num(SignedWord(block, 32)),
          U("静止信息背景效果：") + BgEffectName(look & 0x1F),
          StaticBrightnessLine(look)};
}

// --- the second window as a read-back window ----------------------------------------------

void HideSecondWindow(App& app) {
  Form& f2 = app.form2.Get();
  f2.Host()->hide();
  f2.SetVisible("Label1", false);
}

// --- the caption-info read -----------------------------------------------------------------

// The message comes before the close: a query the line has not taken by then is given up first,
// so that a line which starts taking again while the message is on the screen gets nothing of a
// read the operator was told has failed.
void EndCaptionInfoRead(App& app, const QString& message) {
  HideSecondWindow(app);
  HideStatus(app);
  app.comm.DiscardOutput();
  app.prompter.Tell(message, MsgIcon::Critical, QString());
  app.link.CloseComm();
}

// The event pump runs so the status box can show before the blocking reads. The head's first two
// bytes give the text length and its third the font size flag. The second read takes that text
// plus the block.
void RunCaptionInfoRead(App& app, uint8_t address) {
  ShowBusyText(app, U("正在读取..."));
  app.pump.Run();
  if (!app.link.OpenComm()) return HideStatus(app);
  app.link.SendBytes(Cmd84_CaptionInfo(address));
  const QString headReply = app.link.ReadReplyHead(kCaptionInfoHeadBytes, kCaptionInfoMs);
  if (IsErr(headReply))
    return EndCaptionInfoRead(app, U("指定的设备不存在或没连接，请检查指定地址码是否有误或通信异常，请重试！1"));
  const Bytes head = FromHexText(headReply);
  const int length = Length(head, 0);
  // The total must fit a signed 16-bit length: a head length of 32729 plus 39 gives 32768, which
  // is refused.
  if (length + kCaptionInfoBlockBytes > kLongestReply)
    return EndCaptionInfoRead(app, U("设备回复的字幕长度无效，无法读出字幕信息，请重试！"));
  const QString restReply = app.link.ReadReply(length + kCaptionInfoBlockBytes, kCaptionInfoMs);
  app.pump.Run();
  if (IsErr(restReply))
    return EndCaptionInfoRead(app, U("指定的设备不存在或没连接，请检查指定地址码是否有误或通信通信异常，请重试！2"));
  const QString report = CaptionInfoReport(BoxText(app.form1.Widget(form1::kAddressBox)), head, FromHexText(restReply));
  ShowTextWindow(app, U("字幕信息"), {8300, 8600}, {8600, 9500}, report);
  HideStatus(app);
  app.link.CloseComm();
}

// --- the static-caption read ---------------------------------------------------------------

QString DecodeStaticText(const Bytes& bytes) {
  QString text;
  // A 0xFF byte is a line break and takes one byte. Any other byte starts a two-byte code, so 0xFF
  // followed by two other bytes gives a break and one character.
  for (size_t i = 0; i < bytes.size();) {
    if (bytes[i] == 0xFF) {
      text += kCrLf;
      ++i;
    } else if (i + 1 < bytes.size()) {
      text += CodeToChar(bytes[i], bytes[i + 1]);
      i += 2;
    } else {
      break;  // half a code at the end is no character
    }
  }
  return text;
}

const char* const kStaticCommError = "通信错误！";

// Head byte 0 is 0x01 for text; any other value marks a graphic, which is only described, never
// read. For example, size 4 and length 100 give "32 x 100" and 400 bytes. The port is left open on
// every return.
QString ReadStaticCaption(App& app, uint8_t address) {
  if (!app.link.OpenComm()) return U(kStaticCommError);
  app.link.SendBytes(Cmd90_ReadStatic(address));
  const QString headReply = app.link.ReadReplyHead(kStaticInfoHeadBytes, kStaticInfoMs);
  if (IsErr(headReply)) return U(kStaticCommError);
  const Bytes head = FromHexText(headReply);
  const int length = Length(head, 2);
  if (length == 0) return U("无静止字幕！");
  if (length > kLongestReply) return U("设备回复的静止字幕长度无效，无法读出！");
  const int size = head[1];
  if (head[0] != 0x01)
    return U("图形格式：") + Num(size * 8) + " x " + Num(length) + U("  总字节数：") + Num(size * length);
  const QString textReply = app.link.ReadReply(length, kStaticInfoMs);
  if (IsErr(textReply)) return U(kStaticCommError);
  // A size byte of 0x20 is labelled 32x32; every other size is labelled 48x48.
  const QString dots = head[1] == 0x20 ? U("字幕为32x32点阵,信息内容是：") : U("字幕为48x48点阵,信息内容是：");
  return dots + kCrLf + kCrLf + DecodeStaticText(FromHexText(textReply));
}

// --- the smaller reads ---------------------------------------------------------------------

const char* const kDeviceTextFailed = "读出失败！指定的设备不存在或通信出问题";

// A failed open and a rejected head (first byte above 16, length 0 or above 4000) both give an
// empty string. Only an "Err" reply gives the failure text. The caller closes the port.
QString ReadDeviceTextOnPort(App& app, uint8_t address, uint8_t p) {
  if (!app.link.OpenComm()) return QString();
  app.link.SendBytes(Cmd84_CaptionText(address, p));
  app.link.WaitSendDone();
  const QString headReply = app.link.ReadReplyHead(kDeviceTextHeadBytes, kShortReadMs);
  if (IsErr(headReply)) return U(kDeviceTextFailed);
  const Bytes head = FromHexText(headReply);
  if (head[0] > 16) return QString();
  const int length = Length(head, 0);
  if (length == 0 || length > kDeviceTextLongest) return QString();
  const QString textReply = app.link.ReadReply(length, kShortReadMs);
  if (IsErr(textReply)) return U(kDeviceTextFailed);
  return DecodeGbPairs(FromHexText(textReply), static_cast<size_t>(length));
}

// The reply is shown as the link returns it, without FromHexText. A missing address or a failed
// open shows nothing after the second window is hidden.
void Read4096(App& app) {
  HideSecondWindow(app);
  const auto address = CheckedSpecifiedAddress(app);
  if (!address || !app.link.OpenComm()) return;
  app.link.SendBytes(Cmd1A_Read4096(*address));
  app.link.WaitSendDone();
  const QString reply = app.link.ReadReply(kRead4096Bytes, kShortReadMs);
  ShowTextWindow(app, U("字幕信息"), {8000, 8600}, {8600, 8700}, reply);
  app.link.CloseComm();
}

// The diagnostic read opens and closes the port itself, without the settles of the link.
void DiagnosticRead(App& app) {
  // The selector must be 0-4 and picks the reply length, so 2 reads 4096 bytes. The port is opened
  // only when it is closed.
  const int selector = app.form1.Get<QComboBox>("Combo6")->currentIndex();
  if (selector < 0 || selector >= static_cast<int>(kDiagnosticReplyBytes.size())) return;
  if (!app.comm.PortOpen()) app.comm.SetPortOpen(true);
  app.link.SendBytes(Cmd89_Read(static_cast<uint8_t>(selector)));
  const QString reply = app.link.ReadReply(kDiagnosticReplyBytes[static_cast<size_t>(selector)], kShortReadMs);
  app.comm.SetPortOpen(false);
  SetBoxText(app.form1.Widget("RichTextBox1(0)"), reply);
  app.pump.Run();
}

}  // namespace

// Codes 0-6 name an effect, each with a leading space. Any other code gives an empty name, so its
// line shows the label alone.
QString BgEffectName(int code) {
  static const std::array<const char*, 7> kNames = {" 灰透明背景A", " 灰透明背景B", " 灰透明背景C", " 灰透明背景D",
                                                    " 黑背景覆盖",  " 灰背景覆盖",  " 无背景全透明"};
  if (code < 0 || code >= static_cast<int>(kNames.size())) return QString();
  return U(kNames[static_cast<size_t>(code)]);
}

QString DecodeGbPairs(const Bytes& codes, size_t byteCount) {
  QString text;
  // Pairs stop at byteCount or at the end of codes, whichever comes first; an odd count leaves its
  // last byte unread.
  for (size_t i = 0; i + 1 < byteCount && i + 1 < codes.size(); i += 2) text += CodeToChar(codes[i], codes[i + 1]);
  return text;
}

QString CaptionInfoReport(const QString& addressText, const Bytes& head, const Bytes& rest) {
  // The block starts at rest[length], right after the text. The character count halves the byte
  // length, so 10 gives 5 and 9 gives 4.5. Nullopt lines are dropped; every other line, blank ones
  // included, ends with CRLF.
  const int length = Length(head, 0);
  std::vector<MaybeLine> lines = {U("          以下是地址码为 ") + addressText + U(" 的字幕信息"),
                                  QString(),
                                  FontSizeLine(head[2]),
                                  U("滚动信息：") + DecodeGbPairs(rest, static_cast<size_t>(length)),
                                  U("滚动字符总数：") + QString::number(length / 2.0),
                                  QString()};
  const std::vector<MaybeLine> block = BlockLines(Bytes(rest.begin() + length, rest.end()));
  lines.insert(lines.end(), block.begin(), block.end());
  QString report;
  for (const MaybeLine& line : lines)
    if (line) report += *line + kCrLf;
  return report;
}

namespace {

void ReadCaptionInfoOnLine(App& app) {
  const auto address = CheckedSpecifiedAddress(app);
  if (!address) return;
  // 0xFF is refused before any port work; the message names it the broadcast address.
  if (*address == 0xFF) {
    app.prompter.Tell(U("这个操作不能为广播地址，只能指定特定设备，请修改指定地址码！"), MsgIcon::Critical, QString());
    return;
  }
  RunCaptionInfoRead(app, *address);
}

}  // namespace

void ReadCaptionInfo(App& app) {
  app.link.RunOperation([&] { ReadCaptionInfoOnLine(app); });
}

QString Get_JzZmOnLine(App& app, uint8_t Dzm) {
  const QString heading = U("(地址码 ") + Num(Dzm) + U(" 的设备)  ");
  // ReadStaticCaption returns without closing the port, so the close here follows each of its
  // results.
  const QString result = ReadStaticCaption(app, Dzm);
  app.link.CloseComm();
  return heading + result;
}

QString Get_JzZm(App& app, uint8_t Dzm) {
  // The failure text is set first, so it is what comes back when RunOperation refuses the read or
  // a line error ends it.
  QString result = U("(地址码 ") + Num(Dzm) + U(" 的设备)  ") + U(kStaticCommError);
  app.link.RunOperation([&] { result = Get_JzZmOnLine(app, Dzm); });
  return result;
}

QString ReadDeviceText(App& app, uint8_t p) {
  HideSecondWindow(app);
  // The address is checked before the operation, so a bad address is reported without holding the
  // line. The port is closed after the read returns.
  const auto address = CheckedSpecifiedAddress(app);
  if (!address) return QString();
  QString result;
  app.link.RunOperation([&] {
    result = ReadDeviceTextOnPort(app, *address, p);
    app.link.CloseComm();
  });
  return result;
}

void AttachReadBack(App& app) {
  // Both reads go through OnLineClick, which gives them the operation hold they do not take
  // themselves.
  OnLineClick(app, "Command16", DiagnosticRead);
  OnLineClick(app, "Command1", Read4096);
}

}  // namespace capdesk
