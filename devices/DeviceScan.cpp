/*
 * Asks each address in the send queue with the presence query and reports who answered, and also
 * holds the older one-byte probes that build and search a fixed list of silent addresses. RunScan
 * forces the third send-target option before GetSendAddr, opens the line and walks
 * app.sendAddr.queue. It then puts the operator's first two options back, whether the loop ends
 * normally or by a CommError, and closes the port only after the report is shown. Probe, shared by
 * both pings, sends nothing when the address text is no byte value.
 */
#include "devices/DeviceScan.h"

#include <QRadioButton>
#include <QTreeWidget>

#include "common/CmdFrame.h"
#include "common/VbNumber.h"
#include "devices/AddressBook.h"
#include "devices/LineClick.h"
#include "devices/ReportWindow.h"
#include "devices/SendTarget.h"

namespace capdesk {
namespace {

constexpr int kPresenceReplyMs = 301;
constexpr int kPresencePauseMs = 51;

QRadioButton* TargetOption(App& app, int index) {
  return app.form1.Get<QRadioButton>(QStringLiteral("Option2(%1)").arg(index));
}

// The operator's send target, put back after the scan has used the queue.
struct SavedTarget {
  bool broadcast;
  bool specified;
};

// Only options 0 and 1 are kept, because option 2 is the one the scan forces on.
SavedTarget RememberTarget(App& app) { return {TargetOption(app, 0)->isChecked(), TargetOption(app, 1)->isChecked()}; }

// Only an option that was checked is set again; with neither checked, option 2 stays chosen after
// the scan.
void RestoreTarget(App& app, const SavedTarget& saved) {
  if (saved.broadcast) TargetOption(app, 0)->setChecked(true);
  if (saved.specified) TargetOption(app, 1)->setChecked(true);
}

// Address 5 gives "[5]、", so the report lists run together as "[3]、[5]、".
QString Entry(uint8_t address) { return QStringLiteral("[") + QString::number(address) + QString::fromUtf8("]、"); }

// A box counts as present only when its one-byte reply, as hex text, equals the hex text of the
// address asked; an "Err" reply, or an answer from another address, counts as silent.
bool Answered(App& app, uint8_t address) {
  SendQuery(app, Cmd16_Presence(address));
  const QString reply = app.link.ReadReply(1, kPresenceReplyMs);
  return reply != QStringLiteral("Err") && reply == ToHexText(Bytes{address});
}

void RunScan(App& app) {
  const SavedTarget saved = RememberTarget(app);
  if (!TargetOption(app, 2)->isChecked()) TargetOption(app, 2)->setChecked(true);
  // A failed queue or open ends with no report and the target put back; the port is not closed
  // here.
  if (!GetSendAddr(app) || !app.link.OpenComm()) {
    RestoreTarget(app, saved);
    return;
  }
  QString connected, unconnected;
  int connectedCount = 0, unconnectedCount = 0;
  try {
    for (uint8_t q : app.sendAddr.queue) {
      if (Answered(app, q)) {
        ++connectedCount;
        connected += Entry(q);
      } else {
        ++unconnectedCount;
        unconnected += Entry(q);
      }
      // The pause comes after every query, answered or not, so the scan takes at least 51 ms for
      // each queued address.
      app.clock.SleepMs(kPresencePauseMs);
    }
  } catch (const CommError&) {
    // The target is put back before the error goes on to the caller, which then owns the port's
    // state.
    RestoreTarget(app, saved);
    throw;
  }
  RestoreTarget(app, saved);
  ShowReport(app, ScanReportText(static_cast<int>(app.sendAddr.queue.size()), connected, connectedCount, unconnected,
                                 unconnectedCount));
  app.link.CloseComm();
}

// The probe frame carries the address text as one byte; a text that is no byte sends nothing.
std::optional<QString> Probe(App& app, const QString& address, int ms) {
  const auto value = ByteValue(address);
  if (!value) return std::nullopt;
  SendQuery(app, Cmd12_Probe(static_cast<uint8_t>(*value)));
  app.link.WaitSendDone();
  return app.link.ReadReply(1, ms);
}

}  // namespace

QString ScanReportText(int asked, const QString& connected, int connectedCount, const QString& unconnected,
                       int unconnectedCount) {
  const QString crlf = QStringLiteral("\r\n");
  const QStringList lines = {
      QString::fromUtf8("您共选择了") + QString::number(asked) + QString::fromUtf8("个设备"),
      QString::fromUtf8("已连接设备：") + QString::number(connectedCount) + QString::fromUtf8("个"),
      QString::fromUtf8("未连接设备：") + QString::number(unconnectedCount) + QString::fromUtf8("个"),
      QString(),
      QString::fromUtf8("已连接设备地址码包括：") + connected,
      QString(),
      QString::fromUtf8("未连接设备地址码包括：") + unconnected,
      QString(),
      QString::fromUtf8("如果错误请检查："),
      QString::fromUtf8("① RS485(RS232)通信连线是否连接好？"),
      QString::fromUtf8("② 通信端口及波特率是否设置正确？"),
      QString::fromUtf8("③ 各无线数传模块是否连接好？"),
      QString::fromUtf8("④ 各无线数传模块参数是否设置正确？"),
      QString::fromUtf8("⑤ 以太网转RS485(RS232)模块是否连接好？"),
      QString::fromUtf8("⑥ 以太网转RS485(RS232)模块参数是否设置正确？"),
      QString::fromUtf8("⑦ 或者重新扫描试试"),
      QString::fromUtf8("⑧ 其它没料到的问题 …，自己无法解决可联系供应商"),
  };
  // Every line, the last one included, ends in CR LF.
  return lines.join(crlf) + crlf;
}

bool PingAddr(App& app, const QString& address) {
  // Waits 250 ms, and any reply except "Err" counts as present.
  const auto reply = Probe(app, address, 250);
  return reply && *reply != QStringLiteral("Err");
}

bool PingAddrNotFF(App& app, const QString& address) {
  // Waits only 30 ms; true when no frame was sent (text is no byte) or the reply is anything but
  // "FF", "Err" included.
  const auto reply = Probe(app, address, 30);
  return !reply || *reply != QStringLiteral("FF");
}

void CollectFailedAddrs(App& app, FailedAddrList& failed) {
  // Cleared first, so if the open fails the caller finds no codes left over from an earlier run.
  failed.fill(QString());
  if (!app.link.OpenComm()) return;
  QTreeWidget* list = app.form1.Get<QTreeWidget>("ListView1");
  int count = 0;
  // Stops after 255 failures so entry 255 can still hold the count; the pump runs so the window
  // stays live across the 250 ms waits.
  for (int i = 0; i < list->topLevelItemCount() && count < 255; ++i) {
    app.pump.Run();
    const QString code = list->topLevelItem(i)->text(0);
    // A code edited by hand into no address is never sent; no box can answer it either.
    if (!IsAddressCode(code) || !PingAddr(app, code)) failed[static_cast<size_t>(count++)] = code;
  }
  // The count is stored as text, e.g. three silent rows store "3".
  failed[255] = QString::number(count);
}

void IsFailedAddr(const FailedAddrList& failed, const QString& address, bool& found) {
  // Clamped, so a count text outside 0-255 cannot read past the code entries.
  const int count = std::clamp(failed[255].toInt(), 0, 255);
  found = false;
  // No early exit: every entry up to the count is compared, and found stays true once a match is
  // seen.
  for (int i = 0; i < count; ++i)
    if (failed[static_cast<size_t>(i)] == address) found = true;
}

void SendCmdF7Legacy(App& app) {
  // Nothing is sent when there is no checked specified address.
  const auto address = CheckedSpecifiedAddress(app);
  if (!address) return;
  try {
    if (!app.comm.PortOpen()) app.comm.SetPortOpen(true);
    app.link.SendBytes(CmdF7_Legacy(*address));
    app.link.WaitSendDone();
    app.comm.SetPortOpen(false);
    app.clock.SleepMs(10);
  } catch (const CommError& e) {
    app.comm.Abandon();
    app.link.ShowCommError(e.number);
  }
}

void AttachDeviceScan(App& app) {
  // The scan runs as the click of Command28.
  OnLineClick(app, "Command28", RunScan);
}

}  // namespace capdesk
