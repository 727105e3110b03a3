#pragma once
#include <QByteArray>

#include "install/InstallSeams.h"

namespace install {

// The seams as the running installer has them.

// The folder of the executable that the link names (as /proc/self/exe names this process's), by
// the bytes the system gives; "" when the link cannot be read. Qt's own application folder is a
// QString, which loses a folder named in GBK as an archive from a Chinese Windows machine
// unpacks it.
QByteArray ExecutableFolder(const QByteArray& link = "/proc/self/exe");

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
  bool Start(const QStringList& command, const QByteArray& folder) override;
};

}  // namespace install
