/*
 * Handles the send screen's Command25(0) and (1). It sends the send box's text either as a scroll
 * caption or as a static caption. Command25Click checks that a port is chosen and the text is not
 * empty, puts 0 in an empty seconds box, and finds the send mode. Scroll modes pass through a
 * length check. They send the start-up caption (80h) when index is 0 and Check5 is ticked, and
 * otherwise a 22h caption through SendGdText and GDFS_ZK. Static modes use SendStaticCaption. Both
 * paths then remember the text for the mode and start auto-close. WriteStartupScroll is shared
 * with the start-up editor and leaves the port open for its caller to close.
 */
#include "captions/ScrollSend.h"

#include <QCheckBox>
#include <QComboBox>

#include "captions/AutoClose.h"
#include "captions/CaptionsState.h"
#include "captions/CurrentSendMode.h"
#include "captions/GbCode.h"
#include "captions/StaticParamRecords.h"
#include "captions/StaticText.h"
#include "devices/Form1Names.h"
#include "devices/LineClick.h"
#include "devices/SendTarget.h"
#include "devices/StatusBox.h"

namespace capdesk {

namespace {

QString SendBoxText(const App& app) { return BoxText(app.form1.Widget("RichTextBox1(0)")); }

bool IsEmptyText(const QString& text) {
  // Counts as empty: no text, one half-width space, one full-width space, or a lone CR LF.
  return text.isEmpty() || text == QStringLiteral(" ") || text == QString::fromUtf8("　") || text == QStringLiteral("\r\n");
}

bool Ticked(const App& app, const QString& name) {
  auto* box = app.form1.Get<QCheckBox>(name);
  // A box that is not found counts as unticked.
  return box && box->isChecked();
}

Bytes CodeBytes(const QString& text) { return FromHexText(TextToGbHex(text)); }


void RememberSentText(App& app, SendMode mode) {
  Captions(app).ModeText(mode) = SendBoxText(app);
  // The text is stored per mode, and that mode's changed flag is set by its index.
  Captions(app).TextChanged[mode.Index()] = true;
}

void SendScrollMode(App& app, int index, SendMode mode) {
  // The 2000-unit limit is checked before the busy text appears. Text that is too long hides the
  // status box and sends nothing.
  if (!GdTextFits(SendBoxText(app))) {
    HideStatus(app);
    app.prompter.TellError(QString::fromUtf8("超出范围，最多能发送") + QString::number(kMaxScrollUnits) +
                           QString::fromUtf8("个字符"));
    return;
  }
  ShowBusyText(app, QString::fromUtf8("正在发送 …"));
  // Check5 is consulted only for index 0. Index 1 always sends a 22h caption.
  if (index == 0 && Ticked(app, "Check5"))
    SendStartupScroll(app, SendBoxText(app));
  else
    SendGdText(app, index);
  app.pump.Run();
  // A refusal inside the sender still counts as a send here: the text is kept and the
  // auto-close step repeats the target check.
  RememberSentText(app, mode);
  StartAutoClose(app);
}

void SendStaticMode(App& app, SendMode mode) {
  if (!GetSendAddr(app)) {
    HideStatus(app);
    return;
  }
  if (!StaticNumbersUsable(app)) return;
  if (!app.link.OpenComm()) return;
  // The text is remembered and the static parameters are built only after the caption went out.
  if (!SendStaticCaption(app)) return;
  RememberSentText(app, mode);
  // Stores the panel's static parameters as they were at this send, under the mode just used.
  BuildStaticParams(app, mode);
  StartAutoClose(app);
}

}  // namespace

void Command25Click(App& app, int index) {
  // Held for the whole click and released on every return path when it leaves scope.
  const CountdownHold hold(app);
  auto* port = app.form1.Get<QComboBox>("Combo1");
  // Entry 0 of Combo1 is the closed-port choice.
  if (port->currentIndex() == 0) {
    app.prompter.TellError(QString::fromUtf8("串口关闭，先选择串口"));
    return;
  }
  if (IsEmptyText(SendBoxText(app))) {
    app.prompter.TellError(QString::fromUtf8("输入信息不能为空"));
    return;
  }
  QWidget* seconds = app.form1.Widget(form1::kSecondsBox);
  // An empty seconds box is filled with "0" before any send path reads it.
  if (BoxText(seconds).isEmpty()) SetBoxText(seconds, QStringLiteral("0"));
  const auto mode = CurrentSendMode(app);
  if (!mode) return;
  if (mode->IsScroll())
    SendScrollMode(app, index, *mode);
  else
    SendStaticMode(app, *mode);
}

void SendGdText(App& app, int index) {
  const uint8_t charSize = SendingMode(app).CharSize();
  if (!GetSendAddr(app)) {
    HideStatus(app);
    return;
  }
  const AddrBlock block = app.sendAddr;
  // The send kind index goes out as SaveYN, and the target's count as Gs.
  GDFS_ZK(app, block.address, SendBoxText(app), static_cast<uint8_t>(index), block.Count(), charSize, block.queue);
  app.pump.Run();
  RestoreMainWindow(app);
  app.pump.Run();
}

void GDFS_ZK(App& app, uint8_t ModeAddr, const QString& GdChar, uint8_t SaveYN, uint8_t Gs, uint8_t zfDot,
             const Bytes& addr) {
  if (!app.link.OpenComm()) {
    HideStatus(app);
    return;
  }
  const Bytes codes = CodeBytes(GdChar);
  // The queue is cut to Gs bytes, but never past its end. With Gs 3 and a 5-byte queue the first 3
  // are sent; with Gs 8 all 5 are.
  AddrBlock block{ModeAddr, Bytes(addr.begin(), addr.begin() + std::min<size_t>(Gs, addr.size()))};
  app.link.SendBytes(Cmd22_ScrollHead(block, SaveYN));
  app.clock.SleepMs(20);
  // The size frame carries the code byte count. For example, four full-width characters at two
  // bytes each give 8.
  app.link.SendBytes(Cmd22_ScrollSize(zfDot, static_cast<int>(codes.size())));
  app.clock.SleepMs(20);
  app.link.SendBytes(codes);
  FlashSent(app);
  app.link.CloseComm();
}

bool WriteStartupScroll(App& app, const QString& text, uint8_t charSize, bool waitEachWrite) {
  if (text.isEmpty()) {
    HideStatus(app);
    app.prompter.TellError(QString::fromUtf8("还没有添加滚动信息"));
    return false;
  }
  const QString hex = TextToGbHex(text);
  // 8000 digits is 4000 code bytes. The length checks come before the target and port, so a
  // refusal never opens the port.
  if (hex.size() > kMaxStartupCodeDigits) {
    HideStatus(app);
    app.prompter.TellError(QString::fromUtf8("输入的信息太长了"));
    return false;
  }
  const Bytes payload = Cmd80_StartupScrollPayload(FromHexText(hex));
  if (!GetSendAddr(app) || !app.link.OpenComm()) {
    HideStatus(app);
    return false;
  }
  const AddrBlock& block = app.sendAddr;
  auto send = [&app, waitEachWrite](const Bytes& bytes) {
    app.link.SendBytes(bytes);
    // With waitEachWrite, each frame is fully sent before the next one is queued.
    if (waitEachWrite) app.link.WaitSendDone();
  };
  send(Cmd80_StartupScrollHead(block, charSize, static_cast<int>(payload.size())));
  // The queue frame is sent only when the target lists at least one entry.
  if (block.Count() > 0) send(block.queue);
  send(payload);
  // The port is left open here, and the caller closes it.
  return true;
}

void SendStartupScroll(App& app, const QString& text) {
  if (!WriteStartupScroll(app, text, SendingMode(app).CharSize(), false)) return;
  FlashSent(app);
  RestoreMainWindow(app);
  app.pump.Run();
  app.link.CloseComm();
}

void AttachScrollSend(App& app) {
  for (int i = 0; i <= 1; ++i)
    OnLineClick(app, QStringLiteral("Command25(%1)").arg(i), [i](App& a) { Command25Click(a, i); });
}

}  // namespace capdesk
