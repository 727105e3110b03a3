/*
 * Drives SerialLink and CommPort over a simulated line and a virtual clock, so every pause,
 * timeout and stall is checked to the millisecond with no real waiting. The fixture feeds
 * VirtualClock into SimLine, SimLine into CommPort, and all of them, with ScriptedPrompter and
 * QtEventPump, into SerialLink. Tests schedule incoming bytes with ArriveAfter, slow or stop the
 * line with StopTakingAfter, lineTakes or outputWaiting, and then read back the writes, sleeps and
 * message boxes. In the failure tests the work runs inside RunOperation, which returns false and
 * leaves the port closed. A last suite maps COM numbers to device paths through comports.txt.
 */
#include <gtest/gtest.h>

#include <functional>

#include "link/ComPortMap.h"
#include "link/CommPort.h"
#include "link/SerialLink.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

// Members are built in declaration order, so the clock exists before the line that reads it, and
// the line before the port and link built on it; reordering them would hand out references to
// objects not yet built.
class Link : public ::testing::Test {
 protected:
  // Every test starts at 115200 baud with no parity, 8 data bits and 1 stop bit unless it sets
  // other settings.
  void SetUp() override { comm.SetSettings("115200,N,8,1"); }
  // Bytes 0, 1, 2 … wrapping at 256, so a slice taken out of order or lost shows in AllWritten.
  Bytes Counting(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i);
    return b;
  }
  VirtualClock clock;
  SimLine line{clock};
  ScriptedPrompter prompter;
  QtEventPump pump;
  // Port number N opens "/dev/simN" on the simulated line.
  CommPort comm{line, [](int port) { return QStringLiteral("/dev/sim%1").arg(port); }};
  SerialLink link{comm, clock, prompter, pump};
};

// 200 bytes go out as 64, 64, 64 and 8; the writes land at start + 2, + 4, + 6 and + 8, and the
// call returns at + 10.
TEST_F(Link, SendBytesSlicesAtSixtyFourWithTwoMillisecondPauses) {
  const struct {
    size_t total;
    std::vector<size_t> writes;
  } cases[] = {{1, {1}}, {64, {64}}, {65, {64, 1}}, {128, {64, 64}}, {200, {64, 64, 64, 8}}};
  ASSERT_TRUE(link.OpenComm());
  for (const auto& c : cases) {
    line.writes.clear();
    clock.sleeps.clear();
    const int64_t start = clock.NowMs();
    const Bytes data = Counting(c.total);
    link.SendBytes(data);
    std::vector<size_t> sizes;
    for (const auto& w : line.writes) sizes.push_back(w.bytes.size());
    EXPECT_EQ(sizes, c.writes) << c.total;
    EXPECT_EQ(line.AllWritten(), data);
    // 2 ms before, 2 ms between slices, 2 ms after.
    EXPECT_EQ(line.writes.front().at, start + 2);
    for (size_t i = 1; i < line.writes.size(); ++i) EXPECT_EQ(line.writes[i].at - line.writes[i - 1].at, 2);
    EXPECT_EQ(clock.NowMs() - line.writes.back().at, 2);
  }
}

TEST_F(Link, OpenCommPausesFiveAndCloseCommSettlesAHundredFirst) {
  ASSERT_TRUE(link.OpenComm());
  // The only sleep on open is the 5 ms pause; a second OpenComm on an open port neither sleeps
  // again nor reopens the line.
  EXPECT_EQ(clock.sleeps, std::vector<int64_t>({5}));
  EXPECT_TRUE(link.OpenComm());  // already open: nothing more
  EXPECT_EQ(line.opens.size(), 1u);
  clock.sleeps.clear();
  link.CloseComm();
  // The close sleeps 100 ms to let output settle, then pauses 5 ms; OpenCommChk afterwards returns
  // 0 and reopens at the set rate.
  EXPECT_EQ(clock.sleeps, std::vector<int64_t>({100, 5}));
  EXPECT_FALSE(comm.PortOpen());
  EXPECT_EQ(link.OpenCommChk(), 0);
  EXPECT_EQ(line.opens.back().baud, 115200);
}

