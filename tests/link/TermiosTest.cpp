#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/Clock.h"
#include "common/EventPump.h"
#include "link/CommPort.h"
#include "link/SerialLink.h"
#include "link/TermiosDevice.h"
#include "tests/support/Harness.h"
#include "tests/support/Pty.h"

namespace capdesk::test {
namespace {

class Termios : public ::testing::Test {
 protected:
  void SetUp() override { comm.SetSettings("115200,N,8,1"); }
  Pty pty;
  SteadyClock clock;
  ScriptedPrompter prompter;
  QtEventPump pump;
  TermiosDevice device;
  QString path;
  CommPort comm{device, [this](int) { return path.isEmpty() ? pty.slave : path; }};
  SerialLink link{comm, clock, prompter, pump};
};

TEST_F(Termios, BytesPassUnchangedBothWays) {
  ASSERT_TRUE(link.OpenComm());
  const Bytes special = B({0x03, 0x0D, 0x11, 0x13, 0x00, 0xFF, 0x0A, 0x7F});
  link.SendBytes(special);
  link.WaitSendDone();
  EXPECT_EQ(pty.Receive(special.size()), special);
  ASSERT_TRUE(pty.Send(special));
  EXPECT_EQ(link.ReadReply(static_cast<int>(special.size()), 500), ToHexText(special));
  link.CloseComm();
}

TEST_F(Termios, InputCountGrowsAsBytesArrive) {
  ASSERT_TRUE(link.OpenComm());
  EXPECT_EQ(comm.InBufferCount(), 0);
  ASSERT_TRUE(pty.Send(B({1, 2, 3})));
  SteadyClock c;
  const int64_t end = c.NowMs() + 1000;
  while (comm.InBufferCount() < 3 && c.NowMs() < end) comm.WaitForInput(20);
  EXPECT_EQ(comm.InBufferCount(), 3);
  EXPECT_EQ(comm.Input(), B({1, 2, 3}));
  EXPECT_EQ(comm.InBufferCount(), 0);
}

TEST_F(Termios, AReplyOf4096BytesIsTakenWhole) {
  ASSERT_TRUE(link.OpenComm());
  Bytes reply(4096);
  for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i * 7);
  // The kernel's tty buffer holds about 4095 bytes: send in pieces while the program reads.
  for (size_t at = 0; at < reply.size(); at += 1024) ASSERT_TRUE(pty.Send(Bytes(reply.begin() + at, reply.begin() + at + 1024)));
  // The kernel hands the pieces on in its own time; the bytes are what this test is for, the
  // wait's timing is tested on the simulated line.
  UnhurriedClock unhurried;
  SerialLink patient{comm, unhurried, prompter, pump};
  EXPECT_EQ(patient.ReadReply(4096, 250), ToHexText(reply));
}

// More than the kernel takes at once: what it refuses stays queued, and must keep leaving the PC
// while the program waits for the reply to it, as a block of a download does.
TEST_F(Termios, OutputBeyondTheKernelBufferLeavesWhileAReplyIsAwaited) {
  ASSERT_TRUE(link.OpenComm());
  Bytes block(1 << 20);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 13);
  comm.Output(block);
  std::thread farEnd([&] {
    const Bytes got = pty.Receive(block.size(), 2500);
    if (got == block) pty.Send(B({0x55}));
  });
  const QString reply = link.ReadReply(1, 3000);
  farEnd.join();
  EXPECT_EQ(reply, "55");
}

// Bytes written are sent: closing the port does not throw away what the kernel could not take yet.
TEST_F(Termios, ClosingSendsWhatIsStillQueued) {
  ASSERT_TRUE(link.OpenComm());
  Bytes data(1 << 20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 29);
  comm.Output(data);
  Bytes got;
  std::thread farEnd([&] { got = pty.Receive(data.size(), 2500); });
  link.CloseComm();
  farEnd.join();
  EXPECT_FALSE(comm.PortOpen());
  EXPECT_EQ(got.size(), data.size());
  EXPECT_TRUE(got == data);
}

// The far end stops reading: the kernel takes what fits in its buffer, the rest stays held in the
// program. The line is taken for stalled after a short limit here.
class StallingLine : public ::testing::Test {
 protected:
  static constexpr int kStallMs = 600;
  void SetUp() override {
    comm.SetSettings("115200,N,8,1");
    ASSERT_TRUE(link.OpenComm());
  }
  static Bytes Data(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 31 + i / 251);
    return b;
  }
  void ExpectNotSentBox() {
    ASSERT_EQ(prompter.boxes.size(), 1u);
    // The short limit here, 0.6 s, told to the nearest second.
    EXPECT_EQ(prompter.boxes[0].text, QString::fromUtf8("串口发送失败：线路已1秒未接收数据，数据未能全部发出，操作已中止，请检查串口连接"));
    EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("警告！"));
  }
  Pty pty;
  SteadyClock clock;
  ScriptedPrompter prompter;
  QtEventPump pump;
  TermiosDevice device{kStallMs};
  CommPort comm{device, [this](int) { return pty.slave; }};
  SerialLink link{comm, clock, prompter, pump};
};

