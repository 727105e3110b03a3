#include "common/Clock.h"

#include <chrono>
#include <thread>

namespace capdesk {

int64_t SteadyClock::NowMs() {
  using namespace std::chrono;
  // A steady clock does not wrap within any run, so a wait never spans a wrap.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::SleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace capdesk