TEST_F(Link, ReadReplyTakesAByteAlreadyWaiting) {
  link.OpenComm();
  line.ArriveAfter(B({0x0A}), 0);
  const int64_t start = clock.NowMs();
  EXPECT_EQ(link.ReadReply(1, 200), "0A");
  // A byte already queued is taken at once, so the clock does not move.
  EXPECT_EQ(clock.NowMs(), start);
}

// Bytes arrive at 300, 600, 900 and 1200 ms, each within the 500 ms idle limit of the last, so the
// read takes all four and ends at 1200 ms.
TEST_F(Link, ReadReplyIdleTimeoutRestartsWithEachByte) {
  link.OpenComm();
  for (int i = 0; i < 4; ++i) line.ArriveAfter(B({0x10 + i}), 300 * (i + 1));
  const int64_t start = clock.NowMs();
  EXPECT_EQ(link.ReadReply(4, 500), "10111213");
  EXPECT_EQ(clock.NowMs() - start, 1200);
}

// Four bytes are waiting and three are wanted: the read does not take the first three but waits
// out the timeout and answers "Err" after 501 ms, one past the limit, leaving the input queue
// empty.
TEST_F(Link, ReadReplyWantsExactlyNAndEmptiesTheQueueOnTimeout) {
  link.OpenComm();
  line.ArriveAfter(B({1, 2, 3, 4}), 0);
  const int64_t start = clock.NowMs();
  EXPECT_EQ(link.ReadReply(3, 500), "Err");
  EXPECT_EQ(clock.NowMs() - start, 501);
  EXPECT_EQ(comm.InBufferCount(), 0);
}

TEST_F(Link, ReadReplyWithNothingComingIsErrAfterTheTimeout) {
  link.OpenComm();
  const int64_t start = clock.NowMs();
  EXPECT_EQ(link.ReadReply(1, 200), "Err");
  // With nothing arriving, the 200 ms timeout ends the read at 201 ms, the same one-past-the-limit
  // count.
  EXPECT_EQ(clock.NowMs() - start, 201);
}

TEST_F(Link, ReadReplyTakesAFullReplyAndDropsWhatFollows) {
  link.OpenComm();
  line.ArriveAfter(B({0xFF, 0x55}), 10);
  EXPECT_EQ(link.ReadReply(2, 200), "FF55");
  EXPECT_EQ(comm.InBufferCount(), 0);
  Bytes big(4096, 0xAB);
  line.ArriveAfter(big, 5);
  // Each byte is two hex characters, so 4096 bytes give 8192 characters.
  EXPECT_EQ(link.ReadReply(4096, 250).size(), 8192);
}

// The head and the rest of one reply, as a box sends them: in one burst, or in pieces.
TEST_F(Link, ReadReplyHeadTakesItsBytesAndLeavesTheRestForTheNextRead) {
  // A three-byte head followed by four more bytes; each cut splits the seven bytes into pieces
  // that arrive 10 ms apart.
  const Bytes reply = B({0x00, 0x04, 0x01, 0xB0, 0xA1, 0xB0, 0xA2});
  const std::vector<std::vector<size_t>> cuts = {{7}, {3, 4}, {2, 5}, {5, 2}, {1, 1, 1, 1, 1, 1, 1}};
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.size());
    link.OpenComm();
    size_t at = 0;
    int64_t delay = 0;
    for (size_t part : cut) {
      // delay grows by 10 for each piece, so after the loop it is the arrival time of the last
      // piece: 70 ms for seven single bytes.
      line.ArriveAfter(Bytes(reply.begin() + at, reply.begin() + at + part), delay += 10);
      at += part;
    }
    const int64_t start = clock.NowMs();
    EXPECT_EQ(link.ReadReplyHead(3, 500), "000401");
    EXPECT_EQ(link.ReadReply(4, 500), "B0A1B0A2");
    // Neither read waits past the last byte, so the two together take exactly delay.
    EXPECT_EQ(clock.NowMs() - start, delay);  // each read ends as its last byte comes
    EXPECT_EQ(comm.InBufferCount(), 0);
    link.CloseComm();
  }
}

TEST_F(Link, ReadReplyHeadThatDoesNotComeIsErrWithTheQueueEmptied) {
  link.OpenComm();
  line.ArriveAfter(B({0x00, 0x04}), 10);
  const int64_t start = clock.NowMs();
  EXPECT_EQ(link.ReadReplyHead(3, 500), "Err");
  // The two bytes arrive at 10 ms, then the idle timeout runs its 500 ms plus one, so "Err" comes
  // at 511.
  EXPECT_EQ(clock.NowMs() - start, 10 + 501);
  EXPECT_EQ(comm.InBufferCount(), 0);
}

