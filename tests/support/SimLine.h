#pragma once
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "common/Bytes.h"
#include "link/SerialDevice.h"
#include "tests/support/VirtualClock.h"

namespace capdesk::test {

// An in-memory serial line: records every write with its virtual time, and delivers bytes that a
// scripted box (or the test) makes arrive at given times.
class SimLine : public SerialDevice {
 public:
  explicit SimLine(VirtualClock& clock) : clock_(clock) {}

  struct Write {
    int64_t at;
    Bytes bytes;
    int baud;
  };
  struct Opening {
    QString path;
    int baud;
    int64_t at;
  };

  // What the program did on the line. Output given up (a close or an abandon that found it still
  // held) never reached the box: it is cut from the end of writes.
  std::vector<Write> writes;
  std::vector<Opening> opens;
  int closes = 0;
  std::vector<Bytes> WrittenFrames() const;
  Bytes AllWritten() const;

  // How the line behaves.
  std::function<OpenResult(const QString& path)> openRule;  // default: every path opens
  std::function<void(SimLine& line, const Bytes& write)> onWrite;  // a box that answers
  long stuckOutput = 0;  // bytes that never leave the PC (for a stalled line)
  std::function<long()> outputWaiting;  // bytes still to leave, when set; else stuckOutput
  bool goneOnWrite = false;
  // A line slower than the PC: how many of the bytes written it has taken in all by a time; the
  // rest is held in the PC for it. Unset: it takes every byte as it is written.
  std::function<size_t(int64_t now)> lineTakes;
  // From now on the line takes `more` bytes of what is written, and then nothing.
  void StopTakingAfter(size_t more);
  size_t TakenBytes();
  size_t HeldBytes();

  void Arrive(const Bytes& bytes, int64_t atMs);
  void ArriveAfter(const Bytes& bytes, int64_t delayMs) { Arrive(bytes, clock_.NowMs() + delayMs); }

  // SerialDevice
  OpenResult Open(const QString& path, int baud) override;
  bool Close() override;
  // What is held is the tail of what was written: given up, it is cut from writes.
  void DiscardOutput() override;
  bool IsOpen() const override { return open_; }
  bool Write(const Bytes& bytes) override;
  bool SendHeld(int ms) override;
  bool HoldsOutput() override { return HeldBytes() > 0; }
  bool Stalled() override;
  int StallLimitMs() const override { return LineStallMs(baud_); }
  bool InCount(long* count) override;
  Bytes TakeAll() override;
  Bytes Take(size_t n) override;
  void DiscardInput() override;
  bool OutCount(long* count) override;
  void WaitForInput(int ms) override;

  int baud() const { return baud_; }
  VirtualClock& clock() { return clock_; }

 private:
  void Deliver();
  void LineTakes();
  void Shut();
  VirtualClock& clock_;
  size_t written_ = 0;  // in all, less what a close gave up
  size_t taken_ = 0;
  int64_t movedAt_ = 0;  // when the line last took held bytes
  bool open_ = false;
  int baud_ = 0;
  Bytes in_;
  std::multimap<int64_t, Bytes> arriving_;
};

}  // namespace capdesk::test
