#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <map>

#include "common/Controls.h"
#include "common/Widgets.h"
#include "devices/ReportWindow.h"
#include "tests/support/Harness.h"
#include "window/MainWindow.h"
#include "window/QtPrompter.h"

// Every text an operator sees, in the fonts the machine has: whole inside its own control, each
// control inside its frame and its window, and no text under a control that stands in front of it.
namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString Size(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// One thing that does not fit: the control, the rule it breaks ("text", "inside", "covered by X")
// and the measures.
struct Finding {
  QString control;
  QString rule;
  QString measures;
  QString Key() const { return control + ": " + rule; }
};

// Where a control's text is drawn, in the control's own pixels; nothing for a control that shows
// no text of its own. The text is measured in the control's own font, as its style lays it out.
struct TextPlace {
  QRect room;    // what the control leaves for its text
  QRect needed;  // what the text takes, laid out in that room
};

std::optional<TextPlace> LabelText(QLabel* l) {
  if (l->text().isEmpty()) return std::nullopt;
  const QRect room = l->contentsRect();
  const int flags = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
  return TextPlace{room, l->fontMetrics().boundingRect(room, flags, l->text())};
}

std::optional<TextPlace> ButtonText(QAbstractButton* b) {
  if (b->text().isEmpty()) return std::nullopt;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  int align = Qt::AlignCenter;
  if (qobject_cast<QCheckBox*>(b)) {
    contents = QStyle::SE_CheckBoxContents;
    align = Qt::AlignLeft | Qt::AlignVCenter;
  } else if (qobject_cast<QRadioButton*>(b)) {
    contents = QStyle::SE_RadioButtonContents;
    align = Qt::AlignLeft | Qt::AlignVCenter;
  } else if (auto* push = qobject_cast<QPushButton*>(b); push && (push->autoDefault() || push->isDefault())) {
    opt.features |= QStyleOptionButton::AutoDefaultButton;
  }
  const QRect room = b->style()->subElementRect(contents, &opt, b);
  return TextPlace{room, b->fontMetrics().boundingRect(room, align | Qt::TextShowMnemonic, b->text())};
}

std::optional<TextPlace> FrameCaption(QGroupBox* g) {
  if (g->title().isEmpty()) return std::nullopt;
  QStyleOptionGroupBox opt;
  opt.initFrom(g);
  opt.text = g->title();
  opt.textAlignment = g->alignment();
  opt.lineWidth = 1;
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
  const QRect text = g->fontMetrics().boundingRect(label, static_cast<int>(g->alignment()) | Qt::TextShowMnemonic, g->title());
  return TextPlace{g->rect(), text};
}

// A one-line box: its text and a line of its font inside the frame and margins the style gives it.
std::optional<TextPlace> BoxLine(QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
  const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  const QFontMetrics fm = e->fontMetrics();
  // The box keeps 2 pixels left and right of its text.
  const QSize text(fm.horizontalAdvance(e->text()) + 4, fm.height());
  return TextPlace{room, QRect(QPoint(room.x(), room.y() + (room.height() - text.height()) / 2), text)};
}

// A list: the widest of its items and a line of its font inside the field that shows the choice.
std::optional<TextPlace> ListChoice(QComboBox* c) {
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  opt.frame = c->hasFrame();
  const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
  int widest = c->isEditable() ? c->fontMetrics().horizontalAdvance(c->currentText()) : 0;
  for (int i = 0; i < c->count(); ++i) widest = std::max(widest, c->fontMetrics().horizontalAdvance(c->itemText(i)));
  return TextPlace{field, QRect(field.topLeft(), QSize(widest, c->fontMetrics().height()))};
}

std::optional<TextPlace> TextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return LabelText(l);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return ButtonText(b);
  if (auto* g = qobject_cast<QGroupBox*>(w)) return FrameCaption(g);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return BoxLine(e);
  if (auto* c = qobject_cast<QComboBox*>(w)) return ListChoice(c);
  return std::nullopt;
}

