/*
 * Switches Form1 between its scroll and static send screens and the static picture-text editor
 * panel by showing, hiding, enabling, moving and resizing named controls. A Combo8 list click runs
 * SendModeSwitch, which calls ShowGdMode for scroll modes or ShowJzMode for static ones. Both
 * restore the mode's send-box text and load its static parameters. Each mode's send-box text is
 * remembered in the captions state. It comes from that memory, then from the mode's record, then,
 * for static modes only, from a built-in default. Every edit of the send box writes it back to the
 * current mode's memory and updates the length boxes.
 */
#include "window/SendModes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTextCursor>
#include <QTextEdit>

#include "captions/CaptionsState.h"
#include "captions/StaticParamRecords.h"
#include "common/ListClick.h"
#include "devices/DevicesState.h"
#include "devices/Form1Names.h"
#include "devices/PopupList.h"

namespace capdesk {
namespace {

const char* const kSendBox = "RichTextBox1(0)";

// The send box is always RichTextBox1(0), looked up by name on each call.
QTextEdit* SendBox(App& app) { return app.form1.Get<QTextEdit>(QString::fromUtf8(kSendBox)); }
QString SendBoxText(App& app) { return BoxText(SendBox(app)); }

void Show(App& app, std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names) app.form1.SetVisible(QString::fromUtf8(name), visible);
}
void Enable(App& app, std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) app.form1.SetEnabled(QString::fromUtf8(name), enabled);
}

// A character size of 0 picks the first built-in default; any other size picks the second.
QString StaticDefaultText(SendMode mode) {
  return QString::fromUtf8(mode.CharSize() == 0 ? "静止内置大号字库" : "静止内置小号字库");
}

void SetButtonCaption(App& app, const char* button, const char* caption) {
  SetBoxText(app.form1.Widget(QString::fromUtf8(button)), QString::fromUtf8(caption));
}

void UntickCheck5(App& app) { app.form1.Get<QCheckBox>("Check5")->setChecked(false); }

// Both screens begin alike: the send box on the window colour, both send buttons at 7400.
void BeginScreen(App& app) {
  SetBackColor(SendBox(app), kWindowBackColor);
  Show(app, {"Command25(0)", "Command25(1)"}, true);
  app.form1.SetLeft("Command25(0)", 7400);
  app.form1.SetLeft("Command25(1)", 7400);
  app.form1.SetTop("Command25(0)", 2300);
  Show(app, {"Line7", "Line8", "Line9"}, false);
  UntickCheck5(app);
}

void SetSendBoxSize(App& app, int width, int height) {
  app.form1.SetWidth(QString::fromUtf8(kSendBox), width);
  app.form1.SetHeight(QString::fromUtf8(kSendBox), height);
}

}  // namespace

// mode.Index() must lie in 0..3; the names follow Index order, the first two for scroll modes and
// the last two for static ones.
QString ModeRecordName(SendMode mode) {
  static const char* const kNames[] = {"Fszk_Gdd", "Fszk_Gdx", "Fszk_jzd", "Fszk_jzx"};
  return QString::fromUtf8(kNames[mode.Index()]);
}

// The caption is rebuilt from Combo8's current text each time, so it tracks the list.
QString FrameCaptionOfMode(App& app) {
  return QString::fromUtf8("当前发送模式 → ") + app.form1.Get<QComboBox>("Combo8")->currentText();
}

// With no mode chosen, only Frame4 is shown and Check5 stays hidden; editor frames are hidden only
// once a mode exists.
void SendModeSwitch(App& app) {
  Devices(app).EditPanel = EditPanel::SendScreen;
  Show(app, {"Frame15"}, false);
  Show(app, {"Frame4"}, true);
  Show(app, {"Check5"}, false);
  if (const auto mode = CurrentSendMode(app)) {
    // Back on the send screen no editor panel stays over it.
    Show(app, {"Frame12", "Frame14", "Frame10"}, false);
    Show(app, {"Check5"}, true);
    if (mode->IsScroll()) {
      ShowGdMode(app);
    } else {
      ShowJzMode(app);
      LoadJzCharParams(app);
    }
  }
  SetBoxText(app.form1.Widget("Frame12"), FrameCaptionOfMode(app));
  Devices(app).EditPanel = EditPanel::SendScreen;
}

