/*
 * Carries device operations to the port: opening and closing with messages for failures, sending
 * in slices, waiting for output to leave and for replies to arrive, and wording error numbers.
 * Every wait that lets window events run goes through LineWaitStep, which the constructor also
 * gives to CommPort for its hand-over. RunOperation lets one operation run at a time through
 * busy_, and on a CommError it abandons the port before the message shows.
 */
#include "link/SerialLink.h"

namespace capdesk {

SerialLink::SerialLink(CommPort& comm, Clock& clock, Prompter& prompter, EventPump& pump)
    : comm_(comm), clock_(clock), prompter_(prompter), pump_(pump) {
  // The lambda captures this, so the port's hand-over runs the same hook or event pump as the
  // link's own waits, for as long as the link exists.
  comm_.SetLineWaitStep([this] { LineWaitStep(); });
}

void SerialLink::SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

void SerialLink::LineWaitStep() {
  if (hooks_.lineWaitStep)
    hooks_.lineWaitStep();
  else
    pump_.Run();
}

bool SerialLink::OpenComm() {
  if (comm_.PortOpen()) return true;
  try {
    comm_.SetPortOpen(true);
  } catch (const CommError& e) {
    ShowCommError(e.number);
    return false;
  }
  // The 5 ms pause follows a fresh open only, not a port that was already open.
  clock_.SleepMs(5);
  return true;
}

int SerialLink::OpenCommChk() {
  if (comm_.PortOpen()) return 0;
  try {
    comm_.SetPortOpen(true);
  } catch (const CommError& e) {
    ShowCommError(e.number);
    // Unlike OpenComm, this returns the error number, and 0 both on success and for a port already
    // open.
    return e.number;
  }
  return 0;
}

// The one failure of a close that is told: output the line would not take, so the operation did
// not do what it was for.
void SerialLink::CloseComm() {
  clock_.SleepMs(100);
  // A stall while handing over throws kErrNotSent out of here and skips the 5 ms pause.
  comm_.SetPortOpen(false);
  clock_.SleepMs(5);
}

void SerialLink::CloseCommAt(const QString& settings) {
  try {
    CloseComm();
  } catch (const CommError&) {
    // Settings are read only at the next open, so setting them after the close leaves the close at
    // the old rate. The error is rethrown once they are set.
    comm_.SetSettings(settings);
    throw;
  }
  comm_.SetSettings(settings);
}

void SerialLink::SendBytes(const Bytes& bytes) {
  clock_.SleepMs(2);
  size_t at = 0;
  // Output goes in slices of kLineSliceBytes with 2 ms pauses. For 128 bytes, the loop sends 64
  // and the line below sends the last 64, because the loop runs only while more than one slice
  // remains.
  while (bytes.size() - at > static_cast<size_t>(kLineSliceBytes)) {
    comm_.Output(Bytes(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + kLineSliceBytes));
    at += kLineSliceBytes;
    clock_.SleepMs(2);
  }
  if (at < bytes.size()) comm_.Output(Bytes(bytes.begin() + static_cast<long>(at), bytes.end()));
  clock_.SleepMs(2);
}

void SerialLink::WaitSendDone() {
  // lowest is the smallest output count seen. The stall clock restarts only when the count falls
  // below it, so a count that holds or grows for StallLimitMs fails, for example 30 s at 9600
  // baud.
  long lowest = -1;
  int64_t since = clock_.NowMs();
  for (;;) {
    LineWaitStep();
    const long count = comm_.OutBufferCount();
    if (count == 0) return;
    if (lowest < 0 || count < lowest) {
      lowest = count;
      since = clock_.NowMs();
    } else if (clock_.NowMs() - since >= comm_.StallLimitMs()) {
      throw CommError{kErrNotSent};
    }
    clock_.SleepMs(1);
  }
}

void SerialLink::HandOverHeld() {
  if (comm_.PortOpen()) comm_.HandOverHeld();
}

QString SerialLink::ReadReply(int n, int ms) { return AwaitReply(n, ms, false); }

QString SerialLink::ReadReplyHead(int n, int ms) { return AwaitReply(n, ms, true); }

// A single reply must come to exactly n bytes; more is no reply and ends as "Err". The head of
// a longer reply is taken as soon as its n bytes are there, whatever follows it.
QString SerialLink::AwaitReply(int n, int ms, bool restFollows) {
  long seen = 0;
  int64_t start = clock_.NowMs();
  for (;;) {
    const long count = comm_.InBufferCount();
    if (restFollows && count >= n) return ToHexText(comm_.InputFirst(static_cast<size_t>(n)));
    if (count == n) {
      const Bytes bytes = comm_.Input();
      comm_.ClearInBuffer();
      return ToHexText(bytes, static_cast<size_t>(n));
    }
    // seen rises by one each pass, so a burst of several bytes restarts the idle clock over
    // several passes without waiting. ms therefore limits the silence after the last byte, not the
    // whole reply.
    if (count > seen) {
      ++seen;
      start = clock_.NowMs();
      continue;
    }
    const int64_t idle = clock_.NowMs() - start;
    if (idle > ms) {
      comm_.ClearInBuffer();
      return QStringLiteral("Err");
    }
    // Waits out the rest of the idle time plus 1 ms, so on a silent line idle exceeds ms on the
    // next pass and the read ends in "Err".
    comm_.WaitForInput(static_cast<int>(ms - idle + 1));
  }
}

QString SerialLink::ReadReplyPoll(int n) {
  comm_.SetRThreshold(0);
  long last = -1;
  // There are at most 5001 polls. The wait step runs only when the count has not changed since the
  // last poll, so a line that is still filling is polled again without pausing. A count that never
  // reaches n gives "FF".
  for (int poll = 0; poll <= 5000; ++poll) {
    const long count = comm_.InBufferCount();
    if (count >= n) {
      const Bytes bytes = comm_.Input();
      comm_.ClearInBuffer();
      comm_.SetRThreshold(0);
      return ToHexText(bytes, static_cast<size_t>(n));
    }
    if (count == last) LineWaitStep();
    last = count;
  }
  comm_.SetRThreshold(0);
  return QStringLiteral("FF");
}

QString SerialLink::CommErrorText(int number, const QString& portText, int stallMs) {
  switch (number) {
    case 1: return QString::fromUtf8("发送字符");
    case 7: return QStringLiteral("EOF");
    case 1006: return QString::fromUtf8("端口溢出");
    case 1008: return QString::fromUtf8("接收缓冲区溢出");
    case 8000: return QStringLiteral("Operation not valid while the port is opened");
    case 8001: return QStringLiteral("Timeout value must be greater than zero");
    case 8002: return QString::fromUtf8("该串口不存在！");
    case 8003: return QStringLiteral("Property available only at run time");
    case 8004: return QStringLiteral("Property is read only at runtime");
    case 8005: return QString::fromUtf8("串口") + portText + QString::fromUtf8("已被其它程序占用");
    case 8006: return QStringLiteral("The device identifier is invalid or unsupported");
    case 8007: return QStringLiteral("The Device 's baud rate is unsupported");
    case 8008: return QStringLiteral("The specified byte size is invalid");
    case 8009: return QStringLiteral("The default parameters are in error");
    case 8010: return QStringLiteral("The hardware is not available (locked by another device)");
    case 8011: return QStringLiteral("The function cannot allocate the queues");
    case 8012: return QString::fromUtf8("串口还没打开，先选好波特率！");
    case 8013: return QStringLiteral("The device is already open");
    case 8014: return QStringLiteral("Could not enable comm notification");
    case 8015: return QStringLiteral("Could not set comm state");
    case 8016: return QStringLiteral("Could not set comm event mask");
    case 8018: return QString::fromUtf8("串口尚未打开!");
    case 8019: return QStringLiteral("Device busy");
    case 8020: return QStringLiteral("Error reading comm device");
    case kErrPortDenied:
      return QString::fromUtf8("串口") + portText +
             QString::fromUtf8("没有访问权限！请把当前用户加入 dialout 组，重新登录后再试");
    case kErrNotSent:
      // The stall limit is rounded to the nearest second: 75094 ms reads 75 and 37547 ms reads 38.
      return QString::fromUtf8("串口发送失败：线路已") + QString::number((stallMs + 500) / 1000) +
             QString::fromUtf8("秒未接收数据，数据未能全部发出，操作已中止，请检查串口连接");
    default: return QString::number(number);
  }
}

void SerialLink::ShowCommError(int number) {
  // 0, as OpenCommChk returns on success, shows nothing.
  if (number == 0) return;
  if (number == kErrPortMissing && hooks_.resetPortChoice) hooks_.resetPortChoice();
  const QString port = hooks_.portListText ? hooks_.portListText() : QString();
  prompter_.Tell(CommErrorText(number, port, comm_.StallLimitMs()), MsgIcon::Critical, QString::fromUtf8("警告！"));
}

void SerialLink::OpenP() {
  // Errors are dropped without a message, unlike OpenComm.
  try {
    if (!comm_.PortOpen()) comm_.SetPortOpen(true);
  } catch (const CommError&) {
  }
}

void SerialLink::CloseP() {
  try {
    comm_.SetPortOpen(false);
  } catch (const CommError&) {
  }
}

bool SerialLink::BeepIfBusy() {
  if (busy_) prompter_.Beep();
  return busy_;
}

bool SerialLink::RunOperation(const std::function<void()>& operation) {
  // A refused operation returns false without running and leaves busy_ as the running one set it.
  if (BeepIfBusy()) return false;
  busy_ = true;
  bool ok = true;
  try {
    operation();
  } catch (const CommError& e) {
    ok = false;
    if (hooks_.operationFailed) hooks_.operationFailed();
    // Before the message: the line may start taking again while it is on the screen.
    comm_.Abandon();
    ShowCommError(e.number);
  }
  busy_ = false;
  return ok;
}

}  // namespace capdesk
