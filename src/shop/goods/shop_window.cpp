/*
 * Runs the shop window from opening to hiding. Opening pops the window up and then selects a tab
 * through its toggle; the toggle's handler builds that tab's items from the cached catalogue on
 * first use, swaps the two grids and sets the captions. The item lists double as the "already
 * built" mark, and hiding empties them, so the next showing builds from the catalogue of that
 * time. The bindings must be filled in OnAwake before anything else reaches the widgets.
 */
#include "shop/goods/shop_window.h"

#include <map>

#include "assets/assets_manager.h"
#include "core/base_t.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "device/music_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "shop/goods/shop_activitys.h"
#include "shop/goods/shop_data_mgr.h"
#include "ui/framework/toast.h"
#include "ui/framework/toast_define.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/text/text_pro.h"
#include "core/localization.h"

namespace Game::Shop {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;

// ---- goods items ----

void ShopItemBase::Bind() {
  // Both Awake and SetData come here, in either order; the flag keeps a second call from adding a
  // second click listener.
  if (bound_) return;
  bound_ = true;
  button = Bound<engine::Button>("button");
  iconImage = Bound<engine::Image>("iconImage");
  numText = Bound<Trelm::UGUIPro::TextPro>("numText");
  if (engine::Button* b = button.Get()) {
    // The listener holds a weak reference, so a click after the item is gone does nothing.
    engine::Weak<ShopItemBase> self(this);
    b->onClick.AddListener([self] {
      if (ShopItemBase* item = self.Get()) item->OnBuyClick();
    });
  }
}

void ShopItemBase::SetData(const KorvelDomino::Config::Goods& data, int32_t) {
  Bind();
  goods = data;
  if (auto* t = numText.Get()) t->SetText(VantHelper::OptimizeMoney(goods.num()));
}

void ShopItemBase::SetIcon(const std::string& spriteName) {
  engine::Image* image = iconImage.Get();
  if (!image) return;
  std::shared_ptr<engine::Sprite> sprite = AssetsManager::Instance().LoadAtlasSprite(kAtlas, spriteName);
  // The pack's amount is already set by then, so a missing sprite costs only the new picture.
  if (!sprite) {
    Debuger::Warn("ShopItem: no sprite {0} in the shop atlas; the picture stays as it was", spriteName);
    return;
  }
  image->SetSprite(sprite);
  image->SetNativeSize();
}

// Without a network the tap only shows a toast and the button stays enabled; otherwise the button
// is disabled for half a second.
void ShopItemBase::OnBuyClick() {
  if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable) {
    Trelm::UIFramwork::ToastManager::ShowToast(ToastDefine::NoNet, true);
    return;
  }
  BaseT::DisableButtonFor(button.Get(), 0.5f);
}

void GoldItem::SetData(const KorvelDomino::Config::Goods& data, int32_t index) {
  ShopItemBase::SetData(data, index);
  // Places count from 0 but sprite names from 1: the first pack shows icn_shop_gold1. The picture
  // follows the place in the sorted list, not the goods id.
  SetIcon("icn_shop_gold" + std::to_string(index + 1));
}

void DiamondItem::SetData(const KorvelDomino::Config::Goods& data, int32_t index) {
  ShopItemBase::SetData(data, index);
  SetIcon("icn_shop_diamond" + std::to_string(index + 1));
}

// ---- the window ----

void ShopWindowDataComponent::GeneratorListener(ShopWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  GoldToggle = Bound<engine::Toggle>("GoldToggle");
  DiamonsToggle = Bound<engine::Toggle>("DiamonsToggle");
  GoldISwitchImage = Bound<engine::Image>("GoldISwitchImage");
  DiamonSwitchTextImage = Bound<engine::Image>("DiamonSwitchTextImage");
  GoldsRootTrans = BoundTransform("GoldsRootTrans");
  DiamondRootTrans = BoundTransform("DiamondRootTrans");
  RectShopActivitys = Bound<ShopActivitys>("RectShopActivitys");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
  window->AddToggleClickListener(GoldToggle.Get(), [window](bool isOn, engine::Toggle*) { window->OnGoldToggle(isOn); });
  window->AddToggleClickListener(DiamonsToggle.Get(),
                                 [window](bool isOn, engine::Toggle*) { window->OnDiamondToggle(isOn); });
}

ShopWindow* ShopWindow::Open(GoodsType goodsType, EnterShopEventType enterType, const std::vector<std::string>& extra) {
  ShopWindow* window = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<ShopWindow>();
  if (window) window->ShowGoodsTab(goodsType, enterType, extra);
  return window;
}

