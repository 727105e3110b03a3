// Measures the static picture panel's text road ("字符下载") on a text far beyond what a box takes:
// dot size 512, six lines of twenty characters. It must be refused quickly and without drawing the
// whole double-size surface: the time until the refusal shows and the peak memory of the process
// meanwhile, against the goal of under 0.5 s and under 200 MB.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/BenchProgram.h"
#include "bench/BenchSupport.h"
#include "common/Controls.h"
#include "tests/support/Pty.h"

namespace {

using capdesk::bench::QuietPrompter;
using capdesk::bench::WallMs;

// Notes when the first message box is asked for, and its text.
class TimingPrompter : public QuietPrompter {
 public:
  capdesk::MsgAnswer Ask(const capdesk::MessageBoxRequest& r) override {
    if (askedAt < 0) {
      askedAt = WallMs();
      text = r.text;
    }
    return QuietPrompter::Ask(r);
  }
  double askedAt = -1;
  QString text;
};

// The process's peak resident memory in MB (VmHWM); -1 when it cannot be read.
double PeakMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

// Starts the peak over from the memory in use now; false when the system does not allow it.
bool ResetPeak() {
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5";
  refs.close();
  return static_cast<bool>(refs);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  capdesk::test::Pty pty;
  capdesk::SteadyClock clock;
  TimingPrompter prompter;
  capdesk::bench::BenchProgram program(clock, prompter, pty.slave);
  capdesk::Form& form = program.form1();
  form.Get<QAbstractButton>("Command26")->click();  // the panel, with its wide line buffer
  auto* fonts = form.Get<QComboBox>("Combo16");
  fonts->setCurrentIndex(std::max(0, fonts->findText(QStringLiteral("AR PL SungtiL GB"))));
  capdesk::SetBoxText(form.Widget("Text12"), "512");
  capdesk::SetBoxText(form.Widget("RichTextBox4"), QStringList(6, QString(20, QChar(0x5B57))).join("\r\n"));  // 字
  prompter.askedAt = -1;

  const bool peakReset = ResetPeak();
  const double startMb = PeakMb();
  const double start = WallMs();
  form.Get<QAbstractButton>("Command31")->click();
  const double whole = WallMs() - start;
  const double refusedMs = prompter.askedAt < 0 ? -1 : prompter.askedAt - start;
  const double peakMb = PeakMb();

  const bool refused = prompter.text == QString::fromUtf8("单行字符转换成图片后宽度太大，不能大于896像素");
  std::printf("Text road, dot size 512, six lines of twenty characters: refused after %.0f ms (goal < 500 ms), "
              "whole click %.0f ms with the port's own pauses\n",
              refusedMs, whole);
  std::printf("  peak memory of the process during the click %.0f MB (goal < 200 MB; %.0f MB in use before it%s)\n",
              peakMb, startMb, peakReset ? "" : ", peak not reset: since start-up");
  std::printf("  message: %s\n", refused ? "the width refusal" : qPrintable(prompter.text));
  return refused && refusedMs >= 0 && refusedMs < 500 && peakMb < 200 ? 0 : 1;
}
