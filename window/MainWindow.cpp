#include "window/MainWindow.h"

#include <QCloseEvent>

#include "common/Controls.h"
#include "common/EventPump.h"
#include "devices/Form1Enabled.h"

namespace capdesk {
namespace {

// How often a held close looks whether the operation has ended: as often as a wait for the line
// lets window events run (every 10 ms), so the window closes within one such step of the end.
constexpr int kHeldCloseLookMs = 10;

}  // namespace

MainWindow::MainWindow() {
  setObjectName("Form1");
  setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  heldClose_.setInterval(kHeldCloseLookMs);
  connect(&heldClose_, &QTimer::timeout, this, [this] { CloseOnceNothingRuns(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::TakeNoMoreInput() {
  if (!inputHeldForClose_) inputHeldForClose_ = std::make_unique<Form1InputHold>(this);
}

void MainWindow::HoldClose() {
  TakeNoMoreInput();
  heldClose_.start();
}

// A timer fires only where window events run: with none of the program's own waits running, that
// is the main loop, between two handlers.
void MainWindow::CloseOnceNothingRuns() {
  if (EventWait::Running()) return;
  heldClose_.stop();
  close();
}

void MainWindow::SetWidthTwips(int twips) {
  if (twips == widthTwips_) return;
  widthTwips_ = twips;
  ApplySize();
  if (onResize) onResize();
}

void MainWindow::SetHeightTwips(int twips) {
  if (twips == heightTwips_) return;
  heightTwips_ = twips;
  ApplySize();
  if (onResize) onResize();
}

void MainWindow::ApplySize() {
  // The window has a fixed size: the operator cannot drag it, only the program sizes it.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  SetWindowTwips(this, widthTwips_, heightTwips_);
  setFixedSize(size());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (EventWait::Running()) {
    event->ignore();
    HoldClose();
    return;
  }
  // Input the window system queued behind the close (a click during a pause that let no events
  // run) comes after it, while the program ends: it must start nothing.
  TakeNoMoreInput();
  if (onUnload) onUnload();
  event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  // Minimising and restoring resize the window too.
  const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
  if (wasMinimized != isMinimized() && onResize) onResize();
}

}  // namespace capdesk

#include "devices/App.h"

namespace capdesk {
MainWindow& Form1Window(App& app) { return *static_cast<MainWindow*>(app.form1.Host()); }
}  // namespace capdesk
