#pragma once
#include <QWidget>
#include <functional>

namespace capdesk {

// Form1's window: absolutely placed children, no layouts, a fixed size.
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  MainWindow();
  std::function<void()> onUnload;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace capdesk
