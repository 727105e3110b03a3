#pragma once
#include <QString>
#include <functional>

namespace capdesk {

struct App;

// Connects the named button of the main window to a click that works on the line. The click runs
// as one operation (SerialLink::RunOperation): while another one holds the line it is refused
// with a beep, and a line error ends it with its message and the port closed instead of reaching
// the event loop. Every button whose whole click is on the line is connected through here.
void OnLineClick(App& app, const QString& button, std::function<void(App&)> click);

}  // namespace capdesk
