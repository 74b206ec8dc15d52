/*
 * Fills a purchase pop-up with one item's picture, name and price, checks the balance when the buy
 * button is pressed, and sends the order. ShowItems stores the item and the price, and the later
 * steps work from those stored values, so a press does nothing until it has run. A press leads to
 * a request, an offer to get more currency, or the shell guide. Results come back as UI events,
 * listened for between OnShow and OnHide: OnBuySkinDone handles ordinary purchases and
 * OnExItemResult handles exchange entries.
 */
#include "shop/skin/buy_window.h"

#include "account/user_data_mgr.h"
#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/items.h"
#include "core/util/scene_extensions.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "hall/hall_window_hooks.h"
#include "hall/items_get_window.h"
#include "shop/goods/shop_window.h"
#include "shop/skin/shell_guide_window.h"
#include "shop/skin/skin_logic_ctrl.h"
#include "shop/skin/skin_view_parts.h"
#include "shop/skin/skin_msg_mgr.h"
#include "shop/skin/skin_window.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

using SkinView::Id;
using SkinView::Show;
using SkinView::ShowC;
using SkinView::Showing;

namespace {

std::shared_ptr<engine::Sprite> ShopSprite(const std::string& name) {
  return AssetsManager::Instance().LoadAtlasSprite(SkinWindow::kSkinShopAtlas, name);
}
// A sprite that fails to load leaves the image with the picture it already had; callers need no
// null checks of their own.
void PutSprite(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image && sprite) image->SetSprite(sprite);
}

}  // namespace

// Runs from OnAwake before the click listeners are attached, since those need the bound buttons.
// The fields are weak references, which is why ShowItems tests what Get() returns.
void BuyWindowDataComponent::Bind() {
  BaseFrameImage = Bound<engine::Image>("BaseFrameImage");
  ItemIconImage = Bound<engine::Image>("ItemIconImage");
  NameBGImage = Bound<engine::Image>("NameBGImage");
  NameTextPro = Bound<Trelm::UGUIPro::TextPro>("NameTextPro");
  SpineRootTrans = BoundTransform("SpineRootTrans");
  CancelButton = Bound<engine::Button>("CancelButton");
  CancelTextPro = Bound<Trelm::UGUIPro::TextPro>("CancelTextPro");
  BuyButton = Bound<engine::Button>("BuyButton");
  SureTextPro = Bound<Trelm::UGUIPro::TextPro>("SureTextPro");
  CurrencyImage = Bound<engine::Image>("CurrencyImage");
  PriceTextPro = Bound<Trelm::UGUIPro::TextPro>("PriceTextPro");
  // Item names come from outside tables: never markup.
  if (auto* t = NameTextPro.Get()) t->SetSupportRichText(false);
}

// Without the data component mData stays empty, the buttons get no listeners, and ShowItems
// returns before it stores anything. The base start-up still runs in that case.
void BuyWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<BuyWindowDataComponent>() : nullptr) {
    mData = d;
    d->Bind();
    AddButtonClickListener(d->CancelButton.Get(), [this] { OnCancelClick(); });
    AddButtonClickListener(d->BuyButton.Get(), [this] { OnBuyClick(); });
  } else {
    Debuger::Error("BuyWindow: the template has no BuyWindowDataComponent");
  }
  WindowBase::OnAwake();
  userDataMgr = World::GetExitsDataCtrl<UserDataMgr>();
  skinLogicCtrl = World::GetExitsLogicCtrl<SkinLogicCtrl>();
}

void BuyWindow::OnShow() {
  WindowBase::OnShow();
  // A controller that was missing at OnAwake is looked up again here, and once more in OnBuyClick.
  if (!userDataMgr) userDataMgr = World::GetExitsDataCtrl<UserDataMgr>();
  if (!skinLogicCtrl) skinLogicCtrl = World::GetExitsLogicCtrl<SkinLogicCtrl>();
  // Paired with the removals in OnHide, so purchase answers are handled while the window is shown.
  // A listener added here needs its counterpart there.
  UIEventControl::AddListener(UIEventEnum::BuySkinSuccess, this, &BuyWindow::OnBuySkinDone);
  UIEventControl::AddListener(UIEventEnum::BuyExItemSuccess, this, &BuyWindow::OnExItemResult);
}

