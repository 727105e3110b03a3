#pragma once
#include <QFile>
#include <QString>
#include <QStringList>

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

// Without the six-letter suffix of a temporary file: the file a write was for.
inline QString SavedFile(const QString& temporary) { return temporary.left(temporary.size() - 7); }

}  // namespace capdesk::test
