/*
 * Ties the Ludo table to the rest of the program. InstallLudo fills the hall, network, social,
 * voice and chat hooks with small functions that look up the current LDGameManager, LudoNet or
 * UILudo at the moment of the call, so hooks that find no manager or window return a default or do
 * nothing. The world's steps build and remove what those lookups find: CreateWorld makes the scene
 * object with the game manager and takes over the voice switch-offs, DestroyWorld undoes this in a
 * fixed order, and AfterDestroy hands over to the hall. The daily experience and watch-mode rules
 * are kept here too.
 */
#include "social/social_context.h"
#include "games/ludo/ludo_world.h"

#include <memory>

#include "assets/assets_manager.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/quick_chat.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/type_manager.h"
#include "core/world_manager.h"
#include "device/device_context.h"
#include "device/voice/voice_manager.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/ludo_select_window.h"
#include "games/ludo/ludo_templates.h"
#include "games/ludo/ui_undo_dice.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/game_data.h"
#include "hall/game_worlds.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "net/net_context.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/ludo.pb.h"
#include "social/chat/room/ui_ld_msg.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;
using Trelm::UIFramwork::UIManager;

// ---- managers ----

void LudoDataMgr::SetStartGameData(const KorvelDomino::Hall::MatchGameStartResponse& start) {
  Debuger::ColorLog(LogColor::Yellow, " Ludo SetStart GameData");
  // The whole response is kept by value; Token, UserId and RoomId read from this copy, so a later
  // match start replaces them together.
  start_ = start;
}

void LudoLogicCtrl::ExitLudoWorld() {
  // The call below destroys World::mWorld(), so without this check a call made outside Ludo would
  // take down another world.
  if (!WorldManager::IsLudoWorld()) {
    Debuger::Log("ExitLudoWorld outside the Ludo world; nothing to leave");
    return;
  }
  WorldManager::DestroyWorld(World::mWorld(), "Game::Ludo", false, true);
}

void LudoDefine::RecordWatchMode(bool watching) {
  // Watching leaves an earlier mark as it was. The key ends in the user id, so several accounts on
  // one device keep separate marks.
  if (!watching) engine::PlayerPrefs::SetInt("NewUserGameCount" + std::to_string(net::NetContext::userId()), 1);
  IsWatchMode = watching;
}

void LudoDefine::SetExpSurplus(int32_t amount) {
  ExpDailySurplus = amount;
  // An amount of 1 still leaves the day open; 0 or less closes it.
  ExpLimitReached = amount < 1;
}

// Takes the gain out of the daily surplus and may lower it in place. With 30 left, a gain of 50
// becomes 30 and gives 1, and later calls give 0; a gain of 20 stays 20, leaves 10 and gives 2. On
// 0 the gain keeps its value, so the caller has to go by the result.
int32_t LudoDefine::TakeExp(int32_t& gain) {
  if (ExpLimitReached) return 0;
  if (gain > ExpDailySurplus) {
    gain = ExpDailySurplus;
    SetExpSurplus(0);
    return 1;
  }
  ExpDailySurplus -= gain;
  return 2;
}

// ---- the world's steps ----

