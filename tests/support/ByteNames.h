#pragma once
#include <QByteArray>
#include <sys/types.h>
#include <vector>

// Names that are not UTF-8 have no QString path: these name files by their bytes. Qt Core only,
// so that the installer's tests use them too.
namespace sandbox {

// The names in a folder as the system keeps them, "." and ".." left out, in byte order; none for
// a folder that cannot be listed.
std::vector<QByteArray> NamesByBytes(const QByteArray& folder);

// Makes a new file at exactly these bytes, with the content and the mode given whatever the
// umask says; false when it stood already or could not be written whole.
bool MakeFileByBytes(const QByteArray& path, const QByteArray& content, mode_t mode = 0644);

}  // namespace sandbox
