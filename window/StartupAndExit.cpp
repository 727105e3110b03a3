/*
 * Runs the main window's start-up and exit. RunStartup holds window input for its whole run,
 * prepares the savefiles folder and starts collecting record-write failures. It then shows the
 * splash, fills lists and defaults, restores saved records (scroll text, port and rate, product
 * model, static text, send mode) and hands over from the splash to the main window. Records are
 * read by their first line, and a value outside its range is rewritten with a default. RunShutdown
 * saves the static editor settings, the send mode, the changed mode texts and the picture-text
 * box, and unloads form2 last. Each run calls CollectFailures before its first write and
 * TellUnwrittenRecords after its last, so every unwritten record is named in one message.
 */
#include "window/StartupAndExit.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include "captions/CaptionsState.h"
#include "captions/JzPicRecord.h"
#include "captions/StaticParamRecords.h"
#include "devices/AddressBook.h"
#include "devices/DevicesState.h"
#include "devices/Form1Enabled.h"
#include "devices/Form1Names.h"
#include "common/GbkCodec.h"
#include "common/ListClick.h"
#include "common/Tables.h"
#include "common/Widgets.h"
#include "window/Form1Table.h"
#include "window/MainWindow.h"
#include "window/SendModes.h"
#include "window/WindowLayout.h"
#include "window/WindowState.h"