// skinData and buyData are kept on purpose of the result flow: OnExItemResult calls Hide first and
// compares the answer with skinData afterwards, so clearing them here would lose the rewards step.
void BuyWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::BuySkinSuccess, this, &BuyWindow::OnBuySkinDone);
  UIEventControl::RemoveListener(UIEventEnum::BuyExItemSuccess, this, &BuyWindow::OnExItemResult);
  // The weak reference is emptied after the release so that the next ShowItems does not release
  // the same object again.
  if (engine::GameObject* o = spineObj.Get()) AssetsManager::Instance().ReleaseObj(o, false, -1, true);
  spineObj = nullptr;
  if (BuyWindowDataComponent* d = mData.Get())
    if (engine::Transform* t = d->SpineRootTrans.Get()) t->gameObject()->SetActive(false);
  if (auto* skin = UIManager::Instance().GetWindw<SkinWindow>(); skin && skin->Visible) skin->RefershSkinName();
}

// Takes the price from buy (currency id in GoodsId, amount in Count) and the item from skin. A
// null skin returns early and leaves the earlier purchase stored. The window is reused between
// items, so what one item changes has to be set again for the next.
void BuyWindow::ShowItems(const BuyData& buy, const SkinDataPtr& skin) {
  BuyWindowDataComponent* d = mData.Get();
  if (!d || !skin) return;
  buyData = buy;
  skinData = skin;
  // The currency id doubles as the enum value: 1003 becomes BuleShell. An id outside the enum
  // matches no case in OnBuyClick, so the order then goes out without a local balance check.
  buyType = static_cast<BuyType>(buy.GoodsId);
  auto row = ConfigConter::FindGlobalItemData(skin->goodsId);
  // A missing row becomes a default item, so the code below can read type, quality and names
  // without further checks. Currency entries may lack a row, hence no warning for them.
  const GlobalItemData item = row ? *row : GlobalItemData{};
  if (!row && !skin->isCurrencyItem()) Debuger::Warn("BuyWindow: goods {0} is not in the item table", skin->goodsId);
  engine::Image* icon = d->ItemIconImage.Get();
  // A quick emoji is drawn by a skeleton object under SpineRootTrans, so the flat icon is switched
  // off for it and back on for other types.
  if (icon) icon->gameObject()->SetActive(item.type != ItemType::QuickEmoji);
  // ShowItems can run again without a hide in between; the previous emoji object is released
  // before its reference is overwritten.
  if (engine::GameObject* o = spineObj.Get()) AssetsManager::Instance().ReleaseObj(o, false, -1, true);
  spineObj = nullptr;
  if (item.type == ItemType::QuickEmoji) {
    const std::string path = AssetPathConfig::GetItemIconPath(item, false);
    spineObj = path.empty() ? nullptr : AssetsManager::Instance().InstansObj(path, d->SpineRootTrans.Get(), true, true, true);
    if (engine::GameObject* o = spineObj.Get()) {
      if (auto* sk = o->GetComponentInChildren<engine::SkeletonGraphic>()) {
        // Restart comes before the freeze, so that the preview ends up held on one pose instead of
        // playing on.
        TransformAgent::RestartAnimation(sk, true);
        TransformAgent::FreezeAtMiddle(sk);
      }
    }
    // OnHide switches this root off, so it has to be switched on again for the emoji to be seen.
    if (engine::Transform* t = d->SpineRootTrans.Get()) t->gameObject()->SetActive(true);
  } else if (item.type == ItemType::DynamicHead) {
    PutSprite(d->NameBGImage.Get(), ShopSprite("qualityGray"));
    if (icon) {
      PutSprite(icon, AssetsManager::Instance().LoadSprite("Assets/GameData/GameHall/SkinSystem/Head/" + Id(skin->goodsId) + "/" +
                                                           Id(skin->goodsId) + "_icon"));
      if (engine::RectTransform* rt = icon->gameObject()->rectTransform()) rt->SetAnchoredPosition(engine::Vector2(0, 65));
      icon->SetNativeSize();
    }
  } else if (skin->isExItem && skin->isCurrencyItem()) {
    // The index picks the picture for the size of the pack: gold with goldIconIndex 3 loads
    // "icn_shop_gold3". A currency item that is not gold takes the diamond name.
    PutSprite(icon, ShopSprite(skin->goodsType == ExchangeItemType::Gold ? "icn_shop_gold" + Id(skin->goldIconIndex)
                                                                         : "icn_shop_diamond" + Id(skin->diamondIconIndex)));
  } else {
    PutSprite(d->NameBGImage.Get(), ShopSprite("banzi-lan-1"));
    if (icon) {
      PutSprite(icon, AssetsManager::Instance().LoadSprite("Assets/GameData/GameHall/SkinSystem/ItemIcon/" + Id(skin->goodsId)));
      if (engine::RectTransform* rt = icon->gameObject()->rectTransform()) {
        // Position and size are set explicitly because the same icon may last have shown a dynamic
        // head, which uses another offset and its native size.
        rt->SetAnchoredPosition(engine::Vector2(0, 95.55f));
        rt->SetSizeDelta(engine::Vector2(236, 203));
      }
    }
  }
  if (auto* name = d->NameTextPro.Get()) {
    // Currency shows a quantity instead of a name. Diamonds do so in both kinds of purchase, gold
    // only as an exchange entry.
    const bool amount = (skin->goodsType == ExchangeItemType::Gold && skin->isExItem) || skin->goodsType == ExchangeItemType::Diamond;
    const bool indonesian =
        Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage() == LanguageType::Indonesia;
    name->SetText(amount ? VantHelper::OptimizeMoney(skin->goodsCount) : indonesian ? item.indonesiaName : item.englishName);
  }
  if (auto* price = d->PriceTextPro.Get()) price->SetText(VantHelper::OptimizeMoney(buy.Count));
  if (engine::Image* currency = d->CurrencyImage.Get()) {
    // These ids are the BuyType values. An unlisted id keeps the currency picture already on the
    // image.
    switch (buy.GoodsId) {
      case 1: PutSprite(currency, AssetsManager::Instance().LoadAtlasSprite(SkinWindow::kCommonAtlas, "icn_common_coin")); break;
      case 2: PutSprite(currency, AssetsManager::Instance().LoadAtlasSprite(SkinWindow::kCommonAtlas, "icn_common_diamond")); break;
      case 1003: PutSprite(currency, AssetsManager::Instance().LoadAtlasSprite(SkinWindow::kCommonTwoAtlas, "lanbeike")); break;
      case 1004: PutSprite(currency, AssetsManager::Instance().LoadAtlasSprite(SkinWindow::kCommonTwoAtlas, "zibeike")); break;
      default: break;
    }
  }
  const bool purple = item.quality == ItemQuality::Purple;
  PutSprite(d->BaseFrameImage.Get(), ShopSprite(purple ? "banzi-zi" : "banzi-lan"));
  // The dynamic head test comes first, so a purple dynamic head gets the purple frame but the grey
  // name plate.
  PutSprite(d->NameBGImage.Get(),
            ShopSprite(item.type == ItemType::DynamicHead ? "qualityGray" : purple ? "banzi-zi-1" : "banzi-lan-1"));
}

