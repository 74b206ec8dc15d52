#pragma once
// The hall's shop of gold and diamond packs: two tabs, each a grid of goods items built from
// the goods catalogue, and the banner carousel above them. Callers open it on a tab with their
// entry point (reported as a statistics event) through ShowGoodsTab. The buy tap only guards
// against repeated taps: the client sells nothing itself, and balances change only by the
// service's currency refresh. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/config.pb.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Image;
class Toggle;
class Transform;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}
namespace Game::Shop {

class ShopActivitys;

enum class GoodsType : int32_t { GoodtypeNone = 0, Coin = 1, Jewel = 2, Prop = 3, Vip = 4 };

// The caller's entry point into the shop.
enum class EnterShopEventType : int32_t {
  EnterType_0 = 0,
  EnterType_1 = 1,
  EnterType_2 = 2,
  EnterType_3 = 3,
  EnterType_4 = 4,  // the QiuQiu carry-bets panel (extra: the game index)
  EnterType_5 = 5,
  EnterType_6 = 6,
  EnterType_7 = 7,  // the skin buy window (extra: the item id)
  EnterType_8 = 8,
  EnterType_9 = 9,  // the room creation page's diamond button
  EnterType_10 = 10,
  EnterType_11 = 11,  // friend rooms (extra: the friend room id), also 12 and 13
  EnterType_12 = 12,
  EnterType_13 = 13,
  EnterType_14 = 14,  // the no-gold dialogs
  EnterType_15 = 15,
};

// One goods pack of a grid: its amount and picture; the whole item is the buy button.
class ShopItemBase : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kAtlas = "Assets/GameData/GameHall/Texture/Shop/Shop";

  engine::Weak<engine::Button> button;
  engine::Weak<engine::Image> iconImage;
  engine::Weak<Trelm::UGUIPro::TextPro> numText;
  KorvelDomino::Config::Goods goods;

  virtual void SetData(const KorvelDomino::Config::Goods& data, int32_t index);
  void OnBuyClick();

 protected:
  void Awake() override { Bind(); }
  void Bind();
  // The pack picture of the item's place, at the sprite's own size; a missing sprite leaves
  // the picture as it was.
  void SetIcon(const std::string& spriteName);

 private:
  bool bound_ = false;
};

class GoldItem : public ShopItemBase {
 public:
  static constexpr const char* kTemplate = "Assets/GameData/GameHall/Prefabs/DynamicItem/GoldItem";
  void SetData(const KorvelDomino::Config::Goods& data, int32_t index) override;
};

class DiamondItem : public ShopItemBase {
 public:
  static constexpr const char* kTemplate = "Assets/GameData/GameHall/Prefabs/DynamicItem/DiamondItem";
  void SetData(const KorvelDomino::Config::Goods& data, int32_t index) override;
};

class ShopWindow;

class ShopWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Toggle> GoldToggle;
  engine::Weak<engine::Toggle> DiamonsToggle;
  engine::Weak<engine::Image> GoldISwitchImage;
  engine::Weak<engine::Image> DiamonSwitchTextImage;
  engine::Weak<engine::Transform> GoldsRootTrans;
  engine::Weak<engine::Transform> DiamondRootTrans;
  engine::Weak<ShopActivitys> RectShopActivitys;
  void GeneratorListener(ShopWindow* window);
};

class ShopWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kClick10161 = 10161;
  static constexpr const char* kClickShopSound = "Assets/GameData/GameHall/Sounds/click_shop";
  static constexpr float kClickSoundDelay = 0.3f;

  // Opens the window and shows the tab; null (logged by the window manager) when it cannot open.
  static ShopWindow* Open(GoodsType goodsType, EnterShopEventType enterType, const std::vector<std::string>& extra = {});

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void PlayClickSound(bool play) override;

  // Switches to the tab without the click sound and reports the entry point with the first
  // extra text: the friend room id (entries 11 to 13), the skin item id (7) or the game index (4).
  void ShowGoodsTab(GoodsType goodsType, EnterShopEventType enterType, const std::vector<std::string>& extra);
  void OnGoldToggle(bool isOn);
  void OnDiamondToggle(bool isOn);
  void OnCloseClick() { Hide(); }

  ShopWindowDataComponent* dataComponent() const { return dataComponent_.Get(); }
  GoodsType curGoodsType = GoodsType::Coin;
  bool isClickSoundOn = false;
  int32_t languageIndex = 2;
  std::vector<engine::Weak<GoldItem>> goldItems;
  std::vector<engine::Weak<DiamondItem>> diamondItems;
  ShopActivitys* shopActivitys() const;

 private:
  void CreateGoodsItems(GoodsType goodsType);
  void ReleaseItems();
  void SetCaptions(const char* gold, const char* diamond);
  engine::Weak<ShopWindowDataComponent> dataComponent_;
};

// Registers the window by class name, its data component, the goods items' and the
// carousel's template readers. Safe to call again.
void RegisterShopWindow();

}  // namespace Game::Shop
