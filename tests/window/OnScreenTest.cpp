#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <X11/keysym.h>

#include "devices/DeviceDialogs.h"
#include "devices/ReportWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/NextModal.h"
#include "tests/support/XDisplay.h"
#include "window/MainWindow.h"
#include "window/QtPrompter.h"
#include "window/WindowLayout.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QRect OnScreenRect(QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

int PixelsOf(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  return count;
}

// Pixels of the text in a white box: those neither white nor of its border.
int InkPixels(const QImage& image) {
  int count = 0;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x) count += qGray(image.pixel(x, y)) < 160;
  return count;
}

void ExpectCentredOver(QWidget* window, QWidget* owner) {
  const QRect shown = ReadScreenRect(window);
  const QRect under = ReadScreenRect(owner);
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_LE(std::abs(shown.center().x() - under.center().x()), 2) << shown.x() << "," << shown.y() << " over "
                                                                   << under.x() << "," << under.y();
  EXPECT_LE(std::abs(shown.center().y() - under.center().y()), 2) << shown.width() << "x" << shown.height()
                                                                   << " over " << under.width() << "x" << under.height();
}

// The real message boxes, file dialog and lists; the beeps counted instead of heard.
class DesktopCountingBeeps : public QtPrompter {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

// The program on a virtual X display with its windows shown; the Qt prompter where a test puts it.
class OnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnXDisplay()) GTEST_SKIP() << "no X display (Xvfb is not installed)";
  }
  void Start(Prompter* prompter = nullptr) {
    if (prompter) {
      own_ = std::make_unique<Program>(Seams{&h.clock, prompter, &h.pump, &h.line, h.programFolder});
      own_->Start();
    } else {
      h.Start();
    }
    main()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(main()));
    h.ForgetLine();
  }
  Program& program() { return own_ ? *own_ : h.program(); }
  App& app() { return program().app(); }
  QWidget* main() { return program().MainWidget(); }
  QWidget* Form2() { return app().form2.Get().Host(); }
  bool CloseHeld() { return Form1Window(app()).CloseHeld(); }
  std::vector<QString> Frames() const {
    std::vector<QString> out;
    for (const auto& w : h.line.writes) out.push_back(Hex(w.bytes));
    return out;
  }

  // Clicks 关闭字幕 and gives, once, during its "操作完成" pause, the input that queue sends: that
  // pause lets no window events run, so the input waits in the window system's queue until the
  // click's handler has ended. True when it was given.
  bool CloseCaptionsQueuing(const std::function<void()>& queue) {
    bool given = false;
    h.clock.duringSleep = [&](int64_t ms) {
      if (ms != 1000 || given) return;
      given = true;
      queue();
      AwaitHandedOver();  // all of it has reached the program before the pause ends
    };
    app().form1.Get<QAbstractButton>("Command11(1)")->click();
    h.clock.duringSleep = nullptr;
    return given;
  }
  // The window manager's close, asked where the program lets window events run: the program sees
  // it the next time they run.
  void CloseWhileEventsRun() {
    SendXClose(main());
    for (int i = 0; i < 400 && !CloseHeld(); ++i) {
      h.pump.Run();
      QThread::msleep(5);
    }
  }
  // The window manager's close, asked once the first frame has gone out, while the program waits
  // for the reply without letting window events run: it waits in the window system's queue.
  void CloseWhileAwaitingTheFirstReply() {
    h.line.onWrite = [this](SimLine& line, const Bytes&) {
      if (line.writes.size() != 1) return;
      SendXClose(main());
      AwaitHandedOver();  // the wait for the reply takes its time on a real line
    };
  }
  void WaitUntilClosed() {
    for (int i = 0; i < 200 && main()->isVisible(); ++i) QTest::qWait(10);
  }

  Harness h;
  DesktopCountingBeeps desktop;  // the real message boxes, for a program started on it
  std::unique_ptr<Program> own_;
};

