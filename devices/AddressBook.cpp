#include "devices/AddressBook.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include "common/GbkCodec.h"
#include "common/SettingsRecord.h"

namespace capdesk {
namespace {

constexpr int kLastCheckRole = Qt::UserRole + 1;
constexpr int kCodeColumnWidthTwips = 1200;

// What the book keeps beside its rows: whether the rows are being loaded (a check mark set
// from Lv1Checked.TXT is no change by the operator) and where the flags file was read from.
class BookState : public QObject {
 public:
  explicit BookState(QObject* parent) : QObject(parent) { setObjectName("AddressBookState"); }
  bool loading = false;
  QByteArray CheckedFilePath;
};

BookState* State(App& app) {
  QTreeWidget* list = AddressList(app);
  auto* state = list->findChild<BookState*>("AddressBookState", Qt::FindDirectChildrenOnly);
  return state ? state : new BookState(list);
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }

void TellRefusal(App& app, const char* text) { app.prompter.Tell(Utf8(text), MsgIcon::None, Utf8("错误")); }

QTreeWidgetItem* SelectedRow(QTreeWidget* list) {
  const auto selected = list->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

QString CodeOf(const QTreeWidgetItem* row) { return row->text(0); }

// A description is one line of data.txt: each line break becomes one space.
QString OneLine(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (QChar brk : {QChar('\r'), QChar('\n'), QChar(0x2028), QChar(0x2029)}) text.replace(brk, QChar(' '));
  return text;
}

// Only a row with a usable code can be checked, so a code edited by hand into something that
// is no address never reaches a frame; the operator fixes it with "修改".
void MarkCode(QTreeWidgetItem* row) {
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (IsAddressCode(CodeOf(row))) {
    row->setFlags(flags | Qt::ItemIsUserCheckable);
    row->setToolTip(0, QString());
    row->setForeground(0, QBrush());
  } else {
    row->setFlags(flags);
    row->setData(0, Qt::CheckStateRole, Qt::Unchecked);
    row->setToolTip(0, Utf8("地址码无效（应为0-254的十进制数），不会加入地址队列，请选中后修改"));
    row->setForeground(0, QBrush(Qt::red));
  }
}

QTreeWidgetItem* AppendRow(QTreeWidget* list, const QString& code, const QString& description) {
  auto* row = new QTreeWidgetItem();
  row->setText(0, code);
  row->setText(1, description);
  row->setData(0, Qt::CheckStateRole, Qt::Unchecked);
  row->setData(0, kLastCheckRole, Qt::Unchecked);
  MarkCode(row);
  list->addTopLevelItem(row);
  return row;
}

void SetBookCaption(App& app, const QString& caption) { SetBoxText(app.form1.Widget("Frame13"), caption); }
QString RowCount(App& app) { return QString::number(AddressList(app)->topLevelItemCount()); }

// The code check of add and modify: the code's canonical text, or nothing after its message.
std::optional<QString> CheckedCode(App& app) {
  QWidget* box = app.form1.Widget("Text8(0)");
  QString text = BoxText(box);
  if (text.size() > 3) {
    text = text.left(3);
    SetBoxText(box, text);
  }
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  if (!digits.match(text).hasMatch()) {
    TellRefusal(app, "地址码必须是数字");
    return std::nullopt;
  }
  const int value = text.toInt();
  if (value >= 255) {
    TellRefusal(app, "地址码不能大于254");
    return std::nullopt;
  }
  return QString::number(value);
}

// Cuts the description box to its first keep characters when it holds more than limit.
QString CutDescription(App& app, int limit, int keep) {
  QWidget* box = app.form1.Widget("Text8(1)");
  QString text = BoxText(box);
  if (text.size() > limit) {
    text = text.left(keep);
    SetBoxText(box, text);
  }
  return OneLine(text);
}

void ReadRows(QTreeWidget* list, const QByteArray& content) {
  const QStringList lines = SplitHandEditedLines(FromGbk(content));
  for (qsizetype i = 0; i < lines.size(); i += 2) {
    const QString code = lines[i];
    const QString description = i + 1 < lines.size() ? lines[i + 1] : QString();
    // A blank line left at the very end of a hand-edited file is no row.
    if (i + 2 >= lines.size() && code.isEmpty() && description.isEmpty()) break;
    AppendRow(list, code, description);
  }
}

void ReadCheckMarks(App& app, QTreeWidget* list) {
  State(app)->CheckedFilePath = app.folder.Path(kCheckedFile);
  const auto flags = ReadFirstLine(State(app)->CheckedFilePath);
  if (!flags) return;
  for (int i = 0; i < list->topLevelItemCount() && i < flags->size(); ++i) {
    QTreeWidgetItem* row = list->topLevelItem(i);
    if ((*flags)[i] == '1' && IsAddressCode(CodeOf(row))) row->setCheckState(0, Qt::Checked);
  }
}

void CopyRowToBoxes(App& app) {
  QTreeWidgetItem* row = SelectedRow(AddressList(app));
  if (!row) return;
  SetBoxText(app.form1.Widget("Text8(0)"), CodeOf(row));
  SetBoxText(app.form1.Widget("Text8(1)"), row->text(1));
}

// ItemCheck: only a change of a check mark, not of a row's texts, and not while loading.
void RowChanged(App& app, QTreeWidgetItem* row, int column) {
  if (column != 0) return;
  const int state = row->data(0, Qt::CheckStateRole).toInt();
  if (row->data(0, kLastCheckRole).toInt() == state) return;
  row->setData(0, kLastCheckRole, state);
  if (State(app)->loading) return;
  SaveCheckedFlags(app, AddressList(app), kCheckedFile);
}

// The right-button delete on the list's viewport and the tool tip cleared on focus loss. The view
// sends events while it is being destroyed, when it may no longer be called: DetachAddressBook
// removes this filter before the view goes.
class ListEvents : public QObject {
 public:
  ListEvents(App& app, QTreeWidget* list) : QObject(list), app_(app), list_(list), viewport_(list->viewport()) {
    setObjectName(kEventsName);
    list->installEventFilter(this);
    viewport_->installEventFilter(this);
  }
  static constexpr const char* kEventsName = "AddressBookEvents";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == viewport_ && event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton && mouse->buttons() == Qt::NoButton) AskDeleteBookRow(app_);
    } else if (watched == list_ && event->type() == QEvent::FocusOut) {
      list_->setToolTip(QString());
    }
    return false;
  }

