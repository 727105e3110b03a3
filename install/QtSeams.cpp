#include "install/QtSeams.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <chrono>
#include <climits>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "install/EmptyTitle.h"

namespace install {
namespace {

QMessageBox::Icon BoxIcon(Icon icon) {
  switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QByteArray ExecutableFolder(const QByteArray& link) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(link.constData(), target, sizeof target);
  if (n <= 0 || static_cast<size_t>(n) == sizeof target) return QByteArray();  // unreadable, or cut off
  const QByteArray path(target, n);
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? QByteArray() : slash == 0 ? QByteArray("/") : path.left(slash);
}

Answer QtPrompter::Ask(const MessageRequest& request) {
  QString text = request.text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(BoxIcon(request.icon), request.title, text);
  KeepEmptyTitleEmpty(&box);
  if (request.buttons == Buttons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(request.defaultAnswer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("是(&Y)"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("否(&N)"));
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8("确定"));
  }
  const int result = box.exec();
  if (request.buttons == Buttons::Ok) return Answer::Ok;
  return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void SteadyClock::SleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void QtEventPump::Run() { QCoreApplication::processEvents(); }

// QProcess takes the working folder as a QString, which cannot name a folder whose name is not
// UTF-8. So the folder is opened by its bytes and named by its descriptor's link, which the
// started process enters while it still holds the descriptor, before it runs the program.
bool DetachedStarter::Start(const QStringList& command, const QByteArray& folder) {
  if (command.isEmpty()) return false;
  const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool started =
      QProcess::startDetached(command.first(), command.mid(1), QStringLiteral("/proc/self/fd/%1").arg(fd));
  ::close(fd);
  return started;
}

}  // namespace install
