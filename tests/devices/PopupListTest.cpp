/*
 * Checks PopupList on the hidden Combo1. The list is placed in twips and kept hidden, and its
 * items are offered through the prompter's popup. The pick raises the list's Click handler even
 * when the item is already current. A second test checks that a popup opened from a button takes
 * that button's pixel width and the list's font.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "common/ListClick.h"
#include "devices/PopupList.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

TEST(PopupList, PlacesTheHiddenListOffersItsItemsAndAPickRaisesClick) {
  Harness h;
  h.Start();
  auto* list = h.form1().Get<QComboBox>("Combo1");
  std::vector<int> clicks;
  OnListClick(list, [&](int i) { clicks.push_back(i); });
  const int before = list->currentIndex();
  h.prompter.picks = {3};
  // Only the first call passes a width and enableFirst. The placed list keeps a height of 300
  // twips, and Combo1 offers 13 items.
  PopupList(h.app(), "Combo1", {.top = 280, .left = 120, .width = 1455, .enableFirst = true});
  EXPECT_EQ(h.form1().Twips("Combo1"), QRect(120, 280, 1455, 300));
  EXPECT_TRUE(list->isEnabled());
  EXPECT_FALSE(h.form1().IsVisible("Combo1"));
  ASSERT_EQ(h.prompter.popups.size(), 1u);
  EXPECT_EQ(h.prompter.popups[0].items.size(), 13);
  // The popup opens on the item that was current before the pick.
  EXPECT_EQ(h.prompter.popups[0].current, before);
  EXPECT_EQ(clicks, std::vector<int>({3}));
  // The same item again still raises Click; closing without a pick changes nothing.
  h.prompter.picks = {3};
  PopupList(h.app(), "Combo1", {.top = 280, .left = 120});
  // No pick is queued for this call, so this popup closes without choosing and no third Click is
  // recorded.
  PopupList(h.app(), "Combo1", {.top = 280, .left = 120});
  EXPECT_EQ(clicks, std::vector<int>({3, 3}));
  EXPECT_EQ(list->currentIndex(), 3);
}

// A list drops open as wide as the button that asks for it, in the list's own font.
TEST(PopupList, DropsOpenAsWideAsItsButtonInTheListsFont) {
  struct Case {
    const char* button;
    double points;
  };
  // Each button gets a fresh harness, so the only popup recorded is that button's own.
  for (const Case& c : {Case{"Command11(0)", 10.5}, Case{"Command8", 9}}) {
    SCOPED_TRACE(c.button);
    Harness h;
    h.Start();
    h.Click(QString::fromUtf8(c.button));
    ASSERT_EQ(h.prompter.popups.size(), 1u);
    const auto& popup = h.prompter.popups[0];
    EXPECT_EQ(popup.widthPx, h.form1().Widget(QString::fromUtf8(c.button))->width());
    EXPECT_EQ(popup.font.family(), QString::fromUtf8("宋体"));
    EXPECT_EQ(popup.font.pointSizeF(), c.points);
  }
}

}  // namespace
}  // namespace capdesk::test
