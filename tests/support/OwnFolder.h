#pragma once
#include <QString>
#include <sys/types.h>

// What keeps every test inside folders of its own. It needs nothing but Qt Core, so that the
// installer's tests, which share nothing with capdesk, use it too.
namespace sandbox {

constexpr int kStopped = 3;  // the exit status of a test program that had no folder of its own

// A fresh, empty folder that one test writes in, removed with it. It is made right under the
// folder given (an absolute path), or under TMPDIR (/tmp when TMPDIR is unset) when none is
// given. When it cannot be made there the test program stops with kStopped and says why: no
// test ever writes to "/" or to the current folder in its place.
class OwnFolder {
 public:
  explicit OwnFolder(const QString& parent = QString());
  ~OwnFolder();  // removes the folder, read-only folders in it too, but only while it is still the one made
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;

  const QString& Path() const { return path_; }  // absolute, never empty
  // True while Path still names the very folder made (not one put in its place since).
  bool IsItself() const;

 private:
  QString path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Points HOME, the XDG folders, TMPDIR and GoogleTest's TEST_TMPDIR of this process, and of all it starts, at folders
// inside run, so that what Qt and the libraries under it keep (caches, runtime files, temporary
// files) lands in the test program's own folder whatever the environment said.
void KeepUserFoldersIn(const OwnFolder& run);

}  // namespace sandbox
