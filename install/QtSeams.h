#pragma once
#include "install/InstallSeams.h"

namespace install {

// The seams as the running installer has them.

class QtPrompter : public Prompter {
 public:
  Answer Ask(const MessageRequest& request) override;
};

class SteadyClock : public Clock {
 public:
  void SleepMs(int64_t ms) override;
};

class QtEventPump : public EventPump {
 public:
  void Run() override;
};

// Detached, in the program's own folder, so the installer can end while the program runs on.
class DetachedStarter : public ProcessStarter {
 public:
  bool Start(const QStringList& command, const QString& folder) override;
};

}  // namespace install