TEST_F(OnScreen, EnterShowsTheNoticeAsSpaceDoes) {
  Start();
  struct Case {
    const char* button;
    unsigned long key;
    const char* name;
  };
  const Case cases[] = {{"Command11(1)", XK_Return, "Enter"},       {"Command11(1)", XK_KP_Enter, "keypad Enter"},
                        {"Command11(1)", XK_space, "Space"},        {"Command14", XK_Return, "Enter"},
                        {"Command14", XK_KP_Enter, "keypad Enter"}, {"Command14", XK_space, "Space"}};
  h.Click("Command26");  // the static picture panel, which holds "修改显示参数"
  QWidget* box = h.form1().Widget("Text11");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.name);
    QWidget* button = h.form1().Widget(U(c.button));
    button->setFocus();
    QTest::qWait(20);
    for (int press = 1; press <= 4; ++press) {
      SCOPED_TRACE(press);
      h.line.writes.clear();
      int yellow = -1;
      h.clock.duringSleep = [&](int64_t ms) {
        if (ms == 1000 && yellow < 0) yellow = PixelsOf(GrabScreen(OnScreenRect(box)), qRgb(255, 255, 0));
      };
      SendXKey(main(), c.key);
      for (int i = 0; i < 200 && yellow < 0; ++i) QTest::qWait(10);
      QTest::qWait(20);
      h.clock.duringSleep = nullptr;
      EXPECT_EQ(h.line.writes.size(), 1u);  // its frame, once
      // The yellow box stands on the screen while the notice waits, not only in the program.
      EXPECT_GT(yellow, box->width() * box->height() / 2);
    }
  }
}

QStringList& ToolkitWarnings() {
  static QStringList warnings;
  return warnings;
}

TEST_F(OnScreen, TheHelpWindowShowsItsTextEveryTime) {
  Start();
  QTest::qWait(300);  // the splash's unmapping reaches the program, as after any start-up
  ToolkitWarnings().clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg) ToolkitWarnings() << text;
      });
  const char* const steps[] = {"first after start-up", "again while it is open", "after it was closed"};
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    if (std::string(step) == "after it was closed") app().form2.Unload();
    h.Click("Command4");
    QTest::qWait(200);
    QWidget* text = app().form2.Get().Widget("RichTextBox1");
    ASSERT_EQ(BoxText(text), U("帮助文件未找到"));
    EXPECT_GT(InkPixels(GrabScreen(OnScreenRect(text))), 50);
  }
  qInstallMessageHandler(previous);
  // The toolkit had mapped the hidden window behind its own back, and never painted it then.
  for (const QString& warning : ToolkitWarnings()) EXPECT_FALSE(warning.contains("called on mapped window")) << warning.toStdString();
}

// Closes the next modal box or dialog once it is on the screen, after looking at it.
void LookAtNextModal(std::function<void(QWidget*)> look) {
  WhenNextModalShows([look = std::move(look)](QDialog* dialog) {
    look(dialog);
    dialog->reject();
  });
}

// The window manager's close, asked while a send shows "操作完成": the send ends whole, its text is
// saved, and the window closes after it. Asked between two handlers, it closes the window at once.
TEST_F(OnScreen, TheCloseButtonDuringASendClosesTheWindowOnceTheSendHasEnded) {
  Start();
  h.SetText("RichTextBox1(0)", "AB");
  h.clock.duringSleep = [&](int64_t ms) {
    if (ms == 2000) CloseWhileEventsRun();
  };
  h.Click("Command25(0)");
  h.clock.duringSleep = nullptr;
  EXPECT_TRUE(CloseHeld());
  EXPECT_TRUE(main()->isVisible());
  EXPECT_FALSE(h.folder.Exists("savefiles/Fszk_Gdd.TXT"));
  WaitUntilClosed();
  EXPECT_FALSE(main()->isVisible());
  EXPECT_EQ(h.folder.ReadText("savefiles/Fszk_Gdd.TXT"), "AB");
  EXPECT_EQ(h.line.writes.size(), 3u);
}

TEST_F(OnScreen, TheCloseButtonBetweenTwoHandlersClosesTheWindowAtOnce) {
  Start();
  SendXClose(main());
  WaitUntilClosed();
  EXPECT_FALSE(main()->isVisible());
  EXPECT_FALSE(CloseHeld());
  EXPECT_EQ(h.folder.ReadText("savefiles/end_fs_mode.txt"), "0");
}

