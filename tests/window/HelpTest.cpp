/*
 * Checks the help window, form2, which help buttons fill from text files in the program folder's
 * help subfolder. The Help fixture writes the eight files, each saying its own name, so the window
 * text alone shows which file was read. Its helpers read form2's caption, text and size. Other
 * tests cover a missing folder, the about box, Command36's slot list and spare buttons that do
 * nothing. ShippedHelp reads the real help folder in the source tree and checks its file set, GBK
 * encoding and CR LF ends. ShippedHelpWindow feeds those files to the program and checks that each
 * screen shows its own file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSet>
#include <QStringDecoder>
#include <functional>
#include <iterator>

#include "captions/CaptionsState.h"
#include "common/GbkCodec.h"
#include "common/ListClick.h"
#include "devices/DevicesState.h"
#include "devices/Form1Enabled.h"
#include "devices/HelpWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/SourceTree.h"
#include "window/EditorPanels.h"
#include "window/Help.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The folder listing is compared with these names, and the last test expects as many distinct
// texts as there are entries.
const char* const kHelpFiles[] = {"gd_nzzk_readme.txt",   "jz_nzzk_readme.txt",   "edit_gdcs_readme.txt",
                                  "edit_jztw_readme.txt", "edit_zhkj_readme.txt", "edit_dx_readme.txt",
                                  "edit_addr_readme.txt", "other_readme.txt"};

// The program with a help folder in which every file says its own name.
class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each file's text is a fixed prefix plus the file's own name. The files are written before
    // Start.
    for (const char* file : kHelpFiles) h.folder.WriteText(QStringLiteral("help/") + file, U("帮助：") + file);
    h.Start();
    h.ForgetLine();
  }
  Form& f2() { return h.app().form2.Get(); }
  QString Caption() { return f2().Host()->windowTitle(); }
  QString Text() { return BoxText(f2().Widget("RichTextBox1")); }
  // Chooses item `mode` of Combo8 as a click would, which sets the send mode.
  void Mode(int mode) { ClickList(h.form1().Get<QComboBox>("Combo8"), mode); }
  // A shown help window has fixed sizes: an 8300 by 8600 twips box in an 8600 by 9300 window, not
  // minimized. The main window stays enabled and no port is opened.
  void ExpectHelpWindow() {
    EXPECT_TRUE(h.app().form2.Visible());
    EXPECT_TRUE(f2().IsVisible("RichTextBox1"));
    EXPECT_EQ(f2().Twips("RichTextBox1").size(), QSize(8300, 8600));
    EXPECT_EQ(WindowTwips(f2().Host()), QSize(8600, 9300));
    EXPECT_FALSE(f2().Host()->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(Form1Enabled(h.app()));
    EXPECT_TRUE(h.line.opens.empty());
  }
  Harness h;
};

TEST_F(Help, TheSendScreenShowsTheHelpOfItsSendMode) {
  struct Case {
    int mode;
    const char* file;
    const char* topic;
  };
  // Modes 0 and 1 share one file, and modes 2 and 3 another, but the caption's topic differs for
  // each mode.
  for (const Case& c : {Case{0, "gd_nzzk_readme.txt", "滚动—大号字"}, Case{1, "gd_nzzk_readme.txt", "滚动—小号字"},
                        Case{2, "jz_nzzk_readme.txt", "静止—大号字"}, Case{3, "jz_nzzk_readme.txt", "静止—小号字"}}) {
    SCOPED_TRACE(c.mode);
    Mode(c.mode);
    // Command4 picks its file by the edit panel, so the send screen must be current before help is
    // asked for.
    ASSERT_EQ(Devices(h.app()).EditPanel, EditPanel::SendScreen);
    h.Click("Command4");
    EXPECT_EQ(Caption(), U("使用帮助---") + U(c.topic));
    EXPECT_EQ(Text(), U("帮助：") + c.file);
    ExpectHelpWindow();
  }
}

TEST_F(Help, EachEditorPanelShowsItsOwnHelp) {
  struct Case {
    EditPanel panel;
    const char* file;
    const char* topic;
  };
  for (const Case& c : {Case{EditPanel::ScrollParams, "edit_gdcs_readme.txt", "设置滚动参数"}, Case{EditPanel::StaticPictureText, "edit_jztw_readme.txt", "编辑静止图文及台标"},
                        Case{EditPanel::StartupScroll, "edit_zhkj_readme.txt", "编辑组合滚动快捷"}, Case{EditPanel::ScrollPictureText, "edit_dx_readme.txt", "编辑滚动图文短信"}}) {
    SCOPED_TRACE(c.file);
    // The panel is set straight in the state, not through its button; ShippedHelpWindow opens the
    // panels by their buttons.
    Devices(h.app()).EditPanel = c.panel;
    h.Click("Command4");
    EXPECT_EQ(Caption(), U("使用帮助---") + U(c.topic));
    EXPECT_EQ(Text(), U("帮助：") + c.file);
    ExpectHelpWindow();
  }
}

TEST_F(Help, TheStartupScrollEditorOpenedByItsButton) {
  OpenStartupScrollPanel(h.app());
  h.Click("Command4");
  EXPECT_EQ(Caption(), U("使用帮助---编辑组合滚动快捷"));
  EXPECT_EQ(Text(), U("帮助：edit_zhkj_readme.txt"));
}

TEST_F(Help, TheAddressBookHelp) {
  h.Click("Command23");
  EXPECT_EQ(Caption(), U("使用帮助---编辑设备地址"));
  EXPECT_EQ(Text(), U("帮助：edit_addr_readme.txt"));
  ExpectHelpWindow();
}

TEST_F(Help, TheOtherFunctionsHelpThroughTheSameWindow) {
  ShowHelpText(h.app(), "other_readme.txt", U("其他功能"));
  EXPECT_EQ(Caption(), U("使用帮助---其他功能"));
  EXPECT_EQ(Text(), U("帮助：other_readme.txt"));
  ExpectHelpWindow();
}

// The box is shrunk and the window minimized before the second request; ExpectHelpWindow then
// shows that both are restored.
TEST_F(Help, ASecondRequestReplacesCaptionSizesAndText) {
  h.Click("Command23");
  f2().SetHeight("RichTextBox1", 100);
  f2().Host()->setWindowState(Qt::WindowMinimized);
  Devices(h.app()).EditPanel = EditPanel::ScrollParams;
  h.Click("Command4");
  EXPECT_EQ(Caption(), U("使用帮助---设置滚动参数"));
  EXPECT_EQ(Text(), U("帮助：edit_gdcs_readme.txt"));
  ExpectHelpWindow();
}

// Every CR LF pair is kept, empty lines included, and only the one after the last line is dropped.
TEST_F(Help, LineBreaksOfAHelpTextAreKeptButNoneAfterTheLast) {
  h.folder.WriteText("help/edit_addr_readme.txt", U("第一行\r\n第二行\r\n\r\n第四行\r\n"));
  h.Click("Command23");
  EXPECT_EQ(Text(), U("第一行\r\n第二行\r\n\r\n第四行"));
}

// No help file is written here, so the text falls back to the not-found message. The caption and
// visibility are set as for a found file.
TEST(HelpFolder, AMissingFolderShowsThatTheFileWasNotFound) {
  Harness h;
  h.Start();
  h.Click("Command23");
  EXPECT_EQ(BoxText(h.app().form2.Get().Widget("RichTextBox1")), U("帮助文件未找到"));
  EXPECT_EQ(h.app().form2.Get().Host()->windowTitle(), U("使用帮助---编辑设备地址"));
  EXPECT_TRUE(h.app().form2.Visible());
}

// Label26 is hidden at design, but ClickOn still delivers the click. Exactly one box is recorded:
// no icon, OK only and an empty title.
TEST_F(Help, TheAboutLabelShowsTheVersionBox) {
  EXPECT_FALSE(h.form1().IsVisible("Label26"));
  ClickOn(h.form1().Widget("Label26"));
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text,
            U("字幕机软件版本号为V0.34\r\n\r\n"
              "字幕机硬件版本号为V034\r\n\r\n"
              "V0.34版的设计基本兼容旧版字幕机，并考虑适应用户采用无线数传模块\r\n\r\n"
              "、以太网转RS485等串口服务器的通信规范，若有问题请致电厂商\r\n\r\n"
              "\r\n\r\n"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::None);
  EXPECT_EQ(h.prompter.boxes[0].buttons, MsgButtons::OkOnly);
  EXPECT_EQ(h.prompter.boxes[0].title, "");
}

TEST_F(Help, Command36ShowsTheStaticPictureSlotList) {
  const int width = WindowTwips(f2().Host()).width();
  const int boxWidth = f2().Twips("RichTextBox1").width();
  // The title is set beforehand so that the empty caption shows the click clears it.
  f2().Host()->setWindowTitle("x");
  h.Click("Command36");
  EXPECT_TRUE(h.app().form2.Visible());
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(f2().IsVisible("RichTextBox1"));
  // Only the heights change, to 5000 for the box and 5600 for the window; the widths are those the
  // window had before.
  EXPECT_EQ(f2().Twips("RichTextBox1").size(), QSize(boxWidth, 5000));
  EXPECT_EQ(WindowTwips(f2().Host()), QSize(width, 5600));

  // A second click shows whatever SlotListJzPic holds at that moment.
  Captions(h.app()).SlotListJzPic = U("[01]:计算机无信息记录(设备端未知)");
  h.Click("Command36");
  EXPECT_EQ(Text(), U("[01]:计算机无信息记录(设备端未知)"));
}

TEST_F(Help, TheOtherSpareButtonsDoNothing) {
  for (const char* name : {"Command32", "Command33", "Command37"}) {
    SCOPED_TRACE(name);
    h.Click(name);
    EXPECT_TRUE(h.prompter.boxes.empty());
    EXPECT_FALSE(h.app().form2.Visible());
    EXPECT_TRUE(h.line.opens.empty());
    EXPECT_TRUE(h.line.writes.empty());
  }
}

// The help texts that ship with the program, as they lie in the source folder.
QString ShippedFolder() { return SourceRoot() + QStringLiteral("/help"); }
// An unreadable file gives empty bytes, which the encoding test asserts against.
QByteArray ShippedBytes(const char* file) {
  QFile f(ShippedFolder() + '/' + QString::fromUtf8(file));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ShippedHelp, TheHelpFolderHoldsTheEightFiles) {
  QStringList expected;
  for (const char* file : kHelpFiles) expected << QString::fromUtf8(file);
  expected.sort();
  // Hidden files are listed too, so a stray one fails the test. The names are sorted to match the
  // sorted expected list.
  EXPECT_EQ(QDir(ShippedFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// Files of the program's folder are GBK text with CR LF line ends; so are these.
TEST(ShippedHelp, EachFileIsGbkTextWithCrLfLineEnds) {
  for (const char* file : kHelpFiles) {
    SCOPED_TRACE(file);
    const QByteArray bytes = ShippedBytes(file);
    ASSERT_FALSE(bytes.isEmpty());
    const QString text = FromGbk(bytes);
    // Decoding and re-encoding must give back the same bytes, and the UTF-8 decoder must report an
    // error, so a file saved as UTF-8 fails.
    EXPECT_EQ(ToGbk(text), bytes) << "bytes that are no GBK";
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    EXPECT_TRUE(utf8.hasError()) << "UTF-8, not GBK";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Every LF must follow a CR, and every CR must precede an LF. Together with the check of the
    // final two bytes, the last line also ends in CR LF.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line end without CR at byte " << i;
      }
      if (bytes[i] == '\r') {
        EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a CR alone at byte " << i;
      }
    }
  }
}

// The program with the shipped help folder in its program folder.
class ShippedHelpWindow : public Help {
 protected:
  void SetUp() override {
    // The shipped bytes are copied unchanged, so the program does its own GBK decoding.
    for (const char* file : kHelpFiles) h.folder.WriteBytes(QStringLiteral("help/") + file, ShippedBytes(file));
    h.Start();
    h.ForgetLine();
  }
  // What the help window shows of a file: its lines, with no line end after the last.
  static QString Shown(const char* file) {
    // The single trailing CR LF is dropped, as the help window does.
    QString text = FromGbk(ShippedBytes(file));
    if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
    return text;
  }
};

TEST_F(ShippedHelpWindow, EachScreensHelpButtonShowsItsOwnFile) {
  struct Case {
    const char* screen;
    std::function<void(Harness&)> open;
    std::function<void(Harness&)> askHelp;
    const char* file;
    const char* topic;
  };
  // Each factory returns an action bound to the harness it is later given. A case first opens its
  // screen, then asks for help.
  auto mode = [](int m) { return [m](Harness& h) { ClickList(h.form1().Get<QComboBox>("Combo8"), m); }; };
  auto click = [](const char* name) { return [name](Harness& h) { h.Click(QString::fromUtf8(name)); }; };
  auto otherPanel = [](Harness& h) { ClickOn(h.form1().Widget("Label8")); };
  auto otherHelp = [](Harness& h) { ClickOn(h.form1().Widget("Label2(20)")); };
  const Case cases[] = {
      {"scroll, large", mode(0), click("Command4"), "gd_nzzk_readme.txt", "滚动—大号字"},
      {"scroll, small", mode(1), click("Command4"), "gd_nzzk_readme.txt", "滚动—小号字"},
      {"static, large", mode(2), click("Command4"), "jz_nzzk_readme.txt", "静止—大号字"},
      {"static, small", mode(3), click("Command4"), "jz_nzzk_readme.txt", "静止—小号字"},
      {"scroll parameters", click("Command5"), click("Command4"), "edit_gdcs_readme.txt", "设置滚动参数"},
      {"static picture-text", click("Command26"), click("Command4"), "edit_jztw_readme.txt", "编辑静止图文及台标"},
      {"start-up scroll", click("Command43"), click("Command4"), "edit_zhkj_readme.txt", "编辑组合滚动快捷"},
      {"picture-text message", click("Command15"), click("Command4"), "edit_dx_readme.txt", "编辑滚动图文短信"},
      {"address book", mode(0), click("Command23"), "edit_addr_readme.txt", "编辑设备地址"},
      {"other functions", otherPanel, otherHelp, "other_readme.txt", "其他功能"},
  };
  QSet<QString> texts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // The cases run in turn on one program, each starting from the screen the previous case left.
    c.open(h);
    c.askHelp(h);
    EXPECT_EQ(Caption(), U("使用帮助---") + U(c.topic));
    EXPECT_EQ(Text(), Shown(c.file));
    ExpectHelpWindow();
    texts.insert(Text());
  }
  // Ten cases use eight files, so eight distinct texts show that no two shipped files are alike.
  EXPECT_EQ(texts.size(), std::size(kHelpFiles));
}

}  // namespace
}  // namespace capdesk::test
