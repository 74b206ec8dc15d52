#pragma once
// The signed-in hall with the shop layer and the shop window's real content: the catalogue
// answered by the loopback hall server, the window's reports read by the loopback service, the
// click sounds recorded as the window asks for them.
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "hall/hall_msg_mgr.h"
#include "shop/goods/shop_window.h"
#include "shop_fixture.h"
#include "shop_window_content.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace shoptest {

using Game::Shop::DiamondItem;
using Game::Shop::EnterShopEventType;
using Game::Shop::GoldItem;
using Game::Shop::GoodsType;
using Game::Shop::ShopItemBase;
using Game::Shop::ShopWindow;
using Trelm::UIFramwork::UIManager;

class ShopWindowTest : public ShopTest {
 protected:
  void SetUp() override {
    CopyShopWindowContent(content);
    ShopTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
  }

  // The catalogue the hall server answers, asked for as the hall's preloading asks.
  void Catalogue(const std::vector<C::Goods>& goods) {
    H::GoodsListResponse answer;
    answer.set_command(D::GoodsList);
    for (const auto& g : goods) *answer.add_goods() = g;
    ServeGoods(answer);
    shopMsg()->SendGetGoodsList();
    const std::string bytes = answer.SerializeAsString();
    ASSERT_TRUE(Until([&] { return shopData()->shopData() && shopData()->shopData()->SerializeAsString() == bytes; }));
  }

  ShopWindow* Shop() const {
    auto* w = UIManager::Instance().GetWindw<ShopWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // The reports of the shop's entry received so far, their extras in order.
  std::vector<nlohmann::json> EntryReports() const {
    std::vector<nlohmann::json> out;
    for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath))
      if (b.value("eventId", 0) == ShopWindow::kClick10161) out.push_back(b);
    return out;
  }
  nlohmann::json WaitEntryReport(size_t before) {
    EXPECT_TRUE(Until([&] { return EntryReports().size() > before; }));
    auto all = EntryReports();
    return all.size() > before ? all.back() : nlohmann::json();
  }
  static std::string SpriteOf(engine::Image* image) {
    return image && image->sprite() ? image->sprite()->name() : std::string("<none>");
  }
  static std::string TextOf(const engine::Weak<Trelm::UGUIPro::TextPro>& t) { return t.Get() ? t.Get()->text() : "?"; }
  template <class Item>
  static std::vector<std::string> Amounts(const std::vector<engine::Weak<Item>>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.Get() ? TextOf(i.Get()->numText) : "<gone>");
    return out;
  }
  size_t ClickSounds() const {
    return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), std::string(Trelm::UIFramwork::WindowBase::kClickSoundPath)));
  }

  std::vector<std::string> sounds;
};

}  // namespace shoptest
