/*
 * Runs the verification family. A sender builds VerifyFigures (sub-code, its own sum and count)
 * and calls RunVerification. Unless Check8 is checked, RunVerification only closes the line.
 * Otherwise it works out which boxes to ask, sends a 90h query to each, compares each 3-byte reply
 * with the figures and shows the boxes that failed. The single box and the first queue box get
 * JiaoYan6T's ten tries. Later queue boxes get one 301 ms wait. Data-block, scroll-text and
 * scroll-line checks end with the 19h 10h frame to the send target.
 */
#include "devices/Verification.h"

#include <QCheckBox>
#include <QRadioButton>

#include "common/CmdFrame.h"
#include "devices/Form1Names.h"
#include "devices/HelpWindow.h"
#include "devices/ReportWindow.h"
#include "devices/SendTarget.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A reply is three bytes; apart from the acknowledgement it holds the box's sum, then a two-byte
// count, high byte first.
constexpr int kReplyBytes = 3;
constexpr int kReplyMs = 301;
constexpr int kPauseMs = 51;
constexpr int kPasses = 10;

bool Checked(App& app, const QString& name) {
  auto* button = app.form1.Get<QAbstractButton>(name);
  return button && button->isChecked();
}

// Data-block and scroll-line checks wait a further 10 ms after the line opens before the first
// query.
bool SettlesAfterOpen(uint8_t subCode) { return subCode == kVerifyDataBlock || subCode == kVerifyScrollLines; }
bool Sends19h10(uint8_t subCode) {
  return subCode == kVerifyDataBlock || subCode == kVerifyScrollText || subCode == kVerifyScrollLines;
}

QString Failed(const QString& address) { return U("地址码为 ") + address + U(" 的设备通信校验失败") + "\r\n"; }

// The boxes asked: the queue's addresses, or the one box of the other targets (the specified
// address, or 00h for broadcast) with the name its report line gives it.
struct Asked {
  bool queue;
  Bytes addresses;
  QString name;
};

std::optional<Asked> AskedBoxes(App& app) {
  // Option2(2) is the address queue and Option2(1) the specified address; any other choice asks
  // address 00h, which the report names "0".
  if (Checked(app, "Option2(2)")) {
    if (!GetSendAddr(app)) return std::nullopt;
    return Asked{true, app.sendAddr.queue, QString()};
  }
  if (!Checked(app, "Option2(1)")) return Asked{false, {0x00}, QStringLiteral("0")};
  // A box that nobody chose is never asked.
  const auto address = CheckedSpecifiedAddress(app);
  if (!address) return std::nullopt;
  return Asked{false, {*address}, BoxText(app.form1.Widget(form1::kAddressBox))};
}

QString QueueQueries(App& app, const Bytes& queue, const VerifyFigures& figures) {
  QString report;
  for (size_t i = 0; i < queue.size(); ++i) {
    const Bytes query = Cmd90_Verify(queue[i], figures.subCode);
    SendQuery(app, query);
    // Only the first queue box gets JiaoYan6T's retries; each later box gets a single 301 ms wait,
    // and its time-out ("Err") counts as a failure.
    const QString reply = i == 0 ? JiaoYan6T(app, query) : app.link.ReadReply(kReplyBytes, kReplyMs);
    if (!VerifyPasses(reply, figures)) report += Failed(QString::number(queue[i]));
    app.clock.SleepMs(kPauseMs);
  }
  return report;
}

QString SingleQuery(App& app, uint8_t address, const QString& name, const VerifyFigures& figures) {
  const Bytes query = Cmd90_Verify(address, figures.subCode);
  SendQuery(app, query);
  return VerifyPasses(JiaoYan6T(app, query), figures) ? QString() : Failed(name);
}

void ShowScrollParamsReport(App& app, const QString& report) {
  ShowTextWindow(app, U("滚动参数"), {3000, 4600}, {3000, 5500}, report);
  app.prompter.Beep();
  app.clock.SleepMs(20);
  app.prompter.Beep();
}

