#pragma once
#include <QByteArray>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sandbox {

// Runs a copy of a real program (a script would show its interpreter) from the file at path for
// as long as it lives, so that the system names that file as the process's executable.
class RunningCopy {
 public:
  explicit RunningCopy(const QByteArray& path) {
    char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("60"), nullptr};
    if (::posix_spawn(&pid_, path.constData(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
  }
  ~RunningCopy() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;
  bool Running() const { return pid_ > 0; }
  QByteArray ExeLink() const { return "/proc/" + QByteArray::number(pid_) + "/exe"; }

 private:
  pid_t pid_ = -1;
};

}  // namespace sandbox
