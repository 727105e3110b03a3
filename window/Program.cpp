#include "window/Program.h"

#include <QComboBox>
#include <QFont>
#include <QRadioButton>

#include "devices/AddressBook.h"
#include "devices/DeviceScan.h"
#include "devices/PortChoice.h"
#include "link/ComPortMap.h"
#include "window/Form1Table.h"
#include "window/MainWindow.h"
#include "window/Toolbar.h"

namespace capdesk {

void InstallFontSubstitutes() {
  QFont::insertSubstitution(QString::fromUtf8("宋体"), QStringLiteral("AR PL SungtiL GB"));
}

QString Program::BuiltInTitle() { return QString::fromUtf8("RNX9400 - 4 视频字幕机信息发布程序YP-V0.34"); }

Program::Program(const Seams& seams) : seams_(seams) {
  InstallFontSubstitutes();
  folder_ = std::make_unique<ProgramFolder>(seams.programFolder);
  records_ = std::make_unique<RecordStore>(*folder_, *seams.prompter);
  comm_ = std::make_unique<CommPort>(*seams.device, [this](int port) { return DevicePathForPort(*folder_, port); });
  link_ = std::make_unique<SerialLink>(*comm_, *seams.clock, *seams.prompter, *seams.pump);
  window_ = new MainWindow();
  form1_ = std::make_unique<Form>(window_);
  form1_->Build(Form1Table());
  form2_ = std::make_unique<Form2Host>();
  app_ = std::unique_ptr<App>(new App{*seams.clock, *seams.prompter, *seams.pump, *folder_, *records_, *comm_, *link_,
                                      *form1_, *form2_, {}, {}});
  form2_->SetOnUnload([this] { window_->setEnabled(true); });
  window_->onUnload = [this] { Close(); };
  AttachHandlers();
}

Program::~Program() {
  window_->onUnload = nullptr;
  form2_.reset();
  delete window_;
}

QWidget* Program::MainWidget() const { return window_; }

void Program::AttachHandlers() {
  link_->SetHooks({.resetPortChoice = [this] { form1_->Get<QComboBox>("Combo1")->setCurrentIndex(0); },
                   .portListText = [this] { return form1_->Get<QComboBox>("Combo1")->currentText(); }});
  AttachToolbar(*app_);
  AttachPortChoice(*app_);
  AttachAddressBook(*app_);
  AttachDeviceScan(*app_);
}

void Program::Start() {
  window_->setWindowTitle(BuiltInTitle());
  SetWindowTwips(window_, kForm1Width, kForm1Height);
  window_->setFixedSize(window_->size());
  RunStartup();
  window_->show();
}

void Program::RunStartup() {
  folder_->MakeDir("savefiles");
  LoadAddressBook(*app_);
  comm_->SetSettings(QStringLiteral("115200,N,8,1"));
  comm_->SetInputMode(1);
  comm_->SetInputLen(0);
  comm_->SetRThreshold(0);
  form2_->Get().Host()->show();
  form1_->Get<QComboBox>("Combo1")->setCurrentIndex(1);
  form1_->Get<QComboBox>("Combo2")->setCurrentIndex(7);
  form2_->Get().Host()->hide();
  form1_->Get<QRadioButton>("Option2(0)")->setChecked(true);
  link_->RunOperation([this] {
    if (link_->OpenComm()) link_->CloseComm();
  });
}

void Program::Close() { form2_->Unload(); }

}  // namespace capdesk