TEST_F(OnScreen, BoxesAndDialogsStandOverTheWindowTheyBelongTo) {
  QtPrompter prompter;
  Start(&prompter);
  const auto mainId = static_cast<unsigned long>(main()->winId());

  // A box that a main-window button raises.
  QWidget* sendBox = app().form1.Widget("RichTextBox1(0)");
  SetBoxText(sendBox, QString());
  QString text;
  LookAtNextModal([&](QWidget* box) {
    text = qobject_cast<QMessageBox*>(box)->text();
    EXPECT_EQ(ReadTransientFor(box), mainId);
    ExpectCentredOver(box, main());
  });
  QTest::mouseClick(app().form1.Widget("Command25(0)"), Qt::LeftButton);
  EXPECT_EQ(text, U("输入信息不能为空"));

  // The file dialog of a main-window button.
  bool fileDialogSeen = false;
  LookAtNextModal([&](QWidget* dialog) {
    fileDialogSeen = true;
    EXPECT_EQ(ReadTransientFor(dialog), mainId);
    ExpectCentredOver(dialog, main());
  });
  QTest::mouseClick(app().form1.Widget("Command20"), Qt::LeftButton);
  EXPECT_TRUE(fileDialogSeen);

  // The second window's dialogs stand over the main window, and so do its other views.
  const std::pair<const char*, std::function<void()>> views[] = {
      {"factory reset", [&] { OpenFactoryReset(app()); }},
      {"address entry", [&] { OpenAddressEntry(app()); }},
      {"report", [&] { ShowReport(app(), U("报告")); }},
  };
  for (const auto& [view, open] : views) {
    SCOPED_TRACE(view);
    app().form2.Unload();
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2()));
    EXPECT_EQ(ReadTransientFor(Form2()), mainId);
    if (std::string(view) != "report") ExpectCentredOver(Form2(), main());
  }

  // A box that the address-entry dialog raises stands over the dialog.
  app().form2.Unload();
  OpenAddressEntry(app());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2()));
  QWidget* address = app().form2.Get().Widget("Text1");
  address->setFocus();
  text.clear();
  LookAtNextModal([&](QWidget* box) {
    text = qobject_cast<QMessageBox*>(box)->text();
    EXPECT_EQ(ReadTransientFor(box), static_cast<unsigned long>(Form2()->winId()));
    ExpectCentredOver(box, Form2());
  });
  QTest::keyClicks(address, QStringLiteral("63"));
  EXPECT_EQ(text, U("数值不能大于62"));
}

// Answers the message boxes that come next, each with the button of that text once it is on the
// screen; what each says goes to said, and whileShown runs while each stands there.
void AnswerBoxes(QStringList buttons, QStringList& said, std::function<void()> whileShown = nullptr) {
  if (buttons.isEmpty()) return;
  WhenNextModalShows([buttons, &said, whileShown](QDialog* dialog) mutable {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box) return dialog->reject();
    said << box->text();
    if (whileShown) whileShown();
    const QString button = buttons.takeFirst();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == button) b->click();
    AnswerBoxes(buttons, said, whileShown);
  });
}

const char* const kNoCaptionInfo = "指定的设备不存在或没连接，请检查指定地址码是否有误或通信异常，请重试！1";
const char* const kNoChannel = "通信错误，请检查通信端口及连接线等是否正确，或设备有故障";

QString ChannelsFailed() {
  QString text;
  for (int ch = 1; ch <= 4; ++ch) text += U("第") + QString::number(ch) + U("路：") + U(kNoChannel) + "\n";
  return text;
}

// A read of the other-functions panel from a box that never answers: it waits for the reply
// without letting window events run, and ends in a message box.
struct UnansweredRead {
  const char* name;
  int item;               // the panel's Label2(item)
  QStringList buttons;    // the operator's answer to each box, the read's own last
  QString lastBox;        // what the read ends with
  size_t frames;          // every query at every rate it tries
};
void PrintTo(const UnansweredRead& read, std::ostream* os) { *os << read.name; }

class ACloseDuringAReplyWait : public OnScreen, public ::testing::WithParamInterface<UnansweredRead> {};

