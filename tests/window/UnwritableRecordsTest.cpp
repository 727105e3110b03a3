#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "tests/common/FailingDisk.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// How a record can stand where the program may not write it.
enum class Block { ReadOnlyOfAnotherUser, NamedPipe };
const char* BlockName(Block block) { return block == Block::NamedPipe ? "NamedPipe" : "ReadOnlyOfAnotherUser"; }
void PrintTo(Block block, std::ostream* os) { *os << BlockName(block); }

void BlockRecord(const TempFolder& folder, const QString& record, Block block) {
  const QByteArray path = QFile::encodeName(folder.Path(record));
  if (block == Block::NamedPipe) {
    QFile::remove(folder.Path(record));
    ASSERT_EQ(::mkfifo(path.constData(), 0644), 0);
    return;
  }
  // Only root can give a file away; for anyone else the file is their own, just as read-only.
  if (geteuid() == 0) {
    ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
  }
  ASSERT_EQ(::chmod(path.constData(), 0444), 0);
}

// What the record shows: kind, inode, mode, owner and bytes.
QString RecordState(const TempFolder& folder, const QString& record) {
  struct stat st {};
  if (::lstat(QFile::encodeName(folder.Path(record)).constData(), &st) != 0) return QStringLiteral("missing");
  return QStringLiteral("ino %1 mode %2 uid %3 gid %4").arg(st.st_ino).arg(st.st_mode, 0, 8).arg(st.st_uid).arg(st.st_gid) +
         (S_ISREG(st.st_mode) ? " " + QString::fromLatin1(folder.ReadBytes(record).toHex()) : QString());
}

// The real writers of three records, each against a record it may not write: the save fails
// with the message that names the record, the record stays as it was, and the program goes on.
struct Writer {
  const char* record;
  const char* content;
  std::function<void(Harness&)> save;
  bool atExit;  // said in the one message of the records exit could not write
};

class UnwritableRecords : public ::testing::TestWithParam<Block> {};

TEST_P(UnwritableRecords, TheRealWritersNameTheRecordAndLeaveItAsItWas) {
  const Writer writers[] = {
      {"data.txt", "5\r\nA\r\n",
       [](Harness& h) {
         h.SetText("Text8(0)", "12");
         h.SetText("Text8(1)", "B");
         h.Click("Command19");
       },
       false},
      {"savefiles/Gb_Dl_Dz.TXT", "0", [](Harness& h) { h.form1().Get<QRadioButton>("Option2(1)")->setChecked(true); }, false},
      {"savefiles/end_fs_mode.txt", "1",
       [](Harness& h) {
         h.form1().Get<QComboBox>("Combo8")->setCurrentIndex(0);
         h.prompter.boxes.clear();
         h.program().Close();
       },
       true},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.record);
    Harness h;
    const QString record = U(w.record);
    const QString sub = record.contains('/') ? QStringLiteral("savefiles/") : QString();
    h.folder.WriteText(record, U(w.content));
    BlockRecord(h.folder, record, GetParam());
    h.Start();
    h.prompter.boxes.clear();
    const QString before = RecordState(h.folder, record);
    w.save(h);
    const QString path = h.folder.Path(record);
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text,
              w.atExit ? U("以下设置文件无法写入，本次的设置未能全部保存：\r\n") + path + U("\r\n请检查程序文件夹是否可写。")
                       : U("无法写入文件：") + path + U("\r\n设置未能保存，请检查该文件夹是否可写。"));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
    EXPECT_EQ(RecordState(h.folder, record), before);
    EXPECT_TRUE(QDir(h.folder.Path(sub)).entryList(QDir::AllEntries | QDir::Hidden).filter(kTemporaryMarker).isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, UnwritableRecords, ::testing::Values(Block::ReadOnlyOfAnotherUser, Block::NamedPipe),
                         [](const auto& info) { return BlockName(info.param); });

}  // namespace
}  // namespace capdesk::test
