#pragma once
#include <QString>
#include <QWidget>
#include <optional>
#include <sys/types.h>

namespace capdesk::test {

// A virtual X display of its own (Xvfb on a free display number) for tests that must see what
// the X server holds for a window. Without Xvfb it does not start, and such tests skip.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Start();           // true when the display is up; it then stands until destroyed
  QString Name() const;   // ":N"

 private:
  pid_t pid_ = -1;
  int number_ = -1;
};

// A window's name properties as another client (a window manager) reads them from the server,
// after every request of the program has reached it. nullopt: the property is not set.
struct XWindowNames {
  std::optional<QString> netWmName;  // _NET_WM_NAME, UTF-8
  std::optional<QString> wmName;     // WM_NAME
};
XWindowNames ReadXWindowNames(QWidget* window);

// True when the program's windows go to an X display (the tests that need one skip otherwise).
bool OnXDisplay();

}  // namespace capdesk::test
