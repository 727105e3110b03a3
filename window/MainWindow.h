#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace capdesk {

class Form1InputHold;

// Form1's window: absolutely placed children, no layouts. Its outer size in twips is a model
// that the program reads and sets; every change of its width or height, and every restore from
// the task bar, runs onResize at once, inside the call that caused it.
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  MainWindow();
  ~MainWindow() override;
  std::function<void()> onUnload;
  std::function<void()> onResize;

  int WidthTwips() const { return widthTwips_; }
  int HeightTwips() const { return heightTwips_; }
  void SetWidthTwips(int twips);
  void SetHeightTwips(int twips);
  bool Minimized() const { return isMinimized(); }
  // A close that came while start-up or an operation let window events run waits here until that
  // sequence has ended: the records end as a whole run leaves them, and nothing is sent or shown
  // after the shut-down. From then on the window takes no input: the program is on its way out,
  // and a click then would start what the shut-down cuts off.
  bool CloseHeld() const { return heldClose_.isActive(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ApplySize();
  // From a close on, the window takes no input: the program is on its way out.
  void TakeNoMoreInput();
  void HoldClose();
  void CloseOnceNothingRuns();
  QTimer heldClose_;
  std::unique_ptr<Form1InputHold> inputHeldForClose_;
  int widthTwips_ = 0;
  int heightTwips_ = 0;
};

}  // namespace capdesk

namespace capdesk {
struct App;
// The main window behind the program's Form1 table.
MainWindow& Form1Window(App& app);
}  // namespace capdesk