// Null until OnAwake has found the data component, and also when the template lacks it, so callers
// test the result.
ShopActivitys* ShopWindow::shopActivitys() const {
  ShopWindowDataComponent* d = dataComponent_.Get();
  return d ? d->RectShopActivitys.Get() : nullptr;
}

void ShopWindow::OnAwake() {
  mDisableAnim = true;
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<ShopWindowDataComponent>() : nullptr) {
    dataComponent_ = data;
    // Fills the widget references and adds the listeners; the carousel's Init at the end of this
    // method relies on it, as it is reached through the same component.
    data->GeneratorListener(this);
  } else {
    Debuger::Error("ShopWindow: the template has no ShopWindowDataComponent");
  }
  WindowBase::OnAwake();
  if (ShopActivitys* carousel = shopActivitys()) carousel->Init();
}

void ShopWindow::OnShow() {
  WindowBase::OnShow();
  if (ShopActivitys* carousel = shopActivitys()) carousel->SetData(ShopBannerHooks::operationsBanners());
  languageIndex = engine::PlayerPrefs::GetInt(Trelm::UGUIPro::LocalizationManager::kLanguagePrefKey, 0);
  // An absent or zero language setting falls back to 2, the member's own default. The number ends
  // the caption sprite names, so 2 gives tab_shop_koin_sel2.
  if (languageIndex == 0) languageIndex = 2;
}

void ShopWindow::OnHide() {
  WindowBase::OnHide();
  // Besides giving the objects back, this empties both lists, without which the toggle handlers
  // would keep showing items of an older catalogue.
  ReleaseItems();
  if (MusicManager* music = MusicManager::Instance()) music->StopSoundByPath(kClickShopSound);
}

// A click sounds only if the caller wants it and the window is not in the silent time after a tab
// was chosen by code.
void ShopWindow::PlayClickSound(bool play) { WindowBase::PlayClickSound(play && isClickSoundOn); }

void ShopWindow::ShowGoodsTab(GoodsType goodsType, EnterShopEventType enterType, const std::vector<std::string>& extra) {
  // Muted before the toggles are touched, because selecting a tab from code should not sound like
  // a tap.
  isClickSoundOn = false;
  ShopWindowDataComponent* d = dataComponent_.Get();
  engine::Toggle* gold = d ? d->GoldToggle.Get() : nullptr;
  engine::Toggle* diamond = d ? d->DiamonsToggle.Get() : nullptr;
  // Both go off first, so switching the wanted one on is a real change even if that tab was
  // selected before. A type other than Coin or Jewel leaves both off.
  if (gold) gold->SetIsOn(false);
  if (diamond) diamond->SetIsOn(false);
  if (goodsType == GoodsType::Jewel && diamond) diamond->SetIsOn(true);
  if (goodsType == GoodsType::Coin && gold) gold->SetIsOn(true);
  // The delayed call may come after the window is gone; the token then keeps it from writing to a
  // dead object.
  std::weak_ptr<const void> life = LifeToken();
  BaseT::DelayCall(WindowObject.Get(), kClickSoundDelay, [this, life] {
    if (!life.expired()) isClickSoundOn = true;
  });

  std::map<std::string, std::string> data{{"tabType", std::to_string(static_cast<int32_t>(goodsType))},
                                          {"enterType", std::to_string(static_cast<int32_t>(enterType))}};
  // The entry decides the name under which the first extra text is reported: entry 7 with the
  // extra "305" adds itemid=305. Entries without a case report only the tab and the entry, even
  // when extras are given.
  const char* key = nullptr;
  switch (enterType) {
    case EnterShopEventType::EnterType_11:
    case EnterShopEventType::EnterType_12:
    case EnterShopEventType::EnterType_13: key = "froomid"; break;
    case EnterShopEventType::EnterType_7: key = "itemid"; break;
    case EnterShopEventType::EnterType_4: key = "jid"; break;
    default: break;
  }
  if (key) {
    // A missing extra does not stop the report; it goes out without that field.
    if (!extra.empty()) data[key] = extra.front();
    else Debuger::Warn("ShopWindow: entry {0} came without its {1}", static_cast<int32_t>(enterType), key);
  }
  ReportEvent(static_cast<ReportEventID>(kClick10161), ReportEventType::CLICK, &data);
}

