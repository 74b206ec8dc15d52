/*
 * Keeps a copy of the item list, counts the call and logs the size; the title, texts and localise
 * flag are ignored.
 */
#include "games/domino/neighbours/rewards/items_get_window.h"

#include "core/log/debuger.h"

void ItemsGetWindow::ShowItems(const std::vector<Item>& items, const std::string& title, const std::string& text1,
                               const std::string& text2, bool localise) {
  (void)title, (void)text1, (void)text2, (void)localise;
  shownItems = items;
  ++shownCount;
  Debuger::Log("ItemsGetWindow {0} items", items.size());
}
