/*
 * Owns every part of the program and assembles them in dependency order. The program folder feeds
 * the record store and the port mapping, the port feeds the serial link, and the main window feeds
 * Form1 and the second window's owner. The App bundle of references is built last, once every part
 * exists. The constructor then attaches all handlers. Start runs the start-up sequence, and Close,
 * reached through the main window's unload, runs the shut-down once.
 */
#include "window/Program.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>

#include "captions/AutoClose.h"
#include "captions/FontLibrary.h"
#include "captions/ScrollParams.h"
#include "captions/ScrollSend.h"
#include "captions/StartupScrollEditor.h"
#include "captions/Downloads.h"
#include "captions/StaticPicture.h"
#include "captions/VerticalText.h"
#include "devices/AddressBook.h"
#include "devices/DeviceDialogs.h"
#include "devices/DeviceScan.h"
#include "devices/Form1Enabled.h"
#include "devices/OtherFunctions.h"
#include "devices/PortChoice.h"
#include "devices/StatusBox.h"
#include "devices/ReadBack.h"
#include "link/ComPortMap.h"
#include "window/BoxOwner.h"
#include "window/Form1Table.h"
#include "window/MainWindow.h"
#include "window/EditorPanels.h"
#include "window/EmptyTitles.h"
#include "window/Help.h"
#include "window/Keyboard.h"
#include "window/SendModes.h"
#include "window/SkinEngine.h"
#include "window/StartupAndExit.h"
#include "window/Toolbar.h"
#include "window/Validators.h"
#include "window/WindowLayout.h"

namespace capdesk {

void InstallFontSubstitutes() {
  QFont::insertSubstitution(QString::fromUtf8("宋体"), QStringLiteral("AR PL SungtiL GB"));
}

// Members are built in this order because each later part takes references to earlier ones;
// reordering would hand a null or unbuilt part to a constructor.
Program::Program(const Seams& seams) : seams_(seams) {
  InstallFontSubstitutes();
  QApplication::setFont(QFont(QString::fromUtf8("宋体"), 9));
  KeepEmptyTitlesEmpty();
  folder_ = std::make_unique<ProgramFolder>(seams.programFolder);
  records_ = std::make_unique<RecordStore>(*folder_, *seams.prompter);
  // The lambda asks the folder for the device path on every call, so the path follows the folder's
  // current mapping for that port.
  comm_ = std::make_unique<CommPort>(*seams.device, [this](int port) { return DevicePathForPort(*folder_, port); });
  link_ = std::make_unique<SerialLink>(*comm_, *seams.clock, *seams.prompter, *seams.pump);
  // window_ is a raw pointer that this Program deletes itself in its destructor.
  window_ = new MainWindow();
  form1_ = std::make_unique<Form>(window_);
  form1_->Build(Form1Table());
  form2_ = std::make_unique<Form2Host>();
  form2_->SetOwner(window_);
  WatchBoxOwner(window_);
  skin_ = std::make_unique<SkinEngine>();
  // The two empty braces leave App's last two members value-initialised.
  app_ = std::unique_ptr<App>(new App{*seams.clock, *seams.prompter, *seams.pump, *folder_, *records_, *comm_, *link_,
                                      *form1_, *form2_, {}, {}});
  // When the second window unloads, the main window is enabled again.
  form2_->SetOnUnload([this] { SetForm1Enabled(*app_, true); });
  window_->onUnload = [this] { Close(); };
  AttachHandlers();
}

// The address book is detached while app, forms and window still exist. onUnload is cleared so the
// window no longer calls back into this Program, and the second window goes before the window that
// owns it.
Program::~Program() {
  DetachAddressBook(*app_);
  window_->onUnload = nullptr;
  form2_.reset();
  delete window_;
}

QWidget* Program::MainWidget() const { return window_; }

void Program::AttachHandlers() {
  // Failed operations hide the status box, and a port reset puts Combo1 back on its first entry.
  link_->SetHooks({.resetPortChoice = [this] { form1_->Get<QComboBox>("Combo1")->setCurrentIndex(0); },
                   .portListText = [this] { return form1_->Get<QComboBox>("Combo1")->currentText(); },
                   .operationFailed = [this] { HideStatus(*app_); },
                   .lineWaitStep =
                       [this] {
                         // During each step of a line wait, window events run while the hold keeps
                         // Form1 from taking new input; the hold ends when the step returns.
                         const Form1InputHold hold(*app_);
                         app_->pump.Run();
                       }});
  AttachToolbar(*app_);
  AttachPortChoice(*app_);
  AttachAddressBook(*app_);
  AttachDeviceScan(*app_);
  AttachWindowLayout(*app_);
  AttachSendModes(*app_);
  AttachEditorPanels(*app_);
  AttachValidators(*app_);
  AttachStartupAndExit(*app_);
  AttachScrollSend(*app_);
  AttachAutoClose(*app_);
  AttachScrollParams(*app_);
  AttachStartupScrollEditor(*app_);
  AttachFontLibrary(*app_);
  AttachDownloads(*app_);
  AttachVerticalText(*app_);
  AttachStaticPicture(*app_);
  AttachOtherFunctions(*app_);
  AttachDeviceDialogs(*app_);
  AttachReadBack(*app_);
  AttachHelp(*app_);
  // The keyboard setup comes last and reaches every push button that exists in the window at this
  // point.
  AttachKeyboard(*app_);
}

void Program::Start() { RunStartup(*app_, *skin_); }

// unloaded_ lets the shut-down run at most once, however many times Close is reached.
void Program::Close() {
  if (unloaded_) return;
  unloaded_ = true;
  RunShutdown(*app_);
}

}  // namespace capdesk
