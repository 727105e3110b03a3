#pragma once
#include <QComboBox>
#include <functional>

namespace capdesk {

// A list's Click: runs when an item is chosen, by the operator or by code setting the index,
// and also when the operator picks the item that is already chosen.
void OnListClick(QComboBox* list, std::function<void(int index)> handler);
// Chooses an item as a pick would: the Click runs even when the index does not change.
void ClickList(QComboBox* list, int index);

}  // namespace capdesk

class QRadioButton;

namespace capdesk {

// An option's Click: runs when the option becomes chosen, by the operator or by code.
void OnOptionClick(QRadioButton* option, std::function<void()> handler);
// Chooses an option from code as the program's restores do: the Click runs also when the
// option was chosen already.
void ClickOption(QRadioButton* option);

}  // namespace capdesk
