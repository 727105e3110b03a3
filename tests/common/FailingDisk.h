#pragma once
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <string>

#include "common/ProgramFolder.h"

namespace capdesk::test {

// The disk of the whole-file writes while it is in place: it takes `room` bytes, then every
// write fails with `error` (a full disk by default); a sync can be made to fail too. It records
// the file behind every descriptor written to or synced, in order.
class FailingDisk : public DiskCalls {
 public:
  explicit FailingDisk(long room = 0, int error = ENOSPC) : room_(room), error_(error) { UseDiskCalls(this); }
  ~FailingDisk() override { UseDiskCalls(nullptr); }

  long Write(int fd, const char* data, unsigned long size) override {
    written << PathOf(fd);
    if (room_ <= 0) {
      errno = error_;
      return -1;
    }
    const long taken = DiskCalls::Write(fd, data, std::min<unsigned long>(size, static_cast<unsigned long>(room_)));
    if (taken > 0) room_ -= taken;
    return taken;
  }
  int Sync(int fd) override {
    synced << PathOf(fd);
    if (onSync) onSync(PathOf(fd));
    if (syncFails) {
      errno = error_;
      return -1;
    }
    return DiskCalls::Sync(fd);
  }

  static QString PathOf(int fd) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return n > 0 ? QFile::decodeName(QByteArray(target, static_cast<int>(n))) : QString();
  }

  bool syncFails = false;
  std::function<void(const QString& path)> onSync;
  QStringList written, synced;

 private:
  long room_;
  int error_;
};

// The marker in the name of every temporary file of a save, between the file's own name and 16
// hex digits.
inline const char* const kTemporaryMarker = ".capdesk-save-";

// Without the marker and the digits of a temporary file: the file a write was for.
inline QString SavedFile(const QString& temporary) { return temporary.left(temporary.lastIndexOf(kTemporaryMarker)); }

// Runs a save of path in a child process that is killed as it syncs the written temporary file,
// as a power cut or kill -9 would end it; true when the child ended so.
inline bool KilledSave(const QString& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    struct KillAtSync : DiskCalls {
      int Sync(int) override { ::_exit(9); }
    } killed;
    UseDiskCalls(&killed);
    WriteFileWhole(QFile::encodeName(path), "new");
    ::_exit(0);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 9;
}

}  // namespace capdesk::test
