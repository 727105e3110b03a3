#include "devices/StatusBox.h"

#include <QCoreApplication>

#include "devices/Form1Enabled.h"
#include "devices/Form1Names.h"

namespace capdesk {

void ShowBusyText(App& app, const QString& text) {
  QWidget* box = app.form1.Widget(form1::kStatusBox);
  SetBoxText(box, QStringLiteral("\r\n") + text);
  box->setVisible(true);
  box->raise();
  // The box's paint request is a posted event, which one round of window events does not
  // deliver when the operation runs inside a key press or has let events run before: deliver
  // it first, so that the box stands on the screen through the pause that follows.
  {
    const EventWait wait;
    QCoreApplication::sendPostedEvents();
  }
  app.pump.Run();
}

namespace {

void ShowFlash(App& app, const QString& text, int ms) {
  ShowBusyText(app, text);
  app.prompter.Beep();
  app.clock.SleepMs(ms);
  HideStatus(app);
}

}  // namespace

// Every flash tells that something is done: output the line would not take ends the operation
// with its line error instead, before anything is shown or disabled.
void FlashStatus(App& app, const QString& text, int ms) {
  app.link.HandOverHeld();
  ShowFlash(app, text, ms);
}

void HideStatus(App& app) { app.form1.SetVisible(form1::kStatusBox, false); }

void FlashSent(App& app) {
  app.link.HandOverHeld();
  const Form1InputHold hold(app);
  ShowFlash(app, QString::fromUtf8("操作完成"), 2000);
}

void RestoreMainWindow(App& app) {
  QWidget* window = app.form1.Host();
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

}  // namespace capdesk
