#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/GbkCodec.h"
#include "devices/ReadBack.h"
#include "tests/support/ProgramOnPty.h"

namespace capdesk::test {
namespace {

// A box on the far end of the pseudo-terminal that answers one frame with replies sent one
// after the other, a little apart, as a box sends the parts of a read-back.
class AnsweringBox {
 public:
  AnsweringBox(Pty& pty, Bytes frame, std::vector<Bytes> replies)
      : pty_(pty), frame_(std::move(frame)), replies_(std::move(replies)), thread_([this] { Run(); }) {}
  ~AnsweringBox() {
    stop_ = true;
    thread_.join();
  }

 private:
  void Run() {
    Bytes seen;
    while (!stop_) {
      const Bytes got = pty_.Receive(1, 20);
      seen.insert(seen.end(), got.begin(), got.end());
      if (seen.size() < frame_.size() || !std::equal(frame_.begin(), frame_.end(), seen.end() - frame_.size())) continue;
      seen.clear();
      for (const Bytes& reply : replies_) {
        SteadyClock().SleepMs(50);
        SendAll(reply);
      }
    }
  }
  // The tty's buffer holds less than the longest reply: what does not fit goes when it can.
  void SendAll(const Bytes& reply) {
    size_t at = 0;
    while (at < reply.size() && !stop_) {
      const ssize_t n = write(pty_.master, reply.data() + at, reply.size() - at);
      if (n > 0) at += static_cast<size_t>(n);
      else SteadyClock().SleepMs(1);
    }
  }
  Pty& pty_;
  Bytes frame_;
  std::vector<Bytes> replies_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class ReadBackOnPty : public ProgramOnPty {
 protected:
  // The caption-info read of box 12, answered with the given writes; the report's lines.
  QStringList CaptionInfoLines(const std::vector<Bytes>& replies) {
    AnsweringBox box(pty, B({0x5A, 0x5B, 0x0C, 0x84, 0xFE}), replies);
    Start();
    SetBoxText(form1().Widget("Text1"), "12");
    ReadCaptionInfo(program->app());
    EXPECT_TRUE(prompter.boxes.empty()) << prompter.boxes[0].text.toStdString();
    return BoxText(program->app().form2.Get().Widget("RichTextBox1")).split("\r\n");
  }
  // The text 啊阿 and a block with the given count code and speed 3.
  static Bytes CaptionInfoRest(int countCode) {
    Bytes rest = B({0xB0, 0xA1, 0xB0, 0xA2});
    Bytes block(39, 0);
    block[0] = static_cast<uint8_t>(countCode);
    block[8] = 3;
    rest.insert(rest.end(), block.begin(), block.end());
    return rest;
  }
  UnhurriedClock unhurried;
};

TEST_F(ReadBackOnPty, CaptionInfoOverARealLine) {
  const QStringList lines = CaptionInfoLines({B({0x00, 0x04, 0x00}), CaptionInfoRest(26)});
  ASSERT_GE(lines.size(), 16);
  EXPECT_EQ(lines[0], QString::fromUtf8("          以下是地址码为 12 的字幕信息"));
  EXPECT_EQ(lines[3], QString::fromUtf8("滚动信息：") + FromGbk(QByteArray("\xB0\xA1\xB0\xA2")));
  EXPECT_EQ(lines[6], QString::fromUtf8("滚动次数：不停滚动"));
  EXPECT_EQ(lines[14], QString::fromUtf8("滚动速度：3"));
}

// A box behind a buffered line writes head, text and block at once.
TEST_F(ReadBackOnPty, CaptionInfoWrittenInOneBurst) {
  Bytes reply = B({0x00, 0x04, 0x01});
  const Bytes rest = CaptionInfoRest(2);
  reply.insert(reply.end(), rest.begin(), rest.end());
  const QStringList lines = CaptionInfoLines({reply});
  ASSERT_GE(lines.size(), 16);
  EXPECT_EQ(lines[2], QString::fromUtf8("滚动字体尺寸：小号"));
  EXPECT_EQ(lines[3], QString::fromUtf8("滚动信息：") + FromGbk(QByteArray("\xB0\xA1\xB0\xA2")));
  EXPECT_EQ(lines[6], QString::fromUtf8("滚动次数：1"));
  EXPECT_EQ(lines[14], QString::fromUtf8("滚动速度：3"));
}

TEST_F(ReadBackOnPty, StaticCaptionAndDeviceTextWrittenInOneBurst) {
  {
    AnsweringBox box(pty, B({0x5A, 0x5B, 0x05, 0x90, 0x55, 0x09}), {B({0x01, 0x30, 0x00, 0x05, 0xB0, 0xA1, 0xFF, 0xB0, 0xA2})});
    Start();
    EXPECT_EQ(Get_JzZm(program->app(), 5),
              QString::fromUtf8("(地址码 5 的设备)  字幕为48x48点阵,信息内容是：\r\n\r\n") +
                  FromGbk(QByteArray("\xB0\xA1")) + "\r\n" + FromGbk(QByteArray("\xB0\xA2")));
  }
  AnsweringBox box(pty, B({0x5A, 0x5B, 0x07, 0x84, 0x02}), {B({0x00, 0x02, 0x00, 0xB0, 0xA1})});
  SetBoxText(form1().Widget("Text1"), "7");
  EXPECT_EQ(ReadDeviceText(program->app(), 0x02), FromGbk(QByteArray("\xB0\xA1")));
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(ReadBackOnPty, The4096ByteReplyComesWholeThroughTheTtyBuffer) {
  Bytes reply(4096);
  for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i % 251);
  AnsweringBox box(pty, B({0x5A, 0x5B, 0x00, 0x1A, 0x00, 0x3F, 0xE0, 0x00, 0x10, 0x00}), {reply});
  // The far end answers from a thread of its own, which a loaded machine may keep waiting
  // longer than the read's 250 ms between bytes. The bytes are what this test is for; the
  // wait's timing is tested on the simulated line.
  time = &unhurried;
  Start();
  Click("Command1");
  EXPECT_EQ(BoxText(program->app().form2.Get().Widget("RichTextBox1")), ToHexText(reply));
}

}  // namespace
}  // namespace capdesk::test
