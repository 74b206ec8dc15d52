/*
 * Queues the hall connection's jackpot pushes and turns them into UI events for the table's panel.
 * A push is stored as raw bytes, parsed when its turn comes, checked against the current table's
 * game id and then dispatched. The queue then stays busy until StartMessage is called again: by
 * the panel's controller for a dispatched message, by the code here for a skipped one.
 */
#include "competition/jackpot/jackpot_mgrs.h"

#include <exception>
#include <string>

#include "core/log/debuger.h"
#include "core/type_manager.h"
#include "core/util/utils.h"
#include "core/world_manager.h"
#include "hall/hall_world.h"
#include "net/net_event_ctrl.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

namespace Dic = KorvelDomino::Dictionary;

namespace {

// Used to add and to remove the listeners, so the two stay matched. A command added here also
// needs a case in ExecuteMessage.
constexpr Dic::Command kCommands[] = {Dic::GameRpInitPub, Dic::GameRpUpdatePub, Dic::GameRpTaskRewardPub,
                                      Dic::GameRpJackpotRewardPub};

}  // namespace

// ---- messages ----

void JackpotMsgMgr::OnCreate() {
  // Closed from the start: pushes collect until a table's controller calls StartMessage.
  isWait = true;
  MsgAry.clear();
  auto life = LifeToken();
  for (Dic::Command cmd : kCommands)
    HallNetEvnentCtrl::AddListener(cmd, [this, life, cmd](const auto& body) {
      if (!life.expired()) AddMsgList(cmd, body);
    });
}

void JackpotMsgMgr::OnDestroy() {
  for (Dic::Command cmd : kCommands) HallNetEvnentCtrl::RemoveListener(cmd);
}

void JackpotMsgMgr::AddMsgList(Dic::Command cmd, const std::vector<uint8_t>& msg) {
  if (!WorldManager::IsDominoWorld() && !WorldManager::IsQiuQiuWorld()) {
    Debuger::Error(kNotAtTable);
    return;
  }
  MsgAry.push_back(MsgBase{cmd, msg});
  // While isWait is true the push stays queued for a later release; when the queue is idle it is
  // handed out now.
  if (!isWait) StartMessage();
}

// With three messages queued and the first two for another game, each of those two handlers calls
// back in here, which only sets released_, and the loop goes on. The third is accepted, released_
// stays false, and the loop ends with isWait still true.
void JackpotMsgMgr::StartMessage() {
  if (draining_) {
    released_ = true;
    return;
  }
  draining_ = true;
  do {
    released_ = false;
    if (MsgAry.empty()) {
      isWait = false;
      break;
    }
    // Taken out of the queue first, because a handler may call ClearMessage while the message is
    // in use.
    MsgBase next = std::move(MsgAry.front());
    MsgAry.pop_front();
    ExecuteMessage(next);
  } while (released_);
  draining_ = false;
}

void JackpotMsgMgr::ClearMessage() {
  MsgAry.clear();
  isWait = true;
  // If a handler clears the queue during a drain, a release left standing would run the loop once
  // more, find the queue empty and open it.
  released_ = false;
}

void JackpotMsgMgr::ExecuteMessage(const MsgBase& m) {
  isWait = true;
  auto* logic = World::GetExitsLogicCtrl<JackpotLogicCtrl>();
  // The try covers the handlers as well as the parsing, so an exception that leaves a handler also
  // ends in a release.
  try {
    switch (m.cmd) {
      case Dic::GameRpInitPub:
        if (logic) logic->HandleJackpot(JackpotInit(m.msg), false);
        break;
      case Dic::GameRpUpdatePub:
        if (logic) logic->HandleJackpot(JackpotUpdate(m.msg), true);
        break;
      case Dic::GameRpTaskRewardPub:
        if (logic) logic->HandleJackpotTaskReward(JackpotTaskReward(m.msg));
        break;
      case Dic::GameRpJackpotRewardPub:
        if (logic) logic->HandleJackpotReward(JackpotReward(m.msg));
        break;
      default:
        StartMessage();
        Debuger::Error(std::string(kBadCommand) + std::to_string(static_cast<int32_t>(m.cmd)));
        return;
    }
  } catch (const std::exception& e) {
    // A body that does not parse would otherwise leave the queue busy for good.
    Debuger::Error("jackpot message {0} skipped: {1}", static_cast<int32_t>(m.cmd), e.what());
    StartMessage();
    return;
  }
  // With no logic controller nobody received the message, so nobody else would release it.
  if (!logic) StartMessage();
}

jpb::PurpleShellTaskPub JackpotMsgMgr::JackpotInit(const std::vector<uint8_t>& bytes) {
  return Utils::Deserialize<jpb::PurpleShellTaskPub>(bytes);
}
jpb::PurpleShellTaskPub JackpotMsgMgr::JackpotUpdate(const std::vector<uint8_t>& bytes) {
  return Utils::Deserialize<jpb::PurpleShellTaskPub>(bytes);
}
jpb::PurpleShellTaskRewardPub JackpotMsgMgr::JackpotTaskReward(const std::vector<uint8_t>& bytes) {
  return Utils::Deserialize<jpb::PurpleShellTaskRewardPub>(bytes);
}
jpb::PurpleShellJackpotPub JackpotMsgMgr::JackpotReward(const std::vector<uint8_t>& bytes) {
  return Utils::Deserialize<jpb::PurpleShellJackpotPub>(bytes);
}

// ---- logic ----

void JackpotLogicCtrl::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<JackpotDataMgr>();
  msgMgr = World::GetExitsMsg<JackpotMsgMgr>();
}

// Any world but QiuQiu counts as Domino here; AddMsgList turns away pushes that arrive in other
// worlds.
int32_t JackpotLogicCtrl::ExpectedGameId() { return WorldManager::IsQiuQiuWorld() ? kQiuQiuGameId : kDominoGameId; }

void JackpotLogicCtrl::HandleJackpot(const jpb::PurpleShellTaskPub& info, bool update) {
  if (info.gameid() != ExpectedGameId()) {
    if (msgMgr) msgMgr->StartMessage();
    return;
  }
  // Stored before the event goes out, since the event carries only the update flag and the panel
  // reads the state from here. The two reward events carry their whole message instead.
  if (dataMgr) dataMgr->BaseInfo = info;
  UIEventControl::Dispatch(UIEventEnum::JackPotInitUpdate, std::any(update));
}

void JackpotLogicCtrl::HandleJackpotTaskReward(const jpb::PurpleShellTaskRewardPub& info) {
  if (info.gameid() != ExpectedGameId()) {
    if (msgMgr) msgMgr->StartMessage();
    return;
  }
  UIEventControl::Dispatch(UIEventEnum::JackPotTaskReward, std::any(info));
}

void JackpotLogicCtrl::HandleJackpotReward(const jpb::PurpleShellJackpotPub& info) {
  if (info.gameid() != ExpectedGameId()) {
    if (msgMgr) msgMgr->StartMessage();
    return;
  }
  UIEventControl::Dispatch(UIEventEnum::JackpotReward, std::any(info));
}

void LinkJackpot() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::JackpotDataMgr, Game::Hall::JackpotMsgMgr,
                     Game::Hall::JackpotLogicCtrl);
