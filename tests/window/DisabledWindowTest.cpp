#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include "devices/Form1Enabled.h"
#include "devices/ReportWindow.h"
#include "devices/StatusBox.h"
#include "tests/support/Harness.h"
#include "window/WindowLayout.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The main window while it is disabled: during the flash after a send, and while a report is open.
class DisabledWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    // The other-functions panel holds labels that the program itself disables.
    Label8Click(h.app());
    ASSERT_FALSE(h.form1().Widget("Label2(15)")->isEnabled());
    ASSERT_TRUE(h.form1().IsVisible("Label2(15)"));
    h.SetText("RichTextBox1(0)", QString(U("一行\r\n")).repeated(60));
    SendBox()->verticalScrollBar()->setValue(0);
    // No caret or focus frame that the report window, taking the focus, would hide.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    h.ForgetLine();
  }

  QAbstractScrollArea* SendBox() { return h.form1().Get<QAbstractScrollArea>("RichTextBox1(0)"); }

  // What the operator sees of the window, the status box's area left out.
  QImage Look() {
    QImage image = h.program().MainWidget()->grab().toImage();
    QWidget* box = h.form1().Widget("Text11");
    QPainter(&image).fillRect(QRect(box->mapTo(h.program().MainWidget(), QPoint(0, 0)), box->size()), Qt::black);
    return image;
  }

  // A click on a toolbar button and on a panel item, a key in the send box and a wheel turn over
  // it, each as the operator would give them. Returns what of them reached the window.
  QStringList TryInput() {
    QStringList reached;
    h.line.writes.clear();
    QTest::mouseClick(h.form1().Widget("Command11(1)"), Qt::LeftButton);
    if (!h.line.writes.empty()) reached << "button click";
    h.line.writes.clear();
    QTest::mouseClick(h.form1().Widget("Label2(2)"), Qt::LeftButton);
    if (!h.line.writes.empty()) reached << "item click";
    h.line.writes.clear();
    const QString text = BoxText(SendBox());
    QTest::keyClick(SendBox(), Qt::Key_X);
    if (BoxText(SendBox()) != text) reached << "key";
    QWidget* view = SendBox()->viewport();
    QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    if (SendBox()->verticalScrollBar()->value() != 0) reached << "wheel";
    SetBoxText(SendBox(), text);
    SendBox()->verticalScrollBar()->setValue(0);
    return reached;
  }

  Harness h;
};

TEST_F(DisabledWindow, TheFlashAfterASendTakesNoInputAndChangesNoControlsLook) {
  const QImage before = Look();
  bool enabledDuring = true;
  QImage during;
  QStringList reachedDuring{"(no flash)"};
  h.clock.duringSleep = [&](int64_t ms) {
    if (ms != 2000 || !during.isNull()) return;
    enabledDuring = Form1Enabled(h.app());
    ASSERT_TRUE(h.form1().IsVisible("Text11"));
    during = Look();
    reachedDuring = TryInput();
  };
  FlashSent(h.app());
  h.clock.duringSleep = nullptr;
  EXPECT_FALSE(enabledDuring);
  EXPECT_EQ(reachedDuring, QStringList());
  EXPECT_TRUE(during == before) << "the controls look different during the flash";
  // The disabled labels keep their own look, and the window takes input again afterwards.
  EXPECT_FALSE(h.form1().Widget("Label2(15)")->isEnabled());
  EXPECT_TRUE(Form1Enabled(h.app()));
  EXPECT_EQ(TryInput(), QStringList({"button click", "item click", "key", "wheel"}));
}

TEST_F(DisabledWindow, AnOpenReportTakesTheWindowsInputUntilItIsClosed) {
  const QImage before = Look();
  const QString report = U("报告");
  ShowReport(h.app(), report);
  EXPECT_FALSE(Form1Enabled(h.app()));
  EXPECT_TRUE(Look() == before) << "the controls look different while the report is open";
  EXPECT_EQ(TryInput(), QStringList());
  // The report window itself stays usable: End takes the caret of its box to the end of the line.
  auto* reportBox = qobject_cast<QTextEdit*>(h.app().form2.Get().Widget("RichTextBox1"));
  ASSERT_NE(reportBox, nullptr);
  ASSERT_EQ(reportBox->textCursor().position(), 0);
  QTest::keyClick(reportBox, Qt::Key_End);
  EXPECT_EQ(reportBox->textCursor().position(), report.size());
  h.app().form2.Get().Host()->close();
  EXPECT_TRUE(Form1Enabled(h.app()));
  EXPECT_EQ(TryInput(), QStringList({"button click", "item click", "key", "wheel"}));
}

}  // namespace
}  // namespace capdesk::test
