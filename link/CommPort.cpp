/*
 * Implements the port control over a SerialDevice. Each call checks that the port is open and
 * forwards to the device. A device that has gone, or a line that has stalled, becomes a CommError,
 * and the port is abandoned first so nothing held reaches the line afterwards. Opening takes its
 * path from pathForPort_ and its rate from the settings text. Closing first hands over the held
 * output, running the link's wait step between tries.
 */
#include "link/CommPort.h"

#include "common/Tables.h"

namespace capdesk {

int CommPort::SettingsRate() const {
  bool ok = false;
  // Only the first comma field is read: "9600,N,8,1" gives 9600. Text that is not a number, or a
  // rate missing from kBaudRates, gives 0.
  const int rate = settings_.section(',', 0, 0).trimmed().toInt(&ok);
  if (!ok) return 0;
  for (int r : kBaudRates)
    if (r == rate) return rate;
  return 0;
}

void CommPort::SetPortOpen(bool open) {
  if (!open) {
    // When the line has stalled, the throw comes from RequireMoving after Abandon has already
    // closed the device, so Close below is not reached.
    if (device_.IsOpen()) HandOverHeld();
    if (!device_.Close()) throw CommError{kErrNotSent};
    return;
  }
  if (device_.IsOpen()) return;
  // The rate is checked before the device is touched, so a bad settings text never opens anything.
  const int rate = SettingsRate();
  if (rate == 0) throw CommError{kErrBadBaud};
  switch (device_.Open(pathForPort_(port_), rate)) {
    case OpenResult::Ok: return;
    case OpenResult::Missing: throw CommError{kErrPortMissing};
    case OpenResult::Busy: throw CommError{kErrPortBusy};
    case OpenResult::Denied: throw CommError{kErrPortDenied};
    case OpenResult::NotSerial: throw CommError{kErrBadDevice};
  }
}

// With nothing held, the device's close hands nothing over.
void CommPort::Abandon() {
  if (!device_.IsOpen()) return;
  device_.DiscardOutput();
  device_.Close();
}

void CommPort::DiscardOutput() {
  if (device_.IsOpen()) device_.DiscardOutput();
}

void CommPort::RequireOpen() const {
  if (!device_.IsOpen()) throw CommError{kErrPortClosed};
}

// A device that has gone is closed at once and reported as missing, never polled again.
void CommPort::RequireAlive(bool alive) {
  if (alive) return;
  Abandon();
  throw CommError{kErrPortMissing};
}

long CommPort::InBufferCount() {
  RequireOpen();
  long n = 0;
  RequireAlive(device_.InCount(&n));
  return n;
}

void CommPort::ClearInBuffer() {
  RequireOpen();
  device_.DiscardInput();
}

Bytes CommPort::Input() {
  RequireOpen();
  return device_.TakeAll();
}

Bytes CommPort::InputFirst(size_t n) {
  RequireOpen();
  return device_.Take(n);
}

// Output the line stopped taking is a failed write: the port is closed at once, giving it up.
void CommPort::RequireMoving() {
  if (!device_.Stalled()) return;
  Abandon();
  throw CommError{kErrNotSent};
}

void CommPort::Output(const Bytes& bytes) {
  RequireOpen();
  RequireAlive(device_.Write(bytes));
  RequireMoving();
}

void CommPort::SendHeldOutput(int ms) {
  RequireOpen();
  RequireAlive(device_.SendHeld(ms));
  RequireMoving();
}

bool CommPort::HoldsOutput() { return device_.HoldsOutput(); }

void CommPort::HandOverHeld() {
  SendHeldOutput(0);
  while (HoldsOutput()) {
    if (lineWaitStep_) lineWaitStep_();
    // Each try gives the line at most kLineWaitStepMs. RequireMoving inside it throws once the
    // stall limit has passed, which is the only way out while output stays held.
    SendHeldOutput(kLineWaitStepMs);
  }
}

long CommPort::OutBufferCount() {
  RequireOpen();
  long n = 0;
  RequireAlive(device_.OutCount(&n));
  return n;
}

void CommPort::WaitForInput(int ms) {
  RequireOpen();
  device_.WaitForInput(ms);
}

}  // namespace capdesk
