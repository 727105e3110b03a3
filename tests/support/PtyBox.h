#pragma once
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "tests/support/Pty.h"

namespace capdesk::test {

// Boxes on the far end of a pseudo-terminal, answered from a thread of their own while the
// program blocks in its reply waits: every byte received is kept, and each present address
// answers its presence query (5A 5B a 16 01 02) with its own address.
class PtyBox {
 public:
  PtyBox(Pty& pty, std::set<int> present) : pty_(pty), present_(std::move(present)), thread_([this] { Run(); }) {}
  ~PtyBox() {
    stop_ = true;
    thread_.join();
  }
  Bytes Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }
  // Waits until at least n bytes have come (or ms have passed) and returns them all.
  Bytes ReceivedAtLeast(size_t n, int ms = 3000) {
    SteadyClock clock;
    const int64_t end = clock.NowMs() + ms;
    while (Received().size() < n && clock.NowMs() < end) clock.SleepMs(5);
    return Received();
  }

 private:
  void Run() {
    Bytes last;
    while (!stop_) {
      pollfd p{pty_.master, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      uint8_t buf[4096];
      const ssize_t r = read(pty_.master, buf, sizeof buf);
      for (ssize_t i = 0; i < r; ++i) {
        {
          std::lock_guard lock(mutex_);
          received_.push_back(buf[i]);
        }
        last.push_back(buf[i]);
        if (last.size() > 6) last.erase(last.begin());
        if (last.size() == 6 && last[0] == 0x5A && last[1] == 0x5B && last[3] == 0x16 && last[4] == 0x01 &&
            last[5] == 0x02 && present_.contains(last[2]))
          pty_.Send(Bytes{last[2]});
      }
    }
  }
  Pty& pty_;
  std::set<int> present_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  Bytes received_;
  std::thread thread_;
};

}  // namespace capdesk::test
