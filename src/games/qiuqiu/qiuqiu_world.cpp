/*
 * Sets up and tears down the QiuQiu table's world and connects it to table chat. Creation fills
 * the two static manager pointers and installs the chat port; destruction removes the port, closes
 * the windows, drops the tile and chip records and nulls the pointers. Leave is guarded by the
 * current world, and the post-destroy step hands control to the hall.
 */
#include "games/qiuqiu/qiuqiu_world.h"

#include "games/qiuqiu/card_behaviour.h"
#include "games/qiuqiu/coin_behaviour.h"
#include "games/qiuqiu/ui_qiuqiu_add_bet_view.h"
#include <map>
#include <memory>
#include <string>

#include "chat/gm_msg_ctrl.h"
#include "core/type_manager.h"
#include "hall/game_data.h"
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

namespace {

// The table's side of quick chat: a tapped emoji goes out as type 2, a phrase as type 1 (the
// message manager keeps the chat ban and the send limit).
std::shared_ptr<Trelm::Chat::TableChatPort> ChatPort() {
  auto port = std::make_shared<Trelm::Chat::TableChatPort>();
  // Each lambda reads the static manager when it is called instead of capturing it, so a port that
  // outlives the world finds null and does nothing.
  port->send = [](const std::string& text, int32_t type, bool) {
    if (QiuQiuMsgMgr* msg = QiuQiuWorld::MsgMgr) msg->SendChatEmojiReq(type, text);
  };
  port->reportParameters = [] {
    return QiuQiuWorld::MsgMgr ? QiuQiuWorld::MsgMgr->GetBaseReportDic() : std::map<std::string, std::string>();
  };
  port->sender = [](int32_t id) {
    Trelm::Chat::ChatSender sender;
    const QiuQiuPlayer* p = QiuQiuWorld::DataMgr ? QiuQiuWorld::DataMgr->GetPlayer(id) : nullptr;
    // A player without a record, or a call with no data manager, gets the default sender.
    if (!p) return sender;
    sender.known = true;
    sender.seat = p->localSeat;
    sender.seated = true;
    sender.muted = GameData::Inst() && GameData::Inst()->IsMuted(id);
    sender.headUrl = p->iconUrl;
    sender.dynamicHeadId = p->headId;
    sender.headFrameId = p->headFrame;
    sender.bubbleId = p->bubbleId;
    return sender;
  };
  return port;
}

}  // namespace

void QiuQiuWorld::OnCreate() {
  RegisterQiuQiuWindows();
  DataMgr = World::GetExitsDataCtrl<QiuQiuDataMgr>();
  MsgMgr = World::GetExitsMsg<QiuQiuMsgMgr>();
  Trelm::Chat::GMMsgCtrl::InstallPort(WorldEnum::QiuQiuWorld, ChatPort());
}

// The chat port goes first so that no chat call arrives during the teardown. The windows go before
// the tile and chip holders whose views they fill, and the static pointers stay usable until the
// last step.
void QiuQiuWorld::OnDestroy() {
  Trelm::Chat::GMMsgCtrl::RemovePort(WorldEnum::QiuQiuWorld);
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

// Does nothing unless QiuQiu is the current world, so a second call after leaving cannot destroy
// another world.
void QiuQiuWorld::Leave(bool playAgain, bool backToHall) {
  if (!WorldManager::IsQiuQiuWorld()) return;
  WorldManager::DestroyWorld<QiuQiuWorld>(World::mWorld(), playAgain, backToHall);
}

void LinkQiuQiuWorld() {}

}  // namespace Game::QiuQiu

// This registration shares a source file with LinkQiuQiuWorld, so referencing that empty function
// is enough to pull it into a static link.
KORVEL_WORLD_CLASSES(Game::QiuQiu::QiuQiuWorld, Game::QiuQiu::QiuQiuDataMgr, Game::QiuQiu::QiuQiuMsgMgr,
                     Game::QiuQiu::QiuQiuLogicMgr);