// The close is asked while the program waits for the reply, and the next thing the read does is
// show its failure: the toolkit would drop a close that it first delivers inside that box. The
// read ends whole, its box answered, and the program ends after it with its records saved.
TEST_P(ACloseDuringAReplyWait, IsHeldThroughTheBoxThatEndsTheReadAndCarriedOutAfterIt) {
  const UnansweredRead& read = GetParam();
  Start(&desktop);
  Label8Click(app());
  SetBoxText(app().form1.Widget("Text1"), QStringLiteral("5"));
  h.ForgetLine();
  CloseWhileAwaitingTheFirstReply();
  QStringList said;
  AnswerBoxes(read.buttons, said);
  ClickOn(app().form1.Widget(QStringLiteral("Label2(%1)").arg(read.item)));
  h.line.onWrite = nullptr;
  ASSERT_EQ(said.size(), read.buttons.size());
  EXPECT_EQ(said.last(), read.lastBox);
  EXPECT_TRUE(CloseHeld());
  EXPECT_TRUE(main()->isVisible());
  EXPECT_FALSE(h.folder.Exists("savefiles/end_fs_mode.txt"));  // the exit's records: not yet
  WaitUntilClosed();
  EXPECT_FALSE(main()->isVisible());
  EXPECT_EQ(h.folder.ReadText("savefiles/end_fs_mode.txt"), "0");
  EXPECT_EQ(h.line.writes.size(), read.frames);  // nothing after the shut-down
}

INSTANTIATE_TEST_SUITE_P(
    OnScreen, ACloseDuringAReplyWait,
    ::testing::Values(UnansweredRead{"CaptionInfo", 8, {U("确定")}, U(kNoCaptionInfo), 1},
                      UnansweredRead{"Channels", 7, {U("是(&Y)"), U("确定")}, ChannelsFailed(), 4 * 8}),
    [](const ::testing::TestParamInfo<UnansweredRead>& info) { return std::string(info.param.name); });

// A way the operator starts 恢复字幕 on the main window.
struct OperatorInput {
  const char* name;
  std::function<void(QWidget* button)> give;
};
void PrintTo(const OperatorInput& input, std::ostream* os) { *os << input.name; }

class InputAfterAHeldClose : public OnScreen, public ::testing::WithParamInterface<OperatorInput> {};

// Once a close is held, the program is on its way out: what the operator does on the main window
// before it has ended starts nothing. Before any close the same input does what it is for.
TEST_P(InputAfterAHeldClose, StartsNothing) {
  Start();
  QWidget* restore = app().form1.Widget("Command11(2)");
  GetParam().give(restore);
  EXPECT_EQ(Frames(), std::vector<QString>({"5A 5B FF 19 01 00"}));
  h.ForgetLine();
  h.clock.duringSleep = [&](int64_t ms) {
    if (ms == 1000) CloseWhileEventsRun();  // during 关闭字幕's "操作完成"
  };
  h.Click("Command11(1)");
  h.clock.duringSleep = nullptr;
  ASSERT_TRUE(CloseHeld());
  GetParam().give(restore);
  WaitUntilClosed();
  EXPECT_FALSE(main()->isVisible());
  EXPECT_EQ(h.folder.ReadText("savefiles/end_fs_mode.txt"), "0");
  EXPECT_EQ(Frames(), std::vector<QString>({"5A 5B FF 19 00 00"}));
}

INSTANTIATE_TEST_SUITE_P(
    OnScreen, InputAfterAHeldClose,
    ::testing::Values(OperatorInput{"Click", [](QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }},
                      OperatorInput{"Space", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Space); }},
                      OperatorInput{"Enter", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Return); }}),
    [](const ::testing::TestParamInfo<OperatorInput>& info) { return std::string(info.param.name); });

// The pause of "操作完成" lets no window events run: a close and then a key the operator gives
// meanwhile wait in the window system's queue, and arrive after the click's handler, the close
// first. The close is carried out at once, and the key, though it comes before the program has
// ended, starts nothing. Before any close the same key sends its frame.
TEST_F(OnScreen, InputQueuedBehindACloseStartsNothing) {
  Start();
  QWidget* restore = app().form1.Widget("Command11(2)");
  restore->setFocus();
  QTest::qWait(20);
  SendXKey(main(), XK_space);
  for (int i = 0; i < 200 && h.line.writes.empty(); ++i) QTest::qWait(10);
  EXPECT_EQ(Frames(), std::vector<QString>({"5A 5B FF 19 01 00"}));
  h.ForgetLine();
  XEventsTaken taken;
  ASSERT_TRUE(CloseCaptionsQueuing([&] {
    SendXClose(main());
    SendXKey(main(), XK_space);
  }));
  WaitUntilClosed();
  taken.WaitForReleases(1);
  EXPECT_EQ(taken.Closes(), 1);
  EXPECT_FALSE(main()->isVisible());
  EXPECT_EQ(h.folder.ReadText("savefiles/end_fs_mode.txt"), "0");
  EXPECT_EQ(Frames(), std::vector<QString>({"5A 5B FF 19 00 00"}));
}

