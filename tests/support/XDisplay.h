#pragma once
#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QRect>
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

// The window that a window is transient for (WM_TRANSIENT_FOR), as a window manager reads it;
// nullopt when the property is not set.
std::optional<unsigned long> ReadTransientFor(QWidget* window);

// Where a window stands on the screen and how large it is (its own area, without a frame), in
// the server's screen pixels.
QRect ReadScreenRect(QWidget* window);

// The screen's pixels in an area as another client reads them from the server, after every
// request of the program has reached it: what the operator sees there. Only the part of the area
// that lies on the screen.
QImage GrabScreen(const QRect& area);

// A key pressed and released on a window as the server hands it over (the keysym, e.g. XK_Return,
// with no modifier held). The program sees it when it next lets window events run.
void SendXKey(QWidget* window, unsigned long keysym);

// A left click on a control as the server hands it over: the button pressed and released at the
// control's centre. The program sees it when it next lets window events run.
void SendXClick(QWidget* control);

// Returns once all that the server has handed the program so far has reached the program's side
// of the connection: the program takes it the next time it lets window events run, however soon.
// For input given where the program lets none run.
void AwaitHandedOver();

// What the program takes from the X server, counted as the toolkit handles it (once counted, it
// has been handled): the window manager's closes, and the clicks and key strokes, each at its
// release. Counts for as long as it lives.
class XEventsTaken : public QAbstractNativeEventFilter {
 public:
  XEventsTaken();
  ~XEventsTaken() override;
  XEventsTaken(const XEventsTaken&) = delete;
  XEventsTaken& operator=(const XEventsTaken&) = delete;
  int Closes() const { return closes_; }
  int Releases() const { return releases_; }
  // Lets window events run until the count has reached at least n (for at most a few seconds).
  void WaitForCloses(int n);
  void WaitForReleases(int n);
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  unsigned deleteWindow_ = 0;
  int closes_ = 0;
  int releases_ = 0;
};

// The close a window manager asks of a window when the operator clicks its close button
// (WM_DELETE_WINDOW). The program sees it when it next lets window events run.
void SendXClose(QWidget* window);

// True when the program's windows go to an X display (the tests that need one skip otherwise).
bool OnXDisplay();

}  // namespace capdesk::test
