#include "devices/DeviceDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/CmdFrame.h"
#include "common/ListClick.h"
#include "common/Tables.h"
#include "devices/Form1Names.h"
#include "devices/PortChoice.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

const char* const kDevParamFailure = "通信错误，请检查通信端口及连接线等是否正确，或设备有故障";

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kChannelReplyMs = 200;
constexpr int kMaxEnteredAddress = 62;

QString U(const char* text) { return QString::fromUtf8(text); }

QComboBox* PortList(App& app) { return app.form1.Get<QComboBox>("Combo1"); }
bool NoPortChosen(App& app) { return PortList(app)->currentIndex() <= 0; }

void SetPortLabelRate(App& app, int baudIndex) { SetPortBaudLabel(app, PortList(app)->currentText(), BaudText(baudIndex)); }

// --- the channel read ---

void OpenAtRate(App& app, int baudIndex) {
  if (app.comm.PortOpen()) app.comm.SetPortOpen(false);
  app.comm.SetSettings(BaudSettings(baudIndex));
  app.clock.SleepMs(5);
  if (!app.comm.PortOpen()) app.comm.SetPortOpen(true);
  app.clock.SleepMs(5);
}

std::optional<int> AskByte(App& app, const Bytes& query) {
  app.link.SendBytes(query);
  const QString reply = app.link.ReadReply(1, kChannelReplyMs);
  if (reply == QStringLiteral("Err")) return std::nullopt;
  return reply.toInt(nullptr, 16);
}

std::optional<QString> ReadAtRate(App& app, uint8_t ch, int baudIndex) {
  OpenAtRate(app, baudIndex);
  const auto address = AskByte(app, Cmd12_ChannelAddress(ch));
  if (!address) return std::nullopt;
  app.clock.SleepMs(10);
  SetBoxText(app.form1.Widget(form1::kAddressBox), QString::number(*address));
  if (!app.comm.PortOpen()) app.comm.SetPortOpen(true);
  const auto version = AskByte(app, Cmd10_ChannelVersion(ch));
  if (!version) return std::nullopt;
  SetPortLabelRate(app, baudIndex);
  app.records.SaveRecordTxt(QStringLiteral("BTL"), QString::number(baudIndex));
  return DevParamSuccessText(*version, BaudText(baudIndex), *address);
}

// --- the factory-reset dialog ---

const char* const kResetWarning =
    "警告：在这里修改波特率是针对字幕机的，如果通信使用无线数传模块或者  \r\n\r\n"
    "以太网串口服务器，就不能在这里选择修改字幕机波特率。否则可能导致通  \r\n\r\n"
    "信失效，并无法再使用这个功能修复。如果不慎出错，只能对字幕机\r\n\r\n"
    "逐一修改了！\r\n\r\n"
    "           确定吗？";

bool Checked(Form& f2, const char* name) { return f2.Get<QCheckBox>(QString::fromUtf8(name))->isChecked(); }

// The new rate's position; the list takes typed text, and a text that is none of its rates
// gives no rate to send.
std::optional<int> NewRateIndex(Form& f2) {
  const QString text = f2.Get<QComboBox>("Combo1")->currentText();
  for (int i = 0; i < static_cast<int>(kBaudRates.size()); ++i)
    if (text == BaudText(i)) return i;
  return std::nullopt;
}

// Every box hears the new rate at whatever rate it runs now. A port that cannot be opened, or a
// line error on the way, ends it with the settings the PC had before.
bool ChangeAllRates(App& app, int newIndex) {
  const QString before = app.comm.Settings();
  try {
    for (int i = 0; i < static_cast<int>(kBaudRates.size()); ++i) {
      app.link.CloseComm();
      app.comm.SetSettings(BaudSettings(i));
      if (!app.link.OpenComm()) {
        app.comm.SetSettings(before);
        return false;
      }
      app.link.SendBytes(Cmd17_Baud(static_cast<uint8_t>(newIndex)));
      app.clock.SleepMs(100);
      app.pump.Run();
    }
  } catch (const CommError&) {
    app.comm.SetSettings(before);
    throw;
  }
  app.clock.SleepMs(2000);
  app.pump.Run();
  SetPortLabelRate(app, newIndex);
  app.pump.Run();
  app.records.SaveRecordTxt(QStringLiteral("BTL"), QString::number(newIndex));
  // The boxes have been told and the record says the new rate: the PC keeps to it too.
  app.link.CloseCommAt(BaudSettings(newIndex));
  return true;
}

