// Measures the serial link on a real pseudo-terminal: how much processor time a reply wait
// burns, and how close a sliced send comes to the pauses it owes.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "bench/BenchSupport.h"
#include "tests/support/Pty.h"
#include "common/Clock.h"
#include "common/EventPump.h"
#include "link/CommPort.h"
#include "link/SerialLink.h"
#include "link/TermiosDevice.h"

namespace {

using capdesk::bench::QuietPrompter;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication qt(argc, argv);
  capdesk::test::Pty pty;
  const int master = pty.master;
  const QString slave = pty.slave;

  capdesk::SteadyClock clock;
  QuietPrompter prompter;
  capdesk::QtEventPump pump;
  capdesk::TermiosDevice device;
  capdesk::CommPort comm(device, [&](int) { return slave; });
  comm.SetSettings("115200,N,8,1");
  capdesk::SerialLink link(comm, clock, prompter, pump);
  if (!link.OpenComm()) return 1;

  // The box never answers: the whole wait should sleep in poll, not spin.
  double cpu0 = CpuSeconds(), wall0 = WallSeconds();
  const QString reply = link.ReadReply(1, 500);
  double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
  std::printf("ReadReply, no reply, 500 ms: %s, wall %.1f ms, cpu %.2f ms, cpu/wall %.4f (goal < 0.05)\n",
              reply.toUtf8().constData(), wall * 1e3, cpu * 1e3, cpu / wall);

  // The box side drains the line while the program sends.
  std::atomic<bool> running{true};
  std::thread reader([&] {
    uint8_t buf[8192];
    while (running) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 5) > 0) (void)!read(master, buf, sizeof buf);
    }
  });
  capdesk::Bytes data(4096, 0x5A);
  const double owed = (63 * 2 + 4) / 1e3;
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    wall0 = WallSeconds();
    link.SendBytes(data);
    best = std::min(best, WallSeconds() - wall0);
  }
  running = false;
  reader.join();
  std::printf("SendBytes 4096 bytes: best of 5 wall %.1f ms, pauses owed %.1f ms, ratio %.3f (goal <= 1.1)\n", best * 1e3,
              owed * 1e3, best / owed);
  link.CloseComm();
  return 0;
}