// Answers every message box that stands on the screen while it lives with its 是 or its 确定;
// what each says goes to said.
class AnswerEveryBox {
 public:
  AnswerEveryBox() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }
  QStringList said;

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    said << box->text();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == U("是(&Y)") || b->text() == U("确定")) return b->click();
  }
  QTimer timer_;
};

// A button of the program that starts an operation, made ready to be pressed.
struct BusyButton {
  const char* name;
  std::function<QWidget*(App& app)> show;  // returns the button
  std::function<void(QWidget* button)> press;
  QStringList boxes;            // what its operation asks or tells
  std::vector<QString> frames;  // what it sends
};
void PrintTo(const BusyButton& b, std::ostream* os) { *os << b.name; }

class PressedTwiceWhileBusy : public OnScreen, public ::testing::WithParamInterface<BusyButton> {};

// The pause of "操作完成" lets no window events run: the operator presses a button twice
// meanwhile, 80 ms apart, and both presses wait in the window system's queue. The first starts
// the button's operation once the pause has ended; the second, coming while that operation shows
// its first box, starts nothing: no second operation inside the first, and no refusal beeps.
TEST_P(PressedTwiceWhileBusy, RunsTheOperationOnce) {
  const BusyButton& b = GetParam();
  Start(&desktop);
  QWidget* button = b.show(app());
  QWidget* window = button->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  button->setFocus();
  h.ForgetLine();
  AnswerEveryBox answer;
  XEventsTaken taken;
  ASSERT_TRUE(CloseCaptionsQueuing([&] {
    b.press(button);
    QThread::msleep(80);
    b.press(button);
  }));
  taken.WaitForReleases(2);
  EXPECT_EQ(answer.said, b.boxes);
  std::vector<QString> frames = {"5A 5B FF 19 00 00"};
  frames.insert(frames.end(), b.frames.begin(), b.frames.end());
  EXPECT_EQ(Frames(), frames);
  EXPECT_EQ(desktop.beeps, 1);  // 关闭字幕's "操作完成"
}

const char* const kResetWarning =
    "警告：在这里修改波特率是针对字幕机的，如果通信使用无线数传模块或者  \n\n"
    "以太网串口服务器，就不能在这里选择修改字幕机波特率。否则可能导致通  \n\n"
    "信失效，并无法再使用这个功能修复。如果不慎出错，只能对字幕机\n\n"
    "逐一修改了！\n\n"
    "           确定吗？";

QWidget* FactoryResetOk(App& app) {
  OpenFactoryReset(app);
  Form& f2 = app.form2.Get();
  f2.Get<QCheckBox>("Check1(0)")->setChecked(true);  // 删除所有连接设备的开机字幕
  return f2.Widget("Command2(1)");
}

QWidget* WriteAddress(App& app) {
  OpenAddressEntry(app);
  Form& f2 = app.form2.Get();
  SetBoxText(f2.Widget("Text1"), QStringLiteral("5"));
  return f2.Widget("Command1");
}

QWidget* SendWithNoText(App& app) {
  SetBoxText(app.form1.Widget("RichTextBox1(0)"), QString());
  return app.form1.Widget("Command25(0)");
}

void XClick(QWidget* button) { SendXClick(button); }
void XSpace(QWidget* button) { SendXKey(button->window(), XK_space); }

