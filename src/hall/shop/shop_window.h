#pragma once
// The shop window in its least form: callers open it on a goods page with an entry kind and a
// text of extra data. Until the shop arrives the request goes to `open`, which it will install.
#include <cstdint>
#include <functional>
#include <string>

namespace Game::Shop {

enum class GoodsType : int32_t { Coin = 1, Jewel = 2 };
enum class EnterType : int32_t { EnterType_4 = 4 };

class ShopWindow {
 public:
  static inline std::function<void(GoodsType goods, EnterType entry, const std::string& extra)> open;
  static void ShowGoodsTab(GoodsType goods, EnterType entry, const std::string& extra) {
    if (open) open(goods, entry, extra);
  }
};

}  // namespace Game::Shop
