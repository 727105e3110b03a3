#include "window/MainWindow.h"

#include <QCloseEvent>

namespace capdesk {

MainWindow::MainWindow() {
  setObjectName("Form1");
  setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (onUnload) onUnload();
  event->accept();
}

}  // namespace capdesk
