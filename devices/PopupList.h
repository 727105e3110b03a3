#pragma once
#include <QString>
#include <optional>

#include "devices/App.h"

namespace capdesk {

// A list the window never shows, offered as a drop-down at the control that asks for it:
// the list is moved there (top, left and, where given, width in twips), enabled where asked,
// and its items offered; a pick chooses the item and raises the list's Click, closing without
// a pick changes nothing. The list itself stays hidden.
struct PopupPlace {
  int top;
  int left;
  std::optional<int> width = std::nullopt;
  bool enableFirst = false;
};
void PopupList(App& app, const QString& listName, const PopupPlace& place);

}  // namespace capdesk