namespace {

// CreateWorld makes the scene object under this name and DestroyWorld finds it again by the name
// alone, as no pointer is kept.
constexpr const char* kSceneObject = "LudoWorld";

// The voice switch-offs the device layer answered before the Ludo world; they come back after it.
std::function<std::map<int32_t, bool>()> earlierVoiceOff;

void CreateWorld(LudoWorld& world) {
  Debuger::ColorLog(LogColor::Green, " LudoWorld OnCreate>>>>");
  world.dataMgr = World::GetExitsDataCtrl<LudoDataMgr>();
  engine::GameObject* scene = engine::GameObject::Create(kSceneObject);
  scene->AddComponent<LDGameManager>();
  if (!GameData::Inst()) GameData::Create();
  LudoNet::Inst();
  // Saved before it is replaced, because the new handler falls back to it and DestroyWorld puts it
  // back. CreateWorld and DestroyWorld must therefore alternate: a second create in a row would
  // store the new handler as its own fallback.
  earlierVoiceOff = device::DeviceContext::tableVoiceOff;
  device::DeviceContext::tableVoiceOff = [] {
    // While the game manager exists its room list is the whole answer; the earlier switch-offs are
    // not merged in.
    if (LDGameManager* gm = LDGameManager::Inst) return gm->roomVoiceOffDict;
    return earlierVoiceOff ? earlierVoiceOff() : std::map<int32_t, bool>();
  };
}

void DestroyWorld(LudoWorld& world) {
  LudoNet::DestroyInstance();
  // OnQuitRoom and the two Release calls work on live managers, so they come before the Inst
  // pointers are cleared below.
  if (LDGameManager* gm = LDGameManager::Inst) gm->OnQuitRoom();
  if (engine::GameObject* scene = engine::GameObject::Find(kSceneObject)) engine::Object::Destroy(scene);
  if (DiceManager::Inst) DiceManager::Inst->Release();
  if (PieceManager::Inst) PieceManager::Inst->Release();
  UIManager& ui = UIManager::Instance();
  ui.DestroyWindow("UILudo");
  VoiceManager::Instance().LeaveChannel();
  // From here on a lookup of a manager or of the table window finds null, also in code that
  // DestroyAllWindow runs.
  DiceManager::Inst = nullptr;
  PieceManager::Inst = nullptr;
  LDGameManager::Inst = nullptr;
  UILudo::Inst = nullptr;
  ui.DestroyAllWindow(false);
  // With no earlier handler to put back, the one from CreateWorld stays and answers with an empty
  // map once the manager is gone.
  if (earlierVoiceOff) device::DeviceContext::tableVoiceOff = earlierVoiceOff;
  earlierVoiceOff = nullptr;
  world.dataMgr = nullptr;
}

void AfterDestroy(LudoWorld&, bool playAgain, bool backToHall) {
  Game::Hall::HallWorld::FromGameGoBackToHallWorld(WorldEnum::LudoWorld, playAgain, backToHall,
                                                   KorvelDomino::Dictionary::RoomGold);
}

// The sender's record for a chat item, from the room's known players.
Trelm::Chat::ChatSender SenderOf(int32_t id) {
  Trelm::Chat::ChatSender sender;
  LDGameManager* gm = LDGameManager::Inst;
  const LDPlayerInfo* p = gm ? gm->FindPlayer(id) : nullptr;
  // Without a member record or its showInfo the sender goes back as constructed, so known has to
  // be looked at before the other fields.
  if (!p || !p->showInfo) return sender;
  sender.known = true;
  sender.seat = p->sitId;
  // A sitnum of -1 stands for a person in the room without a seat.
  sender.seated = p->showInfo->sitnum() != -1;
  sender.muted = GameData::Inst() && GameData::Inst()->IsMuted(id);
  const auto& f = p->showInfo->fplayerinfo();
  sender.vipLevel = f.viplevel();
  sender.headUrl = f.faceurl();
  sender.dynamicHeadId = f.facedynamicid();
  sender.headFrameId = f.ornamentidnew();
  sender.bubbleId = p->showInfo->chatbubble();
  return sender;
}

void PassLineToChatWindow(const GMMsg* line) {
  // The listener stays on RoomChatEvent after the table closes, so the world check keeps lines
  // raised in another world out of the Ludo chat window.
  if (line && WorldManager::IsLudoWorld()) Game::Hall::UILDMsg::OnReceiveMsg(*line);
}

}  // namespace

// Needs no body: a reference to this symbol makes the linker take in this object file, and with it
// the class table at its end.
void LinkLudoWorld() {}

