#include <QImage>
#include <QTimer>
#include <functional>

#include "devices/Form1Enabled.h"
#include "devices/Form1Names.h"
#include "common/Tables.h"
#include "link/SerialDevice.h"
#include "link/SerialLink.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

// A line that takes fewer bytes than the program writes: one that stops, and one that is slow.
class StalledLine : public SendScreen {
 protected:
  void SetUp() override {
    SendScreen::SetUp();
    // What the line still had to take whenever "操作完成" showed.
    h.clock.duringSleep = [this](int64_t) {
      if (h.form1().IsVisible("Text11") && BoxText("Text11") == QString::fromUtf8("\r\n操作完成"))
        heldWhenDone.push_back(h.line.HeldBytes());
    };
  }
  // From now on the line takes bytesPerSecond, after room for `buffered` at once.
  void SlowLine(size_t buffered, int64_t bytesPerSecond) {
    const size_t before = h.line.TakenBytes();
    const int64_t start = h.clock.NowMs();
    h.line.lineTakes = [before, buffered, bytesPerSecond, start](int64_t now) {
      return before + buffered + static_cast<size_t>((now - start) * bytesPerSecond / 1000);
    };
  }
  void ExpectTheLineErrorAndNoDone() {
    ASSERT_EQ(h.prompter.boxes.size(), 1u) << Messages().join("|").toStdString();
    EXPECT_EQ(h.prompter.boxes[0].text, SerialLink::CommErrorText(kErrNotSent, QString()));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("警告！"));
    EXPECT_TRUE(heldWhenDone.empty());
    EXPECT_EQ(h.prompter.beeps, 0);  // no flash of any kind
    EXPECT_FALSE(h.form1().IsVisible("Text11"));
    EXPECT_TRUE(Form1Enabled(h.app()));
    EXPECT_FALSE(h.app().comm.PortOpen());
  }
  QString PicturePath() { return PictureFile(512, 512, qRgb(0, 0, 0)); }
  std::vector<size_t> heldWhenDone;
};

QString LongText() { return QString(1998, QChar(0x6D4B)); }  // 测

// Every sender that tells "操作完成" while the port is open, and one that tells it after the close.
TEST_F(StalledLine, NoSendTheLineStoppedTakingIsToldDone) {
  const struct {
    const char* name;
    std::function<void()> send;
  } cases[] = {
      {"scroll caption", [&] { Send(LongText()); }},
      {"start-up scroll caption",
       [&] {
         Tick("Check5", true);
         Send(LongText());
         Tick("Check5", false);
       }},
      {"static text",
       [&] {
         Mode(2);
         Send(QString::fromUtf8("静止字幕"));
         Mode(0);
       }},
      {"static picture",
       [&] {
         h.prompter.files.push_back(PicturePath());
         h.Click("Command30");
       }},
      {"captions off", [&] { h.Click("Command11(1)"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.ForgetLine();
    heldWhenDone.clear();
    h.line.StopTakingAfter(3);
    c.send();
    EXPECT_FALSE(h.line.writes.empty());
    ExpectTheLineErrorAndNoDone();
    h.line.lineTakes = nullptr;
  }
}

// A line that stops is told once it has taken nothing for the limit of the port's rate: longer
// as the rate falls, never before it, and still within it.
TEST_F(StalledLine, AStoppedLineIsToldAtTheLimitOfThePortsRate) {
  for (int baud : {1200, 2400, 9600, 115200}) {
    SCOPED_TRACE(baud);
    h.app().comm.SetSettings(SettingsForRate(QString::number(baud)));
    h.ForgetLine();
    int64_t start = h.clock.NowMs();
    Send(LongText());
    const int64_t healthy = h.clock.NowMs() - start;
    h.ForgetLine();
    heldWhenDone.clear();
    h.line.StopTakingAfter(3);
    start = h.clock.NowMs();
    Send(LongText());
    ExpectTheLineErrorAndNoDone();
    EXPECT_GE(h.clock.NowMs() - start, LineStallMs(baud));
    EXPECT_LE(h.clock.NowMs() - start, LineStallMs(baud) + healthy);
    h.line.lineTakes = nullptr;
  }
}

// The send's failure ends the click: no auto-close time is sent after it, no countdown starts.
TEST_F(StalledLine, AScrollSendThatFailsStartsNoCountdown) {
  h.SetText("Text18", "30");
  h.line.StopTakingAfter(0);
  Send(LongText());
  ExpectTheLineErrorAndNoDone();
  for (const auto& w : h.line.writes) EXPECT_FALSE(w.bytes.size() > 3 && w.bytes[3] == 0x24) << Hex(w.bytes).toStdString();
  EXPECT_FALSE(h.form1().Timer(form1::kAutoCloseTimer)->isActive());
}

// A slow line that keeps taking bytes gets the whole text, with the writes and pauses of a line
// that takes everything at once; "操作完成" waits until it has taken the last byte.
TEST_F(StalledLine, ASlowLineGetsTheWholeTextBeforeDone) {
  Send(LongText());
  const std::vector<QString> healthyWrites = Writes();
  const std::vector<int64_t> healthyPauses = h.clock.sleeps;
  ASSERT_EQ(heldWhenDone, std::vector<size_t>({0}));
  for (int64_t baud : {9600, 1200}) {
    SCOPED_TRACE(baud);
    h.ForgetLine();
    heldWhenDone.clear();
    SlowLine(1024, baud / 10);
    const size_t before = h.line.TakenBytes();
    Send(LongText());
    EXPECT_TRUE(h.prompter.boxes.empty()) << Messages().join("|").toStdString();
    EXPECT_EQ(heldWhenDone, std::vector<size_t>({0}));
    EXPECT_EQ(h.line.TakenBytes() - before, h.line.AllWritten().size());
    EXPECT_EQ(Writes(), healthyWrites);
    EXPECT_EQ(h.clock.sleeps, healthyPauses);
    h.line.lineTakes = nullptr;
  }
}

}  // namespace
}  // namespace capdesk::test
