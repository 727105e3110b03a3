#pragma once
#include <QString>
#include <functional>

#include "common/Bytes.h"
#include "common/Clock.h"
#include "common/EventPump.h"
#include "common/Prompter.h"
#include "link/CommPort.h"

namespace capdesk {

// The services every device operation reaches the line through.
class SerialLink {
 public:
  struct Hooks {
    std::function<void()> resetPortChoice;  // 8002: the port list back to "关闭", its handler run
    std::function<QString()> portListText;  // the port list's current text, for 8005
    std::function<void()> operationFailed;  // a failed operation hides what it had shown
    // One step of every wait for the line that lets window events run (the wait until sent, the
    // hand-over, the polling reply read): the windows paint and the timers run, the main window
    // takes no input. Unset: window events simply run.
    std::function<void()> lineWaitStep;
  };

  SerialLink(CommPort& comm, Clock& clock, Prompter& prompter, EventPump& pump);
  void SetHooks(Hooks hooks);

  CommPort& Comm() { return comm_; }
  Clock& Time() { return clock_; }

  bool OpenComm();
  int OpenCommChk();
  void CloseComm();
  // Closes as CloseComm does and leaves the port at settings, also when the close fails: an
  // operation that decided the port's rate keeps to it whatever the close tells.
  void CloseCommAt(const QString& settings);
  void SendBytes(const Bytes& bytes);
  // Waits in steps of the line's wait until the port's output is empty; kErrNotSent when it has
  // not shrunk for the stall limit.
  void WaitSendDone();
  // Before an operation tells that it is done, and before a close: waits while the line takes
  // what the port still holds for it, and fails the operation (kErrNotSent) when the line has
  // stopped taking it. The windows keep painting meanwhile; the main window takes no input, so
  // no second send starts into a half-sent one.
  void HandOverHeld();
  QString ReadReply(int n, int ms);
  // The head of a reply whose rest is read next: waits as ReadReply does, but for at least n
  // bytes, and takes only the first n. A box that sends head and rest in one burst (any buffered
  // line, a USB adapter) leaves the rest in the receive queue for the read that follows.
  QString ReadReplyHead(int n, int ms);
  QString ReadReplyPoll(int n);
  void ShowCommError(int number);
  // stallMs: the stall limit the line error tells of, to the nearest second.
  static QString CommErrorText(int number, const QString& portText, int stallMs = kLineStallMs);
  void OpenP();
  void CloseP();
  void OnComm() {}

  // One device operation holds the line at a time. A second one started while the first lets
  // window events run is refused with a beep and sends nothing. A port error inside the
  // operation ends it: the port is closed, giving up what it still held, and then the message
  // shows, so nothing of the operation reaches the line while it is on the screen or after it.
  bool RunOperation(const std::function<void()>& operation);
  bool Busy() const { return busy_; }
  // True, with a beep, while an operation holds the line: what the caller would start is refused.
  bool BeepIfBusy();

 private:
  QString AwaitReply(int n, int ms, bool restFollows);
  // Every wait for the line that lets window events run goes by this step.
  void LineWaitStep();
  CommPort& comm_;
  Clock& clock_;
  Prompter& prompter_;
  EventPump& pump_;
  Hooks hooks_;
  bool busy_ = false;
};

}  // namespace capdesk
