#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace install {

// What the installer asks of its surroundings; tests replace each of them.

enum class Buttons { Ok, YesNo };
enum class Icon { None, Error, Question };
enum class Answer { Ok, Yes, No };

struct MessageRequest {
  QString text;  // line breaks are CR LF
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  QString title;
  Answer defaultAnswer = Answer::Ok;
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual Answer Ask(const MessageRequest& request) = 0;
};

// The splash's wait blocks the window thread on purpose: nothing repaints while it runs.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void SleepMs(int64_t ms) = 0;
};

// "Let pending window events run".
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void Run() = 0;
};

// Starts a command (the program, then its arguments) in a working folder, given by its bytes, and
// does not wait for it; false when it could not be started.
class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  virtual bool Start(const QStringList& command, const QByteArray& folder) = 0;
};

// The user's Desktop and Programs-menu folders, by their bytes; "" when the user has none.
class ShellFolders {
 public:
  virtual ~ShellFolders() = default;
  virtual QByteArray Desktop() = 0;
  virtual QByteArray Programs() = 0;
};

}  // namespace install
