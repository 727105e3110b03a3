#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <span>

#include "common/Controls.h"

namespace capdesk {

// The second window: splash, report, read-back, help and the two dialogs are views of it.
// It is a parentless window of its own, so disabling the main window leaves it usable; it is
// transient for the main window, so a window manager keeps it over the main window as its dialog.
// Its unload destroys it; the next use builds it afresh from its design values.
class Form2Host {
 public:
  Form2Host();
  ~Form2Host();
  Form& Get();  // loads it when it is not loaded
  bool Loaded() const { return form_ != nullptr; }
  bool Visible() const;  // loaded and shown
  void Unload();
  // Runs on every unload, however the window was closed (the main window is enabled again).
  void SetOnUnload(std::function<void()> onUnload) { onUnload_ = std::move(onUnload); }
  // Runs once each time the window is loaded, after its controls are built (handlers attach here).
  void SetOnLoad(std::function<void(Form&)> onLoad) { onLoad_ = std::move(onLoad); }
  // The main window, which the second window stands over.
  void SetOwner(QWidget* owner) { owner_ = owner; }
  // Shows the window as a dialog: a window that was hidden comes up centred over the main window;
  // one already shown stays where it is.
  void ShowAsDialog();

  static std::span<const ControlDef> Table();
  static constexpr int kDesignWidth = 4680;
  static constexpr int kDesignHeight = 3195;

 private:
  class Window;
  Window* window_ = nullptr;
  std::unique_ptr<Form> form_;
  std::function<void()> onUnload_;
  std::function<void(Form&)> onLoad_;
  QWidget* owner_ = nullptr;
};

// Moves a window that is about to be shown so that it stands centred over another window.
void CentreOver(QWidget* window, const QWidget* owner);

// Second-window controls named for what they are, beside the table that declares them.
namespace form2 {
inline constexpr char kAddressBox[] = "Text1";  // the address typed into the write-address dialog
}  // namespace form2

}  // namespace capdesk
