/*
 * Opens the editor panels of the main form over the send screen's area. Each opener records its
 * panel in Devices(app).EditPanel, sets which of Command43, Command26, Command15 and Command32 are
 * enabled, shows its frame and hides Frame4 and the other panel frames. It then places the frame
 * with PanelPlace. AttachEditorPanels wires the three openers to clicks of Command5, Command43 and
 * Command15; each connection captures app by reference, so app must outlive those buttons.
 */
#include "window/EditorPanels.h"

#include <QAbstractButton>
#include <QComboBox>

#include "captions/CaptionsState.h"
#include "devices/DevicesState.h"
#include "window/Form1TableParts.h"

namespace capdesk {
namespace {

void Show(App& app, std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names) app.form1.SetVisible(QString::fromUtf8(name), visible);
}
void Enable(App& app, std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) app.form1.SetEnabled(QString::fromUtf8(name), enabled);
}

// Where every editor panel goes: 900 below the send box's top, at its left, as wide as Frame6.
QRect PanelPlace(App& app, int height) {
  // Frame6 is never shown, but its design width sets every panel's width.
  const QRect box = app.form1.Twips("RichTextBox1(0)");
  return QRect(box.left(), box.top() + 900, app.form1.Twips("Frame6").width(), height);
}

void Refill(QComboBox* list, const std::string& items, int index) {
  list->clear();
  list->addItems(QString::fromStdString(items).split('|'));
  list->setCurrentIndex(index);
}

}  // namespace

void OpenScrollParamPanel(App& app) {
  Devices(app).EditPanel = EditPanel::ScrollParams;
  Enable(app, {"Command43", "Command26", "Command15", "Command32"}, true);
  static const char* const kCaptions[] = {"滚动次数",       "滚动垂直位置", "字符亮度", "背景条效果", "背景条上部高度",
                                          "背景条下部高度", "滚动速度",     "水平偏移", "视频选择",   "循环间歇时间(秒)"};
  // Sets ten captions, Label12(0) to Label12(9), one for each entry of the array.
  for (int i = 0; i < 10; ++i)
    SetBoxText(app.form1.Widget(QStringLiteral("Label12(%1)").arg(i)), QString::fromUtf8(kCaptions[i]));
  Show(app, {"Frame15"}, true);
  Show(app, {"Frame10", "Frame12", "Frame4", "Frame14"}, false);
  app.form1.SetTwips("Frame15", PanelPlace(app, 2430));
}

void OpenStartupScrollPanel(App& app) {
  Devices(app).EditPanel = EditPanel::StartupScroll;
  Show(app, {"Frame15"}, false);
  Enable(app, {"Command43"}, false);
  Enable(app, {"Command26", "Command15", "Command32"}, true);
  Show(app, {"Text10", "Text11", "Command25(0)", "Command25(1)"}, false);
  Show(app, {"Frame14"}, true);
  Show(app, {"Frame10", "Frame12", "Frame4"}, false);
  app.form1.SetTwips("Frame14", PanelPlace(app, 2630));
}

void OpenDownloadPanel(App& app) {
  Form& f = app.form1;
  // Text7 keeps whatever text it had when no DxText is stored.
  if (!Captions(app).DxText.isEmpty()) SetBoxText(f.Widget("Text7"), Captions(app).DxText);
  Devices(app).EditPanel = EditPanel::ScrollPictureText;
  Enable(app, {"Command43", "Command26", "Command32"}, true);
  Enable(app, {"Command15"}, false);
  Show(app, {"Frame15", "Text10", "Text11", "Command25(0)", "Command25(1)"}, false);
  using form1::Counted;
  // Both lists are rebuilt each time the panel opens, with item 20 chosen.
  Refill(f.Get<QComboBox>("Combo10(1)"), Counted(20, 1, "上移") + "|原形|" + Counted(1, 20, "下移"), 20);
  Refill(f.Get<QComboBox>("Combo10(2)"), Counted(20, 1, "缩小") + "|原形|" + Counted(1, 20, "放大"), 20);
  f.Get<QComboBox>("Combo10(3)")->setCurrentIndex(0);
  Show(app, {"Frame10"}, true);
  Show(app, {"Frame12", "Frame14"}, false);
  const QRect panel = PanelPlace(app, 2430);
  f.SetTwips("Frame10", panel);
  // Inside the panel, counted from the panel's own place on the window as its layout has it.
  const int row = panel.top() + 800;
  // Captions stand 220 twips above their lists.
  const int captionRow = row - 220;
  f.SetTop("Check1", row);
  for (int k = 0; k < 4; ++k) f.SetTop(QStringLiteral("Combo10(%1)").arg(k), row);
  for (int k = 0; k < 4; ++k) f.SetTop(QStringLiteral("Label14(%1)").arg(k), captionRow);
  // Each left is read back from the control placed just before it, so these lines must run in this
  // order. Combo10(1) stands 1200 right of Combo10(0), Combo10(2) 1600 right of that, Combo10(3)
  // 1200 more, and Check1 900 beyond.
  f.SetLeft("Combo10(1)", f.Twips("Combo10(0)").left() + 1200);
  f.SetLeft("Combo10(2)", f.Twips("Combo10(1)").left() + 1600);
  f.SetLeft("Combo10(3)", f.Twips("Combo10(2)").left() + 1200);
  for (int k = 1; k < 4; ++k)
    f.SetLeft(QStringLiteral("Label14(%1)").arg(k), f.Twips(QStringLiteral("Combo10(%1)").arg(k)).left());
  f.SetLeft("Check1", f.Twips("Combo10(3)").left() + 900);
  // The panel's top is 900 below the send box's top, so Text7 starts at the send box's own top.
  // With the 2430 panel, Text7 is 1230 high and 2500 narrower than the panel.
  f.SetTwips("Text7", QRect(panel.left(), panel.top() - 900, panel.width() - 2500, panel.height() - 1200));
  f.SetVisible("Text7", true);
  const QRect text7 = f.Twips("Text7");
  f.SetLeft("Label13", text7.left() + text7.width() + 100);
  f.SetTop("Label13", panel.top() - 700);
  f.SetLeft("Combo11", f.Twips("Label13").left() + 400);
  f.SetTop("Combo11", f.Twips("Label13").top());
  f.SetTop("Check3", f.Twips("Combo11").top() + 600);
  f.SetTop("Command2", f.Twips("Combo11").top() + 1000);
  f.SetLeft("Command2", f.Twips("Label13").left());
  f.SetWidth("Command2", 950);
  f.SetLeft("Check3", f.Twips("Command2").left());
  const QRect command2 = f.Twips("Command2");
  // Command24 stands 150 right of Command2, on its row and at its height.
  f.SetTwips("Command24", QRect(command2.left() + command2.width() + 150, command2.top(), 950, command2.height()));
  Show(app, {"Frame4", "ListView2"}, false);
}

void AttachEditorPanels(App& app) {
  const std::pair<const char*, void (*)(App&)> openers[] = {
      {"Command5", OpenScrollParamPanel}, {"Command43", OpenStartupScrollPanel}, {"Command15", OpenDownloadPanel}};
  for (const auto& [name, open] : openers) {
    auto* button = app.form1.Get<QAbstractButton>(QString::fromUtf8(name));
    // The button is the connection's context, so the connection ends with the button; open is
    // captured by value.
    QObject::connect(button, &QAbstractButton::clicked, button, [&app, open] { open(app); });
  }
}

}  // namespace capdesk