TEST_F(Link, ReadReplyPollTakesAtLeastNOrSaysFF) {
  link.OpenComm();
  line.ArriveAfter(B({1, 2, 3}), 0);
  // A poll takes whatever is waiting if it is at least N bytes, here all three read as two, and
  // drops the rest; with nothing waiting it answers "FF".
  EXPECT_EQ(link.ReadReplyPoll(2), "0102");
  EXPECT_EQ(comm.InBufferCount(), 0);
  EXPECT_EQ(link.ReadReplyPoll(2), "FF");
}

// The wait ends when the output is empty, and only a stall ends it sooner: output that keeps
// leaving is waited for however long it takes in all.
TEST_F(Link, WaitSendDoneWaitsForOutputThatKeepsLeaving) {
  link.OpenComm();
  const struct {
    long bytes;
    int64_t msPerByte;
    int64_t waited;
  } cases[] = {{0, 0, 0}, {3, 100, 300}, {4, 3000, 12000}, {2, 9999, 19998}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msPerByte);
    const int64_t start = clock.NowMs();
    // The lambda reads the clock on each call, so the simulated output count falls as time passes.
    line.outputWaiting = [&] { return c.bytes == 0 ? 0 : std::max<long>(0, c.bytes - (clock.NowMs() - start) / c.msPerByte); };
    EXPECT_TRUE(link.RunOperation([&] { link.WaitSendDone(); }));
    EXPECT_EQ(clock.NowMs() - start, c.waited);
  }
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(Link, WaitSendDoneGivesUpAfterTheStallLimitWithoutProgress) {
  link.OpenComm();
  // Forty bytes that never leave: after the stall limit of about 30 s the operation fails with the
  // not-sent box and the port closed.
  line.stuckOutput = 40;
  const int64_t start = clock.NowMs();
  bool ran = link.RunOperation([&] { link.WaitSendDone(); });
  EXPECT_FALSE(ran);
  EXPECT_GE(clock.NowMs() - start, 30000);
  EXPECT_LT(clock.NowMs() - start, 30200);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("警告！"));
  EXPECT_EQ(prompter.boxes[0].text,
            QString::fromUtf8("串口发送失败：线路已30秒未接收数据，数据未能全部发出，操作已中止，请检查串口连接"));
  EXPECT_FALSE(comm.PortOpen());
}

// The wait until sent and the hand-over tell the same stall in the same words, with the limit of
// the port's rate to the nearest second.
TEST_F(Link, AStallIsToldWithTheLimitOfThePortsRateWhicheverWaitFindsIt) {
  // Expected seconds of the stall limit per rate: they halve as the rate doubles until they reach
  // 30, so 2400 baud gives 37.5, told as 38, while 4800 and above stay at 30.
  const struct {
    const char* settings;
    const char* seconds;
  } rates[] = {{"1200,N,8,1", "75"}, {"2400,N,8,1", "38"}, {"4800,N,8,1", "30"}, {"115200,N,8,1", "30"}};
  const struct {
    const char* wait;
    std::function<void()> run;
  } waits[] = {{"wait until sent", [&] { link.WaitSendDone(); }}, {"hand-over", [&] { link.HandOverHeld(); }}};
  for (const auto& r : rates) {
    for (const auto& w : waits) {
      SCOPED_TRACE(std::string(r.settings) + ", " + w.wait);
      prompter.boxes.clear();
      comm.SetSettings(r.settings);
      ASSERT_TRUE(link.OpenComm());
      // The line takes nothing more, so the three bytes sent stay held and both waits must find
      // the stall.
      line.StopTakingAfter(0);
      EXPECT_FALSE(link.RunOperation([&] {
        link.SendBytes(B({1, 2, 3}));
        w.run();
      }));
      ASSERT_EQ(prompter.boxes.size(), 1u);
      EXPECT_EQ(prompter.boxes[0].text, QString::fromUtf8("串口发送失败：线路已") + r.seconds +
                                            QString::fromUtf8("秒未接收数据，数据未能全部发出，操作已中止，请检查串口连接"));
      // Lets the line take again before the next case reopens the port.
      line.lineTakes = nullptr;
    }
  }
}