 private:
  App& app_;
  QTreeWidget* list_;
  QWidget* viewport_;
};

void OnClick(App& app, const char* button, void (*handler)(App&)) {
  auto* b = app.form1.Get<QPushButton>(Utf8(button));
  if (!b) return;
  QObject::connect(b, &QPushButton::clicked, b, [&app, handler] { handler(app); });
}

}  // namespace

bool IsAddressCode(const QString& text) {
  static const QRegularExpression plain(QStringLiteral("^(0|[1-9][0-9]{0,2})$"));
  return plain.match(text).hasMatch() && text.toInt() <= 254;
}

QTreeWidget* AddressList(App& app) { return app.form1.Get<QTreeWidget>("ListView1"); }

bool PD_ADD(App& app, const QString& str, int XG) {
  QTreeWidget* list = AddressList(app);
  QTreeWidgetItem* selected = SelectedRow(list);
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = list->topLevelItem(i);
    if (CodeOf(row) != str || (XG != 0 && row == selected)) continue;
    app.prompter.Tell(Utf8("地址码已存在，不能重复！"), MsgIcon::None, QString());
    list->clearSelection();
    list->setCurrentItem(row);
    list->scrollToItem(row);
    return true;
  }
  return false;
}

void SaveAddrBook(App& app) {
  QTreeWidget* list = AddressList(app);
  QString text;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = list->topLevelItem(i);
    text += CodeOf(row) + QStringLiteral("\r\n") + row->text(1) + QStringLiteral("\r\n");
  }
  app.records.SaveFile("data.txt", text);
}

QString GetCheckedFlags(const QTreeWidget* list) {
  QString flags;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    flags += list->topLevelItem(i)->checkState(0) == Qt::Checked ? QChar('1') : QChar('0');
  return flags;
}

void SaveCheckedFlags(App& app, const QTreeWidget* list, const QString& path) {
  app.records.SaveFile(path, GetCheckedFlags(list));
}

void SelectAddressRow(App& app, const QString& code) {
  QTreeWidget* list = AddressList(app);
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = list->topLevelItem(i);
    if (CodeOf(row) != code) continue;
    list->clearSelection();
    list->setCurrentItem(row);
    return;
  }
}

void LoadAddressBook(App& app) {
  QTreeWidget* list = AddressList(app);
  BookState* state = State(app);
  state->loading = true;
  list->clear();
  if (const auto content = app.folder.Read("data.txt")) {
    ReadRows(list, *content);
    SetBookCaption(app, Utf8("设备地址队列 -- 共有") + RowCount(app) + Utf8("条设备地址记录"));
    ReadCheckMarks(app, list);
  }
  state->loading = false;
}

void AddBookRow(App& app) {
  const auto code = CheckedCode(app);
  if (!code || PD_ADD(app, *code, 0)) return;
  const QString description = CutDescription(app, 33, 30);
  AppendRow(AddressList(app), *code, description);
  SaveAddrBook(app);
  SetBookCaption(app, Utf8("设备地址队列 -- 共有") + RowCount(app) + Utf8("条记录"));
}

void ModifyBookRow(App& app) {
  QTreeWidgetItem* row = SelectedRow(AddressList(app));
  if (!row) {
    TellRefusal(app, "请先在地址列表中选中要修改的记录");
    return;
  }
  const auto code = CheckedCode(app);
  if (!code || PD_ADD(app, *code, -1)) return;
  const QString description = CutDescription(app, 60, 60);
  row->setText(0, *code);
  row->setText(1, description);
  MarkCode(row);
  SaveAddrBook(app);
  SetBookCaption(app, Utf8("共有") + RowCount(app) + Utf8("条记录"));
}

void AskDeleteBookRow(App& app) {
  QTreeWidget* list = AddressList(app);
  QTreeWidgetItem* row = SelectedRow(list);
  if (list->topLevelItemCount() == 0 || !row) return;
  if (!app.prompter.Confirm(Utf8("真的要删除地址为 ") + CodeOf(row) + Utf8(" 的记录吗？"))) return;
  delete row;
  SaveAddrBook(app);
  // The flags are applied by position at the next start: without this the marks of the rows
  // below would move up one row, and queue commands would reach other boxes.
  SaveCheckedFlags(app, list, kCheckedFile);
}

void AttachAddressBook(App& app) {
  QTreeWidget* list = AddressList(app);
  State(app);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setColumnWidth(0, TwipsToPx(kCodeColumnWidthTwips));
  QObject::connect(list, &QTreeWidget::itemChanged, list, [&app](QTreeWidgetItem* row, int column) { RowChanged(app, row, column); });
  QObject::connect(list, &QTreeWidget::itemClicked, list, [&app] { CopyRowToBoxes(app); });
  new ListEvents(app, list);
  OnClick(app, "Command19", AddBookRow);
  OnClick(app, "Command22", ModifyBookRow);
}

void DetachAddressBook(App& app) {
  delete AddressList(app)->findChild<ListEvents*>(ListEvents::kEventsName, Qt::FindDirectChildrenOnly);
}

}  // namespace capdesk
