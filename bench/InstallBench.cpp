// The installer's timing on a real clock: the splash must stand at least 5000 ms, and the rest of
// a run (finding the program among many files, writing both shortcuts) must not keep the user
// waiting beyond that.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "install/Installer.h"
#include "install/QtSeams.h"

namespace {

// Many files ahead of the program in userfiles, so finding it has to look past all of them.
constexpr int kFilesInUserFiles = 2000;
// The splash's slept time must reach this.
constexpr qint64 kWaitGoalMs = 5000;
// The time from the start to the first question, less the splash wait, must stay under this.
constexpr qint64 kRestGoalMs = 500;

// The real clock, adding up how long each SleepMs really slept, so the splash wait counts time
// slept rather than time asked.
class TimedClock : public install::SteadyClock {
 public:
  void SleepMs(int64_t ms) override {
    QElapsedTimer t;
    t.start();
    SteadyClock::SleepMs(ms);
    waitedMs += t.elapsed();
  }
  qint64 waitedMs = 0;
};

// Answers No to every question and notes, once, the milliseconds from `since` to the first
// question; -1 until a question comes.
class AnswerNo : public install::Prompter {
 public:
  install::Answer Ask(const install::MessageRequest&) override {
    if (askedAtMs < 0) askedAtMs = since.elapsed();
    return install::Answer::No;
  }
  QElapsedTimer since;
  qint64 askedAtMs = -1;
};

// Reports every start as successful without starting anything.
class NoStart : public install::ProcessStarter {
 public:
  bool Start(const QStringList&, const QByteArray&) override { return true; }
};

// Puts both shortcut folders under the temporary home, so a run writes nothing into the user's own
// folders.
class TempShell : public install::ShellFolders {
 public:
  explicit TempShell(const QString& root) : root_(QFile::encodeName(root)) {}
  QByteArray Desktop() override { return root_ + "/Desktop"; }
  QByteArray Programs() override { return root_ + "/applications"; }

 private:
  QByteArray root_;
};

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps any platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  QTemporaryDir folder, home;
  QDir().mkpath(folder.filePath("userfiles"));
  for (int i = 0; i < kFilesInUserFiles; ++i) {
    QFile f(folder.filePath(QString("userfiles/picture%1.bmp").arg(i, 4, 10, QChar('0'))));
    f.open(QIODevice::WriteOnly);
  }
  // Its name sorts after every picture file.
  QFile exe(folder.filePath("userfiles/zz_capdesk.exe"));
  exe.open(QIODevice::WriteOnly);
  exe.close();

  TimedClock clock;
  AnswerNo prompter;
  install::QtEventPump pump;
  NoStart starter;
  TempShell shell(home.path());
  install::Installer installer({prompter, clock, pump, starter, shell, QFile::encodeName(folder.path())});
  // Started just before Start, so askedAtMs counts from the start of the install.
  prompter.since.start();
  installer.Start();

  // For example, a question at 5120 ms after 5003 ms of sleep leaves 117 ms, under the 500 ms
  // goal.
  const qint64 rest = prompter.askedAtMs - clock.waitedMs;
  const bool ok = clock.waitedMs >= kWaitGoalMs && rest < kRestGoalMs;
  std::printf("install: splash wait %lld ms (goal >= %lld); the rest up to the question %lld ms "
              "with %d files in userfiles (goal < %lld) %s\n",
              static_cast<long long>(clock.waitedMs), static_cast<long long>(kWaitGoalMs),
              static_cast<long long>(rest), kFilesInUserFiles, static_cast<long long>(kRestGoalMs),
              ok ? "ok" : "MISSED");
  // The exit code is 0 only when both goals are met.
  return ok ? 0 : 1;
}
