#include "tests/support/XDisplay.h"

#include <QGuiApplication>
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

XWindowNames ReadXWindowNames(QWidget* window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return {};
  // A round trip on the program's own connection: the server has handled all it sent before.
  std::free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
  // Read as another client does, on a connection of its own.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  const auto id = static_cast<Window>(window->winId());
  const XWindowNames names{Property(display, id, "_NET_WM_NAME"), Property(display, id, "WM_NAME")};
  XCloseDisplay(display);
  return names;
}

}  // namespace capdesk::test
