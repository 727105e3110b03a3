#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "devices/Form1Enabled.h"
#include "devices/Form1Names.h"
#include "common/Tables.h"
#include "link/SerialDevice.h"
#include "link/SerialLink.h"
#include "tests/captions/SendScreen.h"
#include "tests/support/WindowWatch.h"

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
  // The line error, telling the stall limit of the port's rate in seconds.
  void ExpectTheLineErrorAndNoDone(int seconds = 30) {
    ASSERT_EQ(h.prompter.boxes.size(), 1u) << Messages().join("|").toStdString();
    EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8("串口发送失败：线路已") + QString::number(seconds) +
                                            QString::fromUtf8("秒未接收数据，数据未能全部发出，操作已中止，请检查串口连接"));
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
  const struct {
    int baud;
    int seconds;
  } rates[] = {{1200, 75}, {2400, 38}, {9600, 30}, {115200, 30}};
  for (const auto [baud, seconds] : rates) {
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
    ExpectTheLineErrorAndNoDone(seconds);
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

// The operations that wait until their frame is sent, and one that hands it over before its
// "操作完成": on a line that takes nothing each ends with the line error, and a line that takes
// again while the message is on the screen gets nothing of the operation, then or after.
TEST_F(StalledLine, NothingOfAnAbortedOperationReachesTheLineAfterwards) {
  const struct {
    const char* name;
    std::function<void()> start;
  } operations[] = {
      {"restart",
       [&] {
         ClickOn(h.form1().Widget("Label8"));
         ClickOn(h.form1().Widget("Label2(4)"));
       }},
      {"display parameters", [&] { h.Click("Command14"); }},
      {"captions off", [&] { h.Click("Command11(1)"); }},
  };
  bool openAtTheMessage = true;
  h.prompter.onAsk = [&](const MessageBoxRequest&) {
    openAtTheMessage = h.app().comm.PortOpen();
    h.line.lineTakes = nullptr;
  };
  for (const auto& o : operations) {
    SCOPED_TRACE(o.name);
    h.ForgetLine();
    heldWhenDone.clear();
    h.line.StopTakingAfter(0);
    const size_t taken = h.line.TakenBytes();
    o.start();
    ExpectTheLineErrorAndNoDone();
    EXPECT_FALSE(openAtTheMessage);
    EXPECT_EQ(h.line.TakenBytes(), taken);
    EXPECT_TRUE(h.line.writes.empty()) << Hex(h.line.AllWritten()).toStdString();
  }
}

// The caption-info read tells that the box did not answer before it closes the port. On a line
// that took nothing of the query, a line that takes again while that message is on the screen
// gets nothing of the read, then or at the close, and no second message follows.
TEST_F(StalledLine, AnUnansweredReadGivesUpItsUnsentQueryBeforeItsMessage) {
  ClickOn(h.form1().Widget("Label8"));
  h.ForgetLine();
  h.prompter.boxes.clear();
  bool openAtTheMessage = false;
  size_t heldAtTheMessage = 1;
  h.prompter.onAsk = [&](const MessageBoxRequest&) {
    openAtTheMessage = h.app().comm.PortOpen();
    heldAtTheMessage = h.line.HeldBytes();
    h.line.lineTakes = nullptr;
  };
  h.line.StopTakingAfter(0);
  const size_t taken = h.line.TakenBytes();
  ClickOn(h.form1().Widget("Label2(8)"));
  ASSERT_EQ(h.prompter.boxes.size(), 1u) << h.prompter.Texts().join("|").toStdString();
  EXPECT_EQ(h.prompter.boxes[0].text,
            QString::fromUtf8("指定的设备不存在或没连接，请检查指定地址码是否有误或通信异常，请重试！1"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(openAtTheMessage);  // the close still comes after the message
  EXPECT_EQ(heldAtTheMessage, 0u);
  EXPECT_EQ(h.line.TakenBytes(), taken);
  EXPECT_TRUE(h.line.writes.empty()) << Hex(h.line.AllWritten()).toStdString();
  EXPECT_FALSE(h.app().comm.PortOpen());
}

// While the program waits for the line and lets window events run, neither a click nor a key
// reaches the main window: "按指定地址" is not chosen and its record stays. Once the wait is over
// the same click chooses it.
TEST_F(StalledLine, AClickOrKeyWhileTheLineIsWaitedForStartsNothing) {
  int64_t start = 0;
  int64_t lastPoke = 0;
  // Once a second of the program's time from 3 s into the wait.
  auto everySecondFromThree = [&] {
    if (h.line.HeldBytes() == 0 || h.clock.NowMs() - start < 3000 || h.clock.NowMs() - lastPoke < 1000) return false;
    lastPoke = h.clock.NowMs();
    return true;
  };
  int polls = 0;
  const struct {
    const char* name;
    std::function<bool()> inTheWait;
    std::function<void()> run;
  } waits[] = {
      {"display parameters waiting until sent", everySecondFromThree,
       [&] {
         h.line.StopTakingAfter(0);
         h.Click("Command14");
         h.line.lineTakes = nullptr;
         ExpectTheLineErrorAndNoDone();
       }},
      {"polling reply read", [&] { return h.app().link.Busy() && ++polls <= 5; },
       [&] {
         h.app().link.RunOperation([&] {
           ASSERT_TRUE(h.app().link.OpenComm());
           EXPECT_EQ(h.app().link.ReadReplyPoll(1), "FF");
           h.app().link.CloseComm();
         });
       }},
  };
  const struct {
    const char* name;
    std::function<void(QAbstractButton*)> poke;
  } inputs[] = {
      {"click", [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
      {"Space", [](QAbstractButton* b) { QTest::keyClick(b, Qt::Key_Space); }},
  };
  auto* byAddress = h.form1().Get<QRadioButton>("Option2(1)");
  for (const auto& w : waits) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(std::string(w.name) + ", " + input.name);
      Target(0);
      const QByteArray record = h.folder.ReadBytes("savefiles/Gb_Dl_Dz.TXT");
      ASSERT_EQ(record, "0");
      h.ForgetLine();
      WindowWatch watch(h.form1().Host(), byAddress, w.inTheWait);
      watch.poke = input.poke;
      start = lastPoke = h.clock.NowMs();
      polls = 0;
      watch.Start(0);
      w.run();
      watch.Stop();
      EXPECT_GE(watch.ticks, 3);
      EXPECT_EQ(watch.clicksThatGotThrough, 0);
      EXPECT_FALSE(byAddress->isChecked());
      EXPECT_EQ(h.folder.ReadBytes("savefiles/Gb_Dl_Dz.TXT"), record);
      input.poke(byAddress);
      EXPECT_TRUE(byAddress->isChecked());
      EXPECT_EQ(h.folder.ReadBytes("savefiles/Gb_Dl_Dz.TXT"), "1");
    }
  }
}

// A running countdown keeps counting, and the window keeps painting, while a send waits for a
// slow line; the frame arrives whole and "操作完成" waits for it.
TEST_F(StalledLine, TheCountdownCountsAndTheWindowPaintsWhileASendWaitsForTheLine) {
  h.SetText("Text18", "5");
  Send("AB");
  QTimer* countdown = h.form1().Timer(form1::kAutoCloseTimer);
  ASSERT_TRUE(countdown->isActive());
  QStringList shown;
  QObject::connect(h.form1().Get<QLineEdit>("Text18"), &QLineEdit::textChanged, [&](const QString& t) {
    shown << t;
    if (t != "5") EXPECT_GT(h.line.HeldBytes(), 0u) << "counted outside the wait";
  });
  int64_t lastTick = -1000;
  WindowWatch watch(h.form1().Host(), h.form1().Get<QAbstractButton>("Command1"), [&] {
    if (h.line.HeldBytes() == 0 || h.clock.NowMs() - lastTick < 100) return false;
    lastTick = h.clock.NowMs();
    return true;
  });
  watch.Start(0);
  h.ForgetLine();
  heldWhenDone.clear();
  SlowLine(0, 5);  // the 11-byte frame takes 2.2 s
  countdown->setInterval(0);  // a tick wherever window events run
  h.Click("Command14");
  countdown->setInterval(1000);
  watch.Stop();

  EXPECT_TRUE(h.prompter.boxes.empty()) << Messages().join("|").toStdString();
  EXPECT_EQ(Writes(), std::vector<QString>({"5A 5B FF 8B 08 00 96 30 00 01 00"}));
  EXPECT_EQ(h.line.HeldBytes(), 0u);
  EXPECT_EQ(heldWhenDone, std::vector<size_t>({0}));
  EXPECT_EQ(shown, QStringList({"4", "3", "2", "1", "0", "5"}));
  EXPECT_FALSE(countdown->isActive());
  EXPECT_GE(watch.ticks, 15);
  EXPECT_GE(watch.paints.count, watch.ticks / 2);
  EXPECT_EQ(watch.clicksThatGotThrough, 0);
}

}  // namespace
}  // namespace capdesk::test
