#pragma once
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <QImage>

#include <chrono>
#include <thread>
#include <vector>

#include "common/Controls.h"
#include "devices/App.h"
#include "devices/Form1Enabled.h"
#include "tests/support/ProgramOnPty.h"

namespace capdesk::test {

// The program on a pseudo-terminal whose far end reads late or not at all. The program's own
// pauses cost nothing here; the line's stall limit is real time, and short.
class StalledLineOnPty : public ProgramOnPty {
 protected:
  static constexpr int kStallMs = 600;
  StalledLineOnPty() {
    line = &shortStall;
    time = &virtualTime;
    // Each pause that shows "操作完成" is the operation telling it is done; what the line was
    // still to take then is noted with it.
    virtualTime.duringSleep = [this](int64_t) {
      if (!program || !form1().IsVisible("Text11")) return;
      if (BoxText(form1().Widget("Text11")) != QString::fromUtf8("\r\n操作完成")) return;
      long held = -1;
      line->OutCount(&held);
      heldWhenDone.push_back(held);
    };
  }
  // Fills the kernel's buffers towards the far end, which nobody reads, in writes of writeSize: the
  // program's next output finds no room. The kernel moves what it was given on to the far end's
  // side in the background, a moment later on a loaded machine, and that frees room: the line is
  // full once no write finds room and the far end's side holds all it can (4,095 bytes on Linux),
  // or has not grown for a second on a kernel that holds less. Returns how many bytes went in.
  size_t FillTheLine(size_t writeSize = 256) {
    const int fd = open(pty.slave.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    const Bytes block(writeSize, 0x55);
    size_t in = 0;
    for (int waiting = 0, before = -1, unchanged = 0;; before = waiting) {
      size_t more = 0;
      for (ssize_t w; (w = write(fd, block.data(), block.size())) > 0;) more += static_cast<size_t>(w);
      in += more;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ioctl(pty.master, FIONREAD, &waiting);
      unchanged = more == 0 && waiting == before ? unchanged + 1 : 0;
      if (more == 0 && (waiting >= kFarSideHolds || unchanged >= 20)) break;
    }
    close(fd);
    return in;
  }
  static constexpr int kFarSideHolds = 4095;
  void ExpectTheLineErrorAndNoDone() {
    ASSERT_EQ(prompter.boxes.size(), 1u) << prompter.Texts().join("|").toStdString();
    // The short limit here, 0.6 s, told to the nearest second.
    EXPECT_EQ(prompter.boxes[0].text,
              QString::fromUtf8("串口发送失败：线路已1秒未接收数据，数据未能全部发出，操作已中止，请检查串口连接"));
    EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("警告！"));
    EXPECT_TRUE(heldWhenDone.empty());  // "操作完成" never showed
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_FALSE(form1().IsVisible("Text11"));
    EXPECT_TRUE(Form1Enabled(program->app()));
    EXPECT_FALSE(program->app().comm.PortOpen());
  }
  // The operator chooses a black 512 x 512 picture, 32 KB to send.
  void ChooseABlackPicture() {
    QImage image(512, 512, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QString path = folder.Path() + "/logo.bmp";
    ASSERT_TRUE(image.save(path, "BMP"));
    prompter.files.push_back(path);
  }
  void ForgetStartUp() {
    prompter.boxes.clear();
    prompter.beeps = 0;
    heldWhenDone.clear();
  }
  ~StalledLineOnPty() override { program.reset(); }  // before the clock and line it runs on
  static QString LongText() { return QString(1998, QChar(0x6D4B)); }  // 测

  VirtualClock virtualTime;
  TermiosDevice shortStall{kStallMs};
  std::vector<long> heldWhenDone;
};

}  // namespace capdesk::test
