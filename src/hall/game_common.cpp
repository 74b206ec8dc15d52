/*
 * Carries room entry and currency messages between the game socket and the UI. Requests are
 * serialised and leave through SendMsg; incoming currency messages are decoded in the listeners,
 * handed to the logic controller and dispatched as UI events. Nothing is stored here, so a message
 * that finds no logic controller is dropped.
 */
#include "hall/game_common.h"

#include <memory>

#include "core/util/utils.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/config.pb.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

namespace D = KorvelDomino::Dictionary;
namespace C = KorvelDomino::Config;

void GameCommonMsgMgr::OnCreate() {
  GameNetEventCtrl::AddListener(D::UpdateCurrencyPub, [](const std::vector<uint8_t>& body) {
    const auto pub = Utils::Deserialize<C::UpdateCurrencyPub>(body);
    // Looked up on arrival, not captured at registration, so the listener holds no pointer that
    // could go stale.
    if (auto* logic = World::GetExitsLogicCtrl<GameCommonLogicCtrl>()) logic->HandlePlayerMoney(pub);
  });
  // The same command number carries the request sent by FlushCurrencyReq and the message received
  // here.
  GameNetEventCtrl::AddListener(D::GameFlushCurrency, [](const std::vector<uint8_t>& body) {
    const auto pub = Utils::Deserialize<C::FlushCurrencyPub>(body);
    if (auto* logic = World::GetExitsLogicCtrl<GameCommonLogicCtrl>()) logic->HandleFlushCurrencyPub(pub);
  });
}

// Must name the same commands as OnCreate; a listener added there needs its removal here.
void GameCommonMsgMgr::OnDestroy() {
  GameNetEventCtrl::RemoveListener(D::UpdateCurrencyPub);
  GameNetEventCtrl::RemoveListener(D::GameFlushCurrency);
}

void GameCommonMsgMgr::RoomEnterRequest(int32_t gameid, int32_t roomtype, int64_t logicRoomId, int32_t chatFriendIdx,
                                        int64_t gameRoomId, const std::string& version,
                                        const std::string& subjectId) {
  C::RoomEnterReq req;
  req.set_gameid(static_cast<D::GameID>(gameid));
  req.set_roomtype(static_cast<D::RoomType>(roomtype));
  req.set_version(version);
  req.set_logicroomid(logicRoomId);
  req.set_chatfriendidx(chatFriendIdx);
  req.set_gameroomid(gameRoomId);
  // An empty subject leaves the field unset in the message.
  if (!subjectId.empty()) req.set_subjectid(subjectId);
  SendMsg(D::GameEnterRoom, Utils::Serialize(req));
}

void GameCommonMsgMgr::FlushCurrencyReq() { SendMsg(D::GameFlushCurrency, Utils::Serialize(C::FlushCurrencyReq())); }

void GameCommonMsgMgr::SendMsg(int32_t cmd, const std::vector<uint8_t>& msg) {
  // Without a network manager the message is dropped and the caller is not told.
  if (NetWorkManager* net = NetWorkManager::Instance()) net->SendMsg(SocketMsgType::gameMsg, cmd, msg);
}

void GameCommonLogicCtrl::HandlePlayerMoney(const C::UpdateCurrencyPub& pub) {
  // The event gets its own shared copy, because the decoded message is a local of the listener and
  // ends with it.
  UIEventControl::Dispatch(UIEventEnum::GameRefreshPlayerMoney, std::make_shared<const C::UpdateCurrencyPub>(pub));
}

void GameCommonLogicCtrl::HandleFlushCurrencyPub(const C::FlushCurrencyPub& pub) {
  UIEventControl::Dispatch(UIEventEnum::FlushCurrencyPub, std::make_shared<const C::FlushCurrencyPub>(pub));
}

}  // namespace Game::Hall