void InstallLudo() {
  using Game::Hall::HallHooks;
  LudoWorld::steps = {&CreateWorld, &DestroyWorld, &AfterDestroy};
  RegisterLudoTemplateReaders();
  RegisterLudoSideWindows();
  RegisterUndoDiceWindow();
  if (!GameData::Inst()) GameData::Create();
  net::NetContext::ludoMsgHandleConter = [](int32_t command, const std::vector<uint8_t>& body) {
    LudoNet::Inst()->MsgHandleConter(command, body);
  };
  HallHooks::ludoReceiveMatchStart = [](const KorvelDomino::Hall::MatchGameStartResponse& start) {
    // A match start that finds no Ludo data manager is dropped.
    if (auto* data = World::GetExitsDataCtrl<LudoDataMgr>()) data->SetStartGameData(start);
  };
  HallHooks::ludoSetHostPort = [](const std::string& host, int32_t port) {
    LudoNetConfig::host = host;
    LudoNetConfig::port = port;
  };
  HallHooks::ludoSendLogin = [](int64_t roomId) { LudoNet::Inst()->SendLogin(roomId); };
  HallHooks::ludoFriendRoomDetail = [](const L::RoomDetailPub& pub) {
    // The type goes in first, the players next and the board last, so CheckAndShowBoard runs with
    // both handed over. The type and the board need a game manager; the login data goes to LudoNet
    // either way.
    if (LDGameManager* gm = LDGameManager::Inst) gm->roomType = pub.roomtype();
    LudoNet::Inst()->SetLoginPlayer(pub.palyerinfo(), pub.bantalkdata(), -1);
    if (LDGameManager* gm = LDGameManager::Inst) gm->CheckAndShowBoard();
  };
  HallHooks::ludoSelectWindowSuppressed = [] { return LudoDefine::GetWatchMode(); };
  social::SocialContext::gamePlayerCount[10019] = [] {
    return LDGameManager::Inst ? static_cast<int32_t>(LDGameManager::Inst->m_mvpInfos.size()) : 0;
  };
  // The spectators window's mute switch: the member record's flag (when the player is still in
  // the room) and the room's mute list; the window saves the list itself.
  social::SocialContext::ludoMuted = [](int32_t id) {
    const LDPlayerInfo* p = LDGameManager::Inst ? LDGameManager::Inst->FindPlayer(id) : nullptr;
    return p && p->isMute;
  };
  social::SocialContext::setLudoMuted = [](int32_t id, bool mute) {
    LDGameManager* gm = LDGameManager::Inst;
    if (!gm) {
      Debuger::Warn("ludo mute of player {0}: no room", id);
      return;
    }
    // A find instead of operator[], which would add an empty member record for a player who is no
    // longer in the room.
    if (auto it = gm->m_playerSitted.find(id); it != gm->m_playerSitted.end()) it->second.isMute = mute;
    else Debuger::Log("ludo mute of player {0}: no member record, the mute list is still applied", id);
    gm->SetMuteStatus(id, mute);
  };
  device::DeviceContext::ludoWatching = [] { return LDGameManager::Inst && LDGameManager::Inst->m_isWatching; };
  Trelm::UIFramwork::WindowRegistry::Register<UILudo>();
  // The phone's microphone permission answers reach the open table window only.
  device::DeviceContext::openLudoMicro = [] {
    if (UILudo* table = UILudo::Inst; table && table->Visible) table->OpenMicro();
  };
  device::DeviceContext::closeLudoMicro = [] {
    if (UILudo* table = UILudo::Inst; table && table->Visible) table->CloseMicro();
  };

  auto port = std::make_shared<Trelm::Chat::TableChatPort>();
  // Hands out the address of the manager's own list. It is good only while that manager lives, so
  // it has to be fetched anew for each use; null means no room.
  port->roomChats = []() -> std::vector<GMMsg>* {
    return LDGameManager::Inst ? &LDGameManager::Inst->m_userChats : nullptr;
  };
  port->send = [](const std::string& text, int32_t type, bool forced) {
    LudoNet::Inst()->SendGameRoomPlayerChatAll(text, type, forced);
  };
  port->reportParameters = [] {
    return LDGameManager::Inst ? LDGameManager::Inst->GetBaseReportDic(true) : std::map<std::string, std::string>();
  };
  port->sender = &SenderOf;
  port->muteChanged = [](int32_t id, bool mute) {
    if (LDGameManager* gm = LDGameManager::Inst) gm->MutePlayer(id, mute);
  };
  port->chatWindowClosed = [] {
    if (UILudo* table = UILudo::Inst) table->chatOpened = false;
  };
  Trelm::Chat::GMMsgCtrl::InstallPort(WorldEnum::LudoWorld, port);
  // The game manager raises each new room line; the table's chat window takes it from there.
  EventManager::Instance().RoomChatEvent.AddListener(&PassLineToChatWindow);
}

}  // namespace Game::Ludo

KORVEL_WORLD_CLASSES(Game::Ludo::LudoWorld, Game::Ludo::LudoDataMgr, Game::Ludo::LudoMsgMgr, Game::Ludo::LudoLogicCtrl);
