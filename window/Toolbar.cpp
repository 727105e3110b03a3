#include "window/Toolbar.h"

#include <QPushButton>

#include "devices/SendTarget.h"
#include "devices/StatusBox.h"

namespace capdesk {
namespace {

void Command11Click(App& app, int index) {
  if (index == 1 || index == 2) {
    const uint8_t p = index == 1 ? 0 : 1;
    app.link.RunOperation([&] {
      // "操作完成" only when the frame went out: a refused target or a failed open has said why.
      if (SendCaptionOnOff(app, p)) FlashStatus(app, QString::fromUtf8("操作完成"), 1000);
    });
  }
  app.clock.SleepMs(50);
}

}  // namespace

void AttachToolbar(App& app) {
  for (int i = 1; i <= 2; ++i) {
    auto* button = app.form1.Get<QPushButton>(QStringLiteral("Command11(%1)").arg(i));
    QObject::connect(button, &QPushButton::clicked, button, [&app, i] { Command11Click(app, i); });
  }
}

}  // namespace capdesk
