#include "hall/hall_window.h"

#include "assets/hotupdate/hot_update_context.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

namespace {
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

void HallWindowDataComponent::GeneratorListener(HallWindow*) {
  NameZM_EmojiTextPro = Bound<engine::Text>("NameZM_EmojiTextPro");
  LevelText = Bound<engine::Text>("LevelText");
  GoldText = Bound<engine::Text>("GoldText");
  DiamondText = Bound<engine::Text>("DiamondText");
}

void HallWindow::OnAwake() {
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  mDisableAnim = true;
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<HallWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
  Debuger::Log("HallWindow Awake >>>>>>>");
  UIEventControl::AddListener(UIEventEnum::RefershFlushCurrency, this, &HallWindow::RefreshCurrency);
  UIEventControl::AddListener(UIEventEnum::UserInfoChange, this, &HallWindow::RefreshUserInfo);
  if (auto* logic = World::GetExitsLogicCtrl<HallLogicCtrl>())
    logic->PreLoadNetData(Trelm::AssetFramework::HotUpdateContext::host());
}

void HallWindow::OnShow() {
  WindowBase::OnShow();
  RefreshCurrency();
  RefreshUserInfo();
}

void HallWindow::OnDestroy() {
  UIEventControl::RemoveListener(UIEventEnum::RefershFlushCurrency, this, &HallWindow::RefreshCurrency);
  UIEventControl::RemoveListener(UIEventEnum::UserInfoChange, this, &HallWindow::RefreshUserInfo);
  WindowBase::OnDestroy();
}

void HallWindow::RefreshUserInfo(const std::any&) {
  HallWindowDataComponent* d = mData.Get();
  UserDataMgr* user = HallWorld::UserData;
  if (!d || !user) return;
  SetText(d->NameZM_EmojiTextPro.Get(), VantHelper::OptimizeName(user->nickName(), kNameLength));
  SetText(d->LevelText.Get(), "Lv." + std::to_string(user->level()));
  Debuger::Log("hallWindow Level Update:{0}", user->level());
}

void HallWindow::RefreshCurrency(const std::any&) {
  HallWindowDataComponent* d = mData.Get();
  UserDataMgr* user = HallWorld::UserData;
  if (!d || !user) return;
  SetText(d->GoldText.Get(), VantHelper::OptimizeMoney(user->gold()));
  SetText(d->DiamondText.Get(), VantHelper::OptimizeMoney(user->diamond()));
}

}  // namespace Game::Hall