TEST_F(StallingLine, TheCloseTellsOutputItHadToGiveUp) {
  const Bytes data = Data(1 << 16);
  comm.Output(data);
  EXPECT_FALSE(link.RunOperation([&] { link.CloseComm(); }));
  ExpectNotSentBox();
  EXPECT_FALSE(comm.PortOpen());
  const Bytes got = pty.Receive(data.size(), 300);
  EXPECT_LT(got.size(), data.size());
  EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
}

// An operation that fails gives up what the kernel still held for the far end too: a far end
// that reads again afterwards finds only what had reached its own side before.
TEST_F(StallingLine, AFailedOperationGivesUpWhatTheKernelHeldToo) {
  const Bytes data = Data(1 << 16);
  comm.Output(data);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the kernel takes what fits
  long held = 0;
  ASSERT_TRUE(device.OutCount(&held));
  const size_t kernelTook = data.size() - static_cast<size_t>(held);
  ASSERT_GT(kernelTook, 0u);
  EXPECT_FALSE(link.RunOperation([] { throw CommError{kErrReadFailed}; }));
  EXPECT_FALSE(comm.PortOpen());
  const Bytes got = pty.Receive(data.size(), 500);
  EXPECT_LT(got.size(), kernelTook);
  EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
}

TEST_F(StallingLine, AWriteIntoTheStalledLineFails) {
  comm.Output(Data(1 << 16));
  // The kernel makes room for a last share of it in its own time.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  comm.Output(B({0}));
  std::this_thread::sleep_for(std::chrono::milliseconds(kStallMs + 50));
  EXPECT_FALSE(link.RunOperation([&] { link.SendBytes(B({1})); }));
  ExpectNotSentBox();
  EXPECT_FALSE(comm.PortOpen());
}

// A far end that reads a little at a time, never pausing as long as the stall limit, gets every
// byte, though emptying what the program holds takes longer than that limit in all.
TEST_F(StallingLine, AFarEndThatKeepsReadingSlowlyGetsEveryByte) {
  const Bytes data = Data(64 * 1024);
  SlowFarEnd farEnd(pty, 40 * 1024);
  const int64_t start = clock.NowMs();
  const bool ok = link.RunOperation([&] {
    comm.Output(data);
    link.HandOverHeld();
  });
  const int64_t waited = clock.NowMs() - start;
  Bytes got = farEnd.Stop();
  const Bytes rest = pty.Receive(data.size() - got.size(), 2000);
  got.insert(got.end(), rest.begin(), rest.end());
  EXPECT_TRUE(ok);
  EXPECT_TRUE(prompter.boxes.empty());
  EXPECT_GT(waited, kStallMs);  // the far end's pace, not the limit, decided the wait
  EXPECT_EQ(got.size(), data.size());
  EXPECT_TRUE(got == data);
}

TEST_F(Termios, MissingDeviceIs8002) {
  path = "/dev/no-such-serial-device";
  EXPECT_EQ(link.OpenCommChk(), 8002);
  EXPECT_EQ(prompter.boxes.at(0).text, QString::fromUtf8("该串口不存在！"));
}

TEST_F(Termios, DeviceHeldByAnotherProgramIs8005) {
  const int other = open(pty.slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(link.OpenCommChk(), 8005);
  close(other);
  EXPECT_EQ(link.OpenCommChk(), 0);
}

TEST_F(Termios, AFileThatIsNoSerialDeviceIsRefused) {
  TempFolder folder;
  folder.WriteText("plain", "x");
  path = folder.Path("plain");
  EXPECT_EQ(link.OpenCommChk(), 8006);
  EXPECT_FALSE(comm.PortOpen());
}

TEST_F(Termios, TheOtherEndClosingEndsTheOperation) {
  ASSERT_TRUE(link.OpenComm());
  close(pty.master);
  pty.master = open("/dev/null", O_RDONLY);
  const bool ok = link.RunOperation([&] { link.ReadReply(1, 300); });
  EXPECT_FALSE(ok);
  EXPECT_FALSE(comm.PortOpen());
}

}  // namespace
}  // namespace capdesk::test
