/*
 * Offers a hidden list's items in a picker placed where the list has been moved, and turns a pick
 * into the list's Click.
 */
#include "devices/PopupList.h"

#include <QComboBox>

#include "common/ListClick.h"

namespace capdesk {

void PopupList(App& app, const QString& listName, const PopupPlace& place) {
  auto* list = app.form1.Get<QComboBox>(listName);
  if (!list) return;
  QRect r = app.form1.Twips(listName);
  r.moveTo(place.left, place.top);
  if (place.width) r.setWidth(*place.width);
  app.form1.SetTwips(listName, r);
  if (place.enableFirst) list->setEnabled(true);
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  QWidget* parent = list->parentWidget();
  // The picker opens at the moved list's bottom-left corner, mapped from the parent's twips to
  // screen pixels. A pick outside 0 to count-1, as from a closed picker, changes nothing.
  const QPoint global = parent->mapToGlobal(QPoint(TwipsToPx(r.left()), TwipsToPx(r.top() + r.height())));
  const int picked = app.prompter.PickFromList(items, list->currentIndex(), global, TwipsToPx(r.width()), list->font());
  if (picked >= 0 && picked < list->count()) ClickList(list, picked);
}

}  // namespace capdesk
