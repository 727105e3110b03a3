#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <climits>
#include <cstdlib>

#include "install/QtSeams.h"
#include "install/ShellLayer.h"
#include "tests/install/InstallFakes.h"
#include "tests/support/RunningCopy.h"

namespace install::test {
namespace {

struct SeenBox {
  QString text, title, defaultButton;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

// Looks at the box once it is up, then presses the button with the given text.
SeenBox AnswerBox(const QString& press, const std::function<void()>& ask) {
  SeenBox seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->text(), box->windowTitle(), box->defaultButton() ? box->defaultButton()->text() : QString(),
            box->icon(), {}};
    for (QAbstractButton* b : box->buttons()) {
      seen.buttons << b->text();
      if (b->text() == press) b->click();
    }
  });
  ask();
  return seen;
}

TEST(QtPrompter, QuestionShowsYesAndNoWithNoAsDefault) {
  QtPrompter prompter;
  Answer answer = Answer::Ok;
  const SeenBox seen = AnswerBox(U("是(&Y)"), [&] {
    answer = prompter.Ask({U("第一行\r\n\r\n第二行"), Buttons::YesNo, Icon::Question, QString(), Answer::No});
  });
  EXPECT_EQ(answer, Answer::Yes);
  EXPECT_EQ(seen.text, U("第一行\n\n第二行"));
  EXPECT_EQ(seen.title, QString());
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  EXPECT_EQ(seen.defaultButton, U("否(&N)"));
  EXPECT_EQ(seen.buttons.size(), 2);
}

TEST(QtPrompter, MessageWithTitleAndErrorIcon) {
  QtPrompter prompter;
  const SeenBox seen = AnswerBox(U("确定"), [&] {
    EXPECT_EQ(prompter.Ask({U("安装文件已损坏！"), Buttons::Ok, Icon::Error, U("字幕机"), Answer::Ok}), Answer::Ok);
  });
  EXPECT_EQ(seen.text, U("安装文件已损坏！"));
  EXPECT_EQ(seen.title, U("字幕机"));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QStringList{U("确定")});
}

// The folder's path with every link resolved, as the running program finds itself in it.
QByteArray RealPath(const QByteArray& folder) {
  char real[PATH_MAX];
  return ::realpath(folder.constData(), real) ? QByteArray(real) : QByteArray("(no such folder)");
}

QByteArray CurrentFolder() {
  char here[PATH_MAX];
  return ::getcwd(here, sizeof here) ? QByteArray(here) : QByteArray("(none)");
}

// The program runs in the folder at exactly these bytes, a name in GBK or Latin-1 too, and the
// installer's own folder stays as it was.
TEST(DetachedStarter, RunsTheProgramInItsOwnFolderWithoutWaiting) {
  for (const QByteArray& userFiles :
       {QByteArray("userfiles"), QByteArray("\xD7\xD6\xC4\xBB/userfiles"), QByteArray("caf\xE9/userfiles")}) {
    SCOPED_TRACE(userFiles.toHex().toStdString());
    TempFolder folder;
    const QString marker = folder.Path("started-in");
    const QByteArray program = folder.WriteByBytes(
        userFiles + "/capdesk", "#!/bin/sh\npwd -P > '" + QFile::encodeName(marker) + "'\n", 0755);
    const QByteArray before = CurrentFolder();
    DetachedStarter starter;
    ASSERT_TRUE(starter.Start(LaunchCommand(program), folder.Bytes(userFiles)));
    EXPECT_EQ(CurrentFolder(), before);
    // The started program runs on its own; give it a moment to leave its mark.
    for (QDeadlineTimer deadline(10000); !QFile::exists(marker) || QFileInfo(marker).size() == 0;) {
      ASSERT_FALSE(deadline.hasExpired());
      QThread::msleep(10);
    }
    QFile f(marker);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), RealPath(folder.Bytes(userFiles)) + '\n');
  }
}

TEST(DetachedStarter, AFileThatCannotRunOrAFolderThatIsNotThereIsRefused) {
  TempFolder folder;
  const QString plain = folder.WriteBytes("userfiles/Prog.exe", "not a program");
  const QString program = folder.WriteProgram("userfiles/capdesk");
  DetachedStarter starter;
  EXPECT_FALSE(starter.Start({plain}, folder.Bytes("userfiles")));
  EXPECT_FALSE(starter.Start({folder.Path("userfiles/missing.exe")}, folder.Bytes("userfiles")));
  EXPECT_FALSE(starter.Start({program}, folder.Bytes("missing")));
}

using sandbox::RunningCopy;

QByteArray ContentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An archive unpacked from a Chinese Windows machine names the installer's folder in GBK: the
// folder is the bytes the system names the running executable by, not what a QString makes of them.
TEST(ExecutableFolder, IsTheFolderOfTheRunningExecutableByItsBytes) {
  const QByteArray sleep = ContentOf(U("/bin/sleep"));
  ASSERT_FALSE(sleep.isEmpty());
  for (const QByteArray& name : {QByteArray("\xD7\xD6\xC4\xBB"), QByteArray("caf\xE9"), QByteArray("字幕机 100%")}) {
    SCOPED_TRACE(name.toHex().toStdString());
    TempFolder folder;
    folder.MakeFolderByBytes(LookAlike(name));  // the folder a QString path would name instead
    const RunningCopy copy(folder.WriteByBytes(name + "/Install", sleep, 0755));
    ASSERT_TRUE(copy.Running());
    EXPECT_EQ(ExecutableFolder(copy.ExeLink()), RealPath(folder.Bytes(name)));
  }
  EXPECT_EQ(ExecutableFolder(), QFile::encodeName(QCoreApplication::applicationDirPath()));  // this test's own
  EXPECT_EQ(ExecutableFolder("/proc/self/no-such-link"), QByteArray());
}

}  // namespace
}  // namespace install::test
