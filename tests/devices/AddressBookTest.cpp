/*
 * Tests the device address book held in ListView1 of the main form. It covers loading rows from
 * data.txt and check marks from savefiles/Lv1Checked.TXT at start-up, the Add (Command19) and
 * Modify (Command22) buttons with their code checks, deletion by a right-button release, and how
 * checked rows become the address queue. The Book fixture drives a Harness: Start runs the app and
 * drops the start-up line traffic, helpers fill the Text8 boxes and click buttons, and Rows
 * snapshots the tree. Files are read back from the harness folder to see what each action wrote. A
 * final test checks that the book's event listener is gone before the list's viewport is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "common/GbkCodec.h"
#include "devices/AddressBook.h"
#include "devices/SendTarget.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

// Expected texts hold Chinese, so literals are taken as UTF-8 to compare equal to the QStrings the
// widgets return.
QString U(const char* s) { return QString::fromUtf8(s); }

// Snapshot of one tree row: column 0 text, column 1 text, and whether column 0 is checked; the
// defaulted == lets EXPECT_EQ compare whole vectors of rows.
struct Row {
  QString code;
  QString description;
  bool checked;
  bool operator==(const Row&) const = default;
};

// gtest uses this to print a Row in failure messages, as code|description|checked.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.code.toStdString() << "|" << r.description.toStdString() << "|" << r.checked;
}

class Book : public ::testing::Test {
 protected:
  // ForgetLine after start-up drops the port traffic of the start, so later counts of writes and
  // opens see only the test's own.
  void Start() {
    h.Start();
    h.ForgetLine();
  }
  QTreeWidget* List() { return h.form1().Get<QTreeWidget>("ListView1"); }
  // Reads every top-level item in list order, so a vector comparison also checks row order.
  std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (int i = 0; i < List()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* r = List()->topLevelItem(i);
      rows.push_back({r->text(0), r->text(1), r->checkState(0) == Qt::Checked});
    }
    return rows;
  }
  QTreeWidgetItem* RowAt(int i) { return List()->topLevelItem(i); }
  // Sets a box as a paste would, without the box's own validator (tested with the main window).
  void Type(const char* box, const QString& text) {
    QWidget* w = h.form1().Widget(box);
    const QSignalBlocker quiet(w);
    SetBoxText(w, text);
  }
  QString Box(const char* box) { return BoxText(h.form1().Widget(box)); }
  // Code box first, then description, then the Add button, as an operator would fill them.
  void Add(const QString& code, const QString& description) {
    Type("Text8(0)", code);
    Type("Text8(1)", description);
    h.Click("Command19");
  }
  // The selection is cleared first so that, after setting the current row, selectedItems can be
  // expected to hold that row.
  void Select(int i) {
    List()->clearSelection();
    List()->setCurrentItem(RowAt(i));
  }
  // Modify acts on the selected row, so the row is selected before the boxes are filled.
  void Modify(int row, const QString& code, const QString& description) {
    Select(row);
    Type("Text8(0)", code);
    Type("Text8(1)", description);
    h.Click("Command22");
  }
  void ReleaseOn(int row, Qt::MouseButton button) {
    // Row -1 aims 5 px in from the viewport's bottom-left corner, a point below any row of a short
    // or empty list; otherwise the centre of the row's rectangle. mouseClick sends both press and
    // release.
    const QPoint at = row >= 0 ? List()->visualItemRect(RowAt(row)).center() : QPoint(5, List()->viewport()->height() - 5);
    QTest::mouseClick(List()->viewport(), button, {}, at);
  }
  QString Caption() { return BoxText(h.form1().Widget("Frame13")); }
  QByteArray DataFile() { return h.folder.ReadBytes("data.txt"); }
  QString Flags() { return h.folder.ReadText("savefiles/Lv1Checked.TXT"); }
  // ASSERT stops the check when the count is wrong, so boxes[0] is never read from an empty list.
  void CheckMessage(const char* text) {
    ASSERT_EQ(h.prompter.boxes.size(), 1u) << text;
    EXPECT_EQ(h.prompter.boxes[0].text, U(text));
    EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(h.prompter.boxes[0].buttons, MsgButtons::OkOnly);
  }
  Harness h;
};

// Header texts are those of the two columns; a row made by Add is user-checkable and starts
// unchecked.
TEST_F(Book, TwoColumnsAndACheckBoxOnEveryRow) {
  Start();
  ASSERT_EQ(List()->columnCount(), 2);
  EXPECT_EQ(List()->headerItem()->text(0), U("地址码"));
  EXPECT_EQ(List()->headerItem()->text(1), U("设备地址说明"));
  Add("8", "x");
  EXPECT_TRUE(RowAt(0)->flags() & Qt::ItemIsUserCheckable);
  EXPECT_EQ(RowAt(0)->checkState(0), Qt::Unchecked);
}

// data.txt alternates code and description lines; "254" is followed by an empty line, giving an
// empty description. The flags line has four characters for three rows, and only the first three
// are used. Loading leaves the flags file as it was. GetCheckedAddrs joins the codes of checked
// rows, each padded to three digits: 5 and 254 give "005254".
TEST_F(Book, StartUpLoadsRowsCaptionAndCheckMarksWithoutRewritingTheFlags) {
  h.folder.WriteText("data.txt", U("5\r\n一号演播室\r\n17\r\n二号\r\n254\r\n\r\n"));
  h.folder.WriteText("savefiles/Lv1Checked.TXT", "1011");
  Start();
  EXPECT_EQ(Rows(), (std::vector<Row>{{"5", U("一号演播室"), true}, {"17", U("二号"), false}, {"254", "", true}}));
  EXPECT_EQ(Caption(), U("设备地址队列 -- 共有3条设备地址记录"));
  EXPECT_EQ(Flags(), "1011");
  EXPECT_EQ(GetCheckedAddrs(List()), "005254");
}

// Two flags for three rows: the third row loads unchecked ("100"). A check change rewrites the
// file with exactly one character per row, so "10" becomes "101" and then "001".
TEST_F(Book, ShortFlagsLineLeavesLaterRowsUncheckedAndACheckRewritesTheLine) {
  h.folder.WriteText("data.txt", "1\r\na\r\n2\r\nb\r\n3\r\nc\r\n");
  h.folder.WriteText("savefiles/Lv1Checked.TXT", "10");
  Start();
  EXPECT_EQ(GetCheckedFlags(List()), "100");
  RowAt(2)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(h.folder.ReadBytes("savefiles/Lv1Checked.TXT"), "101");
  RowAt(0)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(h.folder.ReadBytes("savefiles/Lv1Checked.TXT"), "001");
}

// Only a change of check state writes the flags file; a text change of column 1 does not create
// it.
TEST_F(Book, ATextChangeOfARowIsNoCheckChange) {
  h.folder.WriteText("data.txt", "1\r\na\r\n");
  Start();
  RowAt(0)->setText(1, "b");
  EXPECT_FALSE(h.folder.Exists("savefiles/Lv1Checked.TXT"));
}

// Without data.txt the caption is not set at all (it stays empty rather than showing a count), and
// the flags file, although it holds "111", is not applied.
TEST_F(Book, WithoutDataFileTheBookIsEmptyTheCaptionStaysAndTheFlagsAreNotRead) {
  h.folder.WriteText("savefiles/Lv1Checked.TXT", "111");
  Start();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(GetCheckedFlags(List()), "");
}

// Loading never creates the flags file; it is written only when a mark changes.
TEST_F(Book, WithoutFlagsFileEveryRowIsUncheckedAndNoFileIsMade) {
  h.folder.WriteText("data.txt", "1\r\na\r\n2\r\nb\r\n");
  Start();
  EXPECT_EQ(GetCheckedFlags(List()), "00");
  EXPECT_FALSE(h.folder.Exists("savefiles/Lv1Checked.TXT"));
}

// CRLF, LF and a lone CR each end a line; a code with no description line after it makes a row
// with an empty description; a blank line at the end adds no row. Each case uses a fresh Harness
// so no file or row carries over.
TEST_F(Book, HandEditedFilesLoadAsTheOperatorWrote) {
  struct Case {
    const char* file;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"5\r\nA\r\n9", {{"5", "A", false}, {"9", "", false}}},    // ends in the middle of a row
      {"5\r\nA\r\n9\r\n", {{"5", "A", false}, {"9", "", false}}},
      {"5\nA\n9\nB\n", {{"5", "A", false}, {"9", "B", false}}},  // LF line ends
      {"5\rA\r", {{"5", "A", false}}},
      {"5\r\nA\r\n\r\n", {{"5", "A", false}}},                   // a blank line left at the end
  };
  for (const Case& c : cases) {
    Harness fresh;
    fresh.folder.WriteText("data.txt", c.file);
    fresh.Start();
    auto* list = fresh.form1().Get<QTreeWidget>("ListView1");
    std::vector<Row> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      rows.push_back({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1), false});
    EXPECT_EQ(rows, c.rows) << c.file;
  }
}

// Of "abc", "07", "300", "5" and "-1" only "5" becomes a checkable row, so five 1-flags load as
// "00010"; the other rows stay listed without a check box and carry a tooltip. With the queue
// target chosen, the send writes a frame and then only the byte 05.
TEST_F(Book, ACodeThatIsNoAddressStaysInTheBookButNeverInTheQueue) {
  h.folder.WriteText("data.txt", "abc\r\nA\r\n07\r\nB\r\n300\r\nC\r\n5\r\nD\r\n-1\r\nE\r\n");
  h.folder.WriteText("savefiles/Lv1Checked.TXT", "11111");
  Start();
  ASSERT_EQ(Rows().size(), 5u);
  EXPECT_EQ(GetCheckedFlags(List()), "00010");
  EXPECT_EQ(GetCheckedAddrs(List()), "005");
  EXPECT_FALSE(RowAt(0)->flags() & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(RowAt(0)->toolTip(0).isEmpty());
  h.form1().Get<QRadioButton>("Option2(2)")->setChecked(true);
  h.Click("Command11(1)");
  ASSERT_EQ(h.line.writes.size(), 2u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 19 00 01");
  EXPECT_EQ(Hex(h.line.writes[1].bytes), "05");
  // Fixed with "修改", the row can join the queue.
  Modify(1, "7", "B");
  EXPECT_TRUE(RowAt(1)->flags() & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(RowAt(1)->toolTip(0).isEmpty());
  RowAt(1)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(GetCheckedAddrs(List()), "007005");
}

// Each typed code goes through Add in a fresh harness. More than three digits are cut to the first
// three and the box shows the cut text ("1234" stores "123"; "2555" becomes "255" and is then
// refused as over 254). Leading zeros are dropped in the row but kept in the box ("05" stores
// "5"). An empty, decimal, signed or space-led text is refused as not numeric. A refused code
// never creates data.txt.
TEST_F(Book, TheCodeCheckOfAdd) {
  struct Case {
    const char* typed;
    const char* stored;   // nullptr: refused
    const char* message;  // for a refusal
    const char* boxAfter;
  };
  const Case cases[] = {
      {"1234", "123", nullptr, "123"},
      {"254", "254", nullptr, "254"},
      {"05", "5", nullptr, "05"},
      {"000", "0", nullptr, "000"},
      {"255", nullptr, "地址码不能大于254", "255"},
      {"2555", nullptr, "地址码不能大于254", "255"},
      {"", nullptr, "地址码必须是数字", ""},
      {"1.5", nullptr, "地址码必须是数字", "1.5"},
      {"-1", nullptr, "地址码必须是数字", "-1"},
      {" 7", nullptr, "地址码必须是数字", " 7"},
  };
  for (const Case& c : cases) {
    Harness fresh;
    fresh.Start();
    // Clears any boxes raised by start-up, so only the Add's own message is counted.
    fresh.prompter.boxes.clear();
    {
      QWidget* box = fresh.form1().Widget("Text8(0)");
      const QSignalBlocker quiet(box);
      // The blocker keeps the box's change signals quiet, so only the Add button's check acts on
      // the text.
      SetBoxText(box, c.typed);
    }
    fresh.Click("Command19");
    auto* list = fresh.form1().Get<QTreeWidget>("ListView1");
    EXPECT_EQ(BoxText(fresh.form1().Widget("Text8(0)")), c.boxAfter) << c.typed;
    if (c.stored) {
      ASSERT_EQ(list->topLevelItemCount(), 1) << c.typed;
      EXPECT_EQ(list->topLevelItem(0)->text(0), c.stored);
      EXPECT_TRUE(fresh.prompter.boxes.empty()) << c.typed;
    } else {
      EXPECT_EQ(list->topLevelItemCount(), 0) << c.typed;
      EXPECT_FALSE(fresh.folder.Exists("data.txt")) << c.typed;
      ASSERT_EQ(fresh.prompter.boxes.size(), 1u) << c.typed;
      EXPECT_EQ(fresh.prompter.boxes[0].text, U(c.message));
      EXPECT_EQ(fresh.prompter.boxes[0].title, U("错误"));
      EXPECT_EQ(fresh.prompter.boxes[0].icon, MsgIcon::None);
    }
  }
}

// The new row is appended unchecked and data.txt is rewritten whole in GBK with CRLF after every
// line. The caption switches to the shorter text Add uses. The flags file is left at "1", since a
// missing flag already loads as unchecked.
TEST_F(Book, AddAppendsAnUncheckedRowAndRewritesTheFile) {
  h.folder.WriteText("data.txt", U("5\r\n一号\r\n"));
  h.folder.WriteText("savefiles/Lv1Checked.TXT", "1");
  Start();
  Add("12", U("二号机房"));
  EXPECT_EQ(Rows(), (std::vector<Row>{{"5", U("一号"), true}, {"12", U("二号机房"), false}}));
  EXPECT_EQ(DataFile(), ToGbk(U("5\r\n一号\r\n12\r\n二号机房\r\n")));
  EXPECT_EQ(Caption(), U("设备地址队列 -- 共有2条记录"));
  EXPECT_EQ(Flags(), "1");  // the shorter line already says the new row is unchecked
  EXPECT_EQ(Box("Text8(0)"), "12");  // the boxes keep what was typed
  EXPECT_EQ(Box("Text8(1)"), U("二号机房"));
}

// The clash is by value: "05" matches the existing "5". The existing row becomes the only selected
// row, replacing the earlier selection of row 1. The refusal has an empty title, and the file and
// caption stay as loaded.
TEST_F(Book, ADuplicateIsRefusedAndTheExistingRowSelected) {
  h.folder.WriteText("data.txt", "5\r\nA\r\n9\r\nB\r\n");
  Start();
  Select(1);
  Add("05", "C");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("地址码已存在，不能重复！"));
  EXPECT_EQ(h.prompter.boxes[0].title, "");
  EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::None);
  EXPECT_EQ(List()->selectedItems(), QList<QTreeWidgetItem*>({RowAt(0)}));
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(DataFile(), "5\r\nA\r\n9\r\nB\r\n");
  EXPECT_EQ(Caption(), U("设备地址队列 -- 共有2条设备地址记录"));
}

// The description is a run of one repeated character. Add keeps 31 and 33 characters whole but
// cuts 34 to 30; Modify cuts 61 to 60 and keeps 60. Both the box and the row show the kept text.
TEST_F(Book, DescriptionCuts) {
  struct Case {
    bool modify;
    int typed;
    int kept;
  };
  const Case cases[] = {{false, 34, 30}, {false, 33, 33}, {false, 31, 31}, {true, 61, 60}, {true, 60, 60}};
  for (const Case& c : cases) {
    Harness fresh;
    fresh.folder.WriteText("data.txt", "1\r\nx\r\n");
    fresh.Start();
    auto* list = fresh.form1().Get<QTreeWidget>("ListView1");
    const QString typed = QString(c.typed, QChar(0x5B57));
    SetBoxText(fresh.form1().Widget("Text8(0)"), c.modify ? "1" : "2");
    SetBoxText(fresh.form1().Widget("Text8(1)"), typed);
    if (c.modify) list->setCurrentItem(list->topLevelItem(0));
    fresh.Click(c.modify ? "Command22" : "Command19");
    const QString kept = typed.left(c.kept);
    EXPECT_EQ(BoxText(fresh.form1().Widget("Text8(1)")), kept) << c.typed;
    EXPECT_EQ(list->topLevelItem(c.modify ? 0 : 1)->text(1), kept) << c.typed;
  }
}

// CRLF and a lone LF each become a single space, in the row and in the saved file, so a
// description always stays on one file line.
TEST_F(Book, ALineBreakInADescriptionIsStoredAsOneSpace) {
  Start();
  Add("3", "Hall A\r\nleft\nside");
  EXPECT_EQ(Rows()[0].description, "Hall A left side");
  EXPECT_EQ(DataFile(), "3\r\nHall A left side\r\n");
}

// A modified row keeping its own code is no clash. "010" is stored as "10". The check mark stays
// on the row and the flags file is not rewritten. The caption takes Modify's own short text.
TEST_F(Book, ModifyChangesTheSelectedRowAndKeepsItsCheckMark) {
  h.folder.WriteText("data.txt", "5\r\nA\r\n9\r\nB\r\n");
  h.folder.WriteText("savefiles/Lv1Checked.TXT", "01");
  Start();
  Modify(1, "9", "B2");  // its own code is no clash
  EXPECT_TRUE(h.prompter.boxes.empty());
  Modify(1, "010", "C");
  EXPECT_EQ(Rows(), (std::vector<Row>{{"5", "A", false}, {"10", "C", true}}));
  EXPECT_EQ(DataFile(), "5\r\nA\r\n10\r\nC\r\n");
  EXPECT_EQ(Caption(), U("共有2条记录"));
  EXPECT_EQ(Flags(), "01");
}

// The clashing row 0 becomes the selection; rows and file stay as loaded.
TEST_F(Book, ModifyToAnotherRowsCodeIsRefused) {
  h.folder.WriteText("data.txt", "5\r\nA\r\n9\r\nB\r\n");
  Start();
  Modify(1, "5", "C");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("地址码已存在，不能重复！"));
  EXPECT_EQ(List()->selectedItems(), QList<QTreeWidgetItem*>({RowAt(0)}));
  EXPECT_EQ(Rows(), (std::vector<Row>{{"5", "A", false}, {"9", "B", false}}));
  EXPECT_EQ(DataFile(), "5\r\nA\r\n9\r\nB\r\n");
}

// Without a selected row Modify shows the error box and writes nothing.
TEST_F(Book, ModifyWithNoSelectedRowSaysWhyAndChangesNothing) {
  h.folder.WriteText("data.txt", "5\r\nA\r\n");
  Start();
  List()->clearSelection();
  Type("Text8(0)", "6");
  h.Click("Command22");
  CheckMessage("请先在地址列表中选中要修改的记录");
  EXPECT_EQ(Rows(), (std::vector<Row>{{"5", "A", false}}));
  EXPECT_EQ(DataFile(), "5\r\nA\r\n");
}

// A right release asks a Yes/No question naming the row's code, with No as the default; answering
// No keeps all rows. Answering Yes on row 0 removes it from the list and the file, and rewrites
// the flags as "11" so each mark stays with its row. The caption is not updated by a delete and
// still counts 3.
TEST_F(Book, ARightButtonReleaseAsksToDeleteThatRow) {
  h.folder.WriteText("data.txt", "5\r\nA\r\n9\r\nB\r\n12\r\nC\r\n");
  h.folder.WriteText("savefiles/Lv1Checked.TXT", "011");
  Start();
  h.prompter.answers = {MsgAnswer::No};
  ReleaseOn(1, Qt::RightButton);
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  const MessageBoxRequest& ask = h.prompter.boxes[0];
  EXPECT_EQ(ask.text, U("真的要删除地址为 9 的记录吗？"));
  EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
  EXPECT_EQ(ask.icon, MsgIcon::Question);
  EXPECT_EQ(ask.defaultButton, MsgDefault::Second);
  EXPECT_EQ(ask.title, "");
  EXPECT_EQ(Rows().size(), 3u);
  h.prompter.answers = {MsgAnswer::Yes};
  ReleaseOn(0, Qt::RightButton);
  EXPECT_EQ(Rows(), (std::vector<Row>{{"9", "B", true}, {"12", "C", true}}));
  EXPECT_EQ(DataFile(), "9\r\nB\r\n12\r\nC\r\n");
  EXPECT_EQ(Flags(), "11");  // the marks stay on their rows at the next start
  EXPECT_EQ(Caption(), U("设备地址队列 -- 共有3条设备地址记录"));
}

// A left release raises no question and copies the row's code and description into the two boxes.
TEST_F(Book, ALeftButtonNeverDeletesAndCopiesTheRowIntoTheBoxes) {
  h.folder.WriteText("data.txt", U("5\r\nA\r\n9\r\n北门\r\n"));
  Start();
  ReleaseOn(1, Qt::LeftButton);
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Box("Text8(0)"), "9");
  EXPECT_EQ(Box("Text8(1)"), U("北门"));
}

// A release below the rows of an empty list hits no row and raises no question.
TEST_F(Book, AnEmptyListNeverAsks) {
  Start();
  ReleaseOn(-1, Qt::RightButton);
  EXPECT_TRUE(h.prompter.boxes.empty());
}

// The last delete leaves data.txt and the flags file present but empty. A start with an empty
// data.txt shows a caption counting 0, unlike a missing file, which leaves the caption blank.
TEST_F(Book, DeletingTheLastRowLeavesAnEmptyFileThatLoadsAsAnEmptyBook) {
  h.folder.WriteText("data.txt", "5\r\nA\r\n");
  Start();
  h.prompter.answers = {MsgAnswer::Yes};
  ReleaseOn(0, Qt::RightButton);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(h.folder.Exists("data.txt"));
  EXPECT_EQ(DataFile(), "");
  EXPECT_TRUE(h.folder.Exists("savefiles/Lv1Checked.TXT"));
  EXPECT_EQ(h.folder.ReadBytes("savefiles/Lv1Checked.TXT"), "");
  Harness next;
  next.folder.WriteBytes("data.txt", "");
  next.Start();
  EXPECT_EQ(BoxText(next.form1().Widget("Frame13")), U("设备地址队列 -- 共有0条设备地址记录"));
}

// SelectAddressRow selects the row whose code matches; an unknown code leaves the selection
// unchanged. A second LoadAddressBook rebuilds the same two rows instead of adding more, and
// leaves the flags file as it was.
TEST_F(Book, SelectAddressRowAndARepeatedLoad) {
  h.folder.WriteText("data.txt", "5\r\nA\r\n9\r\nB\r\n");
  h.folder.WriteText("savefiles/Lv1Checked.TXT", "01");
  Start();
  SelectAddressRow(h.app(), "9");
  EXPECT_EQ(List()->selectedItems(), QList<QTreeWidgetItem*>({RowAt(1)}));
  SelectAddressRow(h.app(), "7");
  EXPECT_EQ(List()->selectedItems(), QList<QTreeWidgetItem*>({RowAt(1)}));
  LoadAddressBook(h.app());
  EXPECT_EQ(Rows(), (std::vector<Row>{{"5", "A", false}, {"9", "B", true}}));
  EXPECT_EQ(Flags(), "01");
}

// The view sends events to the book while it is being destroyed, when it can no longer be
// called: the book has stopped listening before the first of its parts goes.
TEST(BookTeardown, TheBookStopsListeningBeforeItsViewIsDestroyed) {
  auto h = std::make_unique<Harness>();
  h->Start();
  auto* list = h->form1().Get<QTreeWidget>("ListView1");
  // QPointer turns null once the AddressBookEvents child is destroyed, so it shows whether the
  // listener still exists.
  const QPointer<QObject> events = list->findChild<QObject*>("AddressBookEvents");
  ASSERT_FALSE(events.isNull());
  bool listeningWhenViewportWent = true;
  // Records, at the moment the viewport is destroyed, whether the listener was still alive.
  QObject::connect(list->viewport(), &QObject::destroyed, [&] { listeningWhenViewportWent = !events.isNull(); });
  // Destroying the harness tears down the whole window, viewport included.
  h.reset();
  EXPECT_FALSE(listeningWhenViewportWent);
}

}  // namespace
}  // namespace capdesk::test
