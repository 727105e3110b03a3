#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "install/QtSeams.h"
#include "tests/install/InstallFakes.h"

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

TEST(DetachedStarter, RunsTheProgramInItsOwnFolderWithoutWaiting) {
  TempFolder folder;
  const QString script = folder.WriteBytes("userfiles/capdesk", "#!/bin/sh\npwd > started-in.txt\n");
  QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
  DetachedStarter starter;
  ASSERT_TRUE(starter.Start({script}, folder.Path("userfiles")));
  const QString marker = folder.Path("userfiles/started-in.txt");
  // The started program runs on its own; give it a moment to leave its mark.
  for (QDeadlineTimer deadline(10000); !QFile::exists(marker) || QFileInfo(marker).size() == 0;) {
    ASSERT_FALSE(deadline.hasExpired());
    QThread::msleep(10);
  }
  QFile f(marker);
  f.open(QIODevice::ReadOnly);
  EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), QFileInfo(folder.Path("userfiles")).canonicalFilePath());
}

TEST(DetachedStarter, AFileThatCannotRunIsRefused) {
  TempFolder folder;
  const QString plain = folder.WriteBytes("userfiles/Prog.exe", "not a program");
  DetachedStarter starter;
  EXPECT_FALSE(starter.Start({plain}, folder.Path("userfiles")));
  EXPECT_FALSE(starter.Start({folder.Path("userfiles/missing.exe")}, folder.Path("userfiles")));
}

}  // namespace
}  // namespace install::test