namespace capdesk {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

QComboBox* List(App& app, const char* name) { return app.form1.Get<QComboBox>(QString::fromUtf8(name)); }
void Select(App& app, const char* name, int index) { List(app, name)->setCurrentIndex(index); }
void Hide(App& app, std::initializer_list<const char*> names) {
  for (const char* name : names) app.form1.SetVisible(QString::fromUtf8(name), false);
}

// A record's first line as a whole number within [0, last]; nullopt when it holds anything else.
std::optional<int> IndexRecord(App& app, const QString& file, int last) {
  const auto line = ReadFirstLine(app.SaveFilesPath(file));
  if (!line) return std::nullopt;
  bool ok = false;
  // trimmed() lets " 2\r" pass as 2, while toInt refuses "2.5" or "2a"; with last 3, a saved "4"
  // or "-1" also gives nullopt.
  const int value = line->trimmed().toInt(&ok);
  if (!ok || value < 0 || value > last) return std::nullopt;
  return value;
}

QWidget* Splash(App& app) { return app.form2.Get().Host(); }

void ShowSplash(App& app) {
  QWidget* splash = Splash(app);
  // Moves the splash so its centre meets the centre of its screen's geometry; with no screen it
  // stays where it is. Start-up calls this twice, so the splash is centred again each time.
  if (QScreen* screen = splash->screen()) splash->move(screen->geometry().center() - splash->rect().center());
  splash->show();
}

void HideSplash(App& app) {
  if (app.form2.Loaded()) Splash(app)->hide();
}

void ShowMainAndHideSplash(App& app) {
  Form1Window(app).show();
  HideSplash(app);
  // InStartup is cleared only once the main window is up; RunStartup set it true before the first
  // splash.
  Window(app).InStartup = false;
}

// The window at its start-up height: the other-functions panel closed, the bottom bar's panel items hidden.
void ResetWindow(App& app) {
  app.form1.SetEnabled("Combo1", false);
  Window(app).OtherPanelOpen = false;
  // kForm1Height is the closed height; LayoutMain later sets its own heights.
  Form1Window(app).SetHeightTwips(kForm1Height);
  Hide(app, {"Frame1", "Line5", "Line6", "Shape4", "Shape3", "Label19", "Label2(20)"});
}

void SetEditorDefaults(App& app) {
  Select(app, "Combo9", 1);
  // Combo9 keeps index 1 while hidden, so code that reads it still finds that value.
  Hide(app, {"Combo9"});
  Select(app, "Combo12", 3);
  Select(app, "Combo13", 16);
  Select(app, "Combo14", 0);
  Select(app, "Combo4", 5);
  Select(app, "Combo18", 0);
  Select(app, "Combo19", 0);
  Hide(app, {"Frame14"});
  Select(app, "Combo25", 3);
}

void PlaceSendScreen(App& app) {
  app.form1.SetTop("Command25(0)", 1500);
  app.form1.SetTop("Command25(1)", 2500);
  app.form1.SetTop("Frame2", 785);
  app.form1.SetTop("Frame4", 1020);
  // Tops are in twips; EditPanel records that the send screen is the panel now laid out.
  Devices(app).EditPanel = EditPanel::SendScreen;
}

void PlaceItemGroups(App& app) {
  Form& f = app.form1;
  LayItemGroups(app, 10, 2385);
  const QRect shape4 = f.Twips("Shape4");
  auto* line5 = f.Get<LineWidget>("Line5");
  // Line5 runs from Shape4's right edge to Shape3's left edge and keeps its own Y1 and Y2.
  line5->SetEnds(shape4.left() + shape4.width(), line5->Y1(), f.Twips("Shape3").left(), line5->Y2());
}

void FillStartupItems(App& app) {
  const QString cancel = QString(21, ' ') + QString::fromUtf8("取消退出");
  QStringList items;
  for (const char* item : {"全部关闭（保存）", "仅开滚动显示（保存）", "仅开静止显示（保存）", "全部打开（保存）"})
    items << QString::fromUtf8(item);
  items << cancel;
  for (const char* item : {"全部关闭（不保存）", "仅开滚动显示（不保存）", "仅开静止显示（不保存）", "全部打开（不保存）"})
    items << QString::fromUtf8(item);
  items << cancel;
  List(app, "Combo20")->addItems(items);
  // Ten items: indexes 0–3 are the four choices with saving, 4 is a cancel, 5–8 are the same four
  // without saving and 9 is a second cancel; index 4 makes cancel the default. The cancel text is
  // pushed right by 21 spaces.
  Select(app, "Combo20", 4);
}

void FillAdjustLists(App& app) {
  QComboBox* heighten = List(app, "Combo17");
  heighten->addItem(QString::fromUtf8("原形"));
  // Combo17 holds 61 items: index 0 is 原形 and index n is +n.
  for (int n = 1; n <= 60; ++n) heighten->addItem("+" + QString::number(n));
  heighten->setCurrentIndex(0);
  QComboBox* shift = List(app, "Combo15");
  shift->clear();
  for (int n = 60; n >= 1; --n) shift->addItem(QString::fromUtf8("上移") + QString::number(n));
  shift->addItem(QString::fromUtf8("原形"));
  for (int n = 1; n <= 60; ++n) shift->addItem(QString::fromUtf8("下移") + QString::number(n));
  // Combo15 holds 121 items: index 0 is 上移60, index 59 is 上移1, index 60 is 原形 and index 60+n is
  // 下移n, so 60 selects no shift.
  shift->setCurrentIndex(60);
  Select(app, "Combo21", 6);
  Select(app, "Combo5", 5);
  Select(app, "Combo10(0)", 0);
  Select(app, "Combo10(1)", 10);
  Select(app, "Combo10(2)", 10);
  Select(app, "Combo6", 0);
}

void SetTitle(App& app) {
  MainWindow& window = Form1Window(app);
  window.setWindowTitle(BuiltInTitle());
  Hide(app, {"Combo1"});
  // A hand-edited file: its lines may end in CR LF, CR or a lone LF. An empty file keeps the
  // built-in title; an empty first line gives an empty one.
  const auto content = app.folder.Read(QStringLiteral("SoFtwareName.TXT"));
  // A missing file gives no lines, so the built-in title set above stays.
  const QStringList lines = content ? SplitHandEditedLines(FromGbk(*content)) : QStringList();
  if (!lines.isEmpty()) window.setWindowTitle(lines.first());
}

// The order matters: SkinEngine loads only when the skin property is non-zero and applies only
// once loaded. Skin 6 makes both steps act and sets the Fusion style.
void ApplySkin(SkinEngine& skin) {
  skin.SetProperty(SkinEngine::kSkinNumber, 6);
  skin.Invoke(SkinEngine::kLoadSkin);
  skin.Invoke(SkinEngine::kApplySkin);
}

void RestoreScrollText(App& app) {
  QString text = app.records.ReadRecordTxt(QStringLiteral("Fszk_Gdd"));
  // An empty or missing record falls back to the welcome text; GdTextBig, cleared earlier in
  // start-up, takes the same text as the box.
  if (text.isEmpty()) text = QString::fromUtf8("欢迎使用多功能彩色滚动字幕机。");
  SetBoxText(app.form1.Widget("RichTextBox1(0)"), text);
  Captions(app).GdTextBig = text;
}

void ConfigurePort(App& app) {
  // 115200 is set first; RestorePortAndRate replaces it with the rate chosen in Combo2.
  app.comm.SetSettings(SettingsForRate(QStringLiteral("115200")));
  app.comm.SetInputLen(0);
  app.comm.SetInputMode(1);
  app.comm.SetRThreshold(0);
  try {
    app.comm.ClearInBuffer();
  } catch (const CommError&) {
    // Closed at start-up: nothing is waiting in it.
  }
}

void RestorePortAndRate(App& app) {
  // A missing record or a port index outside 0..kPortCount is rewritten as "1" and index 1 chosen.
  // Likewise a rate index above kDefaultBaudIndex falls back to kDefaultBaudIndex.
  if (const auto port = IndexRecord(app, QStringLiteral("COM.TXT"), kPortCount)) {
    Select(app, "Combo1", *port);
  } else {
    app.records.SaveFile(QStringLiteral("savefiles/COM.TXT"), QStringLiteral("1"));
    Select(app, "Combo1", 1);
  }
  if (const auto rate = IndexRecord(app, QStringLiteral("BTL.TXT"), kDefaultBaudIndex)) {
    Select(app, "Combo2", *rate);
  } else {
    app.records.SaveFile(QStringLiteral("savefiles/BTL.TXT"), QStringLiteral("7"));
    Select(app, "Combo2", kDefaultBaudIndex);
  }
  // Settings come from Combo2's visible text, so the port gets whichever rate either branch
  // selected.
  app.comm.SetSettings(SettingsForRate(List(app, "Combo2")->currentText()));
}

void EnsureKjSelect(App& app) {
  const auto line = ReadFirstLine(app.SaveFilesPath(QStringLiteral("KjSelect.txt")));
  // Only a missing or empty first line is replaced by "0"; any other content is left as it is.
  if (!line || line->isEmpty()) app.records.SaveFile(QStringLiteral("savefiles/KjSelect.txt"), QStringLiteral("0"));
}

void RestoreProductModel(App& app) {
  const auto line = ReadFirstLine(app.SaveFilesPath(QStringLiteral("xinghao.txt")));
  if (!line || line->isEmpty()) return;
  // Any non-empty line other than "0" or "1" chooses model 2, so "5" or "01" picks Option4(2).
  const int index = *line == "0" ? 0 : *line == "1" ? 1 : 2;
  ClickOption(app.form1.Get<QRadioButton>(QStringLiteral("Option4(%1)").arg(index)));
}

void RestoreStaticText(App& app) {
  const auto line = ReadFirstLine(app.SaveFilesPath(QStringLiteral("JZNR.txt")));
  // A missing record empties the box, replacing the default static text set earlier in start-up.
  SetBoxText(app.form1.Widget("RichTextBox1(1)"), line.value_or(QString()));
}

void RestoreSendMode(App& app) {
  if (const auto mode = IndexRecord(app, QStringLiteral("end_fs_mode.txt"), 3)) {
    // Indexes 0..3 are accepted, matching the Combo8 index that RunShutdown writes.
    Select(app, "Combo8", *mode);
  } else {
    // Combo8 already stands at 0 from earlier in start-up, and QComboBox signals no change when it
    // is set to its current index, so the scroll layout is shown by a direct call.
    Select(app, "Combo8", 0);
    ShowGdMode(app);
  }
}

void TrialOpen(App& app) {
  // Combo1 at index 0 means no port is tried; any higher index opens the port once and closes it
  // again inside RunOperation.
  if (List(app, "Combo1")->currentIndex() <= 0) return;
  app.link.RunOperation([&app] {
    // A failed open has shown its one message and leaves nothing to close.
    if (app.link.OpenComm()) app.link.CloseComm();
  });
}

// The records that start-up or exit could not write, named in one message.
void TellUnwrittenRecords(App& app) {
  const QStringList failed = app.records.TakeFailures();
  if (failed.isEmpty()) return;
  // The record names are listed one per line, joined with CR LF.
  app.prompter.TellError(QString::fromUtf8("以下设置文件无法写入，本次的设置未能全部保存：\r\n") + failed.join(kCrLf) +
                         QString::fromUtf8("\r\n请检查程序文件夹是否可写。"));
}

// Sorted lists keep their items in order, without regard to case; the others keep pass order.
void AddFont(QComboBox* list, const QString& family) {
  if (!list->property("sorted").toBool()) return list->addItem(family);
  // Scans to the first item that sorts after family, so an equal name goes after the existing one:
  // adding "courier" to [Arial, Times] inserts it at 1.
  int at = 0;
  while (at < list->count() && list->itemText(at).compare(family, Qt::CaseInsensitive) <= 0) ++at;
  list->insertItem(at, family);
}

}  // namespace

