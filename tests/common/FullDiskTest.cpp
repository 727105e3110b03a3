#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTreeWidget>
#include <map>
#include <optional>

#include <fcntl.h>
#include <linux/magic.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/Harness.h"
#include "tests/support/OwnFolder.h"

// These tests run the program on a real file system that is full. The binary enters a user and
// mount namespace of its own and mounts a small tmpfs on /tmp there, before any thread exists, so
// no privileges are needed and nothing outside this process sees the mount.
//
// The mount hides whatever TMPDIR, HOME or XDG_RUNTIME_DIR named under /tmp, so nothing here
// trusts them: every folder is made by its absolute path on the small file system, and before
// the first byte is written the file system is checked to be the one mounted. Filling any other
// would fill the machine's disk.

namespace {

const char kMountPoint[] = "/tmp";
constexpr long long kSmallDiskBytes = 1 << 20;
const std::string kSmallDiskOptions = "size=" + std::to_string(kSmallDiskBytes) + ",mode=0777";

std::string namespaceFailure;  // why the small file system could not be made; "" when it was
dev_t smallDisk = 0;           // the device of the small file system as mounted

std::string Error(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// "" when fd lies on the small file system that was mounted; else what it lies on instead.
std::string NotOnTheSmallDisk(int fd) {
  struct statfs fs {};
  struct stat st {};
  if (::fstatfs(fd, &fs) != 0 || ::fstat(fd, &st) != 0) return Error("statfs");
  if (fs.f_type != TMPFS_MAGIC) return "a file system of type " + std::to_string(fs.f_type) + ", not tmpfs";
  const long long bytes = static_cast<long long>(fs.f_blocks) * static_cast<long long>(fs.f_bsize);
  if (bytes != kSmallDiskBytes)
    return "a tmpfs of " + std::to_string(bytes) + " bytes, not the " + std::to_string(kSmallDiskBytes) + " mounted";
  if (st.st_dev != smallDisk) return "another tmpfs than the one mounted";
  return std::string();
}

std::string NotOnTheSmallDisk(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Error(folder);
  std::string why = NotOnTheSmallDisk(fd);
  ::close(fd);
  return why.empty() ? why : std::string(folder) + " is on " + why;
}

std::string MountSmallTmp() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
    WriteProcFile("/proc/self/setgroups", "deny");
    if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
      return Error("id maps");
  } else if (::unshare(CLONE_NEWNS) != 0) {  // where user namespaces are barred, root may still mount
    return Error("unshare");
  }
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Error("private mounts");
  if (::mount("capdesk-full", kMountPoint, "tmpfs", 0, kSmallDiskOptions.c_str()) != 0) return Error("tmpfs");
  struct stat st {};
  if (::stat(kMountPoint, &st) != 0) return Error(kMountPoint);
  smallDisk = st.st_dev;
  return NotOnTheSmallDisk(kMountPoint);
}

}  // namespace

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Every file under a folder with its exact bytes.
std::map<QString, QByteArray> Files(const QString& root) {
  std::map<QString, QByteArray> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    files[QDir(root).relativeFilePath(path)] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
  }
  return files;
}

// Takes the file system's last byte: one big file, then ever smaller pieces until not one byte fits.
// It writes nothing unless the file lies on the small file system, and never more than that holds.
// Returns why it wrote nothing; "" when it filled the disk.
std::string FillTheDisk(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (const std::string why = NotOnTheSmallDisk(QFile::encodeName(QFileInfo(path).path()).constData()); !why.empty())
    return why;
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Error(name.toStdString());
  if (const std::string why = NotOnTheSmallDisk(fd); !why.empty()) {
    ::close(fd);
    ::unlink(name.constData());
    return name.toStdString() + " is on " + why;
  }
  const std::string block(1 << 16, 'x');
  long long written = 0;
  for (size_t piece = block.size(); piece > 0; piece /= 2)
    while (written <= kSmallDiskBytes && ::write(fd, block.data(), piece) == static_cast<ssize_t>(piece))
      written += static_cast<long long>(piece);
  const bool held = written <= kSmallDiskBytes;
  const bool oneMoreFails = held && ::write(fd, "x", 1) == -1;
  const int lastError = errno;
  ::close(fd);
  EXPECT_TRUE(held) << "more went into " << name.toStdString() << " than the small file system holds";
  EXPECT_TRUE(oneMoreFails);
  EXPECT_EQ(lastError, ENOSPC);
  return std::string();
}

// Everything lives in a folder of the test's own on the small file system: the program folder and
// the file that fills the disk.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!namespaceFailure.empty()) GTEST_SKIP() << "no small file system could be made: " << namespaceFailure;
    if (const std::string why = NotOnTheSmallDisk(kMountPoint); !why.empty()) GTEST_SKIP() << "nothing written: " << why;
    own.emplace(QString::fromLatin1(kMountPoint));
    h.emplace(own->Path());
    h->folder.WriteText("data.txt", U("5\r\n一号演播厅\r\n9\r\n二号演播厅\r\n"));
    h->folder.WriteText("savefiles/Lv1Checked.TXT", "10");
    h->folder.WriteText("savefiles/jz_char_cs.txt", "5\r\n3\r\n150\r\n0\r\n6");
    h->Start();
    ASSERT_TRUE(h->prompter.boxes.empty());
    filler = own->Path() + "/filler";
    if (const std::string why = FillTheDisk(filler); !why.empty()) GTEST_SKIP() << "not filled: " << why;
    before = Files(h->folder.Path());
    h->prompter.boxes.clear();
  }
  void ExpectOneMessageNaming(const char* relative) {
    ASSERT_EQ(h->prompter.boxes.size(), 1u) << relative;
    EXPECT_EQ(h->prompter.boxes[0].text, U("无法写入文件：") + h->folder.Path(U(relative)) +
                                             U("\r\n设置未能保存，请检查该文件夹是否可写。"));
    EXPECT_EQ(h->prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h->prompter.boxes[0].title, U("错误"));
    h->prompter.boxes.clear();
  }

  std::optional<sandbox::OwnFolder> own;  // removed last, with all in it
  std::optional<Harness> h;
  QString filler;
  std::map<QString, QByteArray> before;
};

