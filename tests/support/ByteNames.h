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

// A file's whole content; "(unreadable)" when it cannot be read.
QByteArray ReadByBytes(const QByteArray& path);

// Every entry under folder by its path from there, in byte order: a folder with a slash after it,
// then what is in it; anything else with its content, a link with what reading it gives.
std::vector<QByteArray> TreeByBytes(const QByteArray& folder);

// Makes a new file at exactly these bytes, with the content and the mode given whatever the
// umask says; false when it stood already or could not be written whole.
bool MakeFileByBytes(const QByteArray& path, const QByteArray& content, mode_t mode = 0644);

// The file at root/relative, made with the folders above it, root too.
bool MakeFileWithFolders(const QByteArray& root, const QByteArray& relative, const QByteArray& content);

// The name that a QString path makes of one that is not UTF-8: another folder, which must never be
// taken for the first.
QByteArray LookAlike(const QByteArray& name);

}  // namespace sandbox
