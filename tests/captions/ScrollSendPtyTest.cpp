#include <gtest/gtest.h>

#include "common/GbkCodec.h"
#include "tests/support/ForwardingDevice.h"
#include "tests/support/ProgramOnPty.h"

namespace capdesk::test {
namespace {

// The real device, noting when each write was handed to it. On a busy machine the far end may
// read late and see two writes as one; the moments of the writes themselves do not move.
class TimedWrites : public ForwardingDevice {
 public:
  using ForwardingDevice::ForwardingDevice;
  struct Write {
    int64_t at;
    Bytes bytes;
  };
  std::vector<Write> writes;

  bool Write(const Bytes& bytes) override {
    writes.push_back({clock_.NowMs(), bytes});
    return ForwardingDevice::Write(bytes);
  }

 private:
  SteadyClock clock_;
};

class ScrollSendOnPty : public ProgramOnPty {
 protected:
  ScrollSendOnPty() { line = &timed; }
  TimedWrites timed{device};
};

TEST_F(ScrollSendOnPty, TheDefaultTextArrivesAsHeaderSizeAndCodesTwentyMillisecondsApart) {
  Start();
  pty.Receive(1 << 16, 50);  // whatever start-up left on the line
  timed.writes.clear();
  Click("Command25(0)");
  const QByteArray text = ToGbk(QString::fromUtf8("欢迎使用多功能彩色滚动字幕机。"));
  const Bytes codes(text.begin(), text.end());
  ASSERT_EQ(timed.writes.size(), 3u);
  EXPECT_EQ(Hex(timed.writes[0].bytes), "5A 5B FF 22 00 00");
  EXPECT_EQ(Hex(timed.writes[1].bytes), "00 00 1E");
  EXPECT_EQ(timed.writes[2].bytes, codes);
  EXPECT_GE(timed.writes[1].at - timed.writes[0].at, 20);
  EXPECT_GE(timed.writes[2].at - timed.writes[1].at, 20);
  // The far end gets every byte, in order.
  Bytes expected = B({0x5A, 0x5B, 0xFF, 0x22, 0x00, 0x00, 0x00, 0x00, 0x1E});
  expected.insert(expected.end(), codes.begin(), codes.end());
  EXPECT_EQ(pty.Receive(expected.size() + 1, 200), expected);
  EXPECT_TRUE(prompter.boxes.empty());
}

}  // namespace
}  // namespace capdesk::test
