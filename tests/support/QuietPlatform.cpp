#include <QString>
#include <QtGlobal>

// Linked into every test and benchmark program. The headless platform warns each time a shown
// window's size limits change, since it has no window manager to tell; in a run without a screen
// that says nothing. Every other message goes on to the handler that was there before.
namespace {

QtMessageHandler previous = nullptr;

void DropTheHeadlessSizeHintWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
  previous(type, context, message);
}

// Installed when the program loads, so that it holds before any main runs, whoever wrote the main.
const bool installed = [] {
  previous = qInstallMessageHandler(DropTheHeadlessSizeHintWarning);
  return true;
}();

}  // namespace
