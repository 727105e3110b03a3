#pragma once
#include <QString>
#include <functional>

#include "common/Bytes.h"
#include "link/SerialDevice.h"

namespace capdesk {

// Error numbers of the port control, as ShowCommError words them. The last two are faults of a
// device file: one the user may not open, and a line that stopped taking output, which then never
// reaches it.
enum CommErrorNumber {
  kErrPortMissing = 8002,     // "该串口不存在！"
  kErrPortBusy = 8005,        // held by another program
  kErrBadDevice = 8006,       // not a serial device
  kErrBadBaud = 8007,
  kErrPortClosed = 8018,      // used while closed
  kErrReadFailed = 8020,
  kErrPortDenied = 8030,      // the user may not open the device
  kErrNotSent = 8032,         // the line took nothing for the stall limit: what was held for it is given up
};

struct CommError {
  int number;
};

// The serial port control: port number, settings text, open state, counts, input and output.
// Every failure throws CommError with its number.
class CommPort {
 public:
  using PathForPort = std::function<QString(int port)>;
  CommPort(SerialDevice& device, PathForPort pathForPort)
      : device_(device), pathForPort_(std::move(pathForPort)) {}

  void SetCommPort(int port) { port_ = port; }
  int CommPortNumber() const { return port_; }
  void SetSettings(const QString& settings) { settings_ = settings; }
  const QString& Settings() const { return settings_; }
  void SetInputMode(int mode) { inputMode_ = mode; }
  void SetInputLen(int len) { inputLen_ = len; }
  void SetRThreshold(int threshold) { rThreshold_ = threshold; }
  int RThreshold() const { return rThreshold_; }

  // The step the hand-over takes between its tries: the link's one step of every wait for the line
  // (the windows paint, the main window takes no input). Unset: the wait only waits.
  void SetLineWaitStep(std::function<void()> step) { lineWaitStep_ = std::move(step); }

  bool PortOpen() const { return device_.IsOpen(); }
  // Closing hands over what is held for the line first (HandOverHeld), so it throws kErrNotSent
  // when the line has stopped taking it.
  void SetPortOpen(bool open);
  // Closes without handing anything over: what is still held for the line is given up, in the
  // driver's queue too. The way out of an operation that failed.
  void Abandon();
  // Gives up what the line has not taken yet, here and in the driver's queue; the port stays open.
  void DiscardOutput();

  long InBufferCount();
  void ClearInBuffer();  // InBufferCount = 0
  Bytes Input();
  Bytes InputFirst(size_t n);  // the first n waiting bytes; the rest stay in the receive queue
  void Output(const Bytes& bytes);
  // Gives the line at most ms to take the output still held for it; kErrNotSent once it stalls.
  void SendHeldOutput(int ms);
  bool HoldsOutput();
  // Waits, in steps of the line's wait, while the line takes what the port still holds for it;
  // kErrNotSent once the line has stopped taking it.
  void HandOverHeld();
  // The stall limit at the port's rate.
  int StallLimitMs() const { return device_.StallLimitMs(); }
  long OutBufferCount();
  void WaitForInput(int ms);

  // The rate of the settings text, 0 when it names none.
  int SettingsRate() const;

 private:
  void RequireOpen() const;
  void RequireAlive(bool alive);
  void RequireMoving();
  SerialDevice& device_;
  PathForPort pathForPort_;
  std::function<void()> lineWaitStep_;
  int port_ = 1;
  QString settings_ = QStringLiteral("9600,N,8,1");
  int inputMode_ = 0;
  int inputLen_ = 0;
  int rThreshold_ = 0;
};

}  // namespace capdesk
