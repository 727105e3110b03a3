#include "devices/HelpWindow.h"

namespace capdesk {

void ShowHelpText(App& app, const QString& file, const QString& topic) {
  Form& f2 = app.form2.Get();
  QWidget* window = f2.Host();
  window->setWindowTitle(QString::fromUtf8("使用帮助---") + topic);
  // Minimised and back, so that a window left behind the main window comes to the front.
  window->setWindowState(window->windowState() | Qt::WindowMinimized);
  app.pump.Run();
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  app.pump.Run();
  f2.SetHeight("RichTextBox1", 8600);
  f2.SetWidth("RichTextBox1", 8300);
  SetWindowTwips(window, 8600, 9300);
  window->show();
  f2.SetVisible("RichTextBox1", true);
  SetBoxText(f2.Widget("RichTextBox1"), ReadHelpFile(app.folder.Path(QStringLiteral("help/") + file)));
}

}  // namespace capdesk
