/*
 * Builds the second window on demand from its design table and frees it on unload. Get makes the
 * Window and its Form together, makes it transient for the owner and builds the controls. Only
 * then does it run onLoad, so handlers see every control. Unload clears both pointers, hides the
 * window, defers its deletion and then runs onUnload; the window's close button goes through the
 * same path. The destructor drops onUnload first, so destroying the host frees the window without
 * running that callback.
 */
#include "devices/Form2.h"

#include <QCloseEvent>
#include <QWindow>

namespace capdesk {

namespace {

// Design values of the second window's controls (twips, inside Form2 or inside its Frame1).
const ControlDef kForm2Table[] = {
    {.name = "Label2", .kind = Kind::Label, .caption = "欢迎使用多功能字幕机", .left = 720, .top = 960, .width = 3495, .height = 375,
     .font = {"宋体", 15.75, true}},
    {.name = "Label1", .kind = Kind::Label, .caption = "正在加载设置，请稍候。。。", .left = 1080, .top = 1800, .width = 3135, .height = 255},
    // The window's client area is 2790 twips high: the reset frame, with its buttons raised
    // inside it, and the address note end above its lower edge.
    {.name = "Frame1", .kind = Kind::Frame, .caption = "请选择恢复出厂选项", .left = 120, .top = 120, .width = 4455, .height = 2550, .visible = false},
    {.name = "Check1(0)", .kind = Kind::Check, .parent = "Frame1", .caption = "删除所有连接设备的开机字幕", .left = 120, .top = 360, .width = 3375, .height = 255},
    {.name = "Check1(1)", .kind = Kind::Check, .parent = "Frame1", .caption = "修改所有连接设备的通信波特率为：", .left = 120, .top = 840, .width = 3255, .height = 255},
    {.name = "Combo1", .kind = Kind::EditList, .parent = "Frame1", .caption = "", .left = 120, .top = 1200, .width = 1455, .height = 300, .enabled = false,
     .items = "1200|2400|4800|9600|19200|38400|57600|115200"},
    {.name = "Label5", .kind = Kind::Label, .parent = "Frame1", .caption = "115200BPS", .left = 3400, .top = 840, .width = 900, .height = 255},
    {.name = "Command2(0)", .kind = Kind::Button, .parent = "Frame1", .caption = "退出", .left = 2040, .top = 2040, .width = 855, .height = 375},
    {.name = "Command2(1)", .kind = Kind::Button, .parent = "Frame1", .caption = "确定", .left = 3360, .top = 2040, .width = 855, .height = 375},
    {.name = "Label3", .kind = Kind::Label, .caption = "输入十进制0-62地址码：", .left = 120, .top = 1440, .width = 2295, .height = 255, .visible = false},
    {.name = "Text1", .kind = Kind::Text, .caption = "0", .left = 2160, .top = 1440, .width = 495, .height = 270, .visible = false, .centred = true},
    {.name = "Command1", .kind = Kind::Button, .caption = "写入地址", .left = 2760, .top = 1440, .width = 1095, .height = 375, .visible = false},
    {.name = "Label4", .kind = Kind::Label, .caption = "注意：这个操作将自动分配", .left = 360, .top = 2040, .width = 4095, .height = 735, .visible = false},
    {.name = "RichTextBox1", .kind = Kind::RichText, .caption = "", .left = 120, .top = 120, .width = 4455, .height = 375, .visible = false},
};

}  // namespace

// The window's own close request is turned into an unload of the whole form.
class Form2Host::Window : public QWidget {
 public:
  explicit Window(Form2Host& host) : host_(host) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignored so Qt does not just hide it; Unload frees it and runs the unload callback instead.
    event->ignore();
    host_.Unload();
  }

 private:
  Form2Host& host_;
};

Form2Host::Form2Host() = default;

Form2Host::~Form2Host() {
  onUnload_ = nullptr;
  Unload();
}

std::span<const ControlDef> Form2Host::Table() { return kForm2Table; }

Form& Form2Host::Get() {
  // Only the first call after an unload builds; later calls return the same form.
  if (!form_) {
    window_ = new Window(*this);
    window_->setObjectName("Form2");
    // On X11 only a dialog is given an owner (WM_TRANSIENT_FOR); the title bar keeps the buttons
    // of a normal window.
    window_->setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    window_->setWindowTitle(QString());
    if (owner_) {
      // Both native windows are made first, because windowHandle is null until a widget has one.
      owner_->winId();
      window_->winId();
      window_->windowHandle()->setTransientParent(owner_->windowHandle());
    }
    SetWindowTwips(window_, kDesignWidth, kDesignHeight);
    form_ = std::make_unique<Form>(window_);
    form_->Build(Table());
    // onLoad comes after Build, so handlers can look up every control in the table.
    if (onLoad_) onLoad_(*form_);
  }
  return *form_;
}

void CentreOver(QWidget* window, const QWidget* owner) {
  // With the owner's frame centred at (500,400) and a 200x100 frame, the rectangle's centre is
  // (99,49), so the window moves to (401,351).
  window->move(owner->frameGeometry().center() - QRect(QPoint(), window->frameSize()).center());
}

void Form2Host::ShowAsDialog() {
  QWidget* window = Get().Host();
  // Only a hidden window is recentred, so a shown one keeps the place the operator moved it to.
  if (owner_ && !window->isVisible()) CentreOver(window, owner_);
  window->show();
}

bool Form2Host::Visible() const { return window_ && window_->isVisible(); }

void Form2Host::Unload() {
  if (!form_) return;
  // Both pointers are cleared before hide, so a nested Unload returns at once and Loaded reports
  // false.
  Window* w = window_;
  window_ = nullptr;
  form_.reset();
  w->hide();
  // Deferred, because Unload can be called from the window's own closeEvent, which must return
  // before the object is freed.
  w->deleteLater();
  // Runs after the window is gone, so within the callback Loaded is false.
  if (onUnload_) onUnload_();
}

}  // namespace capdesk
