#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstring>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <vector>

#include "install/InstallSeams.h"
#include "tests/support/ByteNames.h"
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
  bool Start(const QStringList& command, const QByteArray& folder) override {
    started.push_back(command);
    folders.push_back(folder);
    return succeeds;
  }
  std::vector<QStringList> started;
  std::vector<QByteArray> folders;
  bool succeeds = true;
};

class FixedShellFolders : public ShellFolders {
 public:
  QByteArray Desktop() override { return desktop; }
  QByteArray Programs() override { return programs; }
  QByteArray desktop, programs;
};

using sandbox::MakeFileByBytes;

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

  // Names that are not UTF-8 have no QString path: these make and name them by their bytes.
  QByteArray Bytes(const QByteArray& relative = QByteArray()) const {
    return relative.isEmpty() ? QFile::encodeName(Path()) : QFile::encodeName(Path()) + '/' + relative;
  }
  // The folder with those above it.
  QByteArray MakeFolderByBytes(const QByteArray& relative) const {
    QByteArray path = QFile::encodeName(Path());
    for (const QByteArray& name : relative.split('/')) {
      path += '/' + name;
      ::mkdir(path.constData(), 0755);
    }
    return path;
  }
  // A new file with the folders above it.
  QByteArray WriteByBytes(const QByteArray& relative, const QByteArray& content, mode_t mode = 0644) const {
    const qsizetype slash = relative.lastIndexOf('/');
    if (slash > 0) MakeFolderByBytes(relative.left(slash));
    const QByteArray path = Bytes(relative);
    if (!MakeFileByBytes(path, content, mode)) ADD_FAILURE() << "cannot make " << path.constData();
    return path;
  }
  // The names in the folder, in byte order.
  std::vector<QByteArray> NamesByBytes(const QByteArray& relative) const { return sandbox::NamesByBytes(Bytes(relative)); }

 private:
  sandbox::OwnFolder dir_;
};

inline QString U(const char* text) { return QString::fromUtf8(text); }

// The name of the folder that a QString path makes of a name that is not UTF-8: another folder,
// which must never be taken for the first.
inline QByteArray LookAlike(const QByteArray& name) { return QFile::encodeName(QFile::decodeName(name)); }

// Runs a command and waits for it; its exit status.
inline int RunAndWait(const QStringList& command) {
  QProcess process;
  process.start(command.first(), command.mid(1));
  process.waitForFinished(10000);
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A file whose name is not UTF-8, which Qt cannot name: made and removed by its bytes.
class FileByBytes {
 public:
  FileByBytes(QByteArray path, const QByteArray& content, mode_t mode)
      : path_(std::move(path)), made_(MakeFileByBytes(path_, content, mode)) {}
  ~FileByBytes() { ::unlink(path_.constData()); }
  bool Made() const { return made_; }

 private:
  QByteArray path_;
  bool made_;
};

}  // namespace install::test