// BeginScreen runs before the mode check, so the common layout is applied even when the mode is
// not a scroll mode.
void ShowGdMode(App& app) {
  BeginScreen(app);
  const auto mode = CurrentSendMode(app);
  if (!mode || !mode->IsScroll()) return;
  Show(app, {"Frame7", "Text10", "Text11", "Frame16"}, false);
  SetSendBoxSize(app, 6855, 1920);
  Enable(app, {kSendBox}, true);
  SetButtonCaption(app, "Command25(0)", "刷新发送");
  Enable(app, {"Text19", "Combo5", "Combo22", "Combo23"}, true);
  Show(app, {kSendBox}, true);
  RestoreModeText(app, *mode);
  // pump.Run lets queued window events run partway through the switch, here after the text is
  // restored and again after the buttons are placed.
  app.pump.Run();
  SendBox(app)->setReadOnly(false);
  // Both buttons take the left BeginScreen gave Command25(0), 7400. Command25(1) spans 1800 to
  // 2300 and Command25(0) starts at 2400, leaving a 100-twip gap between them.
  app.form1.SetTwips("Command25(0)", QRect(app.form1.Twips("Command25(0)").left(), 2400, 1600, 600));
  app.form1.SetTwips("Command25(1)", QRect(app.form1.Twips("Command25(0)").left(), 1800, 1600, 500));
  SetButtonCaption(app, "Command25(1)", "追加发送");
  Show(app, {"Command25(1)"}, true);
  app.pump.Run();
  Show(app, {"ListView2"}, false);
  Show(app, {"Command25(0)"}, true);
  SetBoxText(app.form1.Widget("Frame4"), FrameCaptionOfMode(app));
  LoadStaticParams(app, *mode);
}

// Unlike ShowGdMode, this returns before BeginScreen when the mode is not static, so a non-static
// mode leaves the layout untouched.
void ShowJzMode(App& app) {
  const auto mode = CurrentSendMode(app);
  if (!mode || !mode->IsStatic()) return;
  BeginScreen(app);
  Show(app, {"Text10", "Text11"}, false);
  app.form1.SetWidth("Command25(1)", 955);
  Show(app, {"Command25(1)"}, false);
  Show(app, {"Command25(0)"}, true);
  Enable(app, {kSendBox}, true);
  Show(app, {"Frame10", "Frame12"}, false);
  Show(app, {"Frame4"}, true);
  Show(app, {"Combo8"}, false);
  Enable(app, {"Text19"}, false);
  Enable(app, {"Combo5"}, true);
  Enable(app, {"Combo22", "Combo23"}, false);
  SetButtonCaption(app, "Command25(0)", "刷新发送");
  app.form1.SetTop("Command25(0)", 2000);
  app.form1.SetHeight("Command25(0)", 900);
  app.form1.SetWidth("Command25(0)", 1600);
  app.form1.SetHeight(QString::fromUtf8(kSendBox), 1350);
  app.form1.SetWidth(QString::fromUtf8(kSendBox), 6500);
  Show(app, {"Frame16"}, true);
  Show(app, {"Option1(0)", "Option1(1)"}, false);
  Enable(app, {"Combo24"}, false);
  Show(app, {"Check2"}, false);
  // Text13 takes the box's current text before RestoreModeText replaces it with the static mode's
  // text.
  SetBoxText(app.form1.Widget("Text13"), SendBoxText(app));
  Show(app, {"Frame7"}, true);
  SetBackColor(app.form1.Widget("Frame7"), kInactiveBorderColor);
  SetBackColor(app.form1.Widget("Frame16"), kInactiveBorderColor);
  Show(app, {kSendBox}, true);
  RestoreModeText(app, *mode);
  SetBoxText(app.form1.Widget("Frame4"), FrameCaptionOfMode(app));
  LoadStaticParams(app, *mode);
}

// memory is a reference into the captions state, so assigning to it stores the text for this mode.
// For example, an empty memory plus a non-empty record fills both the box and the memory with the
// record. A scroll mode with neither leaves the box as it was.
void RestoreModeText(App& app, SendMode mode) {
  QString& memory = Captions(app).ModeText(mode);
  if (!memory.isEmpty()) {
    SetBoxText(SendBox(app), memory);
    app.pump.Run();
    return;
  }
  const QString record = app.records.ReadRecordTxt(ModeRecordName(mode));
  if (!record.isEmpty()) {
    SetBoxText(SendBox(app), record);
    memory = record;
    app.pump.Run();
    return;
  }
  if (mode.IsStatic()) {
    SetBoxText(SendBox(app), StaticDefaultText(mode));
    memory = StaticDefaultText(mode);
  }
}

// Text14 shows the length of the box text as BoxText returns it. The mode memory is updated only
// while a mode is chosen, and Text13 only while Option1(0) is visible.
void StoreModeText(App& app) {
  const QString text = SendBoxText(app);
  SetBoxText(app.form1.Widget("Text14"), QString::number(text.size()));
  if (const auto mode = CurrentSendMode(app)) Captions(app).ModeText(*mode) = text;
  if (app.form1.IsVisible("Option1(0)")) SetBoxText(app.form1.Widget("Text13"), text);
}

// A ticked Check5 turns the main send button into a save-as-start-up button; unticked, it goes
// back to refresh-and-send.
void Check5Click(App& app) {
  const bool ticked = app.form1.Get<QCheckBox>("Check5")->isChecked();
  SetButtonCaption(app, "Command25(0)", ticked ? "保存为开机" : "刷新发送");
}

