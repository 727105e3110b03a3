#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "common/Clock.h"

namespace capdesk::test {

// Time that moves only when the program pauses or waits: a 2000 ms flash costs nothing.
class VirtualClock : public Clock {
 public:
  int64_t NowMs() override { return now_; }
  void SleepMs(int64_t ms) override {
    sleeps.push_back(ms);
    if (duringSleep) duringSleep(ms);
    if (ms > 0) now_ += ms;
  }
  void Advance(int64_t ms) { now_ += ms; }
  void AdvanceTo(int64_t t) {
    if (t > now_) now_ = t;
  }
  std::vector<int64_t> sleeps;  // every pause the program asked for, in order
  // Runs at the start of each pause: a test looks at what the pause shows (a status box).
  std::function<void(int64_t ms)> duringSleep;

 private:
  int64_t now_ = 1000;
};

}  // namespace capdesk::test
