#include "devices/PortChoice.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/CmdFrame.h"
#include "common/ListClick.h"
#include "common/Tables.h"
#include "devices/DevicesState.h"
#include "devices/PopupList.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

QComboBox* List(App& app, const char* name) { return app.form1.Get<QComboBox>(QString::fromUtf8(name)); }

QString ListText(App& app, const char* name) {
  QComboBox* list = List(app, name);
  return list ? list->currentText() : QString();
}

void WritePortRecord(App& app, int index) {
  app.folder.MakeDir("savefiles");
  app.records.SaveFile("savefiles/COM.TXT", QString::number(index));
}

void NoteShownPort(App& app, int index) { Devices(app).ShownPortIndex = index; }

// A port that is there but cannot be had (held by another program, or not this user's to open) is not
// taken: the list and the port number go back to what the label and COM.TXT still show, so the
// next frames go to the port the screen names. Putting the list back is no pick: it raises no Click.
void KeepShownPort(App& app, int port) {
  QComboBox* list = List(app, "Combo1");
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(Devices(app).ShownPortIndex);
  app.comm.SetCommPort(port);
}

// "关闭" is a state of the list and the label only: the port number stays at the last port.
void ChoosePortClosed(App& app, const QString& portText) {
  SetPortBaudLabel(app, portText, ListText(app, "Combo2"));
  WritePortRecord(app, 0);
  NoteShownPort(app, 0);
}

// Opening and closing at once tells the operator now, not at the first send, that the port is
// missing or held by another program.
void TryPort(App& app) {
  app.comm.SetPortOpen(true);
  app.comm.SetPortOpen(false);
}

void TakePort(App& app, int index, const QString& labelText, const char* listName, bool trial) {
  app.comm.SetCommPort(index);
  if (trial && !app.form2.Visible()) TryPort(app);
  if (app.comm.PortOpen()) app.comm.SetPortOpen(false);
  WritePortRecord(app, index);
  app.comm.SetCommPort(index);
  SetPortBaudLabel(app, labelText, ListText(app, "Combo2"));
  NoteShownPort(app, index);
  app.form1.SetVisible(QString::fromUtf8(listName), false);
}

}  // namespace

QString PortBaudLabelText(const QString& portText, const QString& rateText) {
  return QString::fromUtf8("  串 口：") + portText + QStringLiteral("\r\n\r\n") + QString::fromUtf8("  波特率：") + rateText +
         QStringLiteral("BPS");
}

void SetPortBaudLabel(App& app, const QString& portText, const QString& rateText) {
  SetBoxText(app.form1.Widget("Label25"), PortBaudLabelText(portText, rateText));
}

void DropPortList(App& app) {
  const QRect button = app.form1.Twips("Command11(0)");
  PopupList(app, "Combo1", {.top = button.top() + 160, .left = button.left(), .width = button.width(), .enableFirst = true});
}

void Combo1Click(App& app, int index) {
  if (index <= 0) {
    ChoosePortClosed(app, ListText(app, "Combo1"));
    return;
  }
  const QString portText = ListText(app, "Combo1");
  const int shownPort = app.comm.CommPortNumber();
  // The splash's restore does no port work, so it needs no hold on the line.
  auto choose = [&] {
    try {
      TakePort(app, index, portText, "Combo1", true);
    } catch (const CommError& e) {
      // The message names the port picked; a missing one sets the list back to "关闭" itself.
      app.link.ShowCommError(e.number);
      if (e.number != kErrPortMissing) KeepShownPort(app, shownPort);
    }
  };
  if (app.form2.Visible())
    choose();
  else
    app.link.RunOperation(choose);
}

void Combo2Click(App& app, int index) {
  const QString rateText = ListText(app, "Combo2");
  if (app.form2.Visible() || index < 0 || index > 7) {
    SetPortBaudLabel(app, ListText(app, "Combo1"), rateText);
    return;
  }
  app.link.RunOperation([&] {
    SetPortBaudLabel(app, ListText(app, "Combo1"), rateText);
    try {
      app.folder.MakeDir("savefiles");
      if (app.link.OpenCommChk() != 0) return;
      app.link.SendBytes(Cmd17_Baud(static_cast<uint8_t>(index)));
      FlashStatus(app, QString::fromUtf8("操作完成"), 1000);
      app.records.SaveRecordTxt("BTL", QString::number(index));
      app.form1.SetVisible("Combo2", false);
      // The box has the new rate and the record says it: the PC keeps to it, whatever the close tells.
      app.link.CloseCommAt(SettingsForRate(rateText));
      app.form1.SetEnabled("Combo2", false);
    } catch (const CommError&) {
      app.form1.SetEnabled("Combo2", false);
      throw;
    }
  });
}

void Combo29Click(App& app, int index) {
  Devices(app).EditPanel = EditPanel::SendScreen;
  QComboBox* copy = List(app, "Combo29");
  if (index <= 0) {
    ChoosePortClosed(app, copy->currentText());
    return;
  }
  try {
    app.comm.SetCommPort(index);
    if (index <= kPortCount) List(app, "Combo1")->setCurrentIndex(index);
    TakePort(app, index, copy->currentText(), "Combo29", false);
  } catch (const CommError& e) {
    if (e.number != kErrPortMissing) return;
    copy->setCurrentIndex(0);
    SetPortBaudLabel(app, QString::fromUtf8("关闭"), app.comm.Settings());
    app.prompter.TellError(QString::fromUtf8("该串口不存在！"));
  }
}

void AttachPortChoice(App& app) {
  auto* button = app.form1.Get<QPushButton>("Command11(0)");
  QObject::connect(button, &QPushButton::clicked, button, [&app] {
    // A port picked while an operation holds the line would be refused, yet the list would show it.
    if (!app.link.BeepIfBusy()) DropPortList(app);
    app.clock.SleepMs(50);
  });
  OnListClick(List(app, "Combo1"), [&app](int i) { Combo1Click(app, i); });
  if (QComboBox* rates = List(app, "Combo2")) OnListClick(rates, [&app](int i) { Combo2Click(app, i); });
  if (QComboBox* copy = List(app, "Combo29")) OnListClick(copy, [&app](int i) { Combo29Click(app, i); });
}

}  // namespace capdesk
