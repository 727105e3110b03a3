/*
 * Wires the help buttons and the about label of the main window. Command4 picks a help file from
 * the current editor panel, or from the current send mode on the send screen. Command23 opens the
 * address-editor help, and Command36 shows the static-picture slot list in the second window.
 */
#include "window/Help.h"

#include <QComboBox>
#include <QPushButton>

#include "captions/CaptionsState.h"
#include "common/MouseEvents.h"
#include "devices/DevicesState.h"
#include "devices/HelpWindow.h"
#include "window/SendModes.h"

namespace capdesk {
namespace {

// Every literal here is UTF-8 source text, so it must pass through fromUtf8 to keep its Chinese
// characters.
QString U(const char* s) { return QString::fromUtf8(s); }

// The help of each editor panel.
struct PanelHelp {
  EditPanel panel;
  const char* file;
  const char* topic;
};
// Only these four panels have help here; any other panel's Command4 click opens nothing.
const PanelHelp kPanelHelp[] = {{EditPanel::ScrollParams, "edit_gdcs_readme.txt", "设置滚动参数"},
                                {EditPanel::StaticPictureText, "edit_jztw_readme.txt", "编辑静止图文及台标"},
                                {EditPanel::StartupScroll, "edit_zhkj_readme.txt", "编辑组合滚动快捷"},
                                {EditPanel::ScrollPictureText, "edit_dx_readme.txt", "编辑滚动图文短信"}};

// With no send mode chosen nothing opens; otherwise the topic is Combo8's current text.
void SendScreenHelp(App& app) {
  const auto mode = CurrentSendMode(app);
  if (!mode) return;
  const char* file = mode->IsScroll() ? "gd_nzzk_readme.txt" : "jz_nzzk_readme.txt";
  ShowHelpText(app, U(file), app.form1.Get<QComboBox>("Combo8")->currentText());
}

void Attach(App& app, const char* name, void (*handler)(App&)) {
  auto* button = app.form1.Get<QPushButton>(name);
  // The lambda keeps a reference to app, so app must outlive the button.
  QObject::connect(button, &QPushButton::clicked, button, [&app, handler] { handler(app); });
}

}  // namespace

// The send screen is tested first because its help depends on the mode, not on a fixed file.
void Command4Click(App& app) {
  const EditPanel panel = Devices(app).EditPanel;
  if (panel == EditPanel::SendScreen) return SendScreenHelp(app);
  for (const PanelHelp& help : kPanelHelp)
    if (help.panel == panel) return ShowHelpText(app, U(help.file), U(help.topic));
}

void Command23Click(App& app) { ShowHelpText(app, QStringLiteral("edit_addr_readme.txt"), U("编辑设备地址")); }

// The box height is set and the window resized to 5600 twips high, keeping its width, before the
// window is shown; the box is made visible and filled only after that.
void Command36Click(App& app) {
  Form& f2 = app.form2.Get();
  QWidget* window = f2.Host();
  window->setWindowTitle(QString());
  f2.SetHeight("RichTextBox1", 5000);
  SetWindowTwips(window, WindowTwips(window).width(), 5600);
  window->show();
  f2.SetVisible("RichTextBox1", true);
  SetBoxText(f2.Widget("RichTextBox1"), Captions(app).SlotListJzPic);
}

// Each line is followed by two CR LF pairs; the final empty line adds one more pair, so the text
// ends with four breaks in a row.
QString AboutText() {
  const QString twoBreaks = QStringLiteral("\r\n\r\n");
  QString text;
  for (const char* line : {"字幕机软件版本号为V0.34", "字幕机硬件版本号为V034",
                           "V0.34版的设计基本兼容旧版字幕机，并考虑适应用户采用无线数传模块",
                           "、以太网转RS485等串口服务器的通信规范，若有问题请致电厂商", ""})
    text += U(line) + twoBreaks;
  return text;
}

// Command32 and Command37 do nothing when clicked, and Command33 is given no effect.
void AttachHelp(App& app) {
  Attach(app, "Command4", Command4Click);
  Attach(app, "Command23", Command23Click);
  Attach(app, "Command36", Command36Click);
  // The about box has no icon and an empty title.
  OnClick(app.form1.Widget("Label26"), [&app] { app.prompter.Tell(AboutText(), MsgIcon::None, QString()); });
}

}  // namespace capdesk
