/*
 * Clicks items of the other-functions panel in the running program and checks the exact bytes that
 * a box on the far end of a pseudo-terminal receives. Item delivers a synthetic press and release
 * to a Label2 element. Each test then waits in PtyBox for the expected frame and checks the
 * program's state afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "tests/support/ProgramOnPty.h"
#include "tests/support/PtyBox.h"

namespace capdesk::test {
namespace {

// The panel's items on a real pseudo-terminal with the real clock.
class PanelOnPty : public ProgramOnPty {
 protected:
  // The two events go straight to the label through sendEvent, so no event loop or real pointer is
  // involved. The release carries no held buttons, which matches a real release.
  void Item(int index) {
    QWidget* w = form1().Widget(QStringLiteral("Label2(%1)").arg(index));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    }
  }
};

TEST_F(PanelOnPty, ADisplaySwitchReachesTheBox) {
  PtyBox box(pty, {});
  Start();
  Item(19);
  EXPECT_EQ(Hex(box.ReceivedAtLeast(7)), "5A 5B FF 13 00 11 00");
  EXPECT_TRUE(prompter.boxes.empty());
  // The item opens the port only for its frame, and the port is closed again once the item's work
  // ends.
  EXPECT_FALSE(program->app().comm.PortOpen());
}

TEST_F(PanelOnPty, TheAddressDialogWritesTheEnteredAddress) {
  PtyBox box(pty, {});
  Start();
  Item(10);
  Form& f2 = program->app().form2.Get();
  f2.Get<QLineEdit>("Text1")->setText("5");
  f2.Get<QPushButton>("Command1")->click();
  // The 5 typed into the dialog becomes the frame's last byte. It is also copied into the main
  // window's Text1, and clicking the button unloads the dialog.
  EXPECT_EQ(Hex(box.ReceivedAtLeast(6)), "5A 5B FF 11 00 05");
  EXPECT_EQ(BoxText(form1().Widget("Text1")), "5");
  EXPECT_FALSE(program->app().form2.Loaded());
}

}  // namespace
}  // namespace capdesk::test