void ShopWindow::SetCaptions(const char* gold, const char* diamond) {
  ShopWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  const std::string suffix = std::to_string(languageIndex);
  // Each image is handled on its own, so a missing widget or sprite on one tab does not keep the
  // other caption from changing.
  for (auto [image, name] : {std::pair{d->GoldISwitchImage.Get(), gold}, std::pair{d->DiamonSwitchTextImage.Get(), diamond}}) {
    if (!image) continue;
    if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(ShopItemBase::kAtlas, name + suffix)) image->SetSprite(sprite);
    else Debuger::Warn("ShopWindow: no caption sprite {0}{1}; the caption stays as it was", name, suffix);
  }
}

void ShopWindow::OnGoldToggle(bool isOn) {
  // Only switching on does any work. This also ends the chain when the other tab's handler
  // switches this toggle off.
  if (!isOn) return;
  curGoodsType = GoodsType::Coin;
  ShopWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  if (engine::Toggle* other = d->DiamonsToggle.Get()) other->SetIsOn(false);
  // The items are built on the tab's first selection and reused when the player switches back,
  // until the window hides. An empty list, for example before the catalogue arrived, is tried
  // again at the next selection.
  if (goldItems.empty()) CreateGoodsItems(GoodsType::Coin);
  if (engine::Transform* t = d->GoldsRootTrans.Get()) t->gameObject()->SetActive(true);
  if (engine::Transform* t = d->DiamondRootTrans.Get()) t->gameObject()->SetActive(false);
  SetCaptions("tab_shop_koin_sel", "tab_shop_berlian_nol");
}

// The mirror of OnGoldToggle: the same order of steps with the two grids, lists and caption states
// exchanged.
void ShopWindow::OnDiamondToggle(bool isOn) {
  if (!isOn) return;
  curGoodsType = GoodsType::Jewel;
  ShopWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  if (engine::Toggle* other = d->GoldToggle.Get()) other->SetIsOn(false);
  if (diamondItems.empty()) CreateGoodsItems(GoodsType::Jewel);
  if (engine::Transform* t = d->GoldsRootTrans.Get()) t->gameObject()->SetActive(false);
  if (engine::Transform* t = d->DiamondRootTrans.Get()) t->gameObject()->SetActive(true);
  SetCaptions("tab_shop_koin_nol", "tab_shop_berlian_sel");
}

namespace {

// Makes one item for each goods entry in list order, passing its place for the picture. The first
// failure ends the loop, as the rest use the same template; items already made stay in the list.
template <class Item>
void CreateItems(const std::vector<KorvelDomino::Config::Goods>& list, engine::Transform* parent,
                 std::vector<engine::Weak<Item>>& items) {
  if (!parent) return;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* obj = AssetsManager::Instance().InstansObj(Item::kTemplate, parent, true, true, true);
    Item* item = obj ? obj->GetComponent<Item>() : nullptr;
    if (!item) {
      Debuger::Error("ShopWindow: the goods item template {0} did not make an item", Item::kTemplate);
      // An object without the expected component never enters the list, so Release could not find
      // it later; it is given back here.
      if (obj) AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
      return;
    }
    item->SetData(list[i], static_cast<int32_t>(i));
    items.emplace_back(item);
  }
}

// Items are held weakly, so one destroyed elsewhere is skipped; clearing the list then allows a
// fresh build.
template <class Item>
void Release(std::vector<engine::Weak<Item>>& items) {
  for (auto& weak : items)
    if (Item* item = weak.Get()) AssetsManager::Instance().ReleaseObj(item->gameObject(), false, -1, true);
  items.clear();
}

}  // namespace

void ShopWindow::CreateGoodsItems(GoodsType goodsType) {
  const auto* shop = World::GetExitsDataCtrl<Game::Hall::ShopDataMgr>();
  ShopWindowDataComponent* d = dataComponent_.Get();
  // Without a catalogue manager or bindings the lists stay empty, which lets a later tab selection
  // try again.
  if (!shop || !d) return;
  if (goodsType == GoodsType::Coin) CreateItems(shop->GoldList(), d->GoldsRootTrans.Get(), goldItems);
  else if (goodsType == GoodsType::Jewel) CreateItems(shop->DiamondsList(), d->DiamondRootTrans.Get(), diamondItems);
}

void ShopWindow::ReleaseItems() {
  Release(goldItems);
  Release(diamondItems);
}

void RegisterShopWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<ShopWindow>();
  Trelm::UIFramwork::RegisterBindingReader<ShopWindowDataComponent>("ShopWindowDataComponent");
  Trelm::UIFramwork::RegisterBindingReader<GoldItem>("GoldItem");
  Trelm::UIFramwork::RegisterBindingReader<DiamondItem>("DiamondItem");
  // The window's template binds the carousel as RectShopActivitys, so its readers are registered
  // together with the window's own.
  RegisterShopActivitysReaders();
}

}  // namespace Game::Shop
