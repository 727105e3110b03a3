#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>
#include <fcntl.h>
#include <unistd.h>
#include <functional>
#include <vector>

#include "install/InstallSeams.h"
#include "tests/support/OwnFolder.h"

namespace install::test {

// Records every box and answers from a script; unscripted questions get their default answer.
class ScriptedPrompter : public Prompter {
 public:
  Answer Ask(const MessageRequest& request) override {
    boxes.push_back(request);
    if (onAsk) onAsk(request);
    if (request.buttons == Buttons::Ok) return Answer::Ok;
    if (answers.empty()) return request.defaultAnswer;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::vector<MessageRequest> boxes;
  std::deque<Answer> answers;
  std::function<void(const MessageRequest&)> onAsk;
};

class VirtualClock : public Clock {
 public:
  void SleepMs(int64_t ms) override {
    sleeps.push_back(ms);
    if (onSleep) onSleep(ms);
  }
  std::vector<int64_t> sleeps;
  std::function<void(int64_t)> onSleep;
};

class CountingPump : public EventPump {
 public:
  void Run() override { ++runs; }
  int runs = 0;
};

class RecordingStarter : public ProcessStarter {
 public:
  bool Start(const QStringList& command, const QString& folder) override {
    started.push_back(command);
    folders.push_back(folder);
    return succeeds;
  }
  std::vector<QStringList> started;
  std::vector<QString> folders;
  bool succeeds = true;
};

class FixedShellFolders : public ShellFolders {
 public:
  QString Desktop() override { return desktop; }
  QString Programs() override { return programs; }
  QString desktop, programs;
};

// A fresh folder of the test's own that files are written into by relative path.
class TempFolder {
 public:
  QString Path(const QString& relative = QString()) const {
    return relative.isEmpty() ? dir_.Path() : QString(dir_.Path() + '/' + relative);
  }
  QString WriteBytes(const QString& relative, const QByteArray& bytes) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  // A script that this user may run.
  QString WriteProgram(const QString& relative) const {
    const QString path = WriteBytes(relative, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
  }
  QString MakeFolder(const QString& relative) const {
    QDir().mkpath(Path(relative));
    return Path(relative);
  }
  QStringList Names(const QString& relative) const {
    return QDir(Path(relative)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

 private:
  sandbox::OwnFolder dir_;
};

inline QString U(const char* text) { return QString::fromUtf8(text); }

// A file whose name is not UTF-8, which Qt cannot name: made and removed by its bytes.
class FileByBytes {
 public:
  FileByBytes(QByteArray path, const QByteArray& content, mode_t mode) : path_(std::move(path)) {
    const int fd = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL, mode);
    made_ = fd >= 0 && ::write(fd, content.constData(), content.size()) == content.size();
    if (fd >= 0) ::close(fd);
  }
  ~FileByBytes() { ::unlink(path_.constData()); }
  bool Made() const { return made_; }

 private:
  QByteArray path_;
  bool made_ = false;
};

}  // namespace install::test