bool DeleteStartupCaptions(App& app) {
  if (!app.link.OpenComm()) return false;
  app.link.SendBytes(Cmd15_DeleteStartup());
  app.clock.SleepMs(50);
  return true;
}

bool RunFactoryReset(App& app, bool deleteCaptions, std::optional<int> newRate) {
  ShowBusyText(app, U("正在修改…"));
  app.pump.Run();
  // A line error ends the operation, which hides the status box too.
  if (newRate && !ChangeAllRates(app, *newRate)) {
    HideStatus(app);
    return false;
  }
  ShowBusyText(app, U("正在删除…"));
  app.pump.Run();
  app.clock.SleepMs(1000);
  if (deleteCaptions && !DeleteStartupCaptions(app)) {
    HideStatus(app);
    return false;
  }
  HideStatus(app);
  app.link.CloseComm();
  return true;
}

void Command2Ok(App& app) {
  Form& f2 = app.form2.Get();
  const bool deleteCaptions = Checked(f2, "Check1(0)");
  const bool changeRate = Checked(f2, "Check1(1)");
  if (!deleteCaptions && !changeRate) {
    app.prompter.Tell(U("还没有选择项，至少得选择一项！"), MsgIcon::Critical, QString());
    return;
  }
  std::optional<int> newRate;
  if (changeRate) {
    newRate = NewRateIndex(f2);
    if (!newRate) {
      app.prompter.TellError(U("新的波特率必须是列表中的一项：1200、2400、4800、9600、19200、38400、57600、115200"));
      return;
    }
  }
  if (!app.prompter.Confirm(U(kResetWarning))) return;
  bool done = false;
  app.link.RunOperation([&] { done = RunFactoryReset(app, deleteCaptions, newRate); });
  // After a failed open the dialog stays, so the operator can try again or leave with "退出".
  if (done) app.form2.Unload();
}

void Command2Click(App& app, int index) {
  // The dialog's own reset lets window events run while it waits for the line: its buttons
  // start nothing meanwhile, and the dialog stays until the reset has ended.
  if (app.link.BeepIfBusy()) return;
  if (index == 0)
    app.form2.Unload();
  else
    Command2Ok(app);
}

// --- the address-entry dialog ---

void CheckEnteredAddress(App& app, QLineEdit* box) {
  const QString text = box->text();
  if (EnteredAddress(text)) return;
  const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
  app.prompter.TellError(digits ? U("数值不能大于62") : U("数值必须为0-62的十进制数"));
  box->setText(QStringLiteral("0"));
}

void Command1Click(App& app) {
  // A write refused because another operation holds the line leaves the dialog for another try.
  if (app.link.BeepIfBusy()) return;
  app.link.RunOperation([&] { WriteDevAddr(app); });
  if (!app.form2.Loaded()) return;
  Form& f2 = app.form2.Get();
  for (const char* name : {"Label4", "Label3", "Command1", "Text1"}) f2.SetVisible(QString::fromUtf8(name), false);
  app.form2.Unload();
}

// Enter anywhere in the window presses "写入地址" while it is shown, as a default button does.
class DefaultButtonFilter : public QObject {
 public:
  DefaultButtonFilter(QWidget* window, QPushButton* button) : QObject(window), button_(button) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !button_->isVisible() || !button_->isEnabled()) return false;
    button_->click();
    return true;
  }

 private:
  QPushButton* button_;
};