// This title stays when SoFtwareName.TXT is missing or has no lines.
QString BuiltInTitle() { return QString::fromUtf8("RNX9400 - 4 视频字幕机信息发布程序YP-V0.34"); }

void FillFontLists(App& app, const QStringList& families) {
  QComboBox* lists[] = {List(app, "Combo11"), List(app, "Combo16"), List(app, "Combo24")};
  for (QComboBox* list : lists) list->clear();
  const auto first = [](const QString& f) { return f.isEmpty() ? QChar() : f[0]; };
  // Pass one takes names whose first character lies above '~', such as CJK names. Pass two takes
  // the other names except those starting with '@', and pass three takes the '@' names. In
  // unsorted lists this is the final order.
  const std::function<bool(QChar)> passes[] = {
      [](QChar c) { return c.unicode() > '~'; },
      [](QChar c) { return c.unicode() <= '~' && c != '@'; },
      [](QChar c) { return c == '@'; },
  };
  // Each pass walks every family and adds it to all three lists; empty names are skipped, and a
  // family given twice is listed twice.
  for (const auto& pass : passes)
    for (const QString& family : families)
      if (!family.isEmpty() && pass(first(family)))
        for (QComboBox* list : lists) AddFont(list, family);
  for (QComboBox* list : lists) list->setCurrentIndex(0);
}

