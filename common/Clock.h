#pragma once
#include <cstdint>

namespace capdesk {

// Milliseconds on a monotonic clock, and a blocking pause. Tests use a virtual clock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() = 0;
  virtual void SleepMs(int64_t ms) = 0;
};

class SteadyClock : public Clock {
 public:
  int64_t NowMs() override;
  void SleepMs(int64_t ms) override;
};

}  // namespace capdesk
