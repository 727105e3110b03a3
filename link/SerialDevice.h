#pragma once
#include <QString>

#include "common/Bytes.h"

namespace capdesk {

enum class OpenResult { Ok, Missing, Busy, Denied, NotSerial };

// One serial device, as the port control needs it. The device keeps its own receive queue,
// so InCount is the number of bytes received and not yet taken.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;
  virtual OpenResult Open(const QString& path, int baud) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Each call returns false once the device has gone (unplugged, the other end closed).
  virtual bool Write(const Bytes& bytes) = 0;
  virtual bool InCount(long* count) = 0;
  virtual Bytes TakeAll() = 0;
  // The first n bytes received (all of them when fewer are waiting); the rest stay queued.
  virtual Bytes Take(size_t n) = 0;
  virtual void DiscardInput() = 0;
  virtual bool OutCount(long* count) = 0;
  // Blocks until bytes beyond those already counted may have arrived, or ms have passed.
  virtual void WaitForInput(int ms) = 0;
};

}  // namespace capdesk
