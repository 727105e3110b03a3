#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <thread>

#include "common/GbkCodec.h"
#include "tests/support/ProgramOnPty.h"

namespace capdesk::test {
namespace {

// What reaches the far end of a real pseudo-terminal, each read with its arrival time.
class FarEnd {
 public:
  explicit FarEnd(Pty& pty) : pty_(pty), reader_([this] { Read(); }) {}
  ~FarEnd() { Stop(); }
  struct Chunk {
    int64_t at;
    Bytes bytes;
  };
  // The reads so far; the far end stops listening.
  std::vector<Chunk> Stop() {
    running_ = false;
    if (reader_.joinable()) reader_.join();
    return chunks_;
  }

 private:
  void Read() {
    SteadyClock clock;
    while (running_) {
      pollfd p{pty_.master, POLLIN, 0};
      if (poll(&p, 1, 1) <= 0) continue;
      uint8_t buf[8192];
      const ssize_t r = read(pty_.master, buf, sizeof buf);
      if (r > 0) chunks_.push_back({clock.NowMs(), Bytes(buf, buf + r)});
    }
  }
  Pty& pty_;
  std::atomic<bool> running_{true};
  std::vector<Chunk> chunks_;
  std::thread reader_;
};

using ScrollSendOnPty = ProgramOnPty;

TEST_F(ScrollSendOnPty, TheDefaultTextArrivesAsHeaderSizeAndCodesTwentyMillisecondsApart) {
  Start();
  FarEnd box(pty);
  Click("Command25(0)");
  const auto chunks = box.Stop();
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(Hex(chunks[0].bytes), "5A 5B FF 22 00 00");
  EXPECT_EQ(Hex(chunks[1].bytes), "00 00 1E");
  const QByteArray text = ToGbk(QString::fromUtf8("欢迎使用多功能彩色滚动字幕机。"));
  EXPECT_EQ(chunks[2].bytes, Bytes(text.begin(), text.end()));
  EXPECT_GE(chunks[1].at - chunks[0].at, 20);
  EXPECT_GE(chunks[2].at - chunks[1].at, 20);
  EXPECT_TRUE(prompter.boxes.empty());
}

}  // namespace
}  // namespace capdesk::test