TEST_F(FullDisk, EveryRecordStaysAsItWasAndEachFailureIsNamed) {
  h->SetText("Text8(0)", "12");
  h->SetText("Text8(1)", U("三号演播厅"));
  h->Click("Command19");
  ExpectOneMessageNaming("data.txt");

  h->form1().Get<QTreeWidget>("ListView1")->topLevelItem(1)->setCheckState(0, Qt::Checked);
  ExpectOneMessageNaming("savefiles/Lv1Checked.TXT");

  h->form1().Get<QRadioButton>("Option2(1)")->setChecked(true);
  ExpectOneMessageNaming("savefiles/Gb_Dl_Dz.TXT");

  h->program().Close();
  ASSERT_EQ(h->prompter.boxes.size(), 1u);
  EXPECT_TRUE(h->prompter.boxes[0].text.startsWith(U("以下设置文件无法写入，本次的设置未能全部保存：\r\n")));
  EXPECT_TRUE(h->prompter.boxes[0].text.contains(h->folder.Path("savefiles/jz_char_cs.txt")));

  EXPECT_EQ(Files(h->folder.Path()), before);
  EXPECT_EQ(h->folder.ReadText("data.txt"), U("5\r\n一号演播厅\r\n9\r\n二号演播厅\r\n"));
}

// Once there is room again, the next save writes the whole record.
TEST_F(FullDisk, TheNextSaveAfterSpaceIsFreedWritesTheWholeRecord) {
  h->SetText("Text8(0)", "12");
  h->Click("Command19");
  ExpectOneMessageNaming("data.txt");
  QFile::remove(filler);
  h->SetText("Text8(0)", "13");
  h->SetText("Text8(1)", U("四号演播厅"));
  h->Click("Command19");
  EXPECT_TRUE(h->prompter.boxes.empty());
  EXPECT_EQ(h->folder.ReadText("data.txt"),
            U("5\r\n一号演播厅\r\n9\r\n二号演播厅\r\n12\r\n一号演播厅\r\n13\r\n四号演播厅\r\n"));
}

// A tmpfs mounted for one test on a folder of its own, and unmounted after it.
class Mounted {
 public:
  Mounted(const QString& folder, long long bytes) : folder_(QFile::encodeName(folder)) {
    QDir().mkpath(folder);
    const std::string options = "size=" + std::to_string(bytes);
    ok_ = ::mount("capdesk-other", folder_.constData(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~Mounted() {
    if (ok_) ::umount2(folder_.constData(), MNT_DETACH);
  }
  bool ok() const { return ok_; }

 private:
  QByteArray folder_;
  bool ok_ = false;
};

long long FreeBytes(const QString& folder) {
  struct statfs fs {};
  ::statfs(QFile::encodeName(folder).constData(), &fs);
  return static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_bsize);
}

// The check that keeps the filling on the small file system: a file system of another type or size
// is refused, and so is another tmpfs of the very same size; nothing is written on any of them.
TEST(SmallDisk, NoOtherFileSystemIsFilled) {
  if (!namespaceFailure.empty()) GTEST_SKIP() << "no small file system could be made: " << namespaceFailure;
  ASSERT_EQ(NotOnTheSmallDisk(kMountPoint), "");
  EXPECT_NE(NotOnTheSmallDisk("/proc").find("not tmpfs"), std::string::npos) << NotOnTheSmallDisk("/proc");
  sandbox::OwnFolder own{QString::fromLatin1(kMountPoint)};
  const struct {
    const char* folder;
    long long bytes;
    const char* refusal;
  } others[] = {
      {"bigger", 2 * kSmallDiskBytes, "bytes, not the 1048576 mounted"},
      {"alike", kSmallDiskBytes, "another tmpfs than the one mounted"},
  };
  for (const auto& other : others) {
    SCOPED_TRACE(other.folder);
    const QString folder = own.Path() + '/' + other.folder;
    const Mounted mount(folder, other.bytes);
    ASSERT_TRUE(mount.ok()) << Error("mount");
    const long long free = FreeBytes(folder);
    EXPECT_NE(FillTheDisk(folder + "/filler").find(other.refusal), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(folder + "/filler"));
    EXPECT_EQ(FreeBytes(folder), free);
  }
}

}  // namespace
}  // namespace capdesk::test

int main(int argc, char** argv) {
  namespaceFailure = MountSmallTmp();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt's own files go to the small file system too, or, without it, where the other tests keep theirs.
  const sandbox::OwnFolder run(namespaceFailure.empty() ? QString::fromLatin1(kMountPoint) : QString());
  sandbox::KeepUserFoldersIn(run);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
