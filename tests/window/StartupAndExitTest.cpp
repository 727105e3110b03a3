/*
 * Runs the program's start-up and exit through the Harness. Its fake line, prompter and pump
 * record what goes to the port and to the operator, and its temporary folder holds the records
 * under savefiles. Start-up reads each record, falls back to a default on a bad one and rewrites
 * it, tries the port once, then shows the main window. Exit writes the records back and unloads
 * the help window; failing writes are named in messages. A close that arrives while start-up or a
 * handler lets events run is held and carried out afterwards.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "captions/CaptionsState.h"
#include "common/GbkCodec.h"
#include "common/ListClick.h"
#include "common/Tables.h"

#include "captions/JzPicRecord.h"
#include "devices/HelpWindow.h"
#include "tests/common/FailingDisk.h"
#include "tests/common/LinkedSavefiles.h"
#include "tests/support/ByteNames.h"
#include "tests/support/Harness.h"
#include "window/MainWindow.h"
#include "window/SkinEngine.h"
#include "window/StartupAndExit.h"
#include "window/WindowState.h"

namespace capdesk::test {
namespace {

// The built-in send text that a first start puts in the send box and in the big scroll memory.
const QString kWelcome = QString::fromUtf8("欢迎使用多功能彩色滚动字幕机。");

QString U(const char* s) { return QString::fromUtf8(s); }

// An empty folder gets savefiles and four records at their defaults, port 1 and rate index 7, but
// no product-model record. The port is opened once on trial and closed, nothing is written to it,
// and no message shows.
TEST(Startup, FirstStartInAnEmptyFolder) {
  Harness h;
  h.Start();
  EXPECT_TRUE(QDir(h.folder.Path("savefiles")).exists());
  EXPECT_EQ(h.folder.ReadText("savefiles/COM.TXT"), "1");
  EXPECT_EQ(h.folder.ReadText("savefiles/BTL.TXT"), "7");
  EXPECT_EQ(h.folder.ReadText("savefiles/KjSelect.txt"), "0");
  EXPECT_EQ(h.folder.ReadText("savefiles/Gb_Dl_Dz.TXT"), "0");
  EXPECT_FALSE(h.folder.Exists("savefiles/xinghao.txt"));
  EXPECT_EQ(h.program().MainWidget()->windowTitle(), BuiltInTitle());
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo8")->currentIndex(), 0);
  EXPECT_EQ(BoxText(h.form1().Widget("RichTextBox1(0)")), kWelcome);
  EXPECT_EQ(Captions(h.app()).GdTextBig, kWelcome);
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo1")->currentIndex(), 1);
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo2")->currentIndex(), 7);
  EXPECT_EQ(h.app().comm.Settings(), "115200,N,8,1");
  EXPECT_EQ(BoxText(h.form1().Widget("Frame13")), "");
  EXPECT_TRUE(h.form1().Get<QRadioButton>("Option2(0)")->isChecked());
  // Nothing on the line but the trial open and close; no message.
  ASSERT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_TRUE(h.program().MainWidget()->isVisible());
  EXPECT_FALSE(h.app().form2.Visible());
  EXPECT_FALSE(Window(h.app()).InStartup);
  EXPECT_EQ(WindowTwips(h.program().MainWidget()), QSize(9600, 7700));
}

// With no text changed or sent, exit writes only the mode, the two rows and the picture text. The
// four mode texts and the two eleven-line mode rows stay unwritten, and the help window is
// unloaded.
TEST(Exit, ARunWithoutSendsWritesTheFourRecordsOnly) {
  Harness h;
  h.Start();
  h.program().Close();
  EXPECT_EQ(h.folder.ReadText("savefiles/end_fs_mode.txt"), "0");
  EXPECT_EQ(h.folder.ReadText("savefiles/jz_char_cs.txt"), "5\r\n3\r\n150\r\n0\r\n6");
  EXPECT_EQ(h.folder.ReadText("savefiles/jz_pic_cs.txt"), "32\r\n5\r\n0\r\n60\r\n0\r\n1\r\n8\r\n150\r\n16\r\n50\r\n1");
  EXPECT_EQ(h.folder.ReadText("savefiles/pic_char.txt"), kWelcome);
  for (const char* name : {"Fszk_Gdd.TXT", "Fszk_Gdx.TXT", "Fszk_jzd.TXT", "Fszk_jzx.TXT", "jz_zkda_cs.txt", "jz_zkxia_cs.txt"})
    EXPECT_FALSE(h.folder.Exists(QString("savefiles/") + name)) << name;
  EXPECT_FALSE(h.app().form2.Loaded());
}

// TextChanged is indexed by mode: 2 for the static big text and 1 for the small scroll text. Both
// texts are saved. Only the static mode gets its eleven-line row, whose fifth line takes Combo5's
// value of 9 at exit; the scroll mode gets none.
TEST(Exit, SentTextsAreSavedWithTheStaticRowAsItStandsAtExit) {
  Harness h;
  h.Start();
  Captions(h.app()).JzTextBig = U("静止文字");
  Captions(h.app()).TextChanged[2] = true;
  Captions(h.app()).GdTextSmall = "small";
  Captions(h.app()).TextChanged[1] = true;
  h.form1().Get<QComboBox>("Combo5")->setCurrentIndex(9);
  h.program().Close();
  EXPECT_EQ(h.folder.ReadText("savefiles/Fszk_jzd.TXT"), U("静止文字"));
  EXPECT_EQ(h.folder.ReadText("savefiles/Fszk_Gdx.TXT"), "small");
  EXPECT_EQ(h.folder.ReadText("savefiles/jz_zkda_cs.txt"), "255\r\n0\r\n0\r\n32\r\n9\r\n3\r\n150\r\n-1\r\n-1\r\n6\r\n0");
  EXPECT_FALSE(h.folder.Exists("savefiles/jz_zkxia_cs.txt"));
  EXPECT_FALSE(h.folder.Exists("savefiles/Fszk_Gdd.TXT"));
}

// Sending in mode 2 and then in mode 0 saves the static text as sent, and the scroll text as its
// box stands at exit. The row takes Combo5 as it is at exit, 11, not the 9 it had at the send.
// end_fs_mode holds the last mode, 0.
TEST(Exit, AModeSentDuringTheRunSavesItsLastTextAndTheRowAsItStands) {
  Harness h;
  h.Start();
  h.form1().Get<QComboBox>("Combo8")->setCurrentIndex(2);
  h.SetText("RichTextBox1(0)", U("静止文字"));
  h.Click("Command25(0)");
  h.form1().Get<QComboBox>("Combo5")->setCurrentIndex(9);  // the row changed after the send
  h.form1().Get<QComboBox>("Combo8")->setCurrentIndex(0);
  h.SetText("RichTextBox1(0)", U("滚动文字"));
  h.Click("Command25(0)");
  h.SetText("RichTextBox1(0)", U("改后未发"));  // the mode's text follows its box
  h.form1().Get<QComboBox>("Combo5")->setCurrentIndex(11);
  h.program().Close();
  EXPECT_EQ(h.folder.ReadText("savefiles/Fszk_jzd.TXT"), U("静止文字"));
  EXPECT_EQ(h.folder.ReadText("savefiles/Fszk_Gdd.TXT"), U("改后未发"));
  EXPECT_EQ(h.folder.ReadText("savefiles/jz_zkda_cs.txt"), "255\r\n0\r\n0\r\n32\r\n11\r\n3\r\n150\r\n-1\r\n-1\r\n6\r\n0");
  EXPECT_EQ(h.folder.ReadText("savefiles/end_fs_mode.txt"), "0");
  for (const char* name : {"Fszk_Gdx.TXT", "Fszk_jzx.TXT", "jz_zkxia_cs.txt"})
    EXPECT_FALSE(h.folder.Exists(QString("savefiles/") + name)) << name;
}

// A folder bearing the record's name makes that one write fail. Exit names it in a single Critical
// box and still writes the other records and unloads the help window.
TEST(Exit, ARecordThatCannotBeWrittenIsNamedOnceAndTheOthersAreWritten) {
  Harness h;
  h.Start();
  QDir(h.folder.Path("savefiles")).mkdir("jz_pic_cs.txt");  // a folder where the record should go
  h.prompter.boxes.clear();
  h.program().Close();
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_TRUE(h.prompter.boxes[0].text.contains("jz_pic_cs.txt"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
  EXPECT_EQ(h.folder.ReadText("savefiles/end_fs_mode.txt"), "0");
  EXPECT_TRUE(h.folder.Exists("savefiles/pic_char.txt"));
  EXPECT_FALSE(h.app().form2.Loaded());
}

// A program folder that takes no writes (read-only, or full): start-up tries each record once and
// names them all in one message, once the main window is up; the trial open still follows.
TEST(Startup, RecordsThatCannotBeWrittenAreNamedInOneMessageAtTheEnd) {
  // While disk lives, writes fail, as the empty savefiles check at the end confirms. Its written
  // list gives each path tried, and SavedFile maps each path to the record it stands for.
  Harness h;
  FailingDisk disk;
  bool windowShownAtMessage = false;
  // onAsk runs when a message is asked for, so it records whether the main window was already up
  // at that moment.
  h.prompter.onAsk = [&](const MessageBoxRequest&) { windowShownAtMessage = h.program().MainWidget()->isVisible(); };
  h.Start();
  QStringList tried;
  for (const QString& path : disk.written) tried << SavedFile(path);
  ASSERT_FALSE(tried.isEmpty());
  // removeDuplicates returning 0 means no record was tried twice.
  EXPECT_EQ(tried.removeDuplicates(), 0) << disk.written.join(' ').toStdString();
  EXPECT_TRUE(tried.contains(h.folder.Path("savefiles/Gb_Dl_Dz.TXT")));
  EXPECT_TRUE(tried.contains(h.folder.Path("savefiles/COM.TXT")));
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  // The message is a fixed head, then the tried paths joined by CR LF, then a fixed tail.
  EXPECT_EQ(h.prompter.boxes[0].text, U("以下设置文件无法写入，本次的设置未能全部保存：\r\n") + tried.join("\r\n") +
                                          U("\r\n请检查程序文件夹是否可写。"));
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
  EXPECT_TRUE(windowShownAtMessage);
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_TRUE(QDir(h.folder.Path("savefiles")).entryList(QDir::Files).isEmpty());

  // Later in the run a record is tried again, and said on its own.
  h.prompter.boxes.clear();
  // Ticking Option2(1) writes Gb_Dl_Dz.TXT again; that write fails and is reported alone, with its
  // path first.
  h.form1().Get<QRadioButton>("Option2(1)")->setChecked(true);
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_TRUE(h.prompter.boxes[0].text.startsWith(U("无法写入文件：") + h.folder.Path("savefiles/Gb_Dl_Dz.TXT")));
}

// A run killed in the middle of a save left its temporary copies; the next start removes them and
// nothing of the operator's, however much a file looks like one.
TEST(Startup, TemporaryCopiesOfAKilledSaveAreRemovedAndNothingOfTheOperators) {
  // KilledSave leaves a temporary copy beside each of the two files. The operator's own files
  // include names with other suffixes, a marker name after notes.txt, and one after COM.TXT with
  // upper-case hex digits. Every one of these must survive unchanged, while any other file
  // carrying the marker must be gone. The originals keep their contents.
  Harness h;
  h.folder.WriteText("data.txt", "5\r\nA\r\n");
  h.folder.WriteText("savefiles/COM.TXT", "2");
  ASSERT_TRUE(KilledSave(h.folder.Path("data.txt")));
  ASSERT_TRUE(KilledSave(h.folder.Path("savefiles/COM.TXT")));
  const QString m = QString::fromLatin1(kTemporaryMarker);
  const QStringList operators = {"data.txt.Backup",          "Readme.txt.German",
                                 "savefiles/COM.TXT.OldOne", "data.txt.iRXvzM",
                                 "savefiles/COM.TXT.AbCdEf", "savefiles/jz_char_cs.txt.QwErTy",
                                 "notes.txt" + m + "0123456789abcdef", "savefiles/COM.TXT" + m + "0123456789ABCDEF"};
  for (const QString& name : operators) h.folder.WriteText(name, "the operator's");
  h.Start();
  QStringList left;
  for (const QString& folder : {QString(), QStringLiteral("savefiles/")})
    for (const QString& name : QDir(h.folder.Path(folder)).entryList(QDir::Files)) left << folder + name;
  for (const QString& name : left)
    EXPECT_TRUE(operators.contains(name) || !name.contains(m)) << name.toStdString();
  for (const QString& name : operators) EXPECT_EQ(h.folder.ReadText(name), U("the operator's")) << name.toStdString();
  EXPECT_EQ(h.folder.ReadText("savefiles/COM.TXT"), "2");
  EXPECT_EQ(h.folder.ReadText("data.txt"), "5\r\nA\r\n");
}

// Records behind links (savefiles a link to a store of the operator's, its records links up from
// there) are saved at exit to the very files that start-up read, with no message; the next start
// reads the new values. The start-up clean-up removes a killed save's temporary file beside such a
// file, and leaves what only looks like one where the links' text alone would lead.
TEST(Exit, RecordsBehindLinkedFoldersAreSavedToTheFilesThatStartUpRead) {
  // MakeLinkedSavefiles makes savefiles a link into the store and the row record a link that ends
  // at store/st1/deep/jzchar.txt. A marker file beside that real target is a leftover and must go.
  // One beside store/st1/savefiles/jzchar.txt must stay.
  Harness h;
  ASSERT_NO_FATAL_FAILURE(MakeLinkedSavefiles(h.folder));
  h.folder.WriteText("savefiles/end_fs_mode.txt", "2");
  const QString m = QString::fromLatin1(kTemporaryMarker);
  const QString leftover = "store/st1/deep/jzchar.txt" + m + "0123456789abcdef";
  const QString operators = "store/st1/savefiles/jzchar.txt" + m + "0123456789abcdef";
  h.folder.WriteText(leftover, "whole copy");
  h.folder.WriteText(operators, U("the operator's"));
  h.Start();
  EXPECT_FALSE(h.folder.Exists(leftover));
  EXPECT_EQ(h.folder.ReadText(operators), U("the operator's"));
  // 7 comes from the linked row record, since the defaults would give 5.
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo5")->currentIndex(), 7);
  h.form1().Get<QComboBox>("Combo5")->setCurrentIndex(9);
  h.SetText("RichTextBox4", U("新的文字"));
  h.prompter.boxes.clear();
  h.program().Close();
  // Any message at exit fails the test with its text.
  for (const auto& box : h.prompter.boxes) ADD_FAILURE() << box.text.toStdString();
  EXPECT_EQ(h.folder.ReadText("store/st1/shared/pic_char.txt"), U("新的文字"));
  EXPECT_EQ(h.folder.ReadText("store/st1/deep/jzchar.txt"), "9\r\n3\r\n150\r\n0\r\n6");
  // In the linked folder, only the operator's marker file and pic_char.txt remain there. No
  // temporary copy is left behind, and the next loop checks that the records are still links.
  EXPECT_EQ(QDir(h.folder.Path("store/st1/savefiles")).entryList({"jzchar.txt*", "pic_char.txt*"}, QDir::AllEntries | QDir::Hidden),
            QStringList({"jzchar.txt" + m + "0123456789abcdef", "pic_char.txt"}));
  for (const char* link : {"savefiles", "savefiles/pic_char.txt", "savefiles/jz_char_cs.txt"})
    EXPECT_TRUE(QFileInfo(h.folder.Path(link)).isSymLink()) << link;

  // A second program whose savefiles links to the same store reads the new mode 2 and Combo5 9,
  // with no message.
  Harness next;
  ASSERT_TRUE(MakeLink(next.folder, "savefiles", h.folder.Path("store/st1/savefiles")));
  next.Start();
  EXPECT_EQ(next.form1().Get<QComboBox>("Combo8")->currentIndex(), 2);
  EXPECT_EQ(next.form1().Get<QComboBox>("Combo5")->currentIndex(), 9);
  EXPECT_TRUE(next.prompter.boxes.empty());
}

// Every record that start-up and exit write, texts of all four send modes included, is one whose
// temporary copies the start-up clean-up knows.
TEST(Startup, TheCleanUpKnowsEveryRecordThatStartUpAndExitWrite) {
  Harness h;
  QStringList written;
  {
    // Here FailingDisk serves for its list of the paths written while it lives.
    FailingDisk disk(1 << 20);
    h.Start();
    // Marking all four texts changed and giving each mode a text makes exit write every mode's
    // text record.
    Captions(h.app()).TextChanged = {true, true, true, true};
    for (const SendMode mode : kSendModes) Captions(h.app()).ModeText(mode) = U("文字");
    h.program().Close();
    for (const QString& path : disk.written) written << SavedFile(path);
  }
  written.removeDuplicates();
  ASSERT_TRUE(written.contains(h.folder.Path("savefiles/Fszk_jzx.TXT"))) << written.join(' ').toStdString();
  ASSERT_TRUE(written.contains(h.folder.Path("savefiles/pic_char.txt")));
  const QString m = QString::fromLatin1(kTemporaryMarker);
  // Each written record gets a marker copy ending in 16 lower-case hex digits. mid strips the
  // folder path and its slash to give the relative name that WriteText takes.
  for (const QString& path : written) h.folder.WriteText(path.mid(h.folder.Path().size() + 1) + m + "0123456789abcdef", "x");
  // The clean-up is called directly on the folder, and every copy must be gone after it.
  RemoveSaveLeftovers(h.folder.Native());
  for (const QString& path : written) EXPECT_FALSE(QFileInfo::exists(path + m + "0123456789abcdef")) << path.toStdString();
}

// Every record of the folder with its content.
std::map<QString, QString> Records(const Harness& h) {
  std::map<QString, QString> records;
  for (const QString& name : QDir(h.folder.Path("savefiles")).entryList(QDir::Files))
    records[name] = h.folder.ReadText("savefiles/" + name);
  return records;
}

// Puts mode 2 and the two rows at the values exit writes by default, so both runs of the close
// test begin from the same records.
void WriteRestoredRecords(Harness& h) {
  h.folder.WriteText("savefiles/end_fs_mode.txt", "2");
  h.folder.WriteText("savefiles/jz_pic_cs.txt", "32\r\n5\r\n0\r\n60\r\n0\r\n1\r\n8\r\n150\r\n16\r\n50\r\n1");
  h.folder.WriteText("savefiles/jz_char_cs.txt", "5\r\n3\r\n150\r\n0\r\n6");
}

// The operator closes the window while start-up lets window events run: the close waits until
// start-up has ended, and the records end as those of a run closed after its start.
TEST(Exit, ACloseDuringStartUpIsCarriedOutOnceStartUpHasEnded) {
  // This run closes after start-up and is the reference for the records.
  Harness whole;
  WriteRestoredRecords(whole);
  whole.Start();
  whole.program().MainWidget()->close();  // between handlers: at once, as before
  ASSERT_TRUE(whole.MainWindowClosed());
  EXPECT_EQ(whole.folder.ReadText("savefiles/end_fs_mode.txt"), "2");

  Harness h;
  WriteRestoredRecords(h);
  bool heldDuringStartUp = false;
  // The zero-delay timer fires while start-up lets events run, so the close it asks for must be
  // held.
  QTimer::singleShot(0, [&h, &heldDuringStartUp] {
    h.program().MainWidget()->close();
    heldDuringStartUp = Form1Window(h.app()).CloseHeld();
  });
  h.Start();
  EXPECT_TRUE(heldDuringStartUp);
  EXPECT_FALSE(h.MainWindowClosed());
  EXPECT_EQ(h.folder.ReadText("savefiles/end_fs_mode.txt"), "2");
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo8")->currentIndex(), 2);
  // Running the main loop carries out the held close; the records must then match the reference
  // run's exactly.
  h.RunMainLoop();
  EXPECT_TRUE(h.MainWindowClosed());
  EXPECT_FALSE(Form1Window(h.app()).CloseHeld());
  EXPECT_EQ(Records(h), Records(whole));
  EXPECT_EQ(h.line.opens.size(), 1u);  // the trial open, and nothing after the shut-down
  EXPECT_TRUE(h.line.writes.empty());
}

// Once the window is shown, start-up still lets window events run before it has restored the send
// mode: a click on the send button then reaches nothing, and nothing is sent during start-up.
TEST(Startup, AClickOnTheShownWindowDuringStartUpSendsNothing) {
  // With end_fs_mode 2, static mode 2 is restored near the end of start-up.
  Harness h;
  h.folder.WriteText("savefiles/end_fs_mode.txt", "2");
  int clicks = 0;
  QTimer clicker;
  // The zero-interval timer clicks the send button at every turn of events once the window is
  // visible. None of those clicks may reach the port or show a message.
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    if (!h.program().MainWidget()->isVisible()) return;
    ++clicks;
    QTest::mouseClick(h.form1().Widget("Command25(0)"), Qt::LeftButton);
  });
  clicker.start(0);
  h.Start();
  clicker.stop();
  EXPECT_GT(clicks, 0);
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo8")->currentIndex(), 2);
  // Afterwards the window takes the click again.
  QTest::mouseClick(h.form1().Widget("Command25(0)"), Qt::LeftButton);
  EXPECT_FALSE(h.line.writes.empty());
}

// Wherever a handler lets window events run, a close that comes then waits until the handler has
// ended, and is carried out after it: nothing is sent after the shut-down.
TEST(Exit, ACloseWhileAHandlerLetsEventsRunIsCarriedOutOnceItHasEnded) {
  const std::pair<const char*, std::function<void(Harness&)>> handlers[] = {
      {"captions off and its notice", [](Harness& h) { h.Click("Command11(1)"); }},
      {"a static text send", [](Harness& h) {
         h.form1().Get<QComboBox>("Combo8")->setCurrentIndex(2);
         h.Click("Command25(0)");
       }},
      {"the help window", [](Harness& h) { h.Click("Command4"); }},
      {"a switch of the send mode", [](Harness& h) { ClickList(h.form1().Get<QComboBox>("Combo8"), 1); }},
  };
  for (const auto& [name, handler] : handlers) {
    SCOPED_TRACE(name);
    Harness h;
    h.Start();
    h.ForgetLine();
    // The close falls at the next turn of events, inside the handler. It must be held there and
    // then carried out by RunMainLoop, saving end_fs_mode and adding no line writes beyond the
    // handler's own.
    h.CloseMainWindowAtNextEvents();
    handler(h);
    EXPECT_TRUE(Form1Window(h.app()).CloseHeld());
    EXPECT_FALSE(h.MainWindowClosed());
    const size_t writes = h.line.writes.size();
    h.RunMainLoop();
    EXPECT_TRUE(h.MainWindowClosed());
    EXPECT_TRUE(h.folder.Exists("savefiles/end_fs_mode.txt"));
    EXPECT_EQ(h.line.writes.size(), writes);
  }
}

// A shown help window is unloaded by the main window's close, and the records are still written.
TEST(Exit, ClosingTheMainWindowUnloadsAnOpenHelpWindowToo) {
  Harness h;
  h.Start();
  h.app().form2.Get().Host()->show();
  ASSERT_TRUE(h.app().form2.Visible());
  h.program().MainWidget()->close();
  EXPECT_FALSE(h.app().form2.Loaded());
  EXPECT_TRUE(h.folder.Exists("savefiles/end_fs_mode.txt"));
}

TEST(Exit, PictureTextSettingsReadBackStopAtTheFirstLineThatDoesNotFit) {
  Harness h;
  h.Start();
  h.folder.WriteText("savefiles/jz_pic_cs.txt", "48\r\n7\r\n0\r\n61\r\n2\r\n0\r\n9\r\n200\r\n99\r\n-20\r\n3");
  LoadJzPicParams(h.app());
  EXPECT_EQ(BoxText(h.form1().Widget("Text12")), "48");
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo4")->currentIndex(), 7);
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo15")->currentIndex(), 61);
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo17")->currentIndex(), 2);
  EXPECT_EQ(BoxText(h.form1().Widget("Text9")), "200");
  // Line 9 names no background (17 items): the load ends there.
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo13")->currentIndex(), 16);
  EXPECT_EQ(BoxText(h.form1().Widget("Text23")), "50");
  h.program().Close();
  EXPECT_EQ(h.folder.ReadText("savefiles/jz_pic_cs.txt"), "48\r\n7\r\n0\r\n61\r\n2\r\n0\r\n9\r\n200\r\n16\r\n50\r\n1");
}

TEST(Startup, TitleComesFromTheFirstLineOfTheTitleFile) {
  // The title is the text before the first CR LF, LF or CR of SoFtwareName.TXT. An empty file
  // gives the built-in title, while a file that starts with a break gives an empty title.
  struct Case {
    QString content;
    QString title;
  };
  // CR LF as written on Windows, a lone LF as on Linux, a lone CR.
  const Case cases[] = {{"Line A\r\nLine B", "Line A"}, {"", BuiltInTitle()}, {"\r\nLine B", ""}, {"\r\n", ""},
                        {"Line A\nLine B\n", "Line A"}, {"\nLine B", ""},      {"标题\n", "标题"},   {"Line A\rLine B", "Line A"}};
  for (const Case& c : cases) {
    Harness h;
    h.folder.WriteText("SoFtwareName.TXT", c.content);
    h.Start();
    EXPECT_EQ(h.program().MainWidget()->windowTitle(), c.title) << c.content.toStdString();
  }
}

TEST(Startup, SendModeRecordChoosesTheScreen) {
  struct Case {
    const char* record;
    int mode;
  };
  // end_fs_mode picks the mode. 7 is out of range and x is no number, and both give mode 0. Static
  // modes 2 and 3 show Frame7; scroll modes show the second send button.
  for (const Case& c : {Case{"3", 3}, Case{"7", 0}, Case{"x", 0}, Case{"2", 2}}) {
    Harness h;
    h.folder.WriteText("savefiles/end_fs_mode.txt", c.record);
    h.Start();
    SCOPED_TRACE(c.record);
    EXPECT_EQ(h.form1().Get<QComboBox>("Combo8")->currentIndex(), c.mode);
    EXPECT_EQ(h.form1().IsVisible("Frame7"), c.mode >= 2);
    EXPECT_EQ(h.form1().IsVisible("Command25(1)"), c.mode < 2);
  }
  // Mode 3 restored at start-up shows the small static default and names the mode in Frame4.
  Harness h;
  h.folder.WriteText("savefiles/end_fs_mode.txt", "3");
  h.Start();
  EXPECT_EQ(BoxText(h.form1().Widget("RichTextBox1(0)")), U("静止内置小号字库"));
  EXPECT_EQ(BoxText(h.form1().Widget("Frame4")), U("当前发送模式 → 静止—小号字"));
}

TEST(Startup, PortAndRateRecords) {
  struct Case {
    const char* com;
    const char* btl;
    int port;
    int rate;
    const char* comAfter;
    const char* btlAfter;
  };
  // COM.TXT 0 selects the first port entry, which makes no trial open. 13 and x fall back to 1,
  // and a BTL of 8 or empty falls back to 7; each fallback is written back. The line settings
  // follow the rate index through BaudSettings.
  const Case cases[] = {{"0", "3", 0, 3, "0", "3"}, {"13", "8", 1, 7, "1", "7"}, {"x", "", 1, 7, "1", "7"}};
  for (const Case& c : cases) {
    Harness h;
    h.folder.WriteText("savefiles/COM.TXT", c.com);
    h.folder.WriteText("savefiles/BTL.TXT", c.btl);
    h.Start();
    SCOPED_TRACE(c.com);
    EXPECT_EQ(h.form1().Get<QComboBox>("Combo1")->currentIndex(), c.port);
    EXPECT_EQ(h.form1().Get<QComboBox>("Combo2")->currentIndex(), c.rate);
    EXPECT_EQ(h.folder.ReadText("savefiles/COM.TXT"), c.comAfter);
    EXPECT_EQ(h.folder.ReadText("savefiles/BTL.TXT"), c.btlAfter);
    EXPECT_EQ(h.app().comm.Settings(), BaudSettings(c.rate));
    // "关闭" makes no trial open.
    EXPECT_EQ(h.line.opens.size(), c.port > 0 ? 1u : 0u);
  }
}

// A missing port still lets start-up finish, with the main window shown, after one warning.
TEST(Startup, AFailingTrialOpenShowsOneMessageAndStartsAllTheSame) {
  Harness h;
  h.line.openRule = [](const QString&) { return OpenResult::Missing; };
  h.Start();
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("该串口不存在！"));
  EXPECT_EQ(h.prompter.boxes[0].title, U("警告！"));
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_TRUE(h.program().MainWidget()->isVisible());
}

TEST(Startup, EveryKindOfFailingTrialOpenShowsOneMessage) {
  struct Case {
    OpenResult result;
    const char* message;
  };
  // Missing, busy and denied each give their own warning text, and nothing is written to the port.
  const Case cases[] = {{OpenResult::Missing, "该串口不存在！"},
                        {OpenResult::Busy, "串口COM1已被其它程序占用"},
                        {OpenResult::Denied, "串口COM1没有访问权限！请把当前用户加入 dialout 组，重新登录后再试"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Harness h;
    h.line.openRule = [&c](const QString&) { return c.result; };
    h.Start();
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, U(c.message));
    EXPECT_EQ(h.prompter.boxes[0].title, U("警告！"));
    EXPECT_FALSE(h.app().comm.PortOpen());
    EXPECT_TRUE(h.line.writes.empty());
    EXPECT_TRUE(h.program().MainWidget()->isVisible());
  }
}

TEST(Startup, ProductModelRecord) {
  struct Case {
    const char* record;  // nullptr: no record
    int option;
    bool enabled;
    const char* after;
  };
  // xinghao.txt picks Option4(n) for 0 to 2, and 9 becomes 2, which is written back. 1 and 2
  // disable Combo10(1), Combo10(2) and Label6. With no record, Option4(1) is chosen, the controls
  // stay enabled and no record is created.
  const Case cases[] = {{"0", 0, true, "0"}, {"1", 1, false, "1"}, {"2", 2, false, "2"}, {"9", 2, false, "2"},
                        {nullptr, 1, true, nullptr}};
  for (const Case& c : cases) {
    Harness h;
    if (c.record) h.folder.WriteText("savefiles/xinghao.txt", c.record);
    h.Start();
    SCOPED_TRACE(c.record ? c.record : "none");
    EXPECT_TRUE(h.form1().Get<QRadioButton>(QStringLiteral("Option4(%1)").arg(c.option))->isChecked());
    for (const char* name : {"Combo10(1)", "Combo10(2)", "Label6"}) EXPECT_EQ(h.form1().Widget(name)->isEnabled(), c.enabled);
    if (c.after) {
      EXPECT_EQ(h.folder.ReadText("savefiles/xinghao.txt"), c.after);
    } else {
      EXPECT_FALSE(h.folder.Exists("savefiles/xinghao.txt"));
    }
  }
}

TEST(Startup, DefaultsOfTheListsAndTheHiddenBoxes) {
  Harness h;
  h.folder.WriteText("savefiles/JZNR.txt", U("静止一\r\n静止二"));
  h.Start();
  struct Pick {
    const char* list;
    int index;
    int count;
  };
  // Each list's default index and item count, after a start with only JZNR.txt present. Combo10(3)
  // has 30 items and no selection. The first line of JZNR.txt fills RichTextBox1(1).
  const Pick picks[] = {{"Combo9", 1, 17},  {"Combo12", 3, 63},  {"Combo13", 16, 17},  {"Combo14", 0, 14},
                        {"Combo4", 5, 17},  {"Combo18", 0, 2},   {"Combo19", 0, 16},   {"Combo25", 3, 73},
                        {"Combo26", 0, 4},  {"Combo27", 1, 10},  {"Combo20", 4, 10},   {"Combo28", 0, 11},
                        {"Combo17", 0, 61}, {"Combo15", 60, 121}, {"Combo21", 6, 7},   {"Combo5", 5, 17},
                        {"Combo10(0)", 0, 2}, {"Combo10(1)", 10, 21}, {"Combo10(2)", 10, 30}, {"Combo10(3)", -1, 30},
                        {"Combo6", 0, 5}};
  for (const Pick& p : picks) {
    auto* list = h.form1().Get<QComboBox>(p.list);
    EXPECT_EQ(list->currentIndex(), p.index) << p.list;
    EXPECT_EQ(list->count(), p.count) << p.list;
  }
  // Combo20's item 4 is padded with 21 leading spaces.
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo20")->itemText(4), QString(21, ' ') + U("取消退出"));
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo15")->itemText(0), U("上移60"));
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo17")->itemText(60), "+60");
  EXPECT_EQ(BoxText(h.form1().Widget("RichTextBox1(1)")), U("静止一"));
  EXPECT_EQ(BoxText(h.form1().Widget("Text1")), "0");
  for (const char* hidden : {"Combo9", "Frame14", "Frame1", "Line5", "Line6", "Shape4", "Shape3", "Label19", "Label2(20)",
                             "Combo1", "Text10", "ListView2"})
    EXPECT_FALSE(h.form1().IsVisible(hidden)) << hidden;
  EXPECT_FALSE(h.form1().Timer("Timer4")->isActive());
  EXPECT_FALSE(h.form1().Timer("Timer2")->isActive());
  EXPECT_EQ(h.form1().Twips("ListView2"), QRect(220, 1160, 6955, 2000));
  EXPECT_EQ(Captions(h.app()).PixelThreshold, 0xD64000);
}

TEST(Startup, FontListsTakeChineseNamesFirstThenTheOthersThenVerticalFonts) {
  Harness h;
  h.Start();
  FillFontLists(h.app(), {"Zeta", U("宋体"), "@Song", "abc", "Alpha", U("@宋体"), U("黑体")});
  auto items = [&](const char* name) {
    QStringList out;
    auto* c = h.form1().Get<QComboBox>(name);
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  // Combo16 keeps the input order within three groups: names with Chinese characters, then the
  // rest, then names starting with @. So Zeta stays ahead of abc and Alpha.
  EXPECT_EQ(items("Combo16"), QStringList({U("宋体"), U("黑体"), "Zeta", "abc", "Alpha", "@Song", U("@宋体")}));
  // Combo11 and Combo24 hold the whole list sorted without regard to case, @ names first, so abc
  // comes before Alpha.
  EXPECT_EQ(items("Combo11"), QStringList({"@Song", U("@宋体"), "abc", "Alpha", "Zeta", U("宋体"), U("黑体")}));
  EXPECT_EQ(items("Combo24"), items("Combo11"));
  EXPECT_EQ(h.form1().Get<QComboBox>("Combo16")->currentIndex(), 0);
}

// The program built on the harness's seams but not started, so that a test can watch start-up.
struct Unstarted {
  // Builds the Program from the harness's clock, prompter, pump, line and folder without starting
  // it, next to its own SkinEngine whose calls a test can read.
  explicit Unstarted(Harness& h) : program(Seams{&h.clock, &h.prompter, &h.pump, &h.line, h.programFolder}) {}
  Program program;
  SkinEngine skin;
};

TEST(Startup, TheRestoredPortChoiceRunsWhileTheSplashShowsItsDesign) {
  Harness h;
  Unstarted u(h);
  App& app = u.program.app();
  struct Seen {
    bool splashVisible = false;
    bool mainVisible = true;
    QSize size;
    QString title = "x", welcome, loading;
    QStringList others;
  } seen;
  auto* portList = app.form1.Get<QComboBox>("Combo1");
  // This handler runs when start-up restores the port choice and notes the splash at that moment;
  // once a size has been noted, later changes are skipped. The initial title x and mainVisible
  // true make the test fail if the handler never runs.
  QObject::connect(portList, &QComboBox::currentIndexChanged, portList, [&] {
    if (seen.size.isValid()) return;
    QWidget* splash = app.form2.Get().Host();
    seen.splashVisible = app.form2.Visible();
    seen.mainVisible = u.program.MainWidget()->isVisible();
    seen.size = WindowTwips(splash);
    seen.title = splash->windowTitle();
    seen.welcome = BoxText(app.form2.Get().Widget("Label2"));
    seen.loading = BoxText(app.form2.Get().Widget("Label1"));
    for (const ControlDef& d : Form2Host::Table()) {
      const QString name = QString::fromUtf8(d.name);
      if (!d.parent && name != "Label1" && name != "Label2" && app.form2.Get().IsVisible(name)) seen.others << name;
    }
  });
  RunStartup(app, u.skin);
  EXPECT_TRUE(seen.splashVisible);
  EXPECT_FALSE(seen.mainVisible);
  // The splash must be shown at 4680 by 3195 twips with an empty title, and only its two labels
  // among the top-level controls, while the main window is still hidden.
  EXPECT_EQ(seen.size, QSize(4680, 3195));
  EXPECT_EQ(seen.title, "");
  EXPECT_EQ(seen.welcome, U("欢迎使用多功能字幕机"));
  EXPECT_EQ(seen.loading, U("正在加载设置，请稍候。。。"));
  EXPECT_TRUE(seen.others.isEmpty()) << seen.others.join(' ').toStdString();
  // Start-up ends with the splash hidden and the main window shown.
  EXPECT_FALSE(app.form2.Visible());
  EXPECT_TRUE(u.program.MainWidget()->isVisible());
}

TEST(Startup, TheSkinGetsItsNumberThenIsLoadedThenApplied) {
  Harness h;
  Unstarted u(h);
  RunStartup(u.program.app(), u.skin);
  // RunStartup makes exactly three skin calls: the skin number 6 first, then load, then apply.
  ASSERT_EQ(u.skin.Calls().size(), 3u);
  EXPECT_EQ(u.skin.Calls()[0].dispatchNumber, 0x6803000Au);
  EXPECT_EQ(u.skin.Calls()[0].value, 6);
  EXPECT_EQ(u.skin.Calls()[1].dispatchNumber, 0x6003000Cu);
  EXPECT_EQ(u.skin.Calls()[2].dispatchNumber, 0x6003000Bu);
}

TEST(Startup, SkinIsSetThenLoadedThenApplied) {
  SkinEngine skin;
  skin.SetProperty(SkinEngine::kSkinNumber, 6);
  skin.Invoke(SkinEngine::kLoadSkin);
  skin.Invoke(SkinEngine::kApplySkin);
  // Called through the named constants, the same three dispatch numbers come out in the same
  // order.
  ASSERT_EQ(skin.Calls().size(), 3u);
  EXPECT_EQ(skin.Calls()[0].dispatchNumber, 0x6803000Au);
  EXPECT_EQ(skin.Calls()[0].value, 6);
  EXPECT_EQ(skin.Calls()[1].dispatchNumber, 0x6003000Cu);
  EXPECT_EQ(skin.Calls()[2].dispatchNumber, 0x6003000Bu);
}

// capdesk unpacked into a folder named in GBK or Latin-1, beside the look-alike folder that the
// decoded name gives, with files of its own: every file of the program is its own folder's, the
// title, the address book, the help text, the port file; 关闭字幕 goes out on the port its own
// comports.txt names, exit saves the records there, and the look-alike stays as it was.
TEST(Startup, AFolderNamedOutsideUtf8IsTheProgramsOwnAndNotItsLookAlike) {
  // The program folder's name is one of two byte strings. LookAlike gives the name that its
  // decoded form would lead to, and that folder is filled with different files, including a
  // COM.TXT of its own. The program must read its own title, the one entry of its own data.txt
  // into ListView1, its own help text and its own port path. At exit it must write its own COM.TXT
  // and BTL.TXT without a message and leave the look-alike's tree byte for byte as it was.
  for (const QByteArray& name : {QByteArray("\xd7\xd6\xc4\xbb"), QByteArray("caf\xe9")}) {
    SCOPED_TRACE(name.toHex().toStdString());
    Harness h;
    h.programFolder = h.folder.Native() + '/' + name;
    const QByteArray lookAlike = h.folder.Native() + '/' + sandbox::LookAlike(name);
    for (const auto& [folder, files] : {
             std::pair{h.programFolder, std::vector<std::pair<QByteArray, QByteArray>>{
                                            {"comports.txt", "COM1=/dev/own-com1\r\n"},
                                            {"SoFtwareName.TXT", ToGbk(U("本机字幕\r\n"))},
                                            {"data.txt", "5\r\nA\r\n"},
                                            {"help/other_readme.txt", ToGbk(U("本机帮助"))}}},
             std::pair{lookAlike, std::vector<std::pair<QByteArray, QByteArray>>{
                                      {"comports.txt", "COM1=/dev/look-alike-com1\r\n"},
                                      {"SoFtwareName.TXT", ToGbk(U("别人的\r\n"))},
                                      {"data.txt", "9\r\nZ\r\n7\r\nY\r\n"},
                                      {"help/other_readme.txt", ToGbk(U("别人的帮助"))},
                                      {"savefiles/COM.TXT", "3"}}}})
      for (const auto& [file, content] : files) ASSERT_TRUE(sandbox::MakeFileWithFolders(folder, file, content));
    const std::vector<QByteArray> theirs = sandbox::TreeByBytes(lookAlike);

    h.Start();
    EXPECT_EQ(h.program().MainWidget()->windowTitle(), U("本机字幕"));
    EXPECT_EQ(h.form1().Get<QTreeWidget>("ListView1")->topLevelItemCount(), 1);
    ShowHelpText(h.app(), "other_readme.txt", U("其他功能"));
    EXPECT_EQ(BoxText(h.app().form2.Get().Widget("RichTextBox1")), U("本机帮助"));
    h.ForgetLine();
    // Command11(1) opens the port named by the program's own comports.txt and writes one frame to
    // it.
    h.Click("Command11(1)");
    ASSERT_EQ(h.line.opens.size(), 1u);
    EXPECT_EQ(h.line.opens[0].path, "/dev/own-com1");
    ASSERT_EQ(h.line.writes.size(), 1u);
    EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 19 00 00");
    h.program().Close();
    EXPECT_TRUE(h.prompter.boxes.empty());
    EXPECT_EQ(sandbox::ReadByBytes(h.programFolder + "/savefiles/COM.TXT"), "1");
    EXPECT_EQ(sandbox::ReadByBytes(h.programFolder + "/savefiles/BTL.TXT"), "7");
    EXPECT_EQ(sandbox::ReadByBytes(h.programFolder + "/data.txt"), "5\r\nA\r\n");
    EXPECT_EQ(sandbox::TreeByBytes(lookAlike), theirs);
    // The temporary folder must hold just the two folders, so nothing was created under any other
    // name.
    EXPECT_EQ(sandbox::NamesByBytes(h.folder.Native()), std::vector<QByteArray>({name, sandbox::LookAlike(name)}));
  }
}

}  // namespace
}  // namespace capdesk::test
