#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <QTimer>

#include "common/Controls.h"
#include "common/GbkCodec.h"
#include "devices/App.h"
#include "devices/Form1Enabled.h"
#include "link/SerialLink.h"
#include "tests/support/ProgramOnPty.h"

namespace capdesk::test {
namespace {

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
  // Fills the kernel's buffer towards the far end, which nobody reads: the program's next output
  // finds no room. The kernel moves what it was given on in the background, which frees room a
  // moment later: the buffer is full once a pause has given none. Returns how many bytes went in.
  size_t FillTheLine() {
    const int fd = open(pty.slave.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    const Bytes block(256, 0x55);
    size_t in = 0;
    for (size_t more = 1; more > 0; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
      more = 0;
      for (ssize_t w; (w = write(fd, block.data(), block.size())) > 0;) more += static_cast<size_t>(w);
      in += more;
    }
    close(fd);
    return in;
  }
  void ExpectTheLineErrorAndNoDone() {
    ASSERT_EQ(prompter.boxes.size(), 1u) << prompter.Texts().join("|").toStdString();
    EXPECT_EQ(prompter.boxes[0].text,
              QString::fromUtf8("串口发送失败：线路不再接收数据，数据未能全部发出，操作已中止，请检查串口连接"));
    EXPECT_EQ(prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("警告！"));
    EXPECT_TRUE(heldWhenDone.empty());  // "操作完成" never showed
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_FALSE(form1().IsVisible("Text11"));
    EXPECT_TRUE(Form1Enabled(program->app()));
    EXPECT_FALSE(program->app().comm.PortOpen());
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

TEST_F(StalledLineOnPty, AScrollSendTheLineWillNotTakeEndsWithTheLineError) {
  Start();
  pty.Receive(1 << 16, 50);
  FillTheLine();
  SetBoxText(form1().Widget("RichTextBox1(0)"), LongText());
  ForgetStartUp();
  Click("Command25(0)");
  ExpectTheLineErrorAndNoDone();
}

TEST_F(StalledLineOnPty, AStaticPictureTheLineWillNotTakeEndsWithTheLineError) {
  Start();
  pty.Receive(1 << 16, 50);
  FillTheLine();
  QImage image(512, 512, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QString path = folder.Path() + "/logo.bmp";
  ASSERT_TRUE(image.save(path, "BMP"));
  prompter.files.push_back(path);
  ForgetStartUp();
  Click("Command30");
  ExpectTheLineErrorAndNoDone();
}

// A far end that reads a little at a time, never pausing as long as the stall limit (room frees in
// pieces of a few KB, at 20 KB a second well within it): the text arrives whole behind what filled
// the line, and "操作完成" shows only once the line took all of it.
TEST_F(StalledLineOnPty, ALineThatKeepsTakingSlowlyGetsTheWholeTextBeforeDone) {
  Start();
  pty.Receive(1 << 16, 50);
  const size_t filled = FillTheLine();
  SetBoxText(form1().Widget("RichTextBox1(0)"), LongText());
  ForgetStartUp();
  SlowFarEnd farEnd(pty, 1024);
  Click("Command25(0)");
  Bytes got = farEnd.Stop();
  const Bytes rest = pty.Receive(1 << 16, 300);
  got.insert(got.end(), rest.begin(), rest.end());

  EXPECT_TRUE(prompter.boxes.empty()) << prompter.Texts().join("|").toStdString();
  EXPECT_EQ(heldWhenDone, std::vector<long>({0}));
  const QByteArray codes = ToGbk(LongText());
  Bytes sent = B({0x5A, 0x5B, 0xFF, 0x22, 0x00, 0x00, 0x00, 0x0F, 0x9C});
  sent.insert(sent.end(), codes.begin(), codes.end());
  ASSERT_EQ(got.size(), filled + sent.size());
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), got.begin() + static_cast<long>(filled)));
}

// Far ends at a serial line's pace behind a full buffer, with the program's own stall limit. A
// pseudo-terminal frees room only in pieces of a few KB, so the program's bytes wait seconds at a
// time for the next piece; meanwhile the window keeps painting and takes no input.
class PacedFarEndOnPty : public StalledLineOnPty, public ::testing::WithParamInterface<int> {
 protected:
  PacedFarEndOnPty() { line = &device; }


  // Every 100 ms while the send holds the window's input: a repaint asked of the main window, and
  // a click on the send button, which must not reach it.
  void WatchTheWindowDuringTheSend() {
    form1().Host()->installEventFilter(&paints);
    auto* send = form1().Get<QAbstractButton>("Command25(0)");
    QObject::connect(send, &QAbstractButton::clicked, [this] { ++clicksThatGotThrough; });
    QObject::connect(&watch, &QTimer::timeout, [this, send] {
      if (Form1Enabled(program->app())) return;
      ++ticksWhileHeld;
      statusShownAtEachTick = statusShownAtEachTick && form1().IsVisible("Text11");
      form1().Host()->update();
      QTest::mouseClick(send, Qt::LeftButton);
    });
    watch.start(100);
  }

  class PaintCount : public QObject {
   public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count;
      return false;
    }
  } paints;
  QTimer watch;
  int ticksWhileHeld = 0;
  int clicksThatGotThrough = 0;
  bool statusShownAtEachTick = true;
};

TEST_P(PacedFarEndOnPty, TheFarEndGetsEveryByteAndTheWindowPaintsMeanwhile) {
  const int baud = GetParam();
  Start();
  pty.Receive(1 << 16, 50);
  const size_t filled = FillTheLine();
  // More than the room that frees at once: the rest waits for the next piece, 15 s at 2400 baud.
  const QString text = LongText();
  SetBoxText(form1().Widget("RichTextBox1(0)"), text);
  ForgetStartUp();
  WatchTheWindowDuringTheSend();
  SlowFarEnd farEnd(pty, static_cast<size_t>(baud / 10 / 20), 2 * kLineStallMs);  // bytes a second / 20
  Click("Command25(0)");
  watch.stop();
  Bytes got = farEnd.Stop();
  const Bytes rest = pty.Receive(1 << 16, 300);
  got.insert(got.end(), rest.begin(), rest.end());

  EXPECT_TRUE(prompter.boxes.empty()) << prompter.Texts().join("|").toStdString();
  EXPECT_EQ(heldWhenDone, std::vector<long>({0}));
  const QByteArray codes = ToGbk(text);
  Bytes sent = B({0x5A, 0x5B, 0xFF, 0x22, 0x00, 0x00, 0x00, 0x0F, 0x9C});
  sent.insert(sent.end(), codes.begin(), codes.end());
  ASSERT_EQ(got.size(), filled + sent.size());
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), got.begin() + static_cast<long>(filled)));
  // The wait took several ticks of the watch; each found the status box shown, the window painted,
  // and no click got through.
  EXPECT_GE(ticksWhileHeld, 3);
  EXPECT_TRUE(statusShownAtEachTick);
  EXPECT_GE(paints.count, ticksWhileHeld / 2);
  EXPECT_EQ(clicksThatGotThrough, 1);  // the click that sent
}

INSTANTIATE_TEST_SUITE_P(Bauds, PacedFarEndOnPty, ::testing::Values(2400, 4800),
                         [](const ::testing::TestParamInfo<int>& info) { return "at_" + std::to_string(info.param); });

}  // namespace
}  // namespace capdesk::test
