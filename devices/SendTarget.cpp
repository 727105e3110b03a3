/*
 * Turns the main window's send-target choice into app.sendAddr and sends through it: broadcast
 * gives address FFh, the specified address gives the box's number, and the address queue gives FFh
 * plus up to 255 queue bytes parsed from the checked list rows. GetSendAddr has to succeed before
 * a sender reads app.sendAddr. SendCaptionOnOff shows the order of a send: the 19h frame first,
 * then the queue bytes, waiting for them to be written before the line is closed.
 */
#include "devices/SendTarget.h"

#include <QRadioButton>
#include <QTreeWidget>

#include "common/Tables.h"
#include "devices/AddressBook.h"
#include "devices/Form1Names.h"
#include "devices/NumberBoxes.h"
#include "devices/StatusBox.h"

namespace capdesk {

QString GetCheckedAddrs(const QTreeWidget* list) {
  QString s;
  if (!list) return s;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = list->topLevelItem(i);
    // A code edited by hand into no address would shift every later queue address.
    if (row->checkState(0) == Qt::Checked && IsAddressCode(row->text(0))) s += row->text(0).rightJustified(3, '0');
  }
  return s;
}

void SendQuery(App& app, const Bytes& query) {
  app.comm.ClearInBuffer();
  app.link.SendBytes(query);
}

namespace {

bool OptionSet(App& app, int index) {
  // Option2 is an indexed group of radio buttons; a button that is not found counts as unchecked.
  auto* option = app.form1.Get<QRadioButton>(QStringLiteral("Option2(%1)").arg(index));
  return option && option->isChecked();
}

}  // namespace

std::optional<uint8_t> SpecifiedAddress(App& app) {
  const auto value = NumberBoxValue(app, kAddressNumberBox);
  if (!value) return std::nullopt;
  return static_cast<uint8_t>(*value);
}

std::optional<uint8_t> CheckedSpecifiedAddress(App& app) {
  const auto value = CheckedNumberBoxValue(app, kAddressNumberBox);
  if (!value) return std::nullopt;
  return static_cast<uint8_t>(*value);
}

bool GetSendAddr(App& app) {
  AddrBlock block;
  if (OptionSet(app, kBroadcast)) {
    block.address = 0xFF;
  } else if (OptionSet(app, kSpecifiedAddress)) {
    // The box's validator lets an empty text and a negative number pass; neither is an
    // address, so nothing is sent to a box nobody chose.
    const auto address = SpecifiedAddress(app);
    if (!address) {
      HideStatus(app);
      app.prompter.TellError(QString::fromUtf8(kAddressNumberBox.read.outOfRange));
      return false;
    }
    block.address = *address;
  } else {
    const QString s = GetCheckedAddrs(app.form1.Get<QTreeWidget>("ListView1"));
    if (s.isEmpty()) {
      HideStatus(app);
      app.prompter.Tell(QString::fromUtf8("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"), MsgIcon::Critical,
                        QString());
      return false;
    }
    // Each address takes three digits, so "001255" gives 1 and 255; the loop stops before any
    // group shorter than three characters and after 255 addresses.
    for (qsizetype i = 0; i + 3 <= s.size() && block.queue.size() < 255; i += 3)
      block.queue.push_back(static_cast<uint8_t>(s.mid(i, 3).toInt()));
    block.address = 0xFF;
  }
  app.sendAddr = block;
  return true;
}

bool SendCaptionOnOff(App& app, uint8_t p) {
  if (!GetSendAddr(app)) return false;
  if (!app.link.OpenComm()) return false;
  app.link.SendBytes(Cmd19_CaptionOnOff(app.sendAddr, p));
  // Only a queue target has bytes to follow the frame, and they are waited for before CloseComm.
  if (app.sendAddr.Count() > 0) {
    app.link.SendBytes(app.sendAddr.queue);
    app.link.WaitSendDone();
  }
  app.link.CloseComm();
  return true;
}

}  // namespace capdesk
