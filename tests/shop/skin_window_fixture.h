#pragma once
// The signed-in hall with the skin window's real content (window templates, the row and cell
// templates, price choice, default skins, item icons, tags, atlases) packed as the client packs
// it, over the stateful decoration service; taps go through the event system.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/list_view.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/hall.pb.h"
#include "shop/skin/buy_window.h"
#include "shop/skin/shell_guide_window.h"
#include "shop/skin/skin_window.h"
#include "shop_window_content.h"
#include "skin_fixture.h"
#include "support/packed_content.h"
#include "support/drawn_text.h"
#include "support/protected_http_peer.h"
#include "support/screenshot.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/window_registry.h"
#include "ui/framework/ui_manager.h"

namespace shoptest {

using Game::Hall::BuyWindow;
using Game::Hall::ShellGuideWindow;
using Game::Hall::SkinItem;
using Game::Hall::SkinItemRow;
using Game::Hall::SkinTabelEnum;
using Game::Hall::SkinWindow;
using Trelm::UIFramwork::UIManager;

// The decoration rows of the test item table plus five more head frames, so that the frame
// tab holds seven.
inline std::string WindowItemTable() {
  std::string t = kItemTable;
  t.erase(t.find_last_of(']'));
  return t + R"(,
  {"id": 1003, "englishName": "Ruby ring", "quality": 1, "isAttire": true, "isDynamic": false, "type": 1, "subType": 0},
  {"id": 1004, "englishName": "Jade ring", "quality": 1, "isAttire": true, "isDynamic": false, "type": 1, "subType": 0},
  {"id": 1005, "englishName": "Sea ring", "quality": 1, "isAttire": true, "isDynamic": false, "type": 1, "subType": 0},
  {"id": 1006, "englishName": "Sun ring", "quality": 2, "isAttire": true, "isDynamic": false, "type": 1, "subType": 0},
  {"id": 1007, "englishName": "Plum ring", "quality": 2, "isAttire": true, "isDynamic": false, "type": 1, "subType": 0},
  {"id": 30011, "englishName": "Grin", "quality": 1, "isAttire": true, "isDynamic": true, "type": 16, "subType": 0},
  {"id": 30012, "englishName": "Cool", "quality": 1, "isAttire": true, "isDynamic": true, "type": 16, "subType": 0},
  {"id": 30013, "englishName": "Blush", "quality": 2, "isAttire": true, "isDynamic": true, "type": 16, "subType": 0},
  {"id": 30014, "englishName": "Cry", "quality": 1, "isAttire": true, "isDynamic": true, "type": 16, "subType": 0},
  {"id": 30015, "englishName": "Wow", "quality": 1, "isAttire": true, "isDynamic": true, "type": 16, "subType": 0},
  {"id": 2803, "englishName": "Cloud bubble", "quality": 1, "isAttire": true, "isDynamic": false, "type": 15, "subType": 0},
  {"id": 1011, "englishName": "Gem bubble", "quality": 1, "isAttire": true, "isDynamic": false, "type": 15, "subType": 0}
])";
}

inline void CopySkinWindowContent(testsupport::PackedContent& content) {
  namespace fs = std::filesystem;
  const fs::path root(KORVEL_CONTENT_DIR);
  auto copy = [&](const fs::path& file) {
    const auto bytes = testsupport::ReadFileBytes(file);
    content.Write(fs::relative(file, root).generic_string(), std::string(bytes.begin(), bytes.end()));
  };
  const std::string hall = "Assets/GameData/GameHall/";
  for (const char* w : {"SkinWindow", "BuyWindow", "ShellGuideWindow", "SkinHelpWindow", "SkinExhibitionWindow",
                        "EmojiSkinWindow"})
    copy(root / (hall + "Prefabs/Window/" + w + ".prefab"));
  copy(root / (hall + "Prefabs/DynamicItem/SkinBuyButtonItem.prefab"));
  for (const char* dir : {"Texture/SkinShop", "Texture/Common", "Texture/CommonTwo", "Prefabs/DefaultSkin", "SkinSystem/ItemIcon",
                          "SkinSystem/Tag", "SkinSystem/HeadFrame", "SkinSystem/QuickEmoji", "SkinSystem/Head", "SkinSystem/Pendant",
                          "SkinSystem/Theme", "SkinSystem/StickerLeft", "SkinSystem/StickerRight", "SkinSystem/Bubble"})
    for (const auto& entry : fs::recursive_directory_iterator(root / (hall + dir)))
      if (entry.is_regular_file() && entry.path().extension() != ".meta") copy(entry.path());
}