void Option4Click(App& app, int index) {
  // Only model 0 enables the two Combo10 boxes and Label6; the chosen index is written to
  // xinghao.txt, which RestoreProductModel reads.
  for (const char* name : {"Combo10(1)", "Combo10(2)", "Label6"}) app.form1.SetEnabled(QString::fromUtf8(name), index == 0);
  app.records.SaveFile(QStringLiteral("savefiles/xinghao.txt"), QString::number(index));
}

void SetupMsgList(App& app) {
  auto* list = app.form1.Get<QTreeWidget>("ListView2");
  list->clear();
  list->setColumnCount(2);
  list->setHeaderLabels({QString::fromUtf8("序号"), QString::fromUtf8("信息内容 >>> 提示：双击指定内容可直接发送显示")});
  list->setColumnWidth(0, TwipsToPx(600));
  list->setColumnWidth(1, TwipsToPx(5300));
  // The list's own Boolean switched off here: rows are not selected across all columns.
  list->setAllColumnsShowFocus(false);
  const QRect box = app.form1.Twips("RichTextBox1(0)");
  // Placed under the send box: 100 twips right, 800 down, 100 wider and 2000 high. A box at (200,
  // 500), 6000 wide, gives (300, 1300), 6100 wide.
  app.form1.SetTwips("ListView2", QRect(box.left() + 100, box.top() + 800, box.width() + 100, 2000));
}

void SaveModeTexts(App& app) {
  CaptionsState& captions = Captions(app);
  for (const SendMode mode : kSendModes) {
    // Only modes flagged as changed are written; RunStartup clears the flags, so untouched texts
    // keep their records.
    if (!captions.TextChanged[mode.Index()]) continue;
    app.records.SaveRecordTxt(ModeRecordName(mode), captions.ModeText(mode));
    if (mode.IsScroll()) continue;
    // Static modes also rebuild their parameters and write them to the mode's own params file.
    BuildStaticParams(app, mode);
    app.records.SaveFile("savefiles/" + StaticParamsFile(mode), captions.StaticParams(mode));
  }
}