// Controls that show the operator something to read or work: they must lie inside what holds them.
bool HasContent(QWidget* w) {
  return TextOf(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTreeWidget*>(w);
}

// The room a frame or window gives its controls: inside its border.
QRect RoomInside(QWidget* holder) {
  if (qobject_cast<QGroupBox*>(holder)) return holder->rect().adjusted(1, 0, -1, -1);
  return holder->rect();
}

// What a control covers of the window: a line only its stroke, anything else its whole box.
QRect Covers(QWidget* w, QWidget* window) {
  if (auto* line = qobject_cast<LineWidget*>(w)) {
    const QPoint origin = w->parentWidget()->mapTo(window, QPoint(0, 0));
    const QRect stroke = QRect(QPoint(TwipsToPx(line->X1()), TwipsToPx(line->Y1())),
                               QPoint(TwipsToPx(line->X2()), TwipsToPx(line->Y2())))
                             .normalized()
                             .adjusted(0, 0, line->lineWidth - 1, line->lineWidth - 1);
    return stroke.translated(origin);
  }
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Whether b is painted over a: children over their frame, later siblings over earlier ones.
bool InFront(QWidget* b, QWidget* a) {
  if (a->isAncestorOf(b)) return true;
  if (b->isAncestorOf(a)) return false;
  std::vector<QWidget*> upA, upB;
  for (QWidget* w = a; w; w = w->parentWidget()) upA.insert(upA.begin(), w);
  for (QWidget* w = b; w; w = w->parentWidget()) upB.insert(upB.begin(), w);
  size_t i = 0;
  while (i < upA.size() && i < upB.size() && upA[i] == upB[i]) ++i;
  const QObjectList& siblings = upA[i - 1]->children();
  return siblings.indexOf(upB[i]) > siblings.indexOf(upA[i]);
}

std::vector<QWidget*> SeenControls(QWidget* window) {
  std::vector<QWidget*> seen;
  const QRect client = window->rect();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // The window's own controls carry their place in twips; the toolkit's inner parts do not.
    if (!w->property("twips").isValid() || !w->isVisibleTo(window)) continue;
    // A control wholly outside the window is never seen (it may still take the focus).
    if (!Covers(w, window).intersects(client)) continue;
    seen.push_back(w);
  }
  return seen;
}

// The lists of the installed fonts hold the names the machine gives its fonts, not texts of the
// program; how wide those are says nothing about the window.
bool ListsInstalledFonts(const QWidget* w) {
  static const QStringList kFontLists = {"Combo11", "Combo16", "Combo24"};
  return kFontLists.contains(w->objectName());
}

// What of the control must lie inside its frame or window: a label's text (its box is
// transparent), any other control's whole box.
QRect MustLieInside(QWidget* w, const std::optional<TextPlace>& text) {
  if (qobject_cast<QLabel*>(w) && text) return text->needed.intersected(w->rect()).translated(w->pos());
  return w->geometry();
}

void CheckCovering(QWidget* w, const QRect& drawn, const std::vector<QWidget*>& seen, QWidget* window,
                   std::vector<Finding>& found) {
  std::vector<Finding> covering;
  for (QWidget* other : seen) {
    if (other == w || !InFront(other, w)) continue;
    const QRect covered = Covers(other, window).intersected(drawn);
    // A text wholly behind another control is a control put away behind it, not a text cut.
    if (covered == drawn) return;
    if (!covered.isEmpty()) covering.push_back({w->objectName(), "covered by " + other->objectName(), Size(covered.size()) + " px"});
  }
  found.insert(found.end(), covering.begin(), covering.end());
}

std::vector<Finding> Check(QWidget* window) {
  std::vector<Finding> found;
  const std::vector<QWidget*> seen = SeenControls(window);
  for (QWidget* w : seen) {
    const QString name = w->objectName();
    const auto text = ListsInstalledFonts(w) ? std::nullopt : TextOf(w);
    if (text && !text->room.contains(text->needed))
      found.push_back({name, "text", "needs " + Size(text->needed.size()) + " px, has " + Size(text->room.size())});
    QWidget* holder = w->parentWidget();
    const QRect body = MustLieInside(w, text);
    if (HasContent(w) && !RoomInside(holder).contains(body))
      found.push_back({name, "inside " + (holder == window ? QStringLiteral("window") : holder->objectName()),
                       "at " + QStringLiteral("%1,%2 ").arg(body.x()).arg(body.y()) + Size(body.size()) + " px in " +
                           Size(RoomInside(holder).size())});
    if (text) CheckCovering(w, text->needed.intersected(w->rect()).translated(w->mapTo(window, QPoint(0, 0))), seen, window, found);
  }
  return found;
}

// A view of a window and the findings that its own design makes, with the reason for each.
struct Exception {
  const char* key;
  const char* reason;
};

void ExpectEverythingFits(const char* view, QWidget* window, std::initializer_list<Exception> exceptions = {}) {
  SCOPED_TRACE(view);
  std::map<QString, const char*> expected;
  for (const Exception& e : exceptions) expected[U(e.key)] = e.reason;
  std::map<QString, bool> seen;
  for (const Finding& f : Check(window)) {
    const bool excepted = expected.contains(f.Key());
    seen[f.Key()] = true;
    EXPECT_TRUE(excepted) << f.Key().toStdString() << " (" << f.measures.toStdString() << ")";
  }
  // An exception that is no longer found is stale: the design changed and the list must too.
  for (const auto& [key, reason] : expected) EXPECT_TRUE(seen.contains(key)) << "no longer found: " << key.toStdString();
}

class TextsFit : public ::testing::Test {
 protected:
  void SetUp() override { h.Start(); }
  QWidget* Main() { return &Form1Window(h.app()); }
  QWidget* Second() { return h.app().form2.Get().Host(); }
  void Item(int index) { ClickOn(h.form1().Widget(QStringLiteral("Label2(%1)").arg(index))); }
  Harness h;
};

// The measures are those of the fonts the install command gives: without them they say nothing.
// The sizes of the windows were made for a 宋体 whose 9-point cell is 12 pixels high, with
// Chinese characters 12 and Latin ones 6 pixels wide; the installed face gives the same.
TEST_F(TextsFit, TheWindowsFontIsTheInstalledSongFaceInTheCellTheSizesWereMadeFor) {
  EXPECT_EQ(QFontInfo(Main()->font()).family(), QStringLiteral("AR PL SungtiL GB"));
  const QFontMetrics fm(Main()->font());
  EXPECT_EQ(Main()->font().pointSizeF(), 9);
  EXPECT_EQ(fm.height(), 12);
  EXPECT_EQ(fm.lineSpacing(), 12);
  EXPECT_EQ(fm.horizontalAdvance(U("宋")), 12);
  EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("0")), 6);
}

