#pragma once
#include "link/SerialDevice.h"

namespace capdesk {

// A tty in raw mode, 8N1, no flow control, opened without becoming the controlling terminal.
// Held exclusively: flock works for every user, TIOCEXCL keeps out all but root.
class TermiosDevice : public SerialDevice {
 public:
  ~TermiosDevice() override { Close(); }
  OpenResult Open(const QString& path, int baud) override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  bool Write(const Bytes& bytes) override;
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
  void SendPending();
  static constexpr int kCloseStallMs = 1000;
  int fd_ = -1;
  bool gone_ = false;
  Bytes in_;
  Bytes pending_out_;
};

}  // namespace capdesk
