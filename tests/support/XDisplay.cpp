#include "tests/support/XDisplay.h"

#include <QGuiApplication>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
// Last: Xlib defines names (None, Bool) that Qt and the standard headers also use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace capdesk::test {

namespace {

constexpr int kStartTimeoutMs = 10000;

// Xvfb writes the display number it chose, then a line break, once it accepts clients.
int ReadDisplayNumber(int fd) {
  std::string digits;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kStartTimeoutMs) <= 0) return -1;
    char c = 0;
    if (read(fd, &c, 1) != 1) return -1;
    if (c == '\n') return digits.empty() ? -1 : std::stoi(digits);
    digits += c;
  }
}

std::optional<QString> Property(Display* display, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 4096, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success)
    return std::nullopt;
  std::optional<QString> value;
  if (type != None) value = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
  if (data) XFree(data);
  return value;
}

}  // namespace

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool VirtualDisplay::Start() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // the display never outlives its test, even one that crashed
    close(fds[0]);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    // Clients reach it on an abstract socket alone: no socket or lock file in /tmp.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-nolisten",
           "unix", "-nolock", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid_ > 0) number_ = ReadDisplayNumber(fds[0]);
  close(fds[0]);
  return number_ >= 0;
}

QString VirtualDisplay::Name() const { return QStringLiteral(":%1").arg(number_); }

bool OnXDisplay() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

namespace {

// A connection of its own, as another client (a window manager, a screenshot tool) has, opened
// once the server has handled every request the program sent before: a round trip on the
// program's own connection makes sure of that.
class OtherClient {
 public:
  OtherClient() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    std::free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
    display_ = XOpenDisplay(nullptr);
  }
  ~OtherClient() {
    if (display_) XCloseDisplay(display_);
  }
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;
  Display* display() const { return display_; }

 private:
  Display* display_ = nullptr;
};

// The time of a given event. Each is long past for the server and the toolkit, which keep the
// newest time they have seen; each is 20 ms after the one before, so that two strokes of a key
// are not taken for the key's repeat, which comes with the release's own time.
Time NextEventTime() {
  static Time last = 0;
  return last += 20;
}

}  // namespace

XWindowNames ReadXWindowNames(QWidget* window) {
  OtherClient client;
  if (!client.display()) return {};
  const auto id = static_cast<Window>(window->winId());
  return {Property(client.display(), id, "_NET_WM_NAME"), Property(client.display(), id, "WM_NAME")};
}

std::optional<unsigned long> ReadTransientFor(QWidget* window) {
  OtherClient client;
  Window owner = 0;
  if (!client.display() || !XGetTransientForHint(client.display(), static_cast<Window>(window->winId()), &owner))
    return std::nullopt;
  return owner;
}

QRect ReadScreenRect(QWidget* window) {
  OtherClient client;
  if (!client.display()) return {};
  Display* d = client.display();
  const auto id = static_cast<Window>(window->winId());
  Window root = 0, child = 0;
  int x = 0, y = 0, screenX = 0, screenY = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(d, id, &root, &x, &y, &width, &height, &border, &depth)) return {};
  XTranslateCoordinates(d, id, root, 0, 0, &screenX, &screenY, &child);
  return QRect(screenX, screenY, static_cast<int>(width), static_cast<int>(height));
}

QImage GrabScreen(const QRect& wanted) {
  OtherClient client;
  if (!client.display()) return {};
  Display* d = client.display();
  const QRect area = wanted & QRect(0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
  if (area.isEmpty()) return {};
  XImage* shot = XGetImage(d, DefaultRootWindow(d), area.x(), area.y(), static_cast<unsigned>(area.width()),
                           static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
  if (!shot) return {};
  QImage image(area.size(), QImage::Format_RGB32);
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) image.setPixel(x, y, static_cast<QRgb>(XGetPixel(shot, x, y)) | 0xFF000000u);
  XDestroyImage(shot);
  return image;
}

void SendXKey(QWidget* window, unsigned long keysym) {
  OtherClient client;
  if (!client.display()) return;
  Display* d = client.display();
  XKeyEvent key{};
  key.display = d;
  key.window = static_cast<Window>(window->winId());
  key.root = DefaultRootWindow(d);
  key.same_screen = True;
  key.keycode = XKeysymToKeycode(d, keysym);
  for (const int type : {KeyPress, KeyRelease}) {
    key.type = type;
    key.time = NextEventTime();
    XSendEvent(d, key.window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
  }
  XSync(d, False);
}

void SendXClick(QWidget* control) {
  OtherClient client;
  if (!client.display()) return;
  Display* d = client.display();
  QWidget* window = control->window();
  const QPoint inWindow = control->mapTo(window, control->rect().center());
  const QPoint onScreen = control->mapToGlobal(control->rect().center());
  XButtonEvent button{};
  button.display = d;
  button.window = static_cast<Window>(window->winId());
  button.root = DefaultRootWindow(d);
  button.same_screen = True;
  button.button = Button1;
  button.x = inWindow.x();
  button.y = inWindow.y();
  button.x_root = onScreen.x();
  button.y_root = onScreen.y();
  for (const int type : {ButtonPress, ButtonRelease}) {
    button.type = type;
    button.time = NextEventTime();
    button.state = type == ButtonPress ? 0 : Button1Mask;
    // No event mask: the event goes to the client that made the window, which takes the pointer
    // through the input extension and selects no core button events.
    XSendEvent(d, button.window, False, NoEventMask, reinterpret_cast<XEvent*>(&button));
  }
  XSync(d, False);
}

void AwaitHandedOver() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return;
  // The server answers in the order it sends: what it sent the program before comes before the answer.
  std::free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
}

XEventsTaken::XEventsTaken() {
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
    const char name[] = "WM_DELETE_WINDOW";
    xcb_connection_t* c = x11->connection();
    if (auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr)) {
      deleteWindow_ = atom->atom;
      std::free(atom);
    }
  }
  qApp->installNativeEventFilter(this);
}

XEventsTaken::~XEventsTaken() { qApp->removeNativeEventFilter(this); }

bool XEventsTaken::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7F) {
    case XCB_CLIENT_MESSAGE:
      closes_ += reinterpret_cast<const xcb_client_message_event_t*>(event)->data.data32[0] == deleteWindow_;
      break;
    case XCB_BUTTON_RELEASE:
    case XCB_KEY_RELEASE:
      ++releases_;
      break;
    default:
      break;
  }
  return false;
}

void XEventsTaken::WaitForCloses(int n) {
  for (int i = 0; i < 500 && closes_ < n; ++i) QTest::qWait(10);
}

void XEventsTaken::WaitForReleases(int n) {
  for (int i = 0; i < 500 && releases_ < n; ++i) QTest::qWait(10);
}

void SendXClose(QWidget* window) {
  OtherClient client;
  if (!client.display()) return;
  Display* d = client.display();
  XClientMessageEvent close{};
  close.type = ClientMessage;
  close.display = d;
  close.window = static_cast<Window>(window->winId());
  close.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  close.format = 32;
  close.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  close.data.l[1] = CurrentTime;
  XSendEvent(d, close.window, False, NoEventMask, reinterpret_cast<XEvent*>(&close));
  XSync(d, False);
}

}  // namespace capdesk::test