// However an operation fails on the line, the port is closed before the message, giving up what it
// held: a line that takes again while the message is on the screen gets nothing more of it.
TEST_F(Link, AFailedOperationGivesUpWhatItHeldBeforeItsMessage) {
  const struct {
    const char* failure;
    std::function<void()> fail;
  } cases[] = {
      {"the wait until sent finds the stall", [&] { link.WaitSendDone(); }},
      {"the hand-over finds the stall", [&] { link.HandOverHeld(); }},
      {"a port error of its own", [] { throw CommError{kErrReadFailed}; }},
  };
  bool openAtTheMessage = true;
  // Runs as the box is shown: it records whether the port is still open, then lets the line take
  // again, so any bytes still held would leave now if the close had not given them up.
  prompter.onAsk = [&](const MessageBoxRequest&) {
    openAtTheMessage = comm.PortOpen();
    line.lineTakes = nullptr;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    line.writes.clear();
    ASSERT_TRUE(link.OpenComm());
    link.SendBytes(B({1, 2}));
    // The line takes two more bytes, so of the 3, 4, 5, 6 sent next only 3 and 4 leave.
    line.StopTakingAfter(2);
    const size_t taken = line.TakenBytes();
    EXPECT_FALSE(link.RunOperation([&] {
      link.SendBytes(B({3, 4, 5, 6}));
      c.fail();
    }));
    EXPECT_FALSE(openAtTheMessage);
    // Exactly the two bytes taken before the failure, and none after the box reopened the line.
    EXPECT_EQ(line.TakenBytes(), taken + 2);
    EXPECT_EQ(line.AllWritten(), B({1, 2, 3, 4}));
    EXPECT_FALSE(comm.PortOpen());
  }
}

// Output the line has not taken yet is waited for while the line keeps taking it, however long
// that is in all; a line that takes nothing for the stall limit ends the operation with the line
// error, and the port is closed with what it still held.
TEST_F(Link, HeldOutputIsWaitedForWhileTheLineTakesItAndFailsTheOperationWhenItStalls) {
  const struct {
    int64_t msPerByte;  // 0: the line takes all at once
    bool handedOver;
    int64_t waited;  // from the start of the send until done, or until the line error shows
  } cases[] = {{0, true, 4}, {100, true, 400}, {3000, true, 12000}, {29999, true, 119996}, {60000, false, 2 + 30000}};
  int64_t told = 0;
  prompter.onAsk = [&](const MessageBoxRequest&) { told = clock.NowMs(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msPerByte);
    prompter.boxes.clear();
    ASSERT_TRUE(link.OpenComm());
    const size_t before = line.TakenBytes();
    const int64_t start = clock.NowMs();
    // By value: the next case asks the line before it replaces this function.
    line.lineTakes = [before, start, msPerByte = c.msPerByte](int64_t now) {
      // The line's running total of taken bytes: what it had taken before plus those taken since
      // the start.
      return before + (msPerByte == 0 ? 4 : static_cast<size_t>((now - start) / msPerByte));
    };
    const bool handedOver = link.RunOperation([&] {
      link.SendBytes(B({1, 2, 3, 4}));
      link.HandOverHeld();
    });
    EXPECT_EQ(handedOver, c.handedOver);
    if (c.handedOver) {
      EXPECT_EQ(clock.NowMs() - start, c.waited);
      EXPECT_TRUE(prompter.boxes.empty());
      EXPECT_EQ(line.HeldBytes(), 0u);
      // Closes the port so the next case opens afresh.
      link.CloseComm();
      continue;
    }
    EXPECT_EQ(told - start, c.waited);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, SerialLink::CommErrorText(kErrNotSent, QString()));
    EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("警告！"));
    EXPECT_FALSE(comm.PortOpen());
  }
}

