#pragma once
#include <QString>

#include "devices/App.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace capdesk {

// The address book: ListView1's rows (address code, description, check mark), kept in data.txt
// (two lines a row) and savefiles/Lv1Checked.TXT (one flag a row).
inline constexpr const char* kCheckedFile = "savefiles/Lv1Checked.TXT";

// A code as the book keeps it: the plain decimal text of 0-254, no sign, no leading zero.
// A row whose code is not one (edited by hand) stays in the book but out of the queue.
bool IsAddressCode(const QString& text);

QTreeWidget* AddressList(App& app);

// The duplicate test: XG 0 while adding, -1 (True) while modifying the selected row.
bool PD_ADD(App& app, const QString& str, int XG);
void SaveAddrBook(App& app);
QString GetCheckedFlags(const QTreeWidget* list);
void SaveCheckedFlags(App& app, const QTreeWidget* list, const QString& path);  // path inside the program folder
void SelectAddressRow(App& app, const QString& code);
void LoadAddressBook(App& app);

// The editing commands: "添加", "修改", and the delete of a right-button release.
void AddBookRow(App& app);
void ModifyBookRow(App& app);
void AskDeleteBookRow(App& app);

void AttachAddressBook(App& app);
// Before the window that holds the book is destroyed: the book stops listening to its view.
void DetachAddressBook(App& app);

}  // namespace capdesk
