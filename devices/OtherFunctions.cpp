/*
 * Dispatches clicks on the other-functions items Label2(0) to Label2(20). An item with a nonzero
 * kSwitchFunction entry sends a display switch frame. The other items send caption on/off or
 * restart, drop a hidden list, read back from a device, or open a dialog or the help text.
 * Combo20's pick and Command9 send their own frames. Sends resolve the target through GetSendAddr
 * into app.sendAddr. Restart and the start-up items also send its queue after their frame when it
 * is not empty.
 */
#include "devices/OtherFunctions.h"

#include <QComboBox>
#include <QPushButton>
#include <array>
#include <functional>

#include "common/CmdFrame.h"
#include "common/ListClick.h"
#include "common/MouseEvents.h"
#include "devices/DeviceDialogs.h"
#include "devices/HelpWindow.h"
#include "devices/PopupList.h"
#include "devices/ReadBack.h"
#include "devices/SendTarget.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

// The help item is the last index; Label2Click and AttachOtherFunctions use it as the upper bound
// of the items.
constexpr int kHelpItem = 20;
// The display switch function of each item; 0 where the item does something else.
constexpr std::array<int, 21> kSwitchFunction = {8, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 13, 16, 14, 15, 9, 10, 17, 0};

QString U(const char* text) { return QString::fromUtf8(text); }
QString ItemName(int index) { return QStringLiteral("Label2(%1)").arg(index); }

// Index 0 counts as no port chosen, and so does -1 when the list has no current item.
bool NoPortChosen(App& app) { return app.form1.Get<QComboBox>("Combo1")->currentIndex() <= 0; }

// Label19 shows the arrow prefix followed by the item's caption without its first character.
void NameLastItem(App& app, int index) {
  SetBoxText(app.form1.Widget("Label19"), U(" 最后一次操作 → ") + BoxText(app.form1.Widget(ItemName(index))).mid(1));
}

// "操作完成" only when the frame went out: a refused target or a failed open has said why.
void SendAndTell(App& app, const std::function<bool()>& send) {
  app.link.RunOperation([&] {
    if (send()) FlashStatus(app, U("操作完成"), 1000);
  });
}

// Returns false when there is no send target or the port fails to open, so SendAndTell shows no
// completion. The restart frame is sent and waited on before the queue.
bool Restart(App& app) {
  if (!GetSendAddr(app)) return false;
  if (!app.link.OpenComm()) return false;
  app.link.SendBytes(Cmd15_Restart(app.sendAddr));
  app.link.WaitSendDone();
  if (app.sendAddr.Count() > 0) {
    app.link.SendBytes(app.sendAddr.queue);
    app.link.WaitSendDone();
  }
  app.link.CloseComm();
  return true;
}

// A pick made while another operation holds the line would be refused, yet the list would show it.
void DropList(App& app, const QString& list, const PopupPlace& place) {
  if (!app.link.BeepIfBusy()) PopupList(app, list, place);
}

const char* const kBaudWarning =
    "警告：修改波特率操作只能在有线通信的情况下进行，使用无线数传模块时，修改波特率会导致通信暂时失效。\r\n"
    "因为这个操作只修改字幕机的通信波特率，而无线数传模块的波特率并没改变，这样字幕机的通信波特率与\r\n"
    "无线数传模块的波特率不一致，将导致通信失效，除非之后重新逐一设置修改无线数传模块的波特率\r\n\r\n"
    "您确定要修改吗？";

// Both confirmations must pass; declining either one leaves the lists untouched.
void ChangeBaud(App& app) {
  if (!app.prompter.Confirm(U(kBaudWarning))) return;
  if (!app.prompter.Confirm(U("最后一次确定，真的要修改吗？"))) return;
  // The item's place counts inside its group, the list's inside the panel; both are taken as they are.
  const QRect item = app.form1.Twips(ItemName(5));
  app.form1.SetVisible("Combo1", false);
  app.form1.SetVisible("Combo3", false);
  // For example, an item at top 1000 and left 400 places Combo2 at top 930 and left 550.
  DropList(app, QStringLiteral("Combo2"), {.top = item.top() - 70, .left = item.left() + 150, .enableFirst = true});
}

void DropStartupItems(App& app) {
  // The list's top follows item 11, raised 50 twips; its left follows the Frame3(1) group, moved
  // in 150.
  const int top = app.form1.Twips(ItemName(11)).top() - 50;
  const int left = app.form1.Twips("Frame3(1)").left() + 150;
  DropList(app, QStringLiteral("Combo20"), {.top = top, .left = left, .enableFirst = true});
}

// The text is set before the window shows. The sizes are fixed: a 5600 x 3600 twip box in a 5600 x
// 4000 window.
void ShowStaticCaption(App& app, const QString& text) {
  Form& f2 = app.form2.Get();
  SetBoxText(f2.Widget("RichTextBox1"), text);
  f2.Host()->show();
  f2.Host()->setWindowTitle(U("获得指定地址的静止字幕信息"));
  f2.SetWidth("RichTextBox1", 5600);
  f2.SetHeight("RichTextBox1", 3600);
  SetWindowTwips(f2.Host(), 5600, 4000);
  f2.SetVisible("RichTextBox1", true);
}

void StaticCaptionOfAddress(App& app) {
  // The address box lets an empty text and negative numbers pass; neither names a box to ask.
  const auto address = CheckedSpecifiedAddress(app);
  if (!address) return;
  QString text;
  // The window opens only when RunOperation reports that the read ran.
  if (app.link.RunOperation([&] { text = Get_JzZmOnLine(app, *address); })) ShowStaticCaption(app, text);
}