// The close, the last point of most operations, tells what it could not hand over.
TEST_F(Link, ACloseThatMustGiveUpHeldOutputEndsTheOperationWithTheLineError) {
  ASSERT_TRUE(link.OpenComm());
  const size_t before = line.TakenBytes();
  // Of the four bytes sent, the line takes two; the close must give up the other two and report
  // it.
  line.StopTakingAfter(2);
  link.SendBytes(B({1, 2, 3, 4}));
  clock.sleeps.clear();
  EXPECT_FALSE(link.RunOperation([&] { link.CloseComm(); }));
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, SerialLink::CommErrorText(kErrNotSent, QString()));
  EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("警告！"));
  EXPECT_FALSE(comm.PortOpen());
  EXPECT_EQ(line.closes, 1);
  // The close gave up the held bytes instead of sending them.
  EXPECT_EQ(line.TakenBytes(), before + 2);
  EXPECT_EQ(line.AllWritten(), B({1, 2}));
  // The settle only: the close that gave up the rest was the last.
  EXPECT_EQ(clock.sleeps, std::vector<int64_t>({100}));
}

// A write that finds the line stalled fails at once: the operation stops sending into it.
TEST_F(Link, AWriteIntoAStalledLineFails) {
  ASSERT_TRUE(link.OpenComm());
  line.StopTakingAfter(0);
  comm.Output(B({1}));
  // The clock moves exactly the stall limit with nothing taken, so the next write finds the line
  // stalled.
  clock.Advance(kLineStallMs);
  try {
    comm.Output(B({2}));
    FAIL();
  } catch (const CommError& e) {
    EXPECT_EQ(e.number, kErrNotSent);
  }
  EXPECT_FALSE(comm.PortOpen());
}

TEST_F(Link, CommErrorTexts) {
  // Numbers with a text of their own show it, 8005 with the port name from portListText; numbers
  // without one show the number itself, as 8017, 8031 and 12345 do.
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {1, "发送字符"},
      {7, "EOF"},
      {1006, "端口溢出"},
      {1008, "接收缓冲区溢出"},
      {8000, "Operation not valid while the port is opened"},
      {8001, "Timeout value must be greater than zero"},
      {8002, "该串口不存在！"},
      {8003, "Property available only at run time"},
      {8004, "Property is read only at runtime"},
      {8005, "串口COM3已被其它程序占用"},
      {8006, "The device identifier is invalid or unsupported"},
      {8007, "The Device 's baud rate is unsupported"},
      {8008, "The specified byte size is invalid"},
      {8009, "The default parameters are in error"},
      {8010, "The hardware is not available (locked by another device)"},
      {8011, "The function cannot allocate the queues"},
      {8012, "串口还没打开，先选好波特率！"},
      {8013, "The device is already open"},
      {8014, "Could not enable comm notification"},
      {8015, "Could not set comm state"},
      {8016, "Could not set comm event mask"},
      {8017, "8017"},
      {8018, "串口尚未打开!"},
      {8019, "Device busy"},
      {8020, "Error reading comm device"},
      {8031, "8031"},
      {8032, "串口发送失败：线路已30秒未接收数据，数据未能全部发出，操作已中止，请检查串口连接"},
      {12345, "12345"},
  };
  // resetPortChoice is left empty here; portListText supplies "COM3" for the busy-port text.
  link.SetHooks({.resetPortChoice = {}, .portListText = [] { return QStringLiteral("COM3"); }});
  for (const auto& c : cases) {
    prompter.boxes.clear();
    link.ShowCommError(c.number);
    ASSERT_EQ(prompter.boxes.size(), 1u) << c.number;
    EXPECT_EQ(prompter.boxes[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.boxes[0].buttons, MsgButtons::OkOnly);
    EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("警告！"));
  }
  prompter.boxes.clear();
  // Error number 0 means no error and shows no box.
  link.ShowCommError(0);
  EXPECT_TRUE(prompter.boxes.empty());
}

// The port choice is reset before the message box, and nothing is written to a port that failed to
// open.
TEST_F(Link, MissingPortResetsThePortChoiceBeforeTheMessage) {
  std::vector<QString> order;
  link.SetHooks({.resetPortChoice = [&] { order.push_back("reset"); }, .portListText = [] { return QString(); }});
  prompter.onAsk = [&](const MessageBoxRequest& r) { order.push_back(r.text); };
  line.openRule = [](const QString&) { return OpenResult::Missing; };
  EXPECT_FALSE(link.OpenComm());
  EXPECT_EQ(order, std::vector<QString>({"reset", QString::fromUtf8("该串口不存在！")}));
  EXPECT_TRUE(line.writes.empty());
}

