#include "link/TermiosDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace capdesk {
namespace {

speed_t SpeedOf(int baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
  }
}

OpenResult FromErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR: return OpenResult::Missing;
    case EBUSY:
    case EWOULDBLOCK: return OpenResult::Busy;
    case EACCES:
    case EPERM: return OpenResult::Denied;
    default: return OpenResult::NotSerial;
  }
}

}  // namespace

OpenResult TermiosDevice::Open(const QString& path, int baud) {
  Close();
  const QByteArray p = path.toLocal8Bit();
  int fd = ::open(p.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    return FromErrno(e == EWOULDBLOCK ? EBUSY : e);
  }
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0 || SpeedOf(baud) == B0) {
    ::close(fd);
    return OpenResult::NotSerial;
  }
  ::cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cflag &= ~(HUPCL | CRTSCTS | CSTOPB | PARENB | CSIZE);
  tio.c_cflag |= CS8;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY | ICRNL);
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ISIG | ICANON | ECHO | IEXTEN);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, SpeedOf(baud));
  ::cfsetospeed(&tio, SpeedOf(baud));
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    ::close(fd);
    return OpenResult::NotSerial;
  }
  ::ioctl(fd, TIOCEXCL);
  ::tcflush(fd, TCIFLUSH);
  fd_ = fd;
  baud_ = baud;
  gone_ = false;
  in_.clear();
  pending_out_.clear();
  return OpenResult::Ok;
}

// What was written is sent: the kernel finishes what it holds after the close, so only the
// pending output held here must reach it first.
bool TermiosDevice::Close() {
  if (fd_ < 0) return true;
  SendAllHeld(*this, kLineWaitStepMs);
  const bool handedOver = pending_out_.empty();
  if (!handedOver) DiscardOutput();
  ::ioctl(fd_, TIOCNXCL);
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
  in_.clear();
  pending_out_.clear();
  return handedOver;
}

// The kernel would still hand on what it was given, after the close too: a pseudo-terminal's far
// end could read it whenever it starts reading again, and a tty's close would wait for it.
void TermiosDevice::DiscardOutput() {
  if (fd_ < 0) return;
  pending_out_.clear();
  ::tcflush(fd_, TCOFLUSH);
}

bool TermiosDevice::Drain() {
  // Output the kernel could not take yet keeps leaving while the program looks at its input,
  // as a port's transmit queue empties by itself.
  if (!Flush()) return false;
  uint8_t buf[4096];
  for (;;) {
    const ssize_t r = ::read(fd_, buf, sizeof buf);
    if (r > 0) {
      in_.insert(in_.end(), buf, buf + r);
      continue;
    }
    if (r < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    // In raw polling mode a read of 0 bytes means nothing is waiting, unless the line hung up.
    if (r == 0 && !HungUp()) return true;
    gone_ = true;  // EIO or a hang-up: the device is no longer there
    return false;
  }
}

bool TermiosDevice::HungUp() const {
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

// The kernel keeps each write in buffers of the write's size, and a pseudo-terminal frees room only
// buffer by buffer: held output goes on in writes as small as the program's own, so the room frees
// in small pieces and a slow far end keeps taking output steadily.
bool TermiosDevice::Flush() {
  if (fd_ < 0 || gone_) return false;
  size_t done = 0;
  while (done < pending_out_.size()) {
    const size_t slice = std::min(pending_out_.size() - done, size_t{kLineSliceBytes});
    const ssize_t w = ::write(fd_, pending_out_.data() + done, slice);
    if (w > 0) {
      done += static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && (errno == EAGAIN || errno == EINTR)) break;
    gone_ = true;
    return false;
  }
  pending_out_.erase(pending_out_.begin(), pending_out_.begin() + static_cast<long>(done));
  if (done > 0) outputMoved_ = std::chrono::steady_clock::now();
  return true;
}

int64_t TermiosDevice::MsSinceOutputMoved() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - outputMoved_).count();
}

// One step of a wait for the line, never past the stall limit: a caller that keeps stepping
// waits for a slow line however long it takes in all, and for one that takes nothing, until
// Stalled() tells the output is still held.
bool TermiosDevice::SendHeld(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (Flush() && !pending_out_.empty()) {
    const int64_t stepLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    const int64_t wait = std::min({StallLimitMs() - MsSinceOutputMoved(), stepLeft, int64_t{kLineWaitStepMs}});
    if (wait <= 0) break;
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, static_cast<int>(wait)) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      gone_ = true;
      return false;
    }
  }
  return fd_ >= 0 && !gone_;
}

bool TermiosDevice::Stalled() {
  Flush();
  return !pending_out_.empty() && MsSinceOutputMoved() >= StallLimitMs();
}

bool TermiosDevice::Write(const Bytes& bytes) {
  if (fd_ < 0 || gone_) return false;
  if (pending_out_.empty()) outputMoved_ = std::chrono::steady_clock::now();  // its wait starts now
  pending_out_.insert(pending_out_.end(), bytes.begin(), bytes.end());
  return Flush();
}

bool TermiosDevice::InCount(long* count) {
  const bool ok = Drain();
  *count = static_cast<long>(in_.size());
  return ok;
}

Bytes TermiosDevice::TakeAll() {
  Drain();
  Bytes out;
  out.swap(in_);
  return out;
}

Bytes TermiosDevice::Take(size_t n) {
  Drain();
  return TakeFront(in_, n);
}

void TermiosDevice::DiscardInput() {
  Drain();
  in_.clear();
}

bool TermiosDevice::OutCount(long* count) {
  if (!Flush()) {
    *count = 0;
    return false;
  }
  int queued = 0;
  if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) queued = 0;
  *count = static_cast<long>(pending_out_.size()) + queued;
  return true;
}

void TermiosDevice::WaitForInput(int ms) {
  if (fd_ < 0 || gone_) return;
  const short events = pending_out_.empty() ? POLLIN : POLLIN | POLLOUT;
  pollfd p{fd_, events, 0};
  ::poll(&p, 1, ms < 0 ? 0 : ms);
  if (HungUp()) gone_ = true;
}

}  // namespace capdesk
