/*
 * Lays out the main window and keeps its hover highlight. Form1Resize restores the fixed size,
 * chooses the send-target option again from Gb_Dl_Dz and refreshes Frame4's caption. LayoutMain
 * places Frame13 and Frame1 under Frame4 and then runs the send-mode switch. Label8 opens or
 * closes the other-functions panel laid out by LayoutOtherPanel, with OtherPanelOpen tracking it.
 * The Label2 items share one highlight whose index lives in HotLabel, offset by kHotFlag while
 * lit.
 */
#include "window/WindowLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "common/ListClick.h"
#include "common/MouseEvents.h"
#include "common/Widgets.h"
#include "window/Form1Table.h"
#include "window/MainWindow.h"
#include "window/SendModes.h"
#include "window/WindowState.h"

namespace capdesk {
namespace {

constexpr uint32_t kHotColor = 0x0000FF;
// HotLabel holds index + 128 while that label is lit and the bare index afterwards: label 5 lit is
// 133, and unlit again is 5.
constexpr int kHotFlag = 128;

QString Option2Name(int i) { return QStringLiteral("Option2(%1)").arg(i); }
QString Label2Name(int i) { return QStringLiteral("Label2(%1)").arg(i); }

void SetOptionsEnabled(App& app, bool enabled) {
  for (int i = 0; i < 3; ++i) app.form1.SetEnabled(Option2Name(i), enabled);
}

// Gb_Dl_Dz: "0", "1" or "2" chooses that option; anything else leaves the choice as it is.
// A missing or empty record chooses broadcast.
void RestoreSendTarget(App& app) {
  const auto record = ReadTextLines(app.SaveFilesPath(QStringLiteral("Gb_Dl_Dz.txt")));
  int index = 0;
  if (record && !record->isEmpty()) {
    // Only the first line counts: "1\r\n2" chooses option 1, "3" returns with the choice untouched
    // and an empty record chooses 0.
    const QString first = record->section(QStringLiteral("\r\n"), 0, 0);
    if (first != "0" && first != "1" && first != "2") return;
    index = first.toInt();
  }
  ClickOption(app.form1.Get<QRadioButton>(Option2Name(index)));
}

LineWidget* Line(App& app, const char* name) { return app.form1.Get<LineWidget>(QString::fromUtf8(name)); }

void SetItemColour(App& app, int index, uint32_t colour) {
  if (QWidget* label = app.form1.Widget(Label2Name(index))) SetForeColor(label, colour);
}

}  // namespace

void Form1Resize(App& app) {
  MainWindow& window = Form1Window(app);
  // A minimised window keeps its size; any other resize is undone back to the fixed size.
  if (!window.Minimized()) {
    window.SetHeightTwips(kForm1Height);
    window.SetWidthTwips(kForm1Width);
  }
  SetOptionsEnabled(app, false);
  RestoreSendTarget(app);
  SetOptionsEnabled(app, true);
  // The caption names the current send mode.
  SetBoxText(app.form1.Widget("Frame4"), FrameCaptionOfMode(app));
  app.form1.SetVisible("RichTextBox1(0)", true);
  app.pump.Run();
}

void LayoutMain(App& app, int mode) {
  if (mode == 0) {
    MainWindow& window = Form1Window(app);
    window.SetWidthTwips(kForm1Width);
    if (app.form1.Get<QRadioButton>("Option2(2)")->isChecked()) {
      app.form1.SetLeft("Label4", 2448);
    } else {
      // Without option 2 the height passes through 7100, but both branches end at 9900.
      window.SetHeightTwips(7100);
    }
    window.SetHeightTwips(9900);
    const QRect frame4 = app.form1.Twips("Frame4");
    // Frame13 sits 600 twips below Frame4, at its left: Frame4 at top 1020 and 3000 high puts
    // Frame13 at 4620. Frame1 then goes 400 below Frame13, 9600 wide, keeping its height.
    app.form1.SetTop("Frame13", frame4.top() + frame4.height() + 600);
    app.form1.SetLeft("Frame13", frame4.left());
    const QRect frame13 = app.form1.Twips("Frame13");
    QRect frame1 = app.form1.Twips("Frame1");
    app.form1.SetTwips("Frame1", QRect(0, frame13.top() + frame13.height() + 400, 9600, frame1.height()));
  }
  // Every mode, not only 0, ends by switching the send-mode layout.
  SendModeSwitch(app);
}

void LayItemGroups(App& app, int top, int width) {
  Form& f = app.form1;
  // The panel's colour as it stands now; at design it is the button face.
  const uint32_t stored = BackColorOf(f.Widget("Frame1"));
  // kNoColor means Frame1 has no colour stored, which is read as the button face.
  const uint32_t panelBack = stored == kNoColor ? kButtonFaceColor : stored;
  for (int i = 0; i < 4; ++i) {
    const QString group = QStringLiteral("Frame3(%1)").arg(i);
    f.SetTop(group, top);
    f.SetWidth(group, width);
    SetBackColor(f.Widget(group), panelBack);
    const QString shape = QStringLiteral("Shape1(%1)").arg(i);
    f.SetWidth(shape, 2200);
    if (auto* s = f.Get<ShapeWidget>(shape)) s->border = VbColor(0x80FF);
  }
}

void Label8Click(App& app) {
  QWidget* label8 = app.form1.Widget("Label8");
  if (BoxText(label8) != QString::fromUtf8("收起其他功能")) {
    SetBoxText(label8, QString::fromUtf8("收起其他功能"));
    LayoutOtherPanel(app);
    app.form1.SetVisible("Frame1", true);
  } else {
    SetBoxText(label8, QString::fromUtf8("打开其他功能"));
    app.form1.SetVisible("Frame13", true);
    app.form1.SetVisible("Frame9", true);
    for (const char* name : {"Frame1", "Line3", "Line5"}) app.form1.SetVisible(QString::fromUtf8(name), false);
  }
  // The flag flips after the caption branch and sets the visibility of Frame1, Shape3, Label19 and
  // Label2(20) last. With the flag false, as ResetWindow leaves it, a click shows them.
  if (Window(app).OtherPanelOpen) {
    Window(app).OtherPanelOpen = false;
    for (const char* name : {"Frame1", "Shape4", "Shape3", "Label19", "Label2(20)"})
      app.form1.SetVisible(QString::fromUtf8(name), false);
  } else {
    Window(app).OtherPanelOpen = true;
    for (const char* name : {"Frame1", "Shape3", "Label19", "Label2(20)"}) app.form1.SetVisible(QString::fromUtf8(name), true);
  }
}

void LayoutOtherPanel(App& app) {
  Form& f = app.form1;
  for (const char* name : {"Line4", "Line2", "Line7", "Line8", "Line9"}) f.SetVisible(QString::fromUtf8(name), false);
  LayItemGroups(app, 100, 2260);
  // Frame1 starts 200 below the top of Frame13, which is hidden below; Label8's closing branch
  // shows Frame13 again.
  f.SetTwips("Frame1", QRect(0, f.Twips("Frame13").top() + 200, 9530, 2550));
  const int panelTop = f.Twips("Frame1").top();
  LineWidget* line3 = Line(app, "Line3");
  line3->color = VbColor(0x808080);
  line3->lineWidth = 2;
  line3->SetEnds(0, panelTop, 8330, panelTop);
  LineWidget* line5 = Line(app, "Line5");
  line5->color = VbColor(0x404040);
  line5->lineWidth = 3;
  const int barLine = f.Twips("Shape2").top() - 60;
  // Line5 is drawn 60 twips above Shape2.
  line5->SetEnds(0, barLine, 9500, barLine);
  f.SetVisible("Line3", true);
  f.SetVisible("Line5", true);
  SetBackColor(f.Widget("Frame1"), kInactiveTitleColor);
  SetBackColor(f.Widget("Shape3"), kInactiveTitleColor);
  f.SetTop("Label2(20)", panelTop - 250);
  f.SetLeft("Label2(20)", 8320);
  f.SetWidth("Shape3", 1220);
  f.SetTop("Shape3", panelTop - 350);
  // Shape3 sits 100 twips above the top of Label2(20), at the same left.
  f.SetLeft("Shape3", f.Twips("Label2(20)").left());
  f.SetTop("Label19", f.Twips("Label2(20)").top());
  f.SetLeft("Label19", 80);
  // " 最后一次操作 → " and the longest item's caption on one row: the room up to "使用帮助".
  f.SetWidth("Label19", f.Twips("Label2(20)").left() - 80);
  f.Get<QLabel>("Label19")->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (const char* name : {"Shape4", "Label19", "Combo2", "Frame13", "Frame9"}) f.SetVisible(QString::fromUtf8(name), false);
}

void Label2MouseMove(App& app, int index) {
  int16_t& hot = Window(app).HotLabel;
  // Moving within the lit label does nothing.
  if (hot == index + kHotFlag) return;
  SetItemColour(app, index, kHotColor);
  app.pump.Run();
  // The earlier label is restored only while the flag is set: hot 130 (label 2) moving onto label
  // 5 resets label 2, and hot then becomes 133.
  if (hot >= kHotFlag) SetItemColour(app, hot - kHotFlag, kButtonTextColor);
  app.pump.Run();
  hot = static_cast<int16_t>(index + kHotFlag);
}

void EndHighlight(App& app) {
  int16_t& hot = Window(app).HotLabel;
  // Clears the flag but keeps the index, so 133 becomes 5 and label 5 is restored; a second call
  // only runs the pump.
  if (hot >= kHotFlag) {
    hot = static_cast<int16_t>(hot - kHotFlag);
    SetItemColour(app, hot, kButtonTextColor);
  }
  app.pump.Run();
}

// The frames' MouseMove handlers call it; there is nothing left for it to clear.
void ClearHover() {}

void Option2Click(App& app, int index) {
  // Every resize chooses the option again; a record that already holds the choice is left as
  // it is rather than synced to disk once more.
  const QString value = QString::number(index);
  // The record must equal the digit exactly; a missing record, or other content such as "1\r\n",
  // is written anew.
  if (app.folder.Read(QStringLiteral("savefiles/Gb_Dl_Dz.TXT")) == value.toLatin1()) return;
  app.records.SaveRecordTxt(QStringLiteral("Gb_Dl_Dz"), value);
}

namespace {

void Frame1MouseMove(App& app) {
  // Hovering the panel hides both combos and clears the highlight on Label19 and on the items.
  if (app.form1.IsVisible("Combo1") || app.form1.IsVisible("Combo2")) {
    app.form1.SetVisible("Combo1", false);
    app.form1.SetVisible("Combo2", false);
  }
  if (Window(app).Label19Hot == 1) {
    SetForeColor(app.form1.Widget("Label19"), kButtonTextColor);
    Window(app).Label19Hot = 0;
  }
  EndHighlight(app);
}

void HideSendModeList(App& app) {
  if (app.form1.IsVisible("Combo8")) app.form1.SetVisible("Combo8", false);
}

}  // namespace

void AttachWindowLayout(App& app) {
  Form& f = app.form1;
  Form1Window(app).onResize = [&app] { Form1Resize(app); };
  for (int i = 0; i < 3; ++i) OnOptionClick(f.Get<QRadioButton>(Option2Name(i)), [&app, i] { Option2Click(app, i); });
  OnClick(f.Widget("Label8"), [&app] { Label8Click(app); });
  // Label2(0) to Label2(20), 21 items, share the highlight; moving over the form itself ends it.
  for (int i = 0; i <= 20; ++i) OnMouseMove(f.Widget(Label2Name(i)), [&app, i] { Label2MouseMove(app, i); });
  OnMouseMove(f.Host(), [&app] { EndHighlight(app); });
  OnMouseMove(f.Widget("Frame1"), [&app] { Frame1MouseMove(app); });
  OnMouseMove(f.Widget("Frame2"), [] { ClearHover(); });
  OnMouseMove(f.Widget("Frame6"), [] { ClearHover(); });
  // Frame4 and the two Command25 buttons hide the send-mode list when the mouse passes over them.
  OnMouseMove(f.Widget("Frame4"), [&app] {
    ClearHover();
    HideSendModeList(app);
  });
  for (int i = 0; i < 2; ++i)
    OnMouseMove(f.Widget(QStringLiteral("Command25(%1)").arg(i)), [&app] { HideSendModeList(app); });
}

}  // namespace capdesk