TEST_F(Link, OpenErrorsByKind) {
  const struct {
    OpenResult result;
    int number;
  } cases[] = {{OpenResult::Missing, 8002}, {OpenResult::Busy, 8005}, {OpenResult::Denied, 8030}, {OpenResult::NotSerial, 8006}};
  for (const auto& c : cases) {
    line.openRule = [&](const QString&) { return c.result; };
    EXPECT_EQ(link.OpenCommChk(), c.number);
  }
  EXPECT_TRUE(SerialLink::CommErrorText(8030, "COM2").contains("dialout"));
}

// Output on a port that was never opened throws CommError 8018.
TEST_F(Link, UsingAClosedPortIs8018) {
  try {
    comm.Output(B({1}));
    FAIL();
  } catch (const CommError& e) {
    EXPECT_EQ(e.number, 8018);
  }
}

TEST_F(Link, ADeviceThatVanishesEndsTheOperationAndClosesThePort) {
  link.OpenComm();
  line.goneOnWrite = true;
  // A device that vanishes during a write gives the missing-port box, 8002, and closes the port.
  EXPECT_FALSE(link.RunOperation([&] { link.SendBytes(B({1, 2, 3})); }));
  EXPECT_FALSE(comm.PortOpen());
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, QString::fromUtf8("该串口不存在！"));
}

TEST_F(Link, ASecondOperationIsRefusedWhileTheFirstHoldsTheLine) {
  bool inner = false;
  link.RunOperation([&] {
    link.OpenComm();
    link.SendBytes(B({1}));
    // While the outer operation holds the line, a nested RunOperation returns false without
    // running its body and beeps once; the outer operation carries on.
    EXPECT_FALSE(link.RunOperation([&] { inner = true; link.SendBytes(B({9})); }));
    link.SendBytes(B({2}));
    link.CloseComm();
  });
  EXPECT_FALSE(inner);
  EXPECT_EQ(line.AllWritten(), B({1, 2}));
  EXPECT_EQ(prompter.beeps, 1);
  // Once the outer operation ends, a new one is accepted again.
  EXPECT_TRUE(link.RunOperation([] {}));
}

TEST_F(Link, OpenPAndClosePIgnoreErrors) {
  line.openRule = [](const QString&) { return OpenResult::Busy; };
  // OpenP and CloseP swallow open errors, show no box and skip the 5 ms and 100 ms pauses.
  link.OpenP();
  EXPECT_FALSE(comm.PortOpen());
  line.openRule = nullptr;
  link.OpenP();
  EXPECT_TRUE(comm.PortOpen());
  link.CloseP();
  EXPECT_FALSE(comm.PortOpen());
  EXPECT_TRUE(prompter.boxes.empty());
  EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
}  // namespace capdesk::test

namespace capdesk::test {
namespace {

TEST(ComPortMap, ComPortsFileLinesInAnyLineEnd) {
  // comports.txt lines read "COMn=path" in any line end, with optional spaces around '=', the key
  // in any case, and '#' lines skipped. A port with no line, or an empty path, falls back to
  // /dev/ttyS(n − 1): COM5 gives /dev/ttyS4 and an empty COM1 gives /dev/ttyS0.
  const struct {
    const char* file;
    int port;
    const char* path;
  } cases[] = {
      {"COM1=/dev/pts/77\r\nCOM2=/dev/ttyUSB0\r\n", 2, "/dev/ttyUSB0"},
      {"COM1=/dev/pts/77\nCOM2=/dev/ttyUSB0\n", 1, "/dev/pts/77"},
      {"COM1=/dev/pts/77\nCOM2=/dev/ttyUSB0\n", 2, "/dev/ttyUSB0"},
      {"COM1=/dev/pts/77\rCOM3 = /dev/ttyACM0", 3, "/dev/ttyACM0"},
      {"# the box line\ncom4=/dev/ttyS9\n", 4, "/dev/ttyS9"},
      {"COM1=/dev/pts/77\n", 5, "/dev/ttyS4"},
      {"COM1=\n", 1, "/dev/ttyS0"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    // Each case writes its own comports.txt in a fresh folder, which is passed as the program
    // folder.
    folder.WriteText("comports.txt", c.file);
    EXPECT_EQ(DevicePathForPort(ProgramFolder(folder.Native()), c.port), c.path) << c.file;
  }
}

}  // namespace
}  // namespace capdesk::test
