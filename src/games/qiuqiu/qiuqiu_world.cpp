#include "games/qiuqiu/qiuqiu_world.h"

#include "core/type_manager.h"
#include "core/world_manager.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_logic_mgr.h"
#include "games/qiuqiu/qiuqiu_msg_mgr.h"
#include "hall/hall_world.h"
#include "net/protocol/dictionary.pb.h"
#include "ui/framework/ui_manager.h"

namespace Game::QiuQiu {

Game::Hall::UserDataMgr* QiuQiuWorld::UserData() { return Game::Hall::HallWorld::UserData; }

int32_t QiuQiuWorld::SelfUserId() {
  const Game::Hall::UserDataMgr* user = UserData();
  return user ? user->id() : 0;
}

void QiuQiuWorld::OnCreate() {
  DataMgr = World::GetExitsDataCtrl<QiuQiuDataMgr>();
  MsgMgr = World::GetExitsMsg<QiuQiuMsgMgr>();
}

void QiuQiuWorld::OnDestroy() {
  Trelm::UIFramwork::UIManager::Instance().DestroyAllWindow(false);
  CardBehaviour::Release();
  CoinBehaviour::Release();
  DataMgr = nullptr;
  MsgMgr = nullptr;
}

void QiuQiuWorld::OnDestroyPostProcess(bool playAgain, bool backToHall) {
  World::OnDestroyPostProcess(playAgain, backToHall);
  Game::Hall::HallWorld::FromGameGoBackToHallWorld(WorldEnum::QiuQiuWorld, playAgain, backToHall,
                                                   KorvelDomino::Dictionary::RoomGold);
}

void QiuQiuWorld::Leave(bool playAgain, bool backToHall) {
  if (!WorldManager::IsQiuQiuWorld()) return;
  WorldManager::DestroyWorld<QiuQiuWorld>(World::mWorld(), playAgain, backToHall);
}

void LinkQiuQiuWorld() {}

}  // namespace Game::QiuQiu

KORVEL_WORLD_CLASSES(Game::QiuQiu::QiuQiuWorld, Game::QiuQiu::QiuQiuDataMgr, Game::QiuQiu::QiuQiuMsgMgr,
                     Game::QiuQiu::QiuQiuLogicMgr);
