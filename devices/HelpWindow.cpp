#include "devices/HelpWindow.h"

namespace capdesk {

void ShowTextWindow(App& app, const QString& caption, QSize boxTwips, QSize windowTwips, const QString& text) {
  Form& f2 = app.form2.Get();
  f2.Host()->setWindowTitle(caption);
  f2.SetWidth("RichTextBox1", boxTwips.width());
  f2.SetHeight("RichTextBox1", boxTwips.height());
  SetWindowTwips(f2.Host(), windowTwips.width(), windowTwips.height());
  f2.Host()->show();
  f2.SetVisible("RichTextBox1", true);
  SetBoxText(f2.Widget("RichTextBox1"), text);
  app.pump.Run();
}

void ShowHelpText(App& app, const QString& file, const QString& topic) {
  QWidget* window = app.form2.Get().Host();
  window->setWindowTitle(QString::fromUtf8("使用帮助---") + topic);
  // Brings a help window that is already open, perhaps minimized, back to the front. A hidden
  // window has nothing to bring back: on X11 the restore would map it behind the toolkit's back,
  // and the window then shown would never be painted.
  if (window->isVisible()) {
    window->setWindowState(Qt::WindowMinimized);
    app.pump.Run();
    window->setWindowState(Qt::WindowNoState);
    app.pump.Run();
  }
  ShowTextWindow(app, window->windowTitle(), {8300, 8600}, {8600, 9300},
                 ReadHelpFile(app.folder.Path("help/" + file)));
}

}  // namespace capdesk
