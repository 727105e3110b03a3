/*
 * Wraps a SerialDevice held by reference and hands each override straight to it, returning its
 * result unchanged. A test subclasses it and overrides only the calls it watches, for instance to
 * wrap the TermiosDevice behind ProgramOnPty's line pointer.
 */
#pragma once
#include "link/SerialDevice.h"

namespace capdesk::test {

// A device that hands every call on to another one; a test overrides the calls it watches.
class ForwardingDevice : public SerialDevice {
 public:
  explicit ForwardingDevice(SerialDevice& device) : device_(device) {}

  OpenResult Open(const QString& path, int baud) override { return device_.Open(path, baud); }
  bool Close() override { return device_.Close(); }
  void DiscardOutput() override { device_.DiscardOutput(); }
  bool IsOpen() const override { return device_.IsOpen(); }
  bool Write(const Bytes& bytes) override { return device_.Write(bytes); }
  bool SendHeld(int ms) override { return device_.SendHeld(ms); }
  bool HoldsOutput() override { return device_.HoldsOutput(); }
  bool Stalled() override { return device_.Stalled(); }
  int StallLimitMs() const override { return device_.StallLimitMs(); }
  bool InCount(long* count) override { return device_.InCount(count); }
  Bytes TakeAll() override { return device_.TakeAll(); }
  Bytes Take(size_t n) override { return device_.Take(n); }
  void DiscardInput() override { device_.DiscardInput(); }
  bool OutCount(long* count) override { return device_.OutCount(count); }
  void WaitForInput(int ms) override { device_.WaitForInput(ms); }

 private:
  // Not owned: the wrapped device must outlive this wrapper.
  SerialDevice& device_;
};

}  // namespace capdesk::test
