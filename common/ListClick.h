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
