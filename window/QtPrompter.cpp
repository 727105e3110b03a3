#include "window/QtPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "common/EventPump.h"
#include "common/Controls.h"
#include "common/InputHold.h"
#include "devices/Form2.h"
#include "window/BoxOwner.h"

namespace capdesk {
namespace {

// The texts break their own lines where they are to break. The toolkit would wrap every line
// wider than half the screen, leaving the last few characters on a line of their own; a line
// stays whole as long as the widest box the toolkit makes has room for it.
void KeepLinesWhole(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QScreen* screen = box.screen();
  if (!label || !screen) return;
  const int screenWidth = screen->availableGeometry().width();
  const int widestBox = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
  const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
  const int iconColumn = 2 * box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  const int room = widestBox - margins.left() - margins.right() - iconColumn;
  const QFontMetrics fm(label->font());
  int widest = 0;
  for (const QString& line : label->text().split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  label->setMinimumWidth(std::min(widest, room));
}

// A box or dialog transient for the window it belongs to and centred over it. Qt centres a
// dialog before it takes its final size, which puts it off the centre; this one centres itself
// again once sized.
template <class Dialog>
class Owned : public Dialog {
 public:
  using Dialog::Dialog;

 protected:
  void showEvent(QShowEvent* event) override {
    Dialog::showEvent(event);
    if (QWidget* owner = Dialog::parentWidget()) CentreOver(this, owner->window());
  }
};

// The delivery before a box ends once nothing is left to deliver; events that keep coming end it
// after this long, which the operator does not see as a box come late.
constexpr int kQueuedRequestsMs = 100;

// Called inside the wait, before the box, dialog or list stands over the main window. A close
// that the window manager asked while the program waited on the line is still in the window
// system's queue, and the toolkit refuses a close for a window that a modal box blocks: first
// delivered inside the box, it would be lost. Delivered now, it reaches the main window while a
// wait runs, and is held as every close in the middle of an operation. The toolkit counts a
// close among the operator's input, so all that is queued is delivered; what the operator did
// meanwhile, on any of the program's windows, is dropped as the box would drop it. A click
// queued for the second window behind the one that raised this box would otherwise start its
// operation a second time, inside the first.
void DeliverQueuedRequests() {
  if (!BoxesMainWindow()) return;
  const ProgramInputHold hold;
  QCoreApplication::processEvents(QEventLoop::AllEvents, kQueuedRequestsMs);
}

}  // namespace

MsgAnswer QtPrompter::Ask(const MessageBoxRequest& r) {
  const EventWait wait;
  DeliverQueuedRequests();
  Owned<QMessageBox> box(BoxOwner());
  box.setWindowTitle(r.title);
  box.setText(ToQtBreaks(r.text));
  switch (r.icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
  }
  KeepLinesWhole(box);
  if (r.systemModal) box.setWindowModality(Qt::ApplicationModal);
  if (r.buttons == MsgButtons::YesNo) {
    auto* yes = box.addButton(QString::fromUtf8("是(&Y)"), QMessageBox::YesRole);
    auto* no = box.addButton(QString::fromUtf8("否(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(r.defaultButton == MsgDefault::Second ? no : yes);
    box.exec();
    return box.clickedButton() == yes ? MsgAnswer::Yes : MsgAnswer::No;
  }
  if (r.buttons == MsgButtons::OkCancel) {
    auto* ok = box.addButton(QString::fromUtf8("确定"), QMessageBox::AcceptRole);
    auto* cancel = box.addButton(QString::fromUtf8("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(r.defaultButton == MsgDefault::Second ? cancel : ok);
    box.exec();
    return box.clickedButton() == ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
  }
  box.addButton(QString::fromUtf8("确定"), QMessageBox::AcceptRole);
  box.exec();
  return MsgAnswer::Ok;
}

void SetFileFilters(QFileDialog& dialog, const QString& filter) {
  // "名称|*.a;*.b|名称|*.c": Qt filters on "名称 (*.a *.b)", the list shows each 名称 as written.
  const QStringList parts = filter.split('|');
  QStringList descriptions, filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    descriptions << parts[i];
    filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  }
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(filters);
  // The dialog takes its patterns from its own filter list, not from the texts it shows.
  if (auto* shown = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
    for (int i = 0; i < shown->count() && i < descriptions.size(); ++i) shown->setItemText(i, descriptions[i]);
}

QString QtPrompter::OpenFile(const FileDialogRequest& r) {
  const EventWait wait;
  DeliverQueuedRequests();
  Owned<QFileDialog> dialog(BoxOwner(), r.title, r.initialDir);
  dialog.setFileMode(QFileDialog::ExistingFile);
  SetFileFilters(dialog, r.filter);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

void QtPrompter::Beep() { QApplication::beep(); }

int QtPrompter::PickFromList(const QStringList& items, int current, const QPoint& globalPos, int widthPx,
                             const QFont& font) {
  const EventWait wait;
  DeliverQueuedRequests();
  QMenu menu;
  menu.setFont(font);
  menu.setFixedWidth(widthPx);
  QAction* active = nullptr;
  for (int i = 0; i < items.size(); ++i) {
    QAction* a = menu.addAction(items[i]);
    a->setData(i);
    if (i == current) active = a;
  }
  if (active) menu.setActiveAction(active);
  QAction* picked = menu.exec(globalPos);
  return picked ? picked->data().toInt() : -1;
}

}  // namespace capdesk
