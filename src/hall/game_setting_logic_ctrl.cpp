/*
 * Passes a logout request on to LoginMsgMgr and, when the success handler set in OnCreate runs,
 * moves to the login world before telling the listeners of LoginOutCallBack.
 */
#include "hall/game_setting_logic_ctrl.h"

#include <vector>

#include "account/account_context.h"
#include "account/login_msg_mgr.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

void GameSettingLogicCtrl::OnCreate() {
  // OnDestroy leaves this handler set, so the life token keeps a late answer from reaching a
  // destroyed object.
  account::AccountContext::loginOutSuccess = [life = LifeToken(), this] {
    if (!life.expired()) OnLoginOutSuccessCallBack();
  };
}

void GameSettingLogicCtrl::OnDestroy() {}

void GameSettingLogicCtrl::LoginOutRequest() {
  if (auto* login = World::GetExitsMsg<LoginMsgMgr>()) login->SendLoginOutRequest();
}

void GameSettingLogicCtrl::OnLoginOutSuccessCallBack() {
  HallWorld::FromGameGoBackToLoginWorld(WorldEnum::HallWorld);
  UIEventControl::Dispatch(UIEventEnum::LoginOutCallBack, std::vector<int32_t>{1});
}

void GameSettingLogicCtrl::OnLoginOutErrorCallBack(int32_t errorCode) {
  UIEventControl::Dispatch(UIEventEnum::LoginOutCallBack, std::vector<int32_t>{2, errorCode});
}

}  // namespace Game::Hall
