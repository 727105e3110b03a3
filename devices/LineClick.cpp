/*
 * Ties a main-window button to a click that runs as one line operation, so each such click shares
 * the link's busy refusal and error handling.
 */
#include "devices/LineClick.h"

#include <QAbstractButton>

#include "devices/App.h"

namespace capdesk {

void OnLineClick(App& app, const QString& button, std::function<void(App&)> click) {
  auto* widget = app.form1.Get<QAbstractButton>(button);
  // With the widget as the connection's context, the connection ends when the button is destroyed;
  // the moved click lives inside the connected lambda.
  QObject::connect(widget, &QAbstractButton::clicked, widget,
                   [&app, click = std::move(click)] { app.link.RunOperation([&app, &click] { click(app); }); });
}

}  // namespace capdesk
