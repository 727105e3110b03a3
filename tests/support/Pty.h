#pragma once
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/Bytes.h"
#include "common/Clock.h"

namespace capdesk::test {

// A pseudo-terminal pair: the program opens the slave as its serial device, the test plays
// the box on the master.
class Pty {
 public:
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    grantpt(master);
    unlockpt(master);
    slave = QString::fromLocal8Bit(ptsname(master));
    termios tio{};
    tcgetattr(master, &tio);
    cfmakeraw(&tio);
    tcsetattr(master, TCSANOW, &tio);
  }
  ~Pty() { close(master); }
  bool Send(const Bytes& b) { return write(master, b.data(), b.size()) == static_cast<ssize_t>(b.size()); }
  Bytes Receive(size_t n, int ms = 2000) {
    Bytes out;
    SteadyClock clock;
    const int64_t end = clock.NowMs() + ms;
    while (out.size() < n && clock.NowMs() < end) {
      pollfd p{master, POLLIN, 0};
      poll(&p, 1, 20);
      uint8_t buf[8192];
      const ssize_t r = read(master, buf, sizeof buf);
      if (r > 0) out.insert(out.end(), buf, buf + r);
    }
    return out;
  }
  int master = -1;
  QString slave;
};

// A far end that reads at a line's pace, bytesPerSecond, checking every 50 ms: a line slower than
// the program writes but one that never pauses, until Stop() (or forMs) ends it. Its thread
// catches up when the machine kept it waiting, as a serial adapter's buffer does.
class SlowFarEnd {
 public:
  SlowFarEnd(const Pty& pty, size_t bytesPerSecond, int64_t forMs = 20000)
      : thread_([this, fd = pty.master, bytesPerSecond, forMs] { Read(fd, bytesPerSecond, forMs); }) {}
  ~SlowFarEnd() { Stop(); }
  // What the far end has read.
  Bytes Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  void Read(int fd, size_t bytesPerSecond, int64_t forMs) {
    SteadyClock c;
    const int64_t start = c.NowMs(), end = start + forMs;
    Bytes buf(8192);
    while (!stop_ && c.NowMs() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const size_t due = static_cast<size_t>((c.NowMs() - start) * static_cast<int64_t>(bytesPerSecond) / 1000);
      const size_t want = std::min(due - std::min(due, got_.size()), buf.size());
      if (want == 0) continue;
      const ssize_t r = read(fd, buf.data(), want);
      if (r > 0) got_.insert(got_.end(), buf.begin(), buf.begin() + r);
    }
  }
  std::atomic<bool> stop_ = false;
  Bytes got_;
  std::thread thread_;  // last: it starts once the rest is made
};

// Real pauses on a clock that runs twenty times slower, for a test of what arrives over a
// pseudo-terminal: a reply wait that gives up after 250 ms of silence gives the far end five
// seconds, so a loaded machine that keeps the far end's thread waiting does not decide the
// result. How long the waits last is tested on the simulated line.
class UnhurriedClock : public SteadyClock {
 public:
  static constexpr int64_t kSlowdown = 20;
  int64_t NowMs() override { return SteadyClock::NowMs() / kSlowdown; }
};

}  // namespace capdesk::test
