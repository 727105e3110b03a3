#include "devices/ReportWindow.h"

#include "devices/Form1Enabled.h"

namespace capdesk {

void ShowReport(App& app, const QString& text) {
  Form& f2 = app.form2.Get();
  QWidget* window = f2.Host();
  window->setWindowTitle(QString());
  const QPoint mainPos = WindowPosTwips(app.form1.Host());
  const QSize mainSize = WindowTwips(app.form1.Host());
  SetWindowPosTwips(window, mainPos.x() + mainSize.width() / 3, mainPos.y() + mainSize.height() / 2);
  f2.SetHeight("RichTextBox1", 4500);
  f2.SetWidth("RichTextBox1", 5000);
  f2.SetVisible("Label2", false);
  f2.SetVisible("Label3", false);
  f2.SetVisible("Label1", false);
  SetWindowTwips(window, 5300, 5200);
  SetBoxText(f2.Widget("RichTextBox1"), text);
  window->show();
  window->raise();
  window->activateWindow();
  f2.SetVisible("RichTextBox1", true);
  for (int beep = 0; beep < 3; ++beep) {
    app.pump.Run();
    app.prompter.Beep();
    if (beep < 2) app.clock.SleepMs(50);
  }
  // The report may have been closed while its beeps let events run: its unload has given the
  // main window back already, and nothing would give it back again.
  if (app.form2.Visible()) SetForm1Enabled(app, false);
}

void ShowMessageWindow(App& app, const QString& text) {
  Form& f2 = app.form2.Get();
  SetWindowTwips(f2.Host(), 4800, 3600);
  f2.SetVisible("RichTextBox1", false);
  f2.SetVisible("Label1", false);
  f2.SetVisible("Label2", true);
  SetBoxText(f2.Widget("Label2"), text);
  f2.Host()->show();
  f2.SetVisible("Label3", false);
  f2.SetVisible("Command1", false);
  f2.SetVisible("Text1", false);
  app.pump.Run();
}

}  // namespace capdesk
