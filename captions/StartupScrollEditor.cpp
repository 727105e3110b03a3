/*
 * Runs the Frame14 editor. Command42 clears RichTextBox5. Command41 sends RichTextBox5's text as
 * the start-up scroll caption (80h) in Combo18's size, waiting for each write. It then closes the
 * port and blanks the ZhKj16.TXT line for Combo19's position.
 */
#include "captions/StartupScrollEditor.h"

#include <QAbstractButton>
#include <QComboBox>

#include "captions/ScrollSend.h"
#include "captions/SlotRecords.h"
#include "devices/LineClick.h"

namespace capdesk {
namespace {

int ListIndex(const App& app, const char* name) { return app.form1.Get<QComboBox>(QString::fromUtf8(name))->currentIndex(); }

}  // namespace

void Command42Click(App& app) { SetBoxText(app.form1.Widget("RichTextBox5"), QString()); }

void Command41Click(App& app) {
  // Combo18 offers its two sizes only; without a chosen one there is no size byte to send.
  const int charSize = ListIndex(app, "Combo18");
  // With no size chosen, nothing is checked or sent.
  if (charSize < 0) {
    app.prompter.TellError(QString::fromUtf8("请选择字符尺寸"));
    return;
  }
  const QString text = BoxText(app.form1.Widget("RichTextBox5"));
  if (!WriteStartupScroll(app, text, static_cast<uint8_t>(charSize), true)) return;
  // WriteStartupScroll returns true with the port still open.
  app.link.CloseComm();
  UpdateZhKjSlot(app, ListIndex(app, "Combo19") + 1, QString());
}

void AttachStartupScrollEditor(App& app) {
  auto* clear = app.form1.Get<QAbstractButton>("Command42");
  QObject::connect(clear, &QAbstractButton::clicked, clear, [&app] { Command42Click(app); });
  OnLineClick(app, "Command41", Command41Click);
}

}  // namespace capdesk
