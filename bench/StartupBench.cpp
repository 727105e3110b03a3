// Time from process start to the main window first painted: capdesk against a bare Qt window
// of the same size, both headless. Usage: startup_bench <path of capdesk> [runs]
#include "app/ShownReporter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <pty.h>
#include <unistd.h>
#include <vector>

namespace {

int RunBareWindow(int argc, char** argv) {
  QApplication qt(argc, argv);
  QWidget window;
  window.resize(634, 486);  // the main window's client size
  new capdesk::ShownReporter(&window);
  window.show();
  return qt.exec();
}

// Milliseconds from start to the "shown" line; -1 when it never came.
double TimeToShown(const QString& program, const QStringList& args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("CAPDESK_REPORT_SHOWN", "1");
  process.setProcessEnvironment(env);
  QElapsedTimer timer;
  timer.start();
  process.start(program, args);
  double ms = -1;
  while (timer.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
    process.waitForReadyRead(20);
    if (process.readAllStandardOutput().contains("shown")) {
      ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
      break;
    }
  }
  process.kill();
  process.waitForFinished(5000);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && QString(argv[1]) == "--bare") return RunBareWindow(argc, argv);
  QCoreApplication core(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_bench <capdesk> [runs]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
  // capdesk in a folder of its own, its COM1 a pseudo-terminal, so that the trial open succeeds.
  QTemporaryDir folder;
  int master = -1, slave = -1;
  char name[128] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    std::perror("openpty");
    return 1;
  }
  const QString copy = folder.path() + "/capdesk";
  QFile::copy(QString::fromLocal8Bit(argv[1]), copy);
  QFile comports(folder.path() + "/comports.txt");
  comports.open(QIODevice::WriteOnly);
  comports.write(QByteArray("COM1=") + name + "\r\n");
  comports.close();

  std::vector<double> bare, capdesk;
  for (int i = 0; i < runs; ++i) {
    bare.push_back(TimeToShown(QCoreApplication::applicationFilePath(), {"--bare"}));
    capdesk.push_back(TimeToShown(copy, {}));
  }
  close(slave);
  close(master);
  const double b = Median(bare), c = Median(capdesk);
  std::printf("start to main window shown, median of %d runs: capdesk %.1f ms, bare Qt window %.1f ms, ratio %.2f (goal < 2)\n",
              runs, c, b, b > 0 ? c / b : 0.0);
  return c > 0 && b > 0 ? 0 : 1;
}
