#pragma once
// The rewards-received window as the tables fill it. Its drawing is not part of this program
// yet: a shown list is kept (and logged) until the next.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ItemsGetWindow {
 public:
  struct Item {
    int32_t goodsId = 0;
    int64_t count = 0;
  };
  static inline std::vector<Item> shownItems;
  static inline int32_t shownCount = 0;
  static void ShowItems(const std::vector<Item>& items, const std::string& title, const std::string& text1,
                        const std::string& text2, bool localise);
};