// The list opens 280 twips above the button's bottom edge: a button at top 1000, 400 high, opens
// it at 1120.
void Command8Click(App& app) {
  const QRect button = app.form1.Twips("Command8");
  PopupList(app, QStringLiteral("Combo8"),
            {.top = button.top() + button.height() - 280, .left = button.left(), .width = button.width()});
}

// Frame12 is placed 900 twips below the send box's top, as wide as Frame6 and 2430 high. Text13 is
// widened to 50000 before taking RichTextBox4's text, and the same text goes into HorzText.
void Command26Click(App& app) {
  Devices(app).EditPanel = EditPanel::StaticPictureText;
  Show(app, {"Frame15"}, false);
  Enable(app, {"Command43"}, true);
  Enable(app, {"Command26"}, false);
  Enable(app, {"Command15", "Command32"}, true);
  Show(app, {"Text10", "Text11", "Command25(0)", "Command25(1)", "Frame10"}, false);
  Show(app, {"Frame12"}, true);
  Show(app, {"Frame4", "Frame14"}, false);
  const QRect box = app.form1.Twips(QString::fromUtf8(kSendBox));
  app.form1.SetTwips("Frame12", QRect(box.left(), box.top() + 900, app.form1.Twips("Frame6").width(), 2430));
  const QString panelText = BoxText(app.form1.Widget("RichTextBox4"));
  app.form1.SetWidth("Text13", 50000);
  SetBoxText(app.form1.Widget("Text13"), panelText);
  Captions(app).HorzText = panelText;
}

// Command26Click left Text13 50000 twips wide; this narrows it back to RichTextBox4's width.
void ShowJztwPanel(App& app) {
  Command26Click(app);
  SetBoxText(app.form1.Widget("Check7"), QString::fromUtf8("并设为\r\n 开机"));
  Enable(app, {"Command5"}, true);
  app.form1.SetWidth("Text13", app.form1.Twips("RichTextBox4").width());
}

void ShowTextLength(App& app) { SetBoxText(app.form1.Widget(form1::kSecondsBox), QString::number(SendBoxText(app).size())); }

// Selects the whole line the caret is on. For "ab\r\ncd" with the caret after "c", the box
// position 4 maps to c = 5, p = 4 and q = 7. These convert back to box positions 3 and min(5, 5),
// so the selection is "cd".
void SetTextLength(App& app) {
  QTextEdit* box = SendBox(app);
  const QString text = SendBoxText(app);
  // The caret in the box's own terms; the text we measure has CR LF where the box has one break.
  const QString qtText = box->toPlainText();
  const int qtCaret = box->textCursor().position();
  const int c = static_cast<int>(FromQtBreaks(qtText.left(qtCaret)).size());
  // A caret at the very start leaves the selection as it is.
  if (c == 0) return;
  const int p = static_cast<int>(text.left(c).lastIndexOf('\n')) + 1;
  // The search starts one before c so that a caret sitting just after a line's last character
  // still finds that line's own end; the appended "\n" gives the last line an end.
  const int q = static_cast<int>((text + "\n").indexOf('\n', c > 0 ? c - 1 : 0)) + 1;
  // Back from the CR LF text to the box's positions.
  auto toQt = [&](int crlfPos) { return static_cast<int>(ToQtBreaks(text.left(crlfPos)).size()); };
  QTextCursor cursor(box->document());
  cursor.setPosition(toQt(p));
  // The end is clamped to the box's length because q may point one past the text when the line has
  // no break after it.
  cursor.setPosition(std::min(toQt(q), static_cast<int>(qtText.size())), QTextCursor::KeepAnchor);
  box->setTextCursor(cursor);
}

// Both send boxes' edits go through StoreModeText, which reads RichTextBox1(0)'s text.
void AttachSendModes(App& app) {
  Form& f = app.form1;
  // Only a click in Combo8's list switches the mode.
  OnListClick(f.Get<QComboBox>("Combo8"), [&app](int) { SendModeSwitch(app); });
  for (const char* name : {"RichTextBox1(0)", "RichTextBox1(1)"}) {
    auto* box = f.Get<QTextEdit>(QString::fromUtf8(name));
    QObject::connect(box, &QTextEdit::textChanged, box, [&app] { StoreModeText(app); });
  }
  auto* check5 = f.Get<QCheckBox>("Check5");
  QObject::connect(check5, &QCheckBox::toggled, check5, [&app] { Check5Click(app); });
  auto* command8 = f.Get<QAbstractButton>("Command8");
  QObject::connect(command8, &QAbstractButton::clicked, command8, [&app] { Command8Click(app); });
  auto* command26 = f.Get<QAbstractButton>("Command26");
  QObject::connect(command26, &QAbstractButton::clicked, command26, [&app] { Command26Click(app); });
}

}  // namespace capdesk
