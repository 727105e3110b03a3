/*
 * Drives the Qt side of QtPrompter under a live QApplication. The list test lets a zero-delay
 * timer inspect and close the popup menu that PickFromList opens. The filter test applies
 * SetFileFilters to a real QFileDialog over a temporary folder, then reads back the dialog's type
 * combo and, by polling, its file list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "tests/support/TempFolder.h"
#include "window/QtPrompter.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The drop-down as the operator sees it: exactly as wide as asked, in the list's font.
TEST(QtPrompter, ADroppedListIsAsWideAsItsButtonInTheListsFont) {
  QFont font(U("宋体"));
  font.setPointSizeF(10.5);
  QStringList ports = {U("关闭")};
  for (int n = 1; n <= 12; ++n) ports << QStringLiteral("COM%1").arg(n);
  int width = -1;
  QFont shown;
  // The zero-delay timer fires only once PickFromList has shown its popup and is waiting in the
  // popup's event loop. The lambda reads the popup's width and font there and then closes it,
  // which is what lets the call return.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    width = menu->width();
    shown = menu->font();
    menu->close();
  });
  QtPrompter prompter;
  // The timer closed the popup without a choice, so the result is -1; 97 is the width in pixels
  // that the menu must take exactly.
  EXPECT_EQ(prompter.PickFromList(ports, 1, QPoint(100, 100), 97, font), -1);
  EXPECT_EQ(width, 97);
  EXPECT_EQ(shown.family(), font.family());
  EXPECT_EQ(shown.pointSizeF(), 10.5);
}

// The file names the dialog lists, once its folder is read.
QStringList Listed(QFileDialog& dialog, int expected) {
  auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  QElapsedTimer waited;
  waited.start();
  // The dialog's model reads the folder in the background, so rows are polled every 10 ms for up
  // to 5 seconds, until at least the expected number show. If there is no view, the loop is
  // skipped and the list comes back empty.
  while (view && waited.elapsed() < 5000) {
    names.clear();
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) names << view->model()->index(row, 0, root).data().toString();
    if (names.size() >= expected) break;
    QTest::qWait(10);
  }
  names.sort();
  return names;
}

// Each filter is text and patterns separated by |. The combo must show each text unchanged,
// parentheses included. The list must hold only the files that the first pattern set matches, so
// the third case shows two entries but lists only a.bmp.
TEST(QtPrompter, FileDialogShowsEachFilterAsWrittenAndListsItsFiles) {
  struct Case {
    QString filter;
    QStringList shown;
    QStringList listed;
  };
  const Case cases[] = {
      {"All files (*.bin)|*.bin", {"All files (*.bin)"}, {"font.bin"}},
      {"All files (*.bmp;*.gif;*.jpg;*.ico;*.jpeg)|*.bmp;*.gif;*.jpg;*.ico;*.jpeg",
       {"All files (*.bmp;*.gif;*.jpg;*.ico;*.jpeg)"},
       {"a.bmp", "b.gif", "c.jpg", "d.ico", "e.jpeg"}},
      {U("图片|*.bmp|字库|*.bin"), {U("图片"), U("字库")}, {"a.bmp"}},
  };
  TempFolder folder;
  // notes.txt matches no filter, so it must never be listed.
  for (const char* file : {"a.bmp", "b.gif", "c.jpg", "d.ico", "e.jpeg", "font.bin", "notes.txt"}) folder.WriteText(file, "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter.toStdString());
    QFileDialog dialog(nullptr, QString(), folder.Path());
    SetFileFilters(dialog, c.filter);
    auto* shown = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(shown, nullptr);
    QStringList texts;
    for (int i = 0; i < shown->count(); ++i) texts << shown->itemText(i);
    EXPECT_EQ(texts, c.shown);
    dialog.show();
    EXPECT_EQ(Listed(dialog, c.listed.size()), c.listed);
  }
}

}  // namespace
}  // namespace capdesk::test