const char* const kSingleBoxQuestion =
    "这个操作将读出设备的波特率、地址码，不能有多台设备连接\r\n\r\n                         确认只有单台设备连接吗？";

// Channels 0-3 are numbered 1-4 in the result, one line each. The status box is hidden only after
// all four reads.
void ReadChannels(App& app) {
  QString result;
  // A line error ends the operation, which hides the status box too.
  for (uint8_t ch = 0; ch < 4; ++ch)
    result += U("第") + QString::number(ch + 1) + U("路：") + ReadDevParam(app, ch) + QStringLiteral("\r\n");
  HideStatus(app);
  app.prompter.Tell(result, MsgIcon::None, QString());
}

void ChannelSettings(App& app) {
  // The port is checked before the question is asked, so without a port there is no single-device
  // question.
  if (NoPortChosen(app)) {
    app.prompter.Tell(U("还没选择串口！"), MsgIcon::Critical, QString());
    return;
  }
  const MessageBoxRequest ask{U(kSingleBoxQuestion), MsgButtons::YesNo, MsgIcon::None, QString(), MsgDefault::First, true};
  if (app.prompter.Ask(ask) != MsgAnswer::Yes) return;
  app.link.RunOperation([&] {
    ShowBusyText(app, U("正在读出…"));
    ReadChannels(app);
  });
}

void RunItem(App& app, int index) {
  // The table is looked up first. For example, item 0 sends function 8, and item 18 sends 10, the
  // same as item 1. Only items whose entry is 0 reach the switch. The table has 21 entries, so the
  // index must already be within 0-20.
  if (const int p = kSwitchFunction[static_cast<size_t>(index)]) return SendAndTell(app, [&] { return SendFuncSwitch(app, p); });
  switch (index) {
    case 2:
    case 3: return SendAndTell(app, [&] { return SendCaptionOnOff(app, index == 2 ? 0 : 1); });
    case 4: return SendAndTell(app, [&] { return Restart(app); });
    case 5: return ChangeBaud(app);
    case 6: return StaticCaptionOfAddress(app);
    case 7: return ChannelSettings(app);
    case 8: return ReadCaptionInfo(app);
    case 9: return OpenFactoryReset(app);
    case 10: return OpenAddressEntry(app);
    case 11: return DropStartupItems(app);
    case kHelpItem: return ShowHelpText(app, QStringLiteral("other_readme.txt"), U("其他功能"));
    default: return;
  }
}

}  // namespace

void Label2Click(App& app, int index) {
  // Indexes outside 0-20 are ignored. The help item leaves the last-operation label as it was.
  if (index < 0 || index > kHelpItem) return;
  if (index != kHelpItem) NameLastItem(app, index);
  RunItem(app, index);
}

bool SendFuncSwitch(App& app, int p) {
  // Functions outside 8-17 are rejected before the target or the port is touched; every nonzero
  // kSwitchFunction entry lies in that range.
  if (p < 8 || p > 17) return false;
  if (!GetSendAddr(app)) return false;
  if (!app.link.OpenComm()) return false;
  app.link.SendBytes(Cmd13_DisplaySwitch(app.sendAddr, static_cast<uint8_t>(p)));
  app.link.CloseComm();
  return true;
}

void Combo20Click(App& app, int position) {
  // A visible second window is taken for the start-up splash, whatever it shows.
  if (app.form2.Visible() || NoPortChosen(app)) return;
  // Positions 0-3 send the save flag 1 with item number position. Positions 5-8 send flag 0 with
  // position - 5, so position 6 gives flag 0 and item 1. Position 4 sends nothing.
  if (position < 0 || position > 8 || position == 4) return;
  const bool save = position < 4;
  const uint8_t which = static_cast<uint8_t>(save ? position : position - 5);
  app.link.RunOperation([&] {
    if (!GetSendAddr(app)) return;
    // OpenCommChk must return 0 before the port opens; any other result ends the operation without
    // a frame.
    if (app.link.OpenCommChk() != 0) return;
    if (!app.link.OpenComm()) return;
    app.link.SendBytes(Cmd13_StartupItems(app.sendAddr, save ? 1 : 0, which));
    if (app.sendAddr.Count() > 0) app.link.SendBytes(app.sendAddr.queue);
    FlashStatus(app, U("操作完成"), 1000);
    app.link.CloseComm();
  });
}

void Command9Click(App& app) {
  const int source = app.form1.Get<QComboBox>("Combo28")->currentIndex();
  // A negative index means the list has no current item, so nothing is sent. This frame carries no
  // send-target address.
  if (source < 0) return;
  app.link.RunOperation([&] {
    if (!app.link.OpenComm()) return;
    app.link.SendBytes(Cmd14_VideoSource(static_cast<uint8_t>(source)));
    app.link.WaitSendDone();
    app.link.CloseComm();
  });
}

void AttachOtherFunctions(App& app) {
  // Each pass captures its own index and item, and the enabled check happens at click time.
  // Command9 runs its own operation rather than going through OnLineClick.
  for (int i = 0; i <= kHelpItem; ++i) {
    QWidget* item = app.form1.Widget(ItemName(i));
    // A disabled item takes no click.
    OnClick(item, [&app, i, item] {
      if (item->isEnabled()) Label2Click(app, i);
    });
  }
  OnListClick(app.form1.Get<QComboBox>("Combo20"), [&app](int position) { Combo20Click(app, position); });
  auto* command9 = app.form1.Get<QPushButton>("Command9");
  QObject::connect(command9, &QPushButton::clicked, command9, [&app] { Command9Click(app); });
}

}  // namespace capdesk