void RunStartup(App& app, SkinEngine& skin) {
  MainWindow& window = Form1Window(app);
  // The window is shown before the send mode is restored, and start-up lets window events run
  // after that: a click then would send with half-restored settings. The window takes input once
  // start-up has ended.
  const Form1InputHold hold(app);
  // Every resize restores the send target and writes its record, the first in the window's reset.
  app.folder.MakeDir(QStringLiteral("savefiles"));
  // Saves that a killed run left half done are of no use to anyone.
  app.folder.RemoveSaveLeftovers();
  // Start-up writes some records many times (the send target on every resize): a folder that
  // takes no writes is said once, at the end.
  app.records.CollectFailures();
  Window(app).InStartup = true;
  ShowSplash(app);
  // Cleared here so that SaveModeTexts at shutdown writes only texts changed in this run.
  Captions(app).TextChanged = {};
  Captions(app).PixelThreshold = 0xD64000;
  ResetWindow(app);
  // The send box's own edit menu (undo, cut, copy, paste) on a right click.
  app.form1.Widget("RichTextBox1(0)")->setContextMenuPolicy(Qt::DefaultContextMenu);
  Select(app, "Combo8", 0);
  SetEditorDefaults(app);
  PlaceSendScreen(app);
  PlaceItemGroups(app);
  ShowSplash(app);
  // Each pump run lets pending window events be handled, so the splash is drawn before the steps
  // that follow.
  app.pump.Run();
  Splash(app)->setVisible(true);
  app.pump.Run();
  // The main window stays hidden until ShowMainAndHideSplash.
  window.hide();
  SetBoxText(app.form1.Widget(form1::kAddressBox), QStringLiteral("0"));
  Captions(app).DxText.clear();
  Captions(app).GdTextBig.clear();
  Captions(app).GdTextSmall.clear();
  Select(app, "Combo26", 0);
  Select(app, "Combo27", 1);
  FillStartupItems(app);
  Select(app, "Combo28", 0);
  FillFontLists(app, QFontDatabase::families());
  FillAdjustLists(app);
  SetTitle(app);
  app.form1.Timer(form1::kAutoCloseTimer)->stop();
  ApplySkin(skin);
  RestoreScrollText(app);
  SetBoxText(app.form1.Widget("RichTextBox1(1)"), QString::fromUtf8("多功能彩色滚动字幕机静止显示。"));
  // Laid out once here, before the port, model and static records are read, and again after the
  // message list is placed.
  LayoutMain(app, 0);
  SetBoxText(app.form1.Widget(form1::kAddressBox), QStringLiteral("0"));
  app.folder.MakeDir(QStringLiteral("savefiles"));
  LoadAddressBook(app);
  ConfigurePort(app);
  RestorePortAndRate(app);
  EnsureKjSelect(app);
  SetBoxText(app.form1.Widget(form1::kAddressBox), QStringLiteral("0"));
  RestoreProductModel(app);
  RestoreStaticText(app);
  ShowMainAndHideSplash(app);
  SetupMsgList(app);
  LayoutMain(app, 0);
  app.pump.Run();
  // Restored after the window is shown and events have run; the input hold above keeps clicks out
  // until RunStartup returns.
  RestoreSendMode(app);
  window.setVisible(true);
  HideSplash(app);
  // Reported after every start-up write, including those made by resizes; the trial open comes
  // last, so any message it shows follows this one.
  TellUnwrittenRecords(app);
  TrialOpen(app);
}

void RunShutdown(App& app) {
  // Collecting starts before the first save, so every failed write below ends up in the one
  // message at the end.
  app.records.CollectFailures();
  SaveJzPicParams(app);
  SaveJzCharParams(app);
  // Combo8's index is saved for RestoreSendMode, which accepts 0 to 3.
  app.records.SaveFile(QStringLiteral("savefiles/end_fs_mode.txt"), QString::number(List(app, "Combo8")->currentIndex()));
  SaveModeTexts(app);
  app.records.SaveFile(QStringLiteral("savefiles/pic_char.txt"), BoxText(app.form1.Widget("RichTextBox4")));
  TellUnwrittenRecords(app);
  // form2 is unloaded last, after every save and the report.
  app.form2.Unload();
}

void AttachStartupAndExit(App& app) {
  for (int i = 0; i < 3; ++i)
    OnOptionClick(app.form1.Get<QRadioButton>(QStringLiteral("Option4(%1)").arg(i)), [&app, i] { Option4Click(app, i); });
  QTimer* timer2 = app.form1.Timer("Timer2");
  // Timer2 stops itself on its first timeout, so each start fires it once.
  QObject::connect(timer2, &QTimer::timeout, timer2, [timer2] { timer2->stop(); });
}

}  // namespace capdesk
