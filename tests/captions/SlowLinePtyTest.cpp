#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <memory>

#include "common/Bytes.h"
#include "common/GbkCodec.h"
#include "common/Tables.h"
#include "link/SerialDevice.h"
#include "tests/captions/StalledLineOnPty.h"
#include "tests/support/WindowWatch.h"

namespace capdesk::test {
namespace {

// The bytes a second of a serial line at baud with two stop bits, the slowest it carries.
size_t SlowestPace(int baud) { return static_cast<size_t>(baud / 11); }

// Far ends that keep reading at the pace of the program's own rate, the port's stall limit the
// program's own. A pseudo-terminal frees room only piece by piece, so the program's bytes wait
// seconds at a time for the next piece; meanwhile the window keeps painting and takes no input.
class PacedFarEndOnPty : public StalledLineOnPty {
 protected:
  PacedFarEndOnPty() { line = &device; }

  // Starts the program at baud, as the operator last chose it.
  void StartAt(int baud) {
    const auto at = std::find(kBaudRates.begin(), kBaudRates.end(), baud);
    ASSERT_NE(at, kBaudRates.end());
    folder.WriteText("savefiles/BTL.TXT", QString::number(at - kBaudRates.begin()));
    Start();
    ASSERT_EQ(program->app().comm.Settings(), QString::number(baud) + ",N,8,1");
    pty.Receive(1 << 16, 50);
  }

  // Every 100 ms while the operation holds the window's input: a repaint asked of the main window,
  // and a click on the button that started it, which must not reach it.
  void WatchTheWindowDuring(const QString& button) {
    watch = std::make_unique<WindowWatch>(form1().Host(), form1().Get<QAbstractButton>(button),
                                          [this] { return !Form1Enabled(program->app()); });
    watch->atEachTick = [this] { statusShownAtEachTick = statusShownAtEachTick && form1().IsVisible("Text11"); };
    watch->Start(100);
  }

  // Clicks button with the far end reading at pace; returns all it got, the rest read at once
  // after the operation.
  Bytes ClickWithTheFarEndAt(const QString& button, size_t pace) {
    WatchTheWindowDuring(button);
    SlowFarEnd farEnd(pty, pace, 20 * 60 * 1000);
    Click(button);
    watch->Stop();
    Bytes got = farEnd.Stop();
    const Bytes rest = pty.Receive(1 << 17, 300);
    got.insert(got.end(), rest.begin(), rest.end());
    return got;
  }

  // The wait took several ticks of the watch; each found the status box shown, the window
  // painted, and no click got through but the one that started it.
  void ExpectTheWindowPaintedAndHeldMeanwhile() {
    EXPECT_GE(watch->ticks, 3);
    EXPECT_TRUE(statusShownAtEachTick);
    EXPECT_GE(watch->paints.count, watch->ticks / 2);
    EXPECT_EQ(watch->clicksThatGotThrough, 1);
  }

  std::unique_ptr<WindowWatch> watch;
  bool statusShownAtEachTick = true;
};

std::string BaudName(const ::testing::TestParamInfo<int>& info) { return "at_" + std::to_string(info.param); }

class PacedScrollSend : public PacedFarEndOnPty, public ::testing::WithParamInterface<int> {};

TEST_P(PacedScrollSend, TheFarEndGetsEveryByteAndTheWindowPaintsMeanwhile) {
  const int baud = GetParam();
  StartAt(baud);
  const size_t filled = FillTheLine();
  // More than the room that frees at once: the rest waits for the next piece.
  const QString text = LongText();
  SetBoxText(form1().Widget("RichTextBox1(0)"), text);
  ForgetStartUp();
  const Bytes got = ClickWithTheFarEndAt("Command25(0)", SlowestPace(baud));

  EXPECT_TRUE(prompter.boxes.empty()) << prompter.Texts().join("|").toStdString();
  EXPECT_EQ(heldWhenDone, std::vector<long>({0}));
  const QByteArray codes = ToGbk(text);
  Bytes sent = B({0x5A, 0x5B, 0xFF, 0x22, 0x00, 0x00, 0x00, 0x0F, 0x9C});
  sent.insert(sent.end(), codes.begin(), codes.end());
  ASSERT_EQ(got.size(), filled + sent.size());
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), got.begin() + static_cast<long>(filled)));
  ExpectTheWindowPaintedAndHeldMeanwhile();
}

INSTANTIATE_TEST_SUITE_P(Bauds, PacedScrollSend, ::testing::Values(2400, 4800), BaudName);

// A 512 x 512 picture, 32 KB, at the slowest rates. At 1200 baud the line is full first, in the
// 3.5 KB writes of another program: the pseudo-terminal then frees its room in pieces of 3.6 KB,
// each of them 33 s of taking nothing at 109 bytes a second, longer than a fast line's limit. The
// far end reads steadily all along, so the line is never told stalled.
struct SlowDownload {
  int baud;
  size_t fillWrites;  // 0: the line starts empty
};
void PrintTo(const SlowDownload& c, std::ostream* os) { *os << c.baud << " baud, filled in writes of " << c.fillWrites; }

class PacedPictureDownload : public PacedFarEndOnPty, public ::testing::WithParamInterface<SlowDownload> {};

TEST_P(PacedPictureDownload, ArrivesWholeAtThePaceOfTheRate) {
  const SlowDownload c = GetParam();
  StartAt(c.baud);
  const size_t filled = c.fillWrites > 0 ? FillTheLine(c.fillWrites) : 0;
  ChooseABlackPicture();
  ForgetStartUp();
  const Bytes got = ClickWithTheFarEndAt("Command30", SlowestPace(c.baud));

  EXPECT_TRUE(prompter.boxes.empty()) << prompter.Texts().join("|").toStdString();
  const Bytes header = B({0x5A, 0x5B, 0xFF, 0x88, 0x40, 0x02, 0x00, 0x08, 0x00, 0x96, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00});
  ASSERT_EQ(got.size(), filled + header.size() + 512 * 512 / 8);
  EXPECT_EQ(Hex(Bytes(got.begin() + static_cast<long>(filled), got.begin() + static_cast<long>(filled + header.size()))),
            Hex(header));
  EXPECT_EQ(Bytes(got.begin() + static_cast<long>(filled + header.size()), got.end()), Bytes(512 * 512 / 8, 0xFF));
  ExpectTheWindowPaintedAndHeldMeanwhile();
  EXPECT_FALSE(program->app().comm.PortOpen());
}

INSTANTIATE_TEST_SUITE_P(SlowestRates, PacedPictureDownload,
                         ::testing::Values(SlowDownload{1200, 3584}, SlowDownload{2400, 0}),
                         [](const ::testing::TestParamInfo<SlowDownload>& info) {
                           return "at_" + std::to_string(info.param.baud) + (info.param.fillWrites ? "_behind_a_full_line" : "");
                         });

}  // namespace
}  // namespace capdesk::test
