#include "tests/support/ByteNames.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sandbox {

std::vector<QByteArray> NamesByBytes(const QByteArray& folder) {
  std::vector<QByteArray> names;
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool MakeFileByBytes(const QByteArray& path, const QByteArray& content, mode_t mode) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool made = ::fchmod(fd, mode) == 0 && ::write(fd, content.constData(), content.size()) == content.size();
  ::close(fd);
  return made;
}

}  // namespace sandbox
