#pragma once
#include <QPointer>

class QWidget;

namespace capdesk {

struct App;

// The main window's Enabled. A disabled main window takes no click, key, wheel or mouse move,
// not on a control nor on the window itself, and no control changes its look: the window is
// disabled by holding back its input, not by Qt's own disabling, which would grey every control,
// so each stays drawn as it was, enabled or disabled by the program. The second window and the
// message boxes are windows of their own and stay usable.
void SetForm1Enabled(App& app, bool enabled);
bool Form1Enabled(App& app);

// Keeps the main window from taking input for as long as it lives, whatever its Enabled is set to
// meanwhile: a wait of the program's own that lets window events run, where a click must start
// nothing.
class Form1InputHold {
 public:
  explicit Form1InputHold(App& app);
  // The same for the window itself, where the program's App is not at hand.
  explicit Form1InputHold(QWidget* form1Window);
  ~Form1InputHold();
  Form1InputHold(const Form1InputHold&) = delete;
  Form1InputHold& operator=(const Form1InputHold&) = delete;

 private:
  // The lock this hold counts in; gone with the window.
  QPointer<QObject> lock_;
};

}  // namespace capdesk
