#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRadioButton>
#include <QTreeWidget>
#include <map>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/Harness.h"

// These tests run the program on a real file system that is full. The binary enters a user and
// mount namespace of its own and mounts a small tmpfs on /tmp there, before any thread exists, so
// no privileges are needed and nothing outside this process sees the mount.

namespace {

std::string namespaceFailure;  // why the small file system could not be made; "" when it was

bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

std::string MountSmallTmp() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
    WriteProcFile("/proc/self/setgroups", "deny");
    if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
      return std::string("id maps: ") + std::strerror(errno);
  } else if (::unshare(CLONE_NEWNS) != 0) {  // where user namespaces are barred, root may still mount
    return std::string("unshare: ") + std::strerror(errno);
  }
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("private mounts: ") + std::strerror(errno);
  if (::mount("capdesk-full", "/tmp", "tmpfs", 0, "size=1m,mode=0777") != 0)
    return std::string("tmpfs: ") + std::strerror(errno);
  return std::string();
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
void FillTheDisk(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const std::string block(1 << 16, 'x');
  for (size_t piece = block.size(); piece > 0; piece /= 2)
    while (::write(fd, block.data(), piece) == static_cast<ssize_t>(piece)) {
    }
  ASSERT_EQ(::write(fd, "x", 1), -1);
  ASSERT_EQ(errno, ENOSPC);
  ::close(fd);
}

class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!namespaceFailure.empty()) GTEST_SKIP() << "no small file system could be made: " << namespaceFailure;
    h.folder.WriteText("data.txt", U("5\r\n一号演播厅\r\n9\r\n二号演播厅\r\n"));
    h.folder.WriteText("savefiles/Lv1Checked.TXT", "10");
    h.folder.WriteText("savefiles/jz_char_cs.txt", "5\r\n3\r\n150\r\n0\r\n6");
    h.Start();
    ASSERT_TRUE(h.prompter.boxes.empty());
    filler = h.folder.Path("../filler");
    FillTheDisk(filler);
    before = Files(h.folder.Path());
    h.prompter.boxes.clear();
  }
  void TearDown() override {
    if (!filler.isEmpty()) QFile::remove(filler);
  }
  void ExpectOneMessageNaming(const char* relative) {
    ASSERT_EQ(h.prompter.boxes.size(), 1u) << relative;
    EXPECT_EQ(h.prompter.boxes[0].text, U("无法写入文件：") + h.folder.Path(U(relative)) +
                                            U("\r\n设置未能保存，请检查该文件夹是否可写。"));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
    h.prompter.boxes.clear();
  }

  Harness h;
  QString filler;
  std::map<QString, QByteArray> before;
};

TEST_F(FullDisk, EveryRecordStaysAsItWasAndEachFailureIsNamed) {
  h.SetText("Text8(0)", "12");
  h.SetText("Text8(1)", U("三号演播厅"));
  h.Click("Command19");
  ExpectOneMessageNaming("data.txt");

  h.form1().Get<QTreeWidget>("ListView1")->topLevelItem(1)->setCheckState(0, Qt::Checked);
  ExpectOneMessageNaming("savefiles/Lv1Checked.TXT");

  h.form1().Get<QRadioButton>("Option2(1)")->setChecked(true);
  ExpectOneMessageNaming("savefiles/Gb_Dl_Dz.TXT");

  h.program().Close();
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_TRUE(h.prompter.boxes[0].text.startsWith(U("以下设置文件无法写入，本次的设置未能全部保存：\r\n")));
  EXPECT_TRUE(h.prompter.boxes[0].text.contains(h.folder.Path("savefiles/jz_char_cs.txt")));

  EXPECT_EQ(Files(h.folder.Path()), before);
  EXPECT_EQ(h.folder.ReadText("data.txt"), U("5\r\n一号演播厅\r\n9\r\n二号演播厅\r\n"));
}

// Once there is room again, the next save writes the whole record.
TEST_F(FullDisk, TheNextSaveAfterSpaceIsFreedWritesTheWholeRecord) {
  h.SetText("Text8(0)", "12");
  h.Click("Command19");
  ExpectOneMessageNaming("data.txt");
  QFile::remove(filler);
  h.SetText("Text8(0)", "13");
  h.SetText("Text8(1)", U("四号演播厅"));
  h.Click("Command19");
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(h.folder.ReadText("data.txt"),
            U("5\r\n一号演播厅\r\n9\r\n二号演播厅\r\n12\r\n一号演播厅\r\n13\r\n四号演播厅\r\n"));
}

}  // namespace
}  // namespace capdesk::test

int main(int argc, char** argv) {
  namespaceFailure = MountSmallTmp();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
