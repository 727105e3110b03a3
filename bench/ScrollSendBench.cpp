// Measures the program's own overhead when it sends a 2000-character scroll caption on a real
// pseudo-terminal: the wall time of the send against the pauses it owes (every SleepMs of it).
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "bench/BenchProgram.h"
#include "bench/BenchSupport.h"
#include "tests/support/Pty.h"
#include "common/Controls.h"
#include "common/ListClick.h"
#include "window/Program.h"

namespace {

using capdesk::bench::QuietPrompter;
using capdesk::bench::WallMs;

// The real clock, adding up every pause asked of it and noting when the status flash begins.
class CountingClock : public capdesk::SteadyClock {
 public:
  // The first pause of 1000 ms or more in a run is taken as the start of the status flash. Its
  // time and the pauses owed before it are noted.
  void SleepMs(int64_t ms) override {
    if (ms >= 1000 && flashAt < 0) {
      flashAt = NowMs();
      owedBeforeFlash = owed;
    }
    owed += ms;
    capdesk::SteadyClock::SleepMs(ms);
  }
  // Every pause asked for, in milliseconds; main resets it before each run.
  int64_t owed = 0;
  int64_t owedBeforeFlash = 0;
  int64_t flashAt = -1;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  capdesk::test::Pty pty;
  const int master = pty.master;
  const QString slave = pty.slave;

  CountingClock clock;
  QuietPrompter prompter;
  capdesk::bench::BenchProgram program(clock, prompter, slave);
  capdesk::Form& form = program.form1();
  capdesk::ClickList(form.Get<QComboBox>("Combo8"), 0);
  // With 0 seconds in Text18, StartAutoClose stops at its first check and sends nothing.
  capdesk::SetBoxText(form.Widget("Text18"), "0");
  // 2000 copies of one character; the printout counts them as 4000 code bytes.
  capdesk::SetBoxText(form.Widget("RichTextBox1(0)"), QString(2000, QChar(0x6EDA)));  // 滚

  std::atomic<bool> running{true};
  std::atomic<long> received{0};
  // Stands in for the box. It drains the master side so the sender's writes are not held up by a
  // full pseudo-terminal buffer, and it counts the bytes that arrive.
  std::thread box([&] {
    uint8_t buf[8192];
    while (running) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 5) > 0) {
        const ssize_t r = read(master, buf, sizeof buf);
        if (r > 0) received += r;
      }
    }
  });

  // owed and lineOwed start at 1, so a default Run's ratio never divides by zero.
  struct Run {
    double wall = 0, owed = 1, line = 0, lineOwed = 1;
    double Ratio() const { return wall / owed; }
  };
  Run best;
  for (int i = 0; i < 3; ++i) {
    clock.owed = 0;
    // Cleared so that each run notes its own flash.
    clock.flashAt = -1;
    const int64_t start = clock.NowMs();
    const double wall0 = WallMs();
    form.Get<QAbstractButton>("Command25(0)")->click();
    // line is the milliseconds from the click to the first long pause; lineOwed is the pauses owed
    // up to then.
    Run run{WallMs() - wall0, static_cast<double>(clock.owed), static_cast<double>(clock.flashAt - start),
            static_cast<double>(clock.owedBeforeFlash)};
    // The best run is the one with the lowest wall-to-owed ratio, not the shortest wall time.
    if (i == 0 || run.Ratio() < best.Ratio()) best = run;
  }
  running = false;
  box.join();
  std::printf("Scroll send of 2000 characters (4000 code bytes): best of 3 wall %.1f ms, pauses owed %.0f ms, ratio %.4f (goal <= 1.05)\n",
              best.wall, best.owed, best.Ratio());
  std::printf("  of it the frames up to the status flash: wall %.0f ms, pauses owed %.0f ms, ratio %.3f; %ld bytes reached the box\n",
              best.line, best.lineOwed, best.line / best.lineOwed, received.load());
  // The exit code depends only on the whole send's ratio; the flash figures are printed for
  // information.
  return best.Ratio() <= 1.05 ? 0 : 1;
}
