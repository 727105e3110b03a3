/*
 * Checks that the warnings a shown window's new size limits would raise reach no standard error,
 * while every other message still does. StandardErrorOf points stderr at a pipe while the callable
 * runs, then restores it and reads what the pipe gathered.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <QtGlobal>
#include <string>
#include <unistd.h>

namespace capdesk::test {
namespace {

// What the messages written while `messages` runs leave on the standard error.
template <typename Messages>
std::string StandardErrorOf(Messages messages) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  // The real stderr is kept to be put back; closing the pipe's write end twice over lets the read
  // below end instead of waiting.
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(pipeEnds[1], STDERR_FILENO);
  ::close(pipeEnds[1]);
  // Nothing reads the pipe until this returns, so what the messages write must fit in its buffer.
  messages();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, n);
  ::close(pipeEnds[0]);
  return text;
}

TEST(QuietPlatform, AShownWindowsNewSizeLimitsLeaveNoWarning) {
  const std::string written = StandardErrorOf([] {
    QWidget window;
    window.show();
    window.setFixedSize(300, 200);
    window.setMinimumSize(100, 100);
  });
  EXPECT_EQ(written, "");
}

TEST(QuietPlatform, EveryOtherMessageIsWritten) {
  const std::string written = StandardErrorOf([] {
    // Look-alikes: longer text, and the same text at info level, must both still be written.
    qWarning("This plugin does not support propagateSizeHints() at all");
    qWarning("A warning of the program's own");
    qInfo("This plugin does not support propagateSizeHints()");
  });
  EXPECT_EQ(written,
            "This plugin does not support propagateSizeHints() at all\n"
            "A warning of the program's own\n"
            "This plugin does not support propagateSizeHints()\n");
}

}  // namespace
}  // namespace capdesk::test