void ShowOutcome(App& app, uint8_t subCode, const QString& report) {
  if (!report.isEmpty()) {
    if (subCode == kVerifyScrollParams) return ShowScrollParamsReport(app, report);
    return ShowReport(app, report);
  }
  if (subCode == kVerifyAck) return FlashStatus(app, U("操作完成！"), 1000);
  // A clean check of any sub-code other than the acknowledgement hides the second window when it
  // is loaded.
  if (app.form2.Loaded()) app.form2.Get().Host()->hide();
  app.pump.Run();
}

}  // namespace

int ByteSum(const Bytes& bytes) {
  int sum = 0;
  // Reduced at every step, so the result stays in 0..255; bytes FFh and 02h give 1.
  for (uint8_t b : bytes) sum = (sum + b) % 256;
  return sum;
}

bool VerifyPasses(const QString& reply, const VerifyFigures& figures) {
  if (reply == QStringLiteral("Err")) return false;
  // The acknowledgement is matched as hex text against 06 55 AA, not against a sum and a count.
  if (figures.subCode == kVerifyAck) return reply == ToHexText(kVerifyAckReply);
  const Bytes b = FromHexText(reply);
  // Compared as numbers: written side by side in hex, a sum of 1 with a count of 23h would
  // read the same as a sum of 12h with a count of 3.
  return b.size() == kReplyBytes && b[0] == figures.sum && b[1] * 256 + b[2] == figures.count;
}

void RunVerification(App& app, const VerifyFigures& figures) {
  // With Check8 unchecked, the line the sender left open is still closed here.
  if (!Checked(app, "Check8")) return app.link.CloseComm();
  app.clock.SleepMs(100);
  const auto asked = AskedBoxes(app);
  // An empty queue, a missing specified address or a line that will not open ends the check with
  // no report.
  if (!asked || !app.link.OpenComm()) return;
  if (SettlesAfterOpen(figures.subCode)) app.clock.SleepMs(10);
  const QString report = asked->queue ? QueueQueries(app, asked->addresses, figures)
                                      : SingleQuery(app, asked->addresses[0], asked->name, figures);
  if (Sends19h10(figures.subCode)) {
    app.clock.SleepMs(kPauseMs);
    // SendCaption19h10 reads the send target again and opens the line itself before writing its
    // frame.
    SendCaption19h10(app);
  }
  ShowOutcome(app, figures.subCode, report);
  app.link.CloseComm();
}

QString JiaoYan6T(App& app, const Bytes& X) {
  // Each pass waits 301 ms and then pauses 51 ms, so ten time-outs take about 3520 ms before "Err"
  // is returned.
  for (int pass = 0; pass < kPasses; ++pass) {
    const QString reply = app.link.ReadReply(kReplyBytes, kReplyMs);
    app.clock.SleepMs(kPauseMs);
    if (reply != QStringLiteral("Err")) return reply;
    SendQuery(app, X);
  }
  return QStringLiteral("Err");
}

void SendCaption19h10(App& app) {
  if (!GetSendAddr(app) || !app.link.OpenComm()) return;
  app.link.SendBytes(Cmd19_AfterVerify(app.sendAddr));
  if (app.sendAddr.Count() > 0) {
    app.link.SendBytes(app.sendAddr.queue);
    app.link.WaitSendDone();
  }
  app.clock.SleepMs(10);
  app.link.CloseComm();
}

void VerifyScrollParams(App& app, const Bytes& block) {
  int sum = 0;
  // For a full 13-byte block, bytes 0 to 12 are summed except byte 10, which makes the 12 bytes
  // that the count claims.
  for (size_t i = 0; i < block.size() && i < 13; ++i)
    if (i != 10) sum += block[i];
  RunVerification(app, {kVerifyScrollParams, sum % 256, 12});
}

void VerifyDataBlock(App& app, const Bytes& SendBuffer) {
  // The count is the size of the buffer; for a 300-byte buffer the box must answer with the count
  // bytes 01h 2Ch.
  RunVerification(app, {kVerifyDataBlock, ByteSum(SendBuffer), static_cast<int>(SendBuffer.size())});
}

void VerifyAck(App& app) { RunVerification(app, {kVerifyAck}); }

}  // namespace capdesk