void AttachForm2(App& app, Form& f2) {
  auto* rates = f2.Get<QComboBox>("Combo1");
  rates->setInsertPolicy(QComboBox::NoInsert);
  OnListClick(rates, [&app](int) {
    Form& form = app.form2.Get();
    SetBoxText(form.Widget("Label5"), QStringLiteral(" ") + form.Get<QComboBox>("Combo1")->currentText() + QStringLiteral("BPS"));
  });
  auto* changeRate = f2.Get<QCheckBox>("Check1(1)");
  QObject::connect(changeRate, &QCheckBox::toggled, rates, [rates](bool on) { rates->setEnabled(on); });
  for (int i = 0; i < 2; ++i) {
    auto* button = f2.Get<QPushButton>(QStringLiteral("Command2(%1)").arg(i));
    QObject::connect(button, &QPushButton::clicked, button, [&app, i] { Command2Click(app, i); });
  }
  auto* write = f2.Get<QPushButton>("Command1");
  QObject::connect(write, &QPushButton::clicked, write, [&app] { Command1Click(app); });
  new DefaultButtonFilter(f2.Host(), write);
  auto* address = f2.Get<QLineEdit>(form2::kAddressBox);
  QObject::connect(address, &QLineEdit::textChanged, address, [&app, address] { CheckEnteredAddress(app, address); });
}

void HideOtherViews(Form& f2) {
  for (const char* name : {"RichTextBox1", "Label1", "Label2"}) f2.SetVisible(QString::fromUtf8(name), false);
}

}  // namespace

QString DevParamSuccessText(int version, const QString& rate, int address) {
  const QString v = (version <= 99 ? QStringLiteral("0") : QString()) + QString::number(version);
  return U("路成功读出!") + U("    版本号V") + v + U("、  波特率") + rate + U(" BPS") + U("、  地址码") + QString::number(address) +
         U(" (十进制)");
}

QString ReadDevParam(App& app, uint8_t ch) {
  if (NoPortChosen(app)) {
    app.prompter.Tell(U("还没选择串口！"), MsgIcon::Critical, QString());
    return QString();
  }
  const QString before = app.comm.Settings();
  std::optional<QString> found;
  try {
    for (int i = 0; i < static_cast<int>(kBaudRates.size()) && !found; ++i) found = ReadAtRate(app, ch, i);
  } catch (const CommError&) {
    app.comm.SetSettings(before);
    throw;
  }
  // The rate a box answered at, saved as the record, or the settings the PC had before.
  app.link.CloseCommAt(found ? app.comm.Settings() : before);
  return found.value_or(U(kDevParamFailure));
}

void OpenFactoryReset(App& app) {
  Form& f2 = app.form2.Get();
  ClickList(f2.Get<QComboBox>("Combo1"), 2);
  f2.SetVisible("Frame1", true);
  HideOtherViews(f2);
  app.form2.ShowAsDialog();
}

void OpenAddressEntry(App& app) {
  Form& f2 = app.form2.Get();
  SetBoxText(f2.Widget("Label4"), U("注意: 这个操作将自动分配4路地址码，分别为：") + kCrLf + kCrLf + U("   （输入框的数值 X 4）+ 通道号（0~3）"));
  f2.SetVisible("Label4", true);
  HideOtherViews(f2);
  app.form2.ShowAsDialog();
  for (const char* name : {"Label3", "Text1", "Command1"}) f2.SetVisible(QString::fromUtf8(name), true);
}

std::optional<int> EnteredAddress(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  for (QChar c : text)
    if (c < '0' || c > '9') return std::nullopt;
  QString digits = text;
  while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
  if (digits.size() > 2) return std::nullopt;
  const int value = digits.toInt();
  if (value > kMaxEnteredAddress) return std::nullopt;
  return value;
}

void WriteDevAddr(App& app) {
  const MessageBoxRequest ask{U("向设备写入地址码时不能有多台设备连接") + kCrLf + kCrLf + U("确认只有单台设备连接吗？"),
                              MsgButtons::YesNo, MsgIcon::None, U("向设备写入地址码"), MsgDefault::First, true};
  if (app.prompter.Ask(ask) != MsgAnswer::Yes) return;
  const QString entered = BoxText(app.form2.Get().Widget(form2::kAddressBox));
  const auto address = EnteredAddress(entered);
  if (!address) return;
  if (!app.link.OpenComm()) return;
  // One write straight to the port: the box takes its new address from a single frame.
  app.comm.Output(Cmd11_WriteAddress(static_cast<uint8_t>(*address)));
  app.link.WaitSendDone();
  app.link.CloseComm();
  SetBoxText(app.form1.Widget(form1::kAddressBox), entered);
}

void AttachDeviceDialogs(App& app) {
  app.form2.SetOnLoad([&app](Form& f2) { AttachForm2(app, f2); });
}

}  // namespace capdesk
