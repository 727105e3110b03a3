#include "tests/support/XDisplay.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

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

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
  std::free(reply);
  return atom;
}

std::optional<QString> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
  std::optional<QString> value;
  if (reply && reply->type != XCB_ATOM_NONE)
    value = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
  std::free(reply);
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
    close(fds[0]);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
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
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  XWindowNames names;
  if (!xcb_connection_has_error(c)) {
    const auto id = static_cast<xcb_window_t>(window->winId());
    names = {Property(c, id, Atom(c, "_NET_WM_NAME")), Property(c, id, XCB_ATOM_WM_NAME)};
  }
  xcb_disconnect(c);
  return names;
}

}  // namespace capdesk::test
