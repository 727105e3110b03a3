/*
 * Checks that Form builds the windows' control tables as declared. Each row must yield a widget or
 * timer with its name, parent, twips rectangle, visibility, enabled state, caption, check state
 * and list items. Small hand-made tables show two refusals: an unknown name or a control asked for
 * as the wrong kind throws ControlError naming the control, and Build refuses a table with a
 * duplicate name or an undeclared parent frame. The remaining tests pin the main window's table to
 * fixed places, captions, visibility, line styles, fonts and list items. Every test builds its own
 * Form on a fresh host widget.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QSet>
#include <QTimer>
#include <functional>

#include "common/Controls.h"
#include "common/Widgets.h"
#include "devices/Form2.h"
#include "window/Form1Table.h"

namespace capdesk::test {
namespace {

// Every control of a window's table is built with its name, frame, place, caption and state.
void ExpectBuiltAsDeclared(std::span<const ControlDef> table) {
  // The host stands in for the window: rows without a parent must become its direct children,
  // which the parent check below compares against.
  QWidget host;
  Form form(&host);
  form.Build(table);
  // Names seen so far, so a name declared twice is reported at its second row.
  QSet<QString> names;
  for (const ControlDef& d : table) {
    const QString name = QString::fromUtf8(d.name);
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(names.contains(name)) << "declared twice";
    names.insert(name);
    // A timer row has no widget, and its width field carries the interval in milliseconds. A built
    // timer must not be running yet. Continuing skips the widget checks, because Widget throws for
    // a timer.
    if (d.kind == Kind::Timer) {
      ASSERT_NE(form.Timer(name), nullptr);
      EXPECT_EQ(form.Timer(name)->interval(), d.width);
      EXPECT_FALSE(form.Timer(name)->isActive());
      continue;
    }
    // Widget throws ControlError for an unknown name, so the assertion only guards against a null
    // return.
    QWidget* w = form.Widget(name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), name);
    // A parent names a frame declared in the same table; a row without one sits directly on the
    // host.
    EXPECT_EQ(w->parentWidget(), d.parent ? form.Widget(QString::fromUtf8(d.parent)) : &host);
    // Line rows are left out of the rectangle comparison. Every other kind must report back the
    // exact left, top, width and height of its row.
    if (d.kind != Kind::Line) {
      EXPECT_EQ(form.Twips(name), QRect(d.left, d.top, d.width, d.height));
    }
    EXPECT_EQ(form.IsVisible(name), d.visible);
    // The attribute is read rather than isEnabled(). isEnabled() is also false inside a disabled
    // frame, while WA_Disabled reflects only the control's own setting.
    EXPECT_EQ(!w->testAttribute(Qt::WA_Disabled), d.enabled);
    // Only buttons, group boxes and the text kinds are asked for a caption, because BoxText throws
    // for a control without text, as Shape1 shows in the next test.
    const bool hasCaption = qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) || d.kind == Kind::Label ||
                            d.kind == Kind::Text || d.kind == Kind::MultiText || d.kind == Kind::RichText;
    if (hasCaption) {
      EXPECT_EQ(BoxText(w), QString::fromUtf8(d.caption));
    }
    // The checked state is compared only on checkable buttons; the checked field of any other row
    // is not looked at.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
      EXPECT_EQ(b->isChecked(), d.checked);
    }
    // Items are one string with '|' between entries, so "a|b|c" must give a list of 3 entries. A
    // row without items is not checked.
    if (auto* c = qobject_cast<QComboBox*>(w); c && d.items) {
      EXPECT_EQ(c->count(), QString::fromUtf8(d.items).split('|').size());
    }
  }
}

TEST(ControlTables, EveryControlIsBuiltAsDeclared) {
  ExpectBuiltAsDeclared(Form1Table());
  ExpectBuiltAsDeclared(Form2Host::Table());
}

// A misspelt name or a control asked for as the wrong kind stops the caller at once, whichever
// lookup or setter it goes through; the message names the control.
TEST(ControlTables, AnUnknownNameOrAWrongKindThrows) {
  // The smallest table holding each kind the failures need: a frame, a text box inside it, a shape
  // without text, and a 1000 ms timer.
  const ControlDef table[] = {
      {.name = "Frame1", .kind = Kind::Frame},
      {.name = "Text1", .kind = Kind::Text, .parent = "Frame1"},
      {.name = "Shape1", .kind = Kind::Shape},
      {.name = "Timer1", .kind = Kind::Timer, .width = 1000},
  };
  QWidget host;
  Form form(&host);
  form.Build(table);
  // The message a use throws; empty when it throws nothing.
  const auto thrown = [](const std::function<void()>& use) -> std::string {
    try {
      use();
    } catch (const ControlError& e) {
      return e.what();
    }
    return "";
  };
  const std::string unknown = R"(no control "Text2" in the window)";
  // Each case pairs a use with the exact message it must throw. The same undeclared name is tried
  // through every lookup and setter.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { form.Widget("Text2"); }, unknown},
      {[&] { form.Get<QLineEdit>("Text2"); }, unknown},
      {[&] { form.Twips("Text2"); }, unknown},
      {[&] { form.SetTwips("Text2", QRect(0, 0, 15, 15)); }, unknown},
      {[&] { form.SetLeft("Text2", 15); }, unknown},
      {[&] { form.SetTop("Text2", 15); }, unknown},
      {[&] { form.SetWidth("Text2", 15); }, unknown},
      {[&] { form.SetHeight("Text2", 15); }, unknown},
      {[&] { form.SetVisible("Text2", false); }, unknown},
      {[&] { form.IsVisible("Text2"); }, unknown},
      {[&] { form.SetEnabled("Text2", false); }, unknown},
      {[&] { form.Timer("Timer2"); }, R"(no control "Timer2" in the window)"},
      {[&] { form.Get<QComboBox>("Text1"); }, R"(control "Text1" is a QLineEdit, not a QComboBox)"},
      {[&] { form.Timer("Text1"); }, R"(control "Text1" is a QLineEdit, not a QTimer)"},
      {[&] { form.Widget("Timer1"); }, R"(control "Timer1" is a timer, not a widget)"},
      {[&] { BoxText(form.Widget("Shape1")); }, R"(control "Shape1" has no text)"},
      {[&] { SetBoxText(form.Widget("Shape1"), "x"); }, R"(control "Shape1" has no text)"},
  };
  // The index in the failure message identifies which row of the cases failed.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(thrown(cases[i].first), cases[i].second) << "case " << i;
  // What exists is found, as the kind it is.
  EXPECT_EQ(form.Get<QLineEdit>("Text1")->parentWidget(), form.Widget("Frame1"));
  // The interval comes from the width field of the Timer1 row.
  EXPECT_EQ(form.Timer("Timer1")->interval(), 1000);
}

// Two rows with the same name make Build throw even when their kinds differ, and so does a parent
// frame that the table never declares.
TEST(ControlTables, ATableWithATwiceDeclaredNameOrAnUndeclaredFrameIsRefused) {
  const ControlDef twice[] = {{.name = "Text1", .kind = Kind::Text}, {.name = "Text1", .kind = Kind::Label}};
  const ControlDef orphan[] = {{.name = "Text1", .kind = Kind::Text, .parent = "Frame9"}};
  QWidget host;
  // Each table is given to its own temporary Form on the same host.
  EXPECT_THROW(Form(&host).Build(twice), ControlError);
  EXPECT_THROW(Form(&host).Build(orphan), ControlError);
}

// What the window's description fixes: place and size (twips), caption, shown at design.
struct Given {
  const char* name;
  QRect place;
  const char* caption;
  bool visible;
};

TEST(ControlTables, PlacesCaptionsAndVisibilityAreThoseOfTheWindow) {
  // Names ending in "(n)" are members of a control array. A negative left, as in the Shape2 row,
  // is kept as declared.
  const Given given[] = {
      {"Command11(0)", {120, 120, 1455, 495}, "选择串口", true},
      {"Command11(1)", {1800, 120, 1575, 495}, "关闭字幕", true},
      {"Command11(2)", {3600, 120, 1695, 495}, "恢复字幕", true},
      {"Command5", {5520, 120, 1815, 495}, "滚动参数设置", true},
      {"Command8", {7560, 120, 1785, 495}, "发送模式选择", true},
      {"Frame2", {4460, 785, 4100, 495}, "", true},
      {"Command4", {8640, 900, 615, 375}, "帮助", true},
      {"Frame4", {120, 1020, 9255, 2415}, "当前发送模式 → 滚动—大号字", true},
      {"Frame13", {120, 4035, 9255, 2775}, "", true},
      {"Frame9", {7320, 4200, 2000, 1035}, "", true},
      {"Shape2", {-50, 6850, 1695, 375}, "", true},
      {"Label8", {240, 6940, 1335, 255}, "打开其它功能", true},
      {"Shape4", {3960, 6840, 1935, 495}, "", true},
      {"Label19", {4500, 6960, 1335, 255}, "其它功能", true},
      {"Shape3", {8160, 6855, 1215, 375}, "", true},
      {"Label2(20)", {8160, 6960, 1215, 255}, "使用帮助", true},
      {"Command23", {8400, 2280, 735, 375}, "帮助", true},
      {"Label26", {7320, 6360, 1095, 255}, "关于字幕机", false},
      {"Command32", {12360, 2640, 1335, 495}, "字幕发送界面", true},
      {"Command33", {9720, 840, 375, 375}, "Command33", true},
      {"Command36", {9720, 120, 375, 495}, "Command36", true},
      {"Command37", {10800, 8880, 855, 255}, "备用", true},
      {"Combo8", {720, 3600, 2020, 300}, "", false},
      {"Text10", {120, 3480, 8295, 270}, "Text10", true},
      {"Combo9", {5520, 3360, 1455, 300}, "", true},
      {"Frame12", {9840, 3840, 9255, 2415}, "编辑静止图文台标", false},
      {"RichTextBox4", {240, 360, 7575, 735}, "欢迎使用多功能彩色滚动字幕机。", true},
      {"Command14", {5400, 1920, 1335, 375}, "修改显示参数", true},
      {"Command31", {6840, 1920, 1095, 375}, "字符下载", true},
      {"Command30", {8040, 1920, 1095, 375}, "图片下载", true},
      {"Text12", {120, 1440, 735, 285}, "32", true},
      {"Text23", {7320, 1440, 735, 285}, "50", true},
      {"Frame14", {120, 1260, 9255, 2775}, "编辑开机滚动信息", false},
      {"RichTextBox5", {240, 840, 8895, 1695}, "", true},
      {"Command42", {6000, 240, 1215, 495}, "清除输入", true},
      {"Command41", {7560, 240, 1575, 495}, "保存为开机滚动", true},
      {"Combo18", {4920, 360, 855, 300}, "", true},
      {"Combo19", {3120, 360, 855, 300}, "", false},
      {"Frame15", {9840, 1260, 9255, 2430}, "滚动参数设置", false},
      {"Text16", {1800, 600, 1095, 300}, "555", true},
      {"Text17", {4680, 1440, 1095, 300}, "30", true},
      {"Command43", {11040, 120, 1575, 495}, "编辑开机滚动信息", true},
      {"Frame1", {0, 7210, 9600, 2550}, "其它", false},
      {"Text18", {7140, 510, 615, 270}, "0", true},
      {"Text13", {10560, 9840, 375, 855}, "直接输入字符转换为图片", false},
      {"Text6", {9720, 3360, 495, 285}, "湾", true},
      {"Text5", {9720, 4800, 1095, 285}, "F8A0", true},
      {"Frame6", {120, 7800, 9255, 1455}, "静止字幕", false},
      {"Frame11", {120, 9360, 3855, 615}, "产品型号", false},
      {"Text11", {4080, 4080, 2175, 735}, "", false},
      {"Check8", {11400, 9360, 2055, 255}, "校验发送是否正确", false},
  };
  QWidget host;
  Form form(&host);
  form.Build(Form1Table());
  for (const Given& g : given) {
    SCOPED_TRACE(g.name);
    const QString name = QString::fromUtf8(g.name);
    // An assertion here ends the whole test at the first missing name, since Twips and Widget
    // would throw for it.
    ASSERT_TRUE(form.Has(name));
    EXPECT_EQ(form.Twips(name), g.place);
    // Lists show their item, not a caption; plain frames and shapes have no text at all.
    QWidget* w = form.Widget(name);
    // The class is compared by exact metaObject, so only a plain QFrame is skipped. A QFrame
    // subclass such as a label is still compared.
    if (!qobject_cast<QComboBox*>(w) && !qobject_cast<ShapeWidget*>(w) && w->metaObject() != &QFrame::staticMetaObject) {
      EXPECT_EQ(BoxText(w), QString::fromUtf8(g.caption));
    }
    EXPECT_EQ(form.IsVisible(name), g.visible);
  }
  // Right of x = 9600 a control is never seen; the status box lies in front of every other one.
  EXPECT_GE(form.Twips("Command26").left(), 9600);
  EXPECT_GE(form.Twips("Command15").left(), 9600);
  // Qt stacks siblings in child order, and the last child is drawn on top, so Text11 must end the
  // host's list.
  EXPECT_EQ(host.children().last(), form.Widget("Text11"));
}

// Line2 parts the static picture-text panel with a dotted line; the other lines are solid.
TEST(ControlTables, OnlyLine2IsDotted) {
  QWidget host;
  Form form(&host);
  form.Build(Form1Table());
  for (const ControlDef& d : Form1Table()) {
    if (d.kind != Kind::Line) continue;
    SCOPED_TRACE(d.name);
    const bool line2 = QString::fromUtf8(d.name) == "Line2";
    // Get<LineWidget> throws if a Line row was not built as a LineWidget, so a wrong kind fails
    // here too.
    EXPECT_EQ(form.Get<LineWidget>(QString::fromUtf8(d.name))->style, line2 ? Qt::DotLine : Qt::SolidLine);
  }
}

TEST(ControlTables, ABoldFrameHasABoldCaptionOnlyItsControlsKeepTheWindowsFont) {
  QWidget host;
  // The font is set before Build so that built controls inherit it. Its family is expected on
  // every entry, even on those with their own size or weight.
  host.setFont(QFont(QString::fromUtf8("宋体"), 9));
  Form form(&host);
  form.Build(Form1Table());
  struct Font {
    const char* name;
    double points;
    bool bold;
  };
  const Font fonts[] = {{"Frame13", 9, true},   {"Frame12", 9, true},       {"Frame14", 9, true},  {"Frame15", 9, true},
                        {"Text8(0)", 9, false}, {"ListView1", 9, false},    {"Command19", 9, false},
                        {"Label12(0)", 9, false}, {"Combo7(0)", 9, false},  {"Label18", 9, false},
                        {"RichTextBox4", 9, false}, {"Text12", 9, false},   {"Label25", 9, false},
                        {"Combo1", 10.5, false}, {"Text11", 12, true}};
  for (const Font& f : fonts) {
    SCOPED_TRACE(f.name);
    const QFont font = form.Widget(QString::fromUtf8(f.name))->font();
    // An exact comparison of doubles holds here, because 9, 10.5 and 12 are exactly representable.
    EXPECT_EQ(font.pointSizeF(), f.points);
    EXPECT_EQ(font.bold(), f.bold);
    EXPECT_EQ(font.family(), QString::fromUtf8("宋体"));
  }
}

TEST(ControlTables, ListsHoldTheirDesignItems) {
  QWidget host;
  Form form(&host);
  form.Build(Form1Table());
  // Get<QComboBox> throws if the name is not built as a combo box, so each call also checks the
  // kind.
  auto items = [&](const char* name) {
    QStringList out;
    auto* c = form.Get<QComboBox>(QString::fromUtf8(name));
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  // The items are joined with '|', the same separator the table uses.
  EXPECT_EQ(items("Combo8").join('|'), QString::fromUtf8("滚动—大号字|滚动—小号字|静止—大号字|静止—小号字"));
  EXPECT_EQ(items("Combo7(0)").size(), 25);
  EXPECT_EQ(items("Combo7(0)").at(24), QString::fromUtf8("不停滚动"));
  EXPECT_EQ(items("Combo7(5)").size(), 16);
  EXPECT_EQ(items("Combo7(5)").at(8), QString::fromUtf8("8(默认)"));
  EXPECT_EQ(items("Combo7(8)").size(), 19);
  EXPECT_EQ(items("Combo7(8)").at(7), QString::fromUtf8("循环切换5秒"));
  EXPECT_EQ(items("Combo25").size(), 73);
  EXPECT_EQ(items("Combo13").size(), 17);
  EXPECT_EQ(items("Combo27").size(), 10);
  EXPECT_EQ(items("Combo14").size(), 14);
  EXPECT_EQ(items("Combo12").size(), 63);
  EXPECT_EQ(items("Combo10(1)").first(), "-10");
  EXPECT_EQ(items("Combo28").size(), 11);
  EXPECT_EQ(items("Combo29").size(), 13);
  EXPECT_EQ(items("Combo9").size(), 17);
  // Combo22 holds one item, yet nothing is selected: its current index must stay -1 after Build.
  EXPECT_EQ(items("Combo22"), QStringList({"0"}));
  EXPECT_EQ(form.Get<QComboBox>("Combo22")->currentIndex(), -1);
}

}  // namespace
}  // namespace capdesk::test
