#include "shop/install_shop.h"

#include "account/heads/head_ctrl.h"
#include "assets/hotupdate/hot_update_context.h"
#include "chat/quick/quick_hooks.h"
#include "engine/game_object.h"
#include "account/account_context.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "core/world.h"
#include "hall/friend_room_hooks.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "shop/goods/shop_logic_ctrl.h"
#include "shop/goods/shop_window.h"
#include "shop/skin/skin.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop/skin/skin_logic_ctrl.h"
#include "shop/skin/skin_window.h"
// The pop-ups the hall opens by name.
#include "shop/goods/discount_package_window.h"
#include "shop/levelup/lv_up_facade.h"
// The profile windows.
#include "shop/profile/game_player_info_window.h"
#include "shop/profile/head_window.h"
#include "shop/profile/player_info_window.h"
#include "shop/profile/profile_edit_windows.h"
#include "shop/profile/user_info_window.h"

namespace Game::Hall {

namespace {

void LoadHeadOn(engine::GameObject* go, const std::string& url, int32_t dynamicId) {
  if (HeadCtrl* h = HeadCtrl::Of(go)) h->LoadHead(url, dynamicId, true, false);
}
void ReleaseHeadOn(engine::GameObject* go) {
  if (HeadCtrl* h = go ? go->GetComponent<HeadCtrl>() : nullptr) h->Release(false);
}
void PlayFrameOn(engine::GameObject* go, int32_t frameId) {
  if (HeadFrameCtrl* f = HeadFrameCtrl::Of(go)) f->PlaySpine(frameId, DefaultHeadFrameType::Common, true, false);
}
void ReleaseFrameOn(engine::GameObject* go) {
  if (HeadFrameCtrl* f = go ? go->GetComponent<HeadFrameCtrl>() : nullptr) f->Release(false);
}

}  // namespace

void InstallShop() {
  // Decorations: the hall world's skin managers, and the business-card colours reloaded with
  // the skin module's item table.
  LinkSkinWorld();
  // The goods catalogue and the discount package.
  LinkShopGoodsWorld();
  // The discount package pop-up, which the hall pushes by name.
  RegisterDiscountPackageWindow();
  // The item view on the skin template, for every LoadSkinObject / LoadSkinIcon caller.
  RegisterSkinTemplateReader();
  // The skin window, which the hall opens by name, with its pop-ups (buy, help, exhibition,
  // shell guide).
  RegisterSkinWindows();
  Trelm::AssetFramework::HotUpdateContext::reloadSkinTable = [] { SkinConfigConter::Reload(); };

  // The shop window: the hall's buttons and dialogs open it on a tab with their entry point,
  // and the hall's own opening by name hands it the tab.
  Shop::RegisterShopWindow();
  HallHooks::openShopCoins = [](int32_t entry) {
    Shop::ShopWindow::Open(Shop::GoodsType::Coin, static_cast<Shop::EnterShopEventType>(entry));
  };
  FriendRoomHooks::openShopDiamonds = [](int32_t entry) {
    Shop::ShopWindow::Open(Shop::GoodsType::Jewel, static_cast<Shop::EnterShopEventType>(entry));
  };
  HallWindowLinks::SetHandOver(HallWindowNames::Shop, [](Trelm::UIFramwork::WindowBase* window, const std::any& arg) {
    auto* shop = dynamic_cast<Shop::ShopWindow*>(window);
    const auto* open = std::any_cast<ShopOpen>(&arg);
    if (!shop || !open) return;
    shop->ShowGoodsTab(static_cast<Shop::GoodsType>(open->goodsType),
                       static_cast<Shop::EnterShopEventType>(open->entryType), {});
  });

  // Bankrupt help: the account record's answers and pushes, and the hall's check at entry and
  // after a currency refresh, whose collect refreshes the balances.
  RegisterBankruptWindow();
  account::AccountContext::bankruptProtect = [](const KorvelDomino::Hall::BankruptProtectResponse& a) {
    BankruptFacade::PopBankrupt(a);
  };
  account::AccountContext::bankruptCache = [](const KorvelDomino::Hall::BankruptProtectInfoPub& p) {
    BankruptFacade::OnBankruptCache(p);
  };
  HallWindowHooks::sendBankruptRequest = [] {
    const UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
    BankruptFacade::TryBankruptProtect(user ? user->gold() : 0, [] {
      if (auto* msg = World::GetExitsMsg<UserMsgMgr>()) msg->SendRefershFlushCurrency();
    }, {});
  };

  // Level-up: the pop-up the hall's rule queues by name, and the baseline saved before a
  // direct game entry.
  InstallLevelUp();

  // Heads and frames for the chat, which lies below the heads' layer.
  Trelm::Chat::QuickChatHooks::loadHead = LoadHeadOn;
  Trelm::Chat::QuickChatHooks::releaseHead = ReleaseHeadOn;
  Trelm::Chat::QuickChatHooks::playHeadFrame = PlayFrameOn;
  Trelm::Chat::QuickChatHooks::releaseHeadFrame = ReleaseFrameOn;

  // The player card, which the tables, lists and chats open beside a head; quick chat reaches
  // it through its hook (chat lies below).
  GamePlayerInfoWindow::Register();
  // The profile card, which the hall opens by name for the own player and the friend lists
  // for others.
  UserInfoWindow::Register();
  // Its edit dialogs.
  RegisterProfileEditWindows();
  RegisterHeadWindow();
  RegisterPlayerInfoWindow();
  Trelm::Chat::QuickChatHooks::openPlayerCard = [](int32_t senderId, int32_t gameId, bool muted,
                                                   std::function<void(bool)> onMute, float x, float y) {
    GamePlayerInfoWindow::ShowPlayerInfo(static_cast<GameID>(gameId), senderId, engine::Vector3(x, y, 0), muted,
                                         std::move(onMute), true, -1, PlayerInfoType::GamePlayer, 0);
  };
}

}  // namespace Game::Hall
