#pragma once
#include <chrono>

#include "link/SerialDevice.h"

namespace capdesk {

// A tty in raw mode, 8N1, no flow control, opened without becoming the controlling terminal.
// Held exclusively: flock works for every user, TIOCEXCL keeps out all but root.
// Output the kernel cannot take yet is held here and pushed on whenever the device is used.
class TermiosDevice : public SerialDevice {
 public:
  // stallMs: a stall limit of the device's own; 0 takes LineStallMs of the rate opened at.
  explicit TermiosDevice(int stallMs = 0) : ownStallMs_(stallMs) {}
  ~TermiosDevice() override { Close(); }
  OpenResult Open(const QString& path, int baud) override;
  bool Close() override;
  void DiscardOutput() override;
  bool IsOpen() const override { return fd_ >= 0; }
  bool Write(const Bytes& bytes) override;
  bool SendHeld(int ms) override;
  bool HoldsOutput() override { return !pending_out_.empty(); }
  bool Stalled() override;
  int StallLimitMs() const override { return ownStallMs_ > 0 ? ownStallMs_ : LineStallMs(baud_); }
  bool InCount(long* count) override;
  Bytes TakeAll() override;
  Bytes Take(size_t n) override;
  void DiscardInput() override;
  bool OutCount(long* count) override;
  void WaitForInput(int ms) override;

 private:
  bool Drain();  // moves what the kernel holds into the input queue; false when the device is gone
  bool Flush();  // pushes the pending output into the kernel; false when the device is gone
  bool HungUp() const;
  int64_t MsSinceOutputMoved() const;
  const int ownStallMs_;
  int baud_ = 0;  // the rate of the last open
  std::chrono::steady_clock::time_point outputMoved_{};  // the kernel last took pending output
  int fd_ = -1;
  bool gone_ = false;
  Bytes in_;
  Bytes pending_out_;
};

}  // namespace capdesk