TEST_F(TextsFit, SendScreenInEachMode) {
  for (int mode = 0; mode < 4; ++mode) {
    h.form1().Get<QComboBox>("Combo8")->setCurrentIndex(mode);
    ExpectEverythingFits(QStringLiteral("send mode %1").arg(mode).toUtf8().constData(), Main());
  }
}

TEST_F(TextsFit, EditorPanels) {
  for (const char* opener : {"Command5", "Command26", "Command43", "Command15"}) {
    h.Click(U(opener));
    ExpectEverythingFits(opener, Main());
  }
}

TEST_F(TextsFit, OtherFunctionsPanel) {
  ClickOn(h.form1().Widget("Label8"));
  // The last item used stands at the panel's top left; the longest caption takes the most room.
  Item(11);
  ExpectEverythingFits("other-functions panel", Main(),
                       {{"Frame1: covered by Frame3(0)",
                         "the item groups stand 100 twips below the panel's top edge, over the lower half of its caption "
                         "\"其它\"; above the edge the Label19 row and Line3 take the place where it would show"},
                        {"Frame1: inside window",
                         "the panel is 9530 twips wide, a little more than the window's client area: only its right border "
                         "line is cut"}});
}

TEST_F(TextsFit, SecondWindowAsSplash) {
  Second();
  ExpectEverythingFits("splash", Second());
}

TEST_F(TextsFit, SecondWindowAsFactoryReset) {
  ClickOn(h.form1().Widget("Label8"));
  Item(9);
  ExpectEverythingFits("factory reset", Second());
}

TEST_F(TextsFit, SecondWindowAsAddressEntry) {
  ClickOn(h.form1().Widget("Label8"));
  Item(10);
  ExpectEverythingFits("address entry", Second());
}

TEST_F(TextsFit, SecondWindowAsTextWindow) {
  ShowReport(h.app(), U("扫描完成"));
  ExpectEverythingFits("report", Second());
  h.app().form2.Unload();
  h.Click("Command4");
  ExpectEverythingFits("help", Second());
  h.app().form2.Unload();
  ClickOn(h.form1().Widget("Label8"));
  Item(6);
  ExpectEverythingFits("static caption of an address", Second(),
                       {{"RichTextBox1: inside window",
                         "the box is as wide as the window's outer size and stands 120 twips in, so its right edge lies "
                         "beyond the window's client area, and its lower edge beyond the window's height"}});
}

// A message box keeps each line its text breaks for itself whole where the screen has room: the
// baud-rate warning reads as its long lines, with no few characters left on a line of their own.
TEST(TextsFitInMessageBoxes, EachLineOfTheTextStaysWhole) {
  const QString line = U("警告：修改波特率操作只能在有线通信的情况下进行，使用无线数传模块时，修改波特率会导致通信暂时失效。");
  int room = -1;
  int needed = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->layout()->activate();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    room = label->contentsRect().width();
    needed = label->fontMetrics().horizontalAdvance(line);
    box->buttons().constLast()->click();
  });
  QtPrompter prompter;
  prompter.Ask({line + QStringLiteral("\r\n\r\n") + U("您确定要修改吗？"), MsgButtons::YesNo, MsgIcon::Question, QString(),
                MsgDefault::Second, false});
  EXPECT_GE(room, needed);
}

}  // namespace
}  // namespace capdesk::test
