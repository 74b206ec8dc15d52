/*
 * Builds and tears down the Domino world and connects it to the hall, the network and the chat.
 * InstallDomino hands the create, destroy and after-destroy steps to DominoWorld and fills the
 * hooks through which other modules reach the table. Creating the world makes the scene object
 * with its DominoManager and opens the table window; destroying it leaves the voice channel,
 * empties the manager and removes the scene object and DominoNet. The hooks outlive single tables,
 * so they look up the current manager on each call.
 */
#include "social/social_context.h"
#include "games/domino/domino_world.h"

#include "games/domino/domino_jackpot_item.h"

#include <algorithm>
#include <map>
#include <string>

#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "core/type_manager.h"
#include "core/world_manager.h"
#include "device/voice/voice_manager.h"
#include "engine/game_object.h"
#include "chat/emoji_define.h"
#include "chat/gm_msg_ctrl.h"
#include "hall/game_data.h"
#include "games/domino/domino_head.h"
#include "games/domino/domino_manager.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/domino_net.h"
#include "games/domino/domino_select_window.h"
#include "games/domino/free_task/domino_free_task.h"
#include "games/domino/ui_domino.h"
#include "hall/game_worlds.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "net/net_context.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "ui/framework/ui_manager.h"

namespace Game::Domino {

namespace D = KorvelDomino::Domino;
using Trelm::UIFramwork::UIManager;

// ---- the seated player ----

int32_t DominoPlayerInfo::Idx() const { return showInfo ? showInfo->fplayerinfo().idx() : 0; }

std::string DominoPlayerInfo::GetFaceUrl() const { return showInfo ? showInfo->fplayerinfo().faceurl() : std::string(); }

// ---- managers ----

void DominoDataMgr::SetStartGameData(const D::EnterRoomRsp& rsp) {
  // Stores a copy, so the data outlives the answer it came from. A later start puts a new object
  // in place, and holders of the earlier pointer keep their unchanged room.
  StartRoomInfo = std::make_shared<const D::RoomInfo>(rsp.roominfo());
}

void DominoResultMsgMgr::OnCreate() { dataMgr = World::GetExitsDataCtrl<DominoResultDataMgr>(); }

void DominoLogicCtrl::OnDestroy() {
  UIManager& ui = UIManager::Instance();
  // The windows go first, then the card and line data that the table was drawn from. Both data
  // holders may already be gone, hence the checks.
  ui.DestroyWindow("UIDomino");
  ui.DestroyWindow("UILDSetting");
  if (DoCardManager::Inst) DoCardManager::Inst->ClearListAndDicData(true);
  if (FillCardArea::Inst) FillCardArea::Inst->ClearData();
}

// ---- the world's steps ----

namespace {

// DestroyWorld finds the scene object by this name, so both steps must use the same constant.
constexpr const char* kSceneObject = "DominoWorld";

void CreateWorld(DominoWorld& world) {
  VoiceManager::Instance().SetInChannel(false);
  if (NetWorkManager* net = NetWorkManager::Existing()) {
    net->m_gamePause = false;
    net->m_reconnect = false;
  }
  engine::GameObject* scene = engine::GameObject::Create(kSceneObject);
  // The manager is added before the table window opens, so that the window can find it.
  scene->AddComponent<DominoManager>();
  world.dataMgr = World::GetExitsDataCtrl<DominoDataMgr>();
  UIManager& ui = UIManager::Instance();
  ui.PopUpWindow<UIDomino>();
  // The table window is already open at this point and must be named here, or the sweep below
  // would close it too. In friend chat mode the world chat window is kept as well.
  std::vector<std::string> keep{"UIDomino"};
  if (Game::Hall::HallHooks::chatIsFriendMode && Game::Hall::HallHooks::chatIsFriendMode())
    keep.push_back("WorldChatWindow");
  ui.DestroyAllWindow(true, &keep);
  // Comes after the sweep, when the windows of the previous world no longer need their assets.
  AssetsManager::Instance().ClearAssetsCache();
}

void DestroyWorld(DominoWorld& world) {
  VoiceManager::Instance().LeaveChannel();
  if (DominoManager* mgr = DominoManager::Inst) {
    // The scene object is only destroyed at the end of the frame, so the manager can still be
    // reached until then; its voice list and room data are emptied now.
    mgr->roomVoiceOffDict.clear();
    mgr->gameRoomInfo.reset();
  }
  if (engine::GameObject* scene = engine::GameObject::Find(kSceneObject)) engine::Object::Destroy(scene);
  DominoNet::DestroyInstance();
  VoiceManager::Instance().mutedUserIds.clear();
  UIManager::Instance().DestroyAllWindow(false);
  // The data manager belongs to the world being destroyed, so the pointer must not outlive this
  // step.
  world.dataMgr = nullptr;
}

// The sender's record for a chat item: any player the room has shown, the seated ones with
// their seat; nothing for a sender the table never saw.
Trelm::Chat::ChatSender ChatSenderOf(int32_t id) {
  Trelm::Chat::ChatSender sender;
  const DominoManager* mgr = DominoManager::Inst;
  if (!mgr) return sender;
  // The sources are tried in order: the manager's current players, then everyone the room has
  // shown, then the player's own record. A sender who has left the table is thus still found, but
  // without a seat.
  const D::PlayerShowInfo* show = mgr->GetPlayerInfo(id);
  if (!show) {
    if (auto it = mgr->m_allPlayers.find(id); it != mgr->m_allPlayers.end() && it->second.showInfo)
      show = it->second.showInfo.get();
  }
  // The own player may be missing from both lists, so the separately kept record is used when its
  // id matches.
  if (!show && mgr->m_myPlayerInfo && mgr->m_myPlayerInfo->playershowinfo().fplayerinfo().idx() == id)
    show = &mgr->m_myPlayerInfo->playershowinfo();
  if (!show) return sender;
  sender.known = true;
  // SeatOf gives a negative number for someone without a seat; seat 0 counts as seated.
  sender.seat = mgr->SeatOf(id);
  sender.seated = sender.seat >= 0;
  sender.muted = std::find(mgr->m_mutePlayers.begin(), mgr->m_mutePlayers.end(), id) != mgr->m_mutePlayers.end();
  sender.vipLevel = show->fplayerinfo().viplevel();
  sender.headUrl = show->fplayerinfo().faceurl();
  sender.dynamicHeadId = show->weargoods().facedynamicid();
  sender.headFrameId = show->weargoods().ornamentid();
  sender.bubbleId = show->weargoods().chatbubble();
  return sender;
}

void AfterDestroy(DominoWorld&, bool playAgain, bool backToHall) {
  Game::Hall::HallWorld::FromGameGoBackToHallWorld(WorldEnum::DominoWorld, playAgain, backToHall,
                                                   KorvelDomino::Dictionary::RoomGold);
}

}  // namespace

// Empty on purpose: a call to it makes the linker take in this object file when it comes from a
// static library, together with whatever the file registers at start-up.
void LinkDominoWorld() {}

// Must run before a Domino world is created, since it supplies the steps that build one. The
// lambdas check for a missing manager because the hall can call them when no table is open.
void InstallDomino() {
  using Game::Hall::HallHooks;
  DominoWorld::steps = {&CreateWorld, &DestroyWorld, &AfterDestroy};
  RegisterDominoHeadTemplateReaders();
  RegisterDominoJackpotItemReader();
  // Uses Instance, as do the frame handler and the chat sender below, so the component is made if
  // this is its first use.
  HallHooks::dominoQuitRoom = [] { DominoNet::Instance()->SendQuitRoom(); };
  net::NetContext::dominoHandleMsg = [](int32_t command, const std::vector<uint8_t>& body) {
    DominoNet::Instance()->HandleMsg(command, body);
  };
  // Created only when absent, so data already kept there, such as the room id that requests are
  // sent with, is not replaced.
  if (!GameData::Inst()) GameData::Create();
  HallHooks::dominoReceiveEnterRoom = [](const D::EnterRoomRsp& rsp) {
    if (auto* data = World::GetExitsDataCtrl<DominoDataMgr>()) data->SetStartGameData(rsp);
  };
  // Counts the players now at the table, 0 when there is none.
  social::SocialContext::gamePlayerCount[10021] = [] {
    return DominoManager::Inst ? static_cast<int32_t>(DominoManager::Inst->m_playerInfo.size()) : 0;
  };
  HallHooks::dominoSetModeData = [](const ModeSelectData& mode) {
    if (DominoManager::Inst) DominoManager::Inst->modeData = mode;
  };
  HallHooks::dominoSetServerTime = [](int64_t ts) {
    if (DominoManager::Inst) DominoManager::Inst->serverTime = ts;
  };
  HallHooks::dominoSetRoomInfo = [](const D::RoomInfo& room) {
    if (DominoManager::Inst) DominoManager::Inst->SetRoomInfo(room, true);
  };
  HallHooks::dominoClearQuitRequested = [] {
    if (auto* msg = World::GetExitsMsg<DominoMsgMgr>()) msg->quitRequested = false;
  };
  HallHooks::setGameBanTalkData = [](const std::string& ban) {
    if (GameData* data = GameData::Inst()) data->SetGameBankTalkDataStaus(ban);
  };
  auto port = std::make_shared<Trelm::Chat::TableChatPort>();
  // Gives out a pointer to the manager's own list, not a copy. It is valid only while that manager
  // lives, so callers should ask again instead of keeping it.
  port->roomChats = []() -> std::vector<GMMsg>* { return DominoManager::Inst ? &DominoManager::Inst->m_userChats : nullptr; };
  port->send = [](const std::string& text, int32_t type, bool forced) {
    DominoNet::Instance()->SendGameRoomPlayerChatAll(text, type, forced);
  };
  port->reportParameters = [] {
    return DominoManager::Inst ? DominoManager::Inst->GetBaseReportDic() : std::map<std::string, std::string>();
  };
  port->sender = &ChatSenderOf;
  // A mute is applied to the current table and also saved in GameData, which works without a
  // table. The two calls take id and flag in opposite order.
  port->muteChanged = [](int32_t id, bool mute) {
    if (DominoManager::Inst) DominoManager::Inst->SetMuteStatus(id, mute);
    if (GameData* data = GameData::Inst()) data->ChangeAndSaveMutes(mute, id);
  };
  port->chatWindowClosed = [] { UIDomino::ClearUnreadChatCount(); };
  GMMsgCtrl::InstallPort(WorldEnum::DominoWorld, port);
  HallHooks::loadRoomEmojis = [](const std::vector<int32_t>& ids) { EmojiDefine::SetUsingEmojiIds(ids); };
  // The page is not used: the request is made for the game id alone, and nothing is sent when the
  // task manager does not exist.
  HallHooks::dominoFreeTaskRequest = [](int32_t gameId, int32_t page) {
    (void)page;
    if (auto* tasks = World::GetExitsMsg<Game::Hall::DominoFreeTaskMsgMgr>()) tasks->FindGameTaskReq(true, false, {}, gameId);
  };
  RegisterDominoSideWindows();
  Game::Hall::RegisterFreeTaskWindowReaders();
}

}  // namespace Game::Domino

// Stands outside the namespace, so the class names are written in full.
KORVEL_WORLD_CLASSES(Game::Domino::DominoWorld, Game::Domino::DominoDataMgr, Game::Domino::DominoResultDataMgr,
                     Game::Domino::DominoMsgMgr, Game::Domino::DominoResultMsgMgr, Game::Domino::DominoLogicCtrl);
