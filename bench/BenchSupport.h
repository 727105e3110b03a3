#pragma once
#include <chrono>
#include <cstdio>

#include "common/Prompter.h"

namespace capdesk::bench {

// Answers every box at once and says on stderr what it was asked, so a run never waits.
class QuietPrompter : public Prompter {
 public:
  MsgAnswer Ask(const MessageBoxRequest& r) override {
    std::fprintf(stderr, "message: %s\n", r.text.toUtf8().constData());
    return MsgAnswer::Ok;
  }
  QString OpenFile(const FileDialogRequest&) override { return {}; }
  void Beep() override {}
  int PickFromList(const QStringList&, int, const QPoint&, int, const QFont&) override { return -1; }
};

inline double WallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace capdesk::bench
