/*
 * Drives a Program built on the harness's simulated seams. Start builds it from the clock,
 * prompter, pump, line and programFolder, and every later helper reaches it through program_, so
 * Start must come first. Other helpers click buttons, type text, send raw mouse events, clear
 * logged traffic and let events run. B and Hex build and print byte sequences for expectations.
 */
#include "tests/support/Harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>

#include "common/Controls.h"

namespace capdesk::test {

Harness::Harness(const QString& folderParent) : folder(folderParent) {}
Harness::~Harness() = default;

Program& Harness::Start() {
  // The seams point at harness members; program_ is declared after them, so it is destroyed before
  // they are.
  program_ = std::make_unique<Program>(Seams{&clock, &prompter, &pump, &line, programFolder});
  program_->Start();
  return *program_;
}

// Form's lookup throws for a name that is not a button of the window, which fails the test.
void Harness::Click(const QString& name) { form1().Get<QAbstractButton>(name)->click(); }

void ClickOn(QWidget* w) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // Press reports the left button as held, and release reports none, matching what a real mouse
    // sends.
    QMouseEvent e(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

void Harness::SetText(const QString& name, const QString& text) { SetBoxText(form1().Widget(name), text); }

void Harness::ForgetLine() {
  line.writes.clear();
  line.opens.clear();
  line.closes = 0;
  prompter.boxes.clear();
  prompter.beeps = 0;
  clock.sleeps.clear();
}

void Harness::CloseMainWindowAtNextEvents() {
  // Queued, the close runs only when events are next processed, for instance in RunMainLoop.
  QMetaObject::invokeMethod(program_->MainWidget(), &QWidget::close, Qt::QueuedConnection);
}

void Harness::RunMainLoop() {
  QElapsedTimer running;
  running.start();
  // Counts 100 ms of real time, untouched by the virtual clock.
  while (running.elapsed() < 100) {
    QCoreApplication::processEvents();
    QThread::msleep(2);
  }
}

bool Harness::MainWindowClosed() const { return !program_->MainWidget()->isVisible(); }

Bytes B(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
  return out;
}

QString Hex(const Bytes& bytes) {
  QString out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    // Two uppercase digits padded with '0': B({0x5A, 0x0F}) prints as "5A 0F".
    out += QStringLiteral("%1").arg(bytes[i], 2, 16, QChar('0')).toUpper();
  }
  return out;
}

}  // namespace capdesk::test
