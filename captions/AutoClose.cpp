/*
 * Drives the auto-close countdown. StartAutoClose sends the seconds in the seconds box to the
 * block at the send address and starts the auto-close timer. AttachAutoClose connects that timer
 * to AutoCloseTick, which counts the box down once a second and puts the seconds and background
 * back at the end. The count and the seconds live in CaptionsState. CountdownHold stops a running
 * countdown during a send and restarts it afterwards.
 */
#include "captions/AutoClose.h"

#include <QTimer>

#include "captions/CaptionsState.h"
#include "captions/CurrentSendMode.h"
#include "devices/Form1Names.h"
#include "devices/NumberBoxes.h"
#include "devices/SendTarget.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

QWidget* SecondsBox(App& app) { return app.form1.Widget(form1::kSecondsBox); }

// The seconds in Text18 as the frame carries them; 0 when the box holds no usable time.
int AutoCloseSecondsOfBox(App& app) { return NumberBoxValue(app, kStaticSecondsBox).value_or(0); }

}  // namespace

void StartAutoClose(App& app) {
  // Checked first so that a box with no seconds costs no pause and no address lookup.
  if (AutoCloseSecondsOfBox(app) <= 0) return;
  app.clock.SleepMs(100);
  // With no send address, the status is hidden and nothing is sent.
  if (!GetSendAddr(app)) {
    HideStatus(app);
    return;
  }
  const AddrBlock block = app.sendAddr;
  // The countdown shows the time the boxes were told; with no frame out there is none to show.
  if (!SendAutoCloseTime(app, block.address, block.Count(), block.queue)) return;
  // Read again after the send; a 0 here starts no countdown.
  const int seconds = AutoCloseSecondsOfBox(app);
  if (seconds <= 0) return;
  SetBackColor(SecondsBox(app), kCountdownTint);
  Captions(app).AutoCloseCount = 0;
  Captions(app).AutoCloseSeconds = seconds;
  app.form1.Timer(form1::kAutoCloseTimer)->start();
}

bool SendAutoCloseTime(App& app, uint8_t address, uint8_t n, const Bytes& queue) {
  app.clock.SleepMs(20);
  if (!app.link.OpenComm()) return false;
  // n is clamped to the queue's length: n = 5 with a 3-entry queue takes 3 addresses.
  const AddrBlock block{address, Bytes(queue.begin(), queue.begin() + std::min<size_t>(n, queue.size()))};
  app.link.SendBytes(Cmd24_AutoClose(block, AutoCloseSecondsOfBox(app), SendingMode(app).CloseKind()));
  app.clock.SleepMs(100);
  app.link.CloseComm();
  return true;
}

void AutoCloseTick(App& app) {
  CaptionsState& f = Captions(app);
  ++f.AutoCloseCount;
  // With 3 seconds, ticks 1, 2 and 3 show 2, 1 and 0. Tick 3 also stops the timer and shows 3
  // again.
  if (f.AutoCloseCount <= f.AutoCloseSeconds) {
    SetBoxText(SecondsBox(app), QString::number(f.AutoCloseSeconds - f.AutoCloseCount));
    app.pump.Run();
  }
  if (f.AutoCloseCount >= f.AutoCloseSeconds) {
    app.form1.Timer(form1::kAutoCloseTimer)->stop();
    SetBoxText(SecondsBox(app), QString::number(f.AutoCloseSeconds));
    SetBackColor(SecondsBox(app), kWindowBackground);
  }
}

// held_ records whether a countdown was running when the send began.
CountdownHold::CountdownHold(App& app) : timer_(app.form1.Timer(form1::kAutoCloseTimer)), held_(timer_->isActive()) {
  timer_->stop();
}

CountdownHold::~CountdownHold() {
  // Restarts only a countdown that was held, and only if the send did not start a new one itself.
  if (held_ && !timer_->isActive()) timer_->start();
}

void AttachAutoClose(App& app) {
  QTimer* timer = app.form1.Timer(form1::kAutoCloseTimer);
  // The lambda keeps app by reference, so app must outlive the timer. The timer is the
  // connection's context, so the connection ends with it.
  QObject::connect(timer, &QTimer::timeout, timer, [&app] { AutoCloseTick(app); });
}

}  // namespace capdesk
