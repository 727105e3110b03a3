/*
 * Sends the GB2312 code bytes of a text to one checked address under earlier frame heads. There
 * are two forms: a scroll head followed by all the codes in one write, or a static head followed
 * by each code in its own write. PrepareJzText checks the mode, the address and the one-byte
 * length field before any port use. It builds the codes from the text itself, or as 16 codes
 * counted from Text5, depending on Option5(0). SendStaticTextLegacy wraps SendJzText with a saved
 * copy, a reply poll and a port abandoned on every way out.
 */
#include "captions/EarlierTextSenders.h"

#include <QRadioButton>
#include <optional>

#include "captions/CaptionsState.h"
#include "captions/GbCode.h"
#include "devices/Form1Names.h"
#include "devices/SendTarget.h"

namespace capdesk {
namespace {

QString TextOf(const App& app, const char* box) { return BoxText(app.form1.Widget(QString::fromUtf8(box))); }

// A length field that cannot hold the count would announce fewer codes than follow it.
bool LengthFits(App& app, size_t length, size_t field) {
  // For example, 300 codes against the one-byte field 0xFF are refused, while 255 pass.
  if (length <= field) return true;
  app.prompter.TellError(QString::fromUtf8("输入的信息太长了"));
  return false;
}

void OpenPortIfClosed(App& app) {
  if (!app.comm.PortOpen()) app.comm.SetPortOpen(true);
}

void SaveSentText(App& app, const char* file, const QString& text) {
  app.records.SaveFile(QStringLiteral("savefiles/") + QString::fromUtf8(file), text);
}

struct JzFrame {
  uint8_t address;
  Bytes codes;
};

// The static codes: the text's own with the text laid across, else 16 codes counted from Text5.
std::optional<JzFrame> PrepareJzText(App& app, const QString& text, int mode) {
  // Only modes 0 and 1 exist for the static head; any other mode refuses without a message.
  if (mode < 0 || mode > 1) return std::nullopt;
  const auto address = CheckedSpecifiedAddress(app);
  if (!address) return std::nullopt;
  const bool across = app.form1.Get<QRadioButton>("Option5(0)")->isChecked();
  const QString hex = across ? TextToGbHex(text) : MakeCodeSeq(TextOf(app, "Text5"), 16);
  JzFrame frame{*address, FromHexText(hex)};
  if (!LengthFits(app, frame.codes.size(), 0xFF)) return std::nullopt;
  return frame;
}

void NoteSilentBox(App& app) {
  // Only an FF answer marks the box as faulty; any other answer leaves the list unchanged.
  if (app.link.ReadReplyPoll(1) != QStringLiteral("FF")) return;
  QString& faults = Captions(app).FaultAddrText;
  // The heading is written once, before the first address; each faulty address then adds its Text1
  // value and a comma.
  if (faults.isEmpty()) faults = QString::fromUtf8("错误提示：下列地址对应的设备有故障或不存在\r\n");
  faults += TextOf(app, form1::kAddressBox) + QStringLiteral(",");
}

}  // namespace

void SendScrollCodesLegacy(App& app, int mode) {
  if (mode < 0 || mode > 3) return;
  const auto address = CheckedSpecifiedAddress(app);
  if (!address) return;
  const QString text = TextOf(app, "RichTextBox1(0)");
  const Bytes codes = FromHexText(TextToGbHex(text));
  // The scroll head's count field takes up to 0xFFFF codes, so 70000 bytes are refused.
  if (!LengthFits(app, codes.size(), 0xFFFF)) return;
  app.folder.MakeDir(QStringLiteral("savefiles"));
  OpenPortIfClosed(app);
  // Only mode 1 keeps a copy of the text, in savefiles/GDNR.txt.
  if (mode == 1) SaveSentText(app, "GDNR.txt", text);
  app.link.SendBytes(Cmd30_LegacyScrollHead(*address, mode, static_cast<int>(codes.size())));
  app.clock.SleepMs(10);
  app.link.SendBytes(codes);
  app.clock.SleepMs(2000);
  app.link.CloseComm();
}

bool SendJzText(App& app, const QString& text, int mode) {
  const auto frame = PrepareJzText(app, text, mode);
  if (!frame) return false;
  // The one-byte cast keeps the count, which PrepareJzText already held to 255 at most.
  app.link.SendBytes(Cmd32_LegacyStaticHead(frame->address, mode, static_cast<uint8_t>(frame->codes.size())));
  app.link.WaitSendDone();
  for (uint8_t code : frame->codes) {
    app.pump.Run();
    app.link.SendBytes(Bytes{code});
    app.link.WaitSendDone();
  }
  return true;
}

void SendCodesBytewise(App& app, const QString& text) {
  // Returns quietly on a closed port; it never opens one.
  if (!app.comm.PortOpen()) return;
  const Bytes codes = FromHexText(TextToGbHex(text));
  app.clock.SleepMs(1);
  for (uint8_t code : codes) {
    const Bytes TxBuf{code};
    app.link.SendBytes(TxBuf);
    app.link.WaitSendDone();
  }
}

void SendStaticTextLegacy(App& app, int mode) {
  const QString text = TextOf(app, "RichTextBox1(1)");
  // Called here only for its checks, so a refusal comes before the folder is made or the port
  // opened; SendJzText builds the frame again.
  if (!PrepareJzText(app, text, mode)) return;
  app.folder.MakeDir(QStringLiteral("savefiles"));
  if (mode == 1) SaveSentText(app, "JZNR.txt", text);
  int error = 0;
  try {
    OpenPortIfClosed(app);
    SendJzText(app, text, mode);
    // Address 255 is not polled for a reply.
    if (TextOf(app, form1::kAddressBox) != QStringLiteral("255")) NoteSilentBox(app);
    app.comm.SetPortOpen(false);
  } catch (const CommError& e) {
    error = e.number;
  }
  // Closed on every way out. After an error at once, giving up what it still held, and before
  // the message: the line may take again while the message is on the screen.
  app.comm.Abandon();
  app.link.ShowCommError(error);
}

}  // namespace capdesk