class SkinWindowTest : public SkinTest {
 protected:
  void SetUp() override {
    CopySkinWindowContent(content);
    CopyShopWindowContent(content);
    itemTable = WindowItemTable();
    // The tags are in the base bundles unless a test leaves them to the skin module's "skintag".
    moreBundles = std::string(R"({"name": "halldefaultskin", "assets": ["Assets/GameData/GameHall/Prefabs/DefaultSkin/"]},
      {"name": "skinsystemtest", "assets": ["Assets/GameData/GameHall/SkinSystem/ItemIcon/",
        "Assets/GameData/GameHall/SkinSystem/HeadFrame/",
        "Assets/GameData/GameHall/SkinSystem/QuickEmoji/", "Assets/GameData/GameHall/SkinSystem/Head/",
        "Assets/GameData/GameHall/SkinSystem/Pendant/", "Assets/GameData/GameHall/SkinSystem/Theme/",
        "Assets/GameData/GameHall/SkinSystem/StickerLeft/", "Assets/GameData/GameHall/SkinSystem/StickerRight/",
        "Assets/GameData/GameHall/SkinSystem/Bubble/")") +
                  (tagsInSkinModule ? "]}" : R"(, "Assets/GameData/GameHall/SkinSystem/Tag/"]})");
    if (tagsInSkinModule)
      content.Layout("Skin", R"({"module": "Skin", "bundles": [
        {"name": "skintag", "assets": ["Assets/GameData/GameHall/SkinSystem/Tag/"]}]})");
    moreTexts = R"({"Key": "Duration", "value": "Duration"}, {"Key": "GlobalExCount", "value": "Left"},
      {"Key": "ExCountTips", "value": "Yours"}, {"Key": "Gold", "value": "Gold"}, {"Key": "Diamond", "value": "Diamond"},
      {"Key": "GotoWear", "value": "Wear"}, {"Key": "NoGoldCanBuy", "value": "Not enough gold"},
      {"Key": "NoDiamondCanBuy", "value": "Not enough diamonds"}, {"Key": "NoShellCanBuy", "value": "Not enough shells"})" +
                (moreTexts.empty() ? std::string() : ", " + moreTexts);
    moreToasts = R"({"key": "OutMaxExLimit", "value": "Your limit is used up", "toastEnum": 0, "showErrorCode": false},
      {"key": "ItemAlreadyExFinish", "value": "Sold out", "toastEnum": 0, "showErrorCode": false},
      {"key": "BuySuccess", "value": "Bought", "toastEnum": 0, "showErrorCode": false},
      {"key": "NetErrorBuyFialed", "value": "Purchase failed", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassActivityClose", "value": "The pass is closed", "toastEnum": 0, "showErrorCode": false},
      {"key": "NoNet", "value": "No network", "toastEnum": 0, "showErrorCode": false})" +
                 (moreToasts.empty() ? std::string() : ", " + moreToasts);
    SkinTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
  }

  // Seven head frames: 1001 for sale with a 30 % discount tag, the worn default 2100, and five
  // rings for sale; the exchange period closed unless a test opens it.
  static loopback::DecorationPlayer WindowPlayer() {
    loopback::DecorationPlayer p = StartingPlayer();
    std::vector<loopback::DecorationItem> items;
    for (const auto& i : p.items)
      if (i.oneCategoryId != 1) items.push_back(i);
    loopback::DecorationItem discounted{11, 1001, 1, 0, {{1, 5000}}, true, false, false, false, 0, false};
    discounted.tagType = -1;
    discounted.discountRate = "30";
    discounted.discountOrigin = 7000;
    discounted.discountEffectiveTime = 1700000000000;
    discounted.discountExpireTime = 4102444800000;
    std::vector<loopback::DecorationItem> frames = {
        discounted, {12, 2100, 1, 0, {}, false, true, true, true, 0, false}};
    for (int32_t k = 0; k < 5; ++k)
      frames.push_back({13 + k, 1003 + k, 1, 0, {{1, 1000 * (k + 1)}}, true, false, false, false, 0, false});
    frames.insert(frames.end(), items.begin(), items.end());
    p.items = frames;
    p.period.opened = false;
    return p;
  }
  void UsePlayer(const loopback::DecorationPlayer& p) {
    decoration->SetPlayer(kAccessToken, p);
    // The hall's preloading already asked for the period: read it again as the hall does.
    skinMsg()->SendExchangeShopPeriodInfoRequest();
    const bool opened = p.period.opened;
    ASSERT_TRUE(Until([&] { return testsupport::NoRequestInFlight() && skinData()->MallPeriodInfo.opened == opened; }));
  }

  SkinWindow* Window() const {
    auto* w = UIManager::Instance().GetWindw<SkinWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // Opens the window as the hall's shop button does and waits for the first tab's list.
  SkinWindow* Open() {
    Game::Hall::HallWindowLinks::Open(Game::Hall::HallWindowNames::Skin);
    SkinWindow* w = Window();
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    EXPECT_TRUE(Settled());
    return w;
  }
  // Every request answered and its events handled, then a frame for the layout.
  bool Settled() {
    const bool ok = Until([&] { return testsupport::NoRequestInFlight(); });
    Run(0.1f);
    return ok && Until([&] { return testsupport::NoRequestInFlight(); });
  }

  engine::LoopListView2* Grid() const { return Window()->dataComponent()->SkinScrollViewLoopListView2.Get(); }
  // The shown rows' cells in grid order; hidden cells are left out.
  std::vector<SkinItem*> Cells() const {
    std::vector<SkinItem*> out;
    engine::LoopListView2* list = Grid();
    for (int32_t r = 0; r < list->ItemTotalCount(); ++r) {
      engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(r);
      if (!item) continue;
      for (const auto& c : item->gameObject()->GetComponent<SkinItemRow>()->mItemArr)
        if (c.Get() && c.Get()->gameObject()->activeSelf()) out.push_back(c.Get());
    }
    return out;
  }
  SkinItem* CellOf(int32_t goodsId, int32_t itemId = -1) const {
    for (SkinItem* c : Cells())
      if (c->mSkinData && c->mSkinData->goodsId == goodsId && (itemId < 0 || c->mSkinData->itemId == itemId)) return c;
    return nullptr;
  }
  std::vector<int32_t> SelectedGoods() const {
    std::vector<int32_t> out;
    for (SkinItem* c : Cells())
      if (c->IsSelected()) out.push_back(c->mSkinData->goodsId * 100 + c->mSkinData->itemId);
    return out;
  }
  static bool On(const engine::Weak<engine::GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
  template <class C>
  static bool OnC(const engine::Weak<C>& c) {
    return c.Get() && c.Get()->gameObject()->activeInHierarchy();
  }
  // The types of the window's tabs in list order, and the selected one's.
  std::vector<int32_t> TabTypes() const {
    std::vector<int32_t> out;
    for (auto* t : Window()->tabItems) out.push_back(static_cast<int32_t>(t->mType));
    return out;
  }
  int32_t SelectedTab() const {
    auto* t = Window()->lastSelectTab;
    return t ? static_cast<int32_t>(t->mType) : -1;
  }
  std::vector<nlohmann::json> ListRequests() const { return Bodies(Game::Hall::SkinMsgMgr::kFindGoodsListPath); }

  // A click through the event system at the middle of the component's rectangle on screen.
  void Click(const engine::Component* c) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Frame();
  }
  engine::EventSystem* es = nullptr;
  std::vector<std::string> sounds;
  // Set before SetUp: the tag templates come with the skin module's bundle "skintag", which is
  // on the phone only once the test loads that module's bundle list.
  bool tagsInSkinModule = false;
};

}  // namespace shoptest
