#pragma once
#include <QString>
#include <cstdint>

#include "common/Bytes.h"

namespace capdesk {

enum class OpenResult { Ok, Missing, Busy, Denied, NotSerial };

// A line that has taken nothing of the output waiting for it for the stall limit has stalled: a
// network serial server whose peer stopped reading, for instance. A pseudo-terminal, as most network
// and virtual serial ports appear, frees room only piece by piece, in pieces of up to 5.6 KB when it
// was handed large writes: a far end that keeps reading takes nothing from the program until it has
// read a whole piece. The limit gives it the time for a piece of kLargestFreedPiece at the port's
// own rate with two stop bits (11 bits a byte), and never less than kLineStallMs: 75 s at 1200 baud,
// 38 s at 2400, 30 s from 4800 up.
constexpr int kLineStallMs = 30000;
constexpr int kLargestFreedPiece = 8192;
constexpr int kBitsPerByteAtMost = 11;
constexpr int LineStallMs(int baud) {
  if (baud <= 0) return kLineStallMs;
  const int64_t pieceMs = (int64_t{kLargestFreedPiece} * kBitsPerByteAtMost * 1000 + baud - 1) / baud;
  return pieceMs > kLineStallMs ? static_cast<int>(pieceMs) : kLineStallMs;
}
static_assert(LineStallMs(1200) == 75094 && LineStallMs(2400) == 37547, "the slow rates wait for a whole piece");
static_assert(LineStallMs(4800) == kLineStallMs && LineStallMs(115200) == kLineStallMs && LineStallMs(0) == kLineStallMs,
              "a fast line, and one of no known rate, keeps the floor");

// The step of every wait for the line. A pseudo-terminal does not wake a writer when room frees,
// so each step tries the write again; between steps the window events run.
constexpr int kLineWaitStepMs = 10;

// The most a write of the program hands the line at once.
constexpr int kLineSliceBytes = 64;

// One serial device, as the port control needs it. The device keeps its own receive queue,
// so InCount is the number of bytes received and not yet taken.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;
  virtual OpenResult Open(const QString& path, int baud) = 0;
  // Hands over what is still held for the line first; false when the line had stalled and the
  // held output was given up (or the device had gone with it).
  virtual bool Close() = 0;
  // Gives up the output the line has not taken yet, held here and in the driver's queue, and
  // stays open: what an operation that was ended still held must not reach the line afterwards,
  // whatever the far end does next.
  virtual void DiscardOutput() = 0;
  virtual bool IsOpen() const = 0;
  // Each call returns false once the device has gone (unplugged, the other end closed).
  // A write returns at once: what the line cannot take yet is held for it.
  virtual bool Write(const Bytes& bytes) = 0;
  // Gives the line at most ms (never past the stall limit) to take the output held for it.
  virtual bool SendHeld(int ms) = 0;
  // Output written is still held here, not yet taken by the line.
  virtual bool HoldsOutput() = 0;
  // Output is held that the line has taken nothing of for the stall limit.
  virtual bool Stalled() = 0;
  // The stall limit at the rate of the last open: LineStallMs of it, or the device's own.
  virtual int StallLimitMs() const = 0;
  virtual bool InCount(long* count) = 0;
  virtual Bytes TakeAll() = 0;
  // The first n bytes received (all of them when fewer are waiting); the rest stay queued.
  virtual Bytes Take(size_t n) = 0;
  virtual void DiscardInput() = 0;
  virtual bool OutCount(long* count) = 0;
  // Blocks until bytes beyond those already counted may have arrived, or ms have passed.
  virtual void WaitForInput(int ms) = 0;
};

// The last hand-over of a close, after the port's own, which lets window events run: steps until
// nothing is held, the line has stalled or the device has gone.
inline void SendAllHeld(SerialDevice& device, int stepMs) {
  while (device.SendHeld(stepMs) && device.HoldsOutput() && !device.Stalled()) {
  }
}

}  // namespace capdesk