INSTANTIATE_TEST_SUITE_P(
    OnScreen, PressedTwiceWhileBusy,
    ::testing::Values(BusyButton{"FactoryResetClicked", FactoryResetOk, XClick, {U(kResetWarning)}, {"5A 5B FF 15 06 00"}},
                      BusyButton{"FactoryResetSpace", FactoryResetOk, XSpace, {U(kResetWarning)}, {"5A 5B FF 15 06 00"}},
                      BusyButton{"AddressEntryClicked", WriteAddress, XClick,
                                 {U("向设备写入地址码时不能有多台设备连接\n\n确认只有单台设备连接吗？")}, {"5A 5B FF 11 00 05"}},
                      BusyButton{"AddressEntrySpace", WriteAddress, XSpace,
                                 {U("向设备写入地址码时不能有多台设备连接\n\n确认只有单台设备连接吗？")}, {"5A 5B FF 11 00 05"}},
                      BusyButton{"MainWindowClicked", SendWithNoText, XClick, {U("输入信息不能为空")}, {}},
                      BusyButton{"MainWindowSpace", SendWithNoText, XSpace, {U("输入信息不能为空")}, {}}),
    [](const ::testing::TestParamInfo<BusyButton>& info) { return std::string(info.param.name); });

// A close asked between the two presses reaches the main window while the first press's
// operation asks, and is held: the operation runs once, and the window closes after it.
TEST_F(OnScreen, ACloseBetweenTwoQueuedPressesIsHeldThroughTheOperationOfTheFirst) {
  Start(&desktop);
  QWidget* ok = FactoryResetOk(app());
  h.ForgetLine();
  AnswerEveryBox answer;
  XEventsTaken taken;
  ASSERT_TRUE(CloseCaptionsQueuing([&] {
    SendXClick(ok);
    SendXClose(main());
    SendXClick(ok);
  }));
  WaitUntilClosed();
  EXPECT_EQ(taken.Closes(), 1);
  EXPECT_FALSE(main()->isVisible());
  EXPECT_EQ(answer.said, QStringList({U(kResetWarning)}));
  EXPECT_EQ(Frames(), std::vector<QString>({"5A 5B FF 19 00 00", "5A 5B FF 15 06 00"}));
  EXPECT_EQ(h.folder.ReadText("savefiles/end_fs_mode.txt"), "0");
}

// A box of the program that stands on the screen.
struct ShownBox {
  const char* name;
  std::function<void(App& app)> raise;
  QString text;
};
void PrintTo(const ShownBox& box, std::ostream* os) { *os << box.name; }

class ACloseWhileABoxIsShown : public OnScreen, public ::testing::WithParamInterface<ShownBox> {};

// The box blocks the window, so its close button does nothing, as on every desktop: the window
// stays, and the program goes on taking the operator's clicks.
TEST_P(ACloseWhileABoxIsShown, IsDropped) {
  Start(&desktop);
  h.ForgetLine();
  QStringList said;
  XEventsTaken taken;
  AnswerBoxes({U("确定")}, said, [this, &taken] {
    SendXClose(main());
    taken.WaitForCloses(1);  // the box lets window events run meanwhile
  });
  GetParam().raise(app());
  EXPECT_EQ(said, QStringList({GetParam().text}));
  EXPECT_EQ(taken.Closes(), 1);
  EXPECT_FALSE(CloseHeld());
  QCoreApplication::processEvents();
  EXPECT_TRUE(main()->isVisible());
  EXPECT_FALSE(h.folder.Exists("savefiles/end_fs_mode.txt"));
  h.ForgetLine();
  QTest::mouseClick(app().form1.Widget("Command11(2)"), Qt::LeftButton);
  EXPECT_EQ(Frames(), std::vector<QString>({"5A 5B FF 19 01 00"}));
}

INSTANTIATE_TEST_SUITE_P(
    OnScreen, ACloseWhileABoxIsShown,
    ::testing::Values(ShownBox{"OfAClick",
                               [](App& app) {
                                 SetBoxText(app.form1.Widget("RichTextBox1(0)"), QString());
                                 QTest::mouseClick(app.form1.Widget("Command25(0)"), Qt::LeftButton);
                               },
                               U("输入信息不能为空")},
                      ShownBox{"ThatEndsARead",
                               [](App& app) {
                                 Label8Click(app);
                                 SetBoxText(app.form1.Widget("Text1"), QStringLiteral("5"));
                                 ClickOn(app.form1.Widget("Label2(8)"));
                               },
                               U(kNoCaptionInfo)}),
    [](const ::testing::TestParamInfo<ShownBox>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace capdesk::test