// Compares the balance with the stored price and then either sends the order or points the player
// to more currency. The window stays open after sending; the result event decides whether it
// closes.
void BuyWindow::OnBuyClick() {
  if (!skinData) return;
  if (!userDataMgr) userDataMgr = World::GetExitsDataCtrl<UserDataMgr>();
  if (!skinLogicCtrl) skinLogicCtrl = World::GetExitsLogicCtrl<SkinLogicCtrl>();
  if (!userDataMgr || !skinLogicCtrl) return;
  auto& ui = UIManager::Instance();
  // Exchange entries are paid in purple shells whatever buyType says, so they are settled before
  // the switch. With 30 shells and a price of 50, this window hides and the guide opens; with
  // exactly 50 the request is sent.
  if (skinData->isExItem) {
    if (userDataMgr->purpleShell() < buyData.Count) {
      Hide();
      ui.PopUpWindow<ShellGuideWindow>();
    } else {
      skinLogicCtrl->BuyExShopItem(skinData->goodsId, skinData->itemId);
    }
    return;
  }
  auto select = [this, &ui](const char* key) {
    // The prompt can outlive this window. Its confirm callback holds a weak token and does nothing
    // once that has expired, which keeps it from using a destroyed window.
    std::weak_ptr<const void> life = LifeToken();
    ui.ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, key, [this, life] {
      if (!life.expired()) OnGoGetCurrency();
    }, {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
  };
  switch (buyType) {
    case BuyType::Gold:
      if (userDataMgr->gold() < buyData.Count) return select("NoGoldCanBuy");
      break;
    case BuyType::Diamond:
      if (userDataMgr->diamond() < buyData.Count) return select("NoDiamondCanBuy");
      break;
    case BuyType::BuleShell:
      if (userDataMgr->blueShell() < buyData.Count) return select("NoShellCanBuy");
      break;
    case BuyType::PurpleShell:
      // Unlike the exchange path above, this one leaves the purchase window open beneath the
      // guide.
      if (userDataMgr->purpleShell() < buyData.Count) {
        ui.PopUpWindow<ShellGuideWindow>();
        return;
      }
      break;
  }
  skinLogicCtrl->BuySkin(*skinData, static_cast<int32_t>(buyType));
}

void BuyWindow::HideSkinWindowsForPass() {
  auto& ui = UIManager::Instance();
  if (auto* skin = ui.GetWindw<SkinWindow>(); skin && skin->Visible) skin->SetVisible(false);
  if (HallWindowLinks::IsOpen(SkinWindow::kEmojiSkinWindow))
    if (auto* emoji = ui.GetWindw(SkinWindow::kEmojiSkinWindow)) emoji->SetVisible(false);
}

// Gold and diamonds lead to the shop page for that currency; the shells lead to the pass window if
// its entry is showing, or to a toast if it is closed. This window hides afterwards in each case.
void BuyWindow::OnGoGetCurrency() {
  if (buyType == BuyType::Gold || buyType == BuyType::Diamond) {
    Shop::ShopWindow::Open(buyType == BuyType::Diamond ? Shop::GoodsType::Jewel : Shop::GoodsType::Coin,
                           Shop::EnterShopEventType::EnterType_7, {skinData ? Id(skinData->itemId) : std::string("0")});
  } else if (auto point = HallWindowHooks::passRedPoint()) {
    if (point->show) {
      HideSkinWindowsForPass();
      HallWindowLinks::Open(kPassWindow);
    } else {
      UIManager::Instance().MakeSpecifyToast("PassActivityClose");
    }
  }
  Hide();
}

void BuyWindow::OnBuySkinDone(const std::any& arg) {
  // The pointer form of any_cast gives null for a payload that is not a bool, so such an event
  // counts as a failure rather than throwing. On failure the window stays open for another try.
  const bool* ok = std::any_cast<bool>(&arg);
  if (ok && *ok) {
    Hide();
    UIManager::Instance().MakeSpecifyToast("BuySuccess");
  } else {
    UIManager::Instance().MakeSpecifyToast("NetErrorBuyFialed");
  }
}

void BuyWindow::OnExItemResult(const std::any& arg) {
  const bool* ok = std::any_cast<bool>(&arg);
  if (!ok || !*ok) {
    UIManager::Instance().MakeSpecifyToast("NetErrorBuyFialed");
    return;
  }
  Hide();
  if (!skinData) return;
  // The rewards window names the item only when the answer names the entry asked for.
  const SkinExItemBuyHttpModel answered = skinLogicCtrl ? skinLogicCtrl->ExchangeAnswered() : SkinExItemBuyHttpModel{};
  if (answered.goodsId != skinData->goodsId || answered.itemId != skinData->itemId) {
    Debuger::Warn("BuyWindow: the exchange answer names goods {0} item {1}, not the asked {2} {3}; no rewards shown",
                  answered.goodsId, answered.itemId, skinData->goodsId, skinData->itemId);
    return;
  }
  auto* rewards = UIManager::Instance().PopUpWindow<ItemsGetWindow>();
  if (!rewards) return;
  // Copied by value so that the rewards are built from one fixed set of data, even if skinData is
  // replaced meanwhile.
  const SkinData s = *skinData;
  Items items = Items::Create(s, [](const SkinData& v) { return Item(v.goodsId, v.goodsCount); });
  // Currency cannot be worn, so its rewards window gets neither the "GotoWear" button text nor a
  // callback.
  if (s.isCurrencyItem()) {
    rewards->ShowItems(items, nullptr, "", "", nullptr, true);
    return;
  }
  if (auto* msg = World::GetExitsMsg<SkinMsgMgr>()) msg->SendGetSkinTabelRedDotRequest(s.goodsOneCategoryId, true);
  const int32_t one = s.goodsOneCategoryId;
  const int32_t two = s.goodsTwoCategoryId;
  engine::Weak<engine::GameObject> rewardsObj(rewards->WindowObject.Get());
  // The callback captures two category numbers and looks both windows up when it runs, because
  // either may have gone by then. It switches the skin window's tab before hiding the rewards.
  rewards->ShowItems(items, nullptr, "", "GotoWear", [one, two] {
    if (auto* skin = UIManager::Instance().GetWindw<SkinWindow>(); skin && skin->Visible)
      skin->JumpToTab(static_cast<SkinTabelEnum>(one), static_cast<SkinTabelEnum>(two));
    if (auto* r = UIManager::Instance().GetWindw<ItemsGetWindow>(); r && r->Visible) r->Hide();
  }, true);
}

}  // namespace Game::Hall
