/*
 * Keeps the friend-room grades and round counts sent by the server, turns them into option rows,
 * and carries the requests to create or join a room. The message manager registers hall listeners
 * and hooks in OnCreate, and its config answer fills the two lists that the data manager reads.
 * Until that answer arrives both lists are unset, so lookups return empty results, nullopt or a
 * fallback. For Ludo, GetGameConfigInfo must build the rows before GetGameConfigID can turn a
 * mode's text back into its type. A successful create or join answer leads into the room through
 * the common room entry request.
 */
#include "social/friendroom/friend_room_config.h"

#include <algorithm>

#include "core/app_config.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/missing_service.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "hall/friend_room_hooks.h"
#include "hall/game_common.h"
#include "hall/hall_hooks.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_window_hooks.h"
#include "hall/shop/shop_window.h"
#include "net/decode_body.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "social/chat/private/chat_data_mgr.h"
#include "social/chat/private/chat_static_data.h"
#include "social/chat/world/world_chat.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace FR = KorvelDomino::FriendRoom;
namespace D = KorvelDomino::Dictionary;
using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;

namespace {

std::string Lang(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetValue(key); }

void Toast(int32_t code) { ToastManager::ShowToast(code); }

// The shop dialog of too little gold or diamonds: its confirm opens the shop on that page.
void ShowShopDialog(const std::string& key, Game::Shop::GoodsType goods, int32_t entry, std::string extra) {
  // The confirm callback runs after this function has returned, so goods, entry and extra are
  // captured by value.
  UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NORMAL, key,
      [goods, entry, extra] { Game::Shop::ShopWindow::ShowGoodsTab(goods, static_cast<Game::Shop::EnterType>(entry), extra); },
      {}, "confirm", "cancel", true, "CommonTip");
}

// Serializes the message and queues it as a hall message under cmd. Without a connection the
// request is logged and dropped, not kept for later, so no answer will come for it. A message with
// no fields set gives an empty body, which is still sent.
void SendHall(D::Command cmd, const google::protobuf::MessageLite& message) {
  NetWorkManager* net = NetWorkManager::Existing();
  if (!net) {
    Debuger::Error("FriendRoomConfigMsgMgr: no game connection for {0}", static_cast<int32_t>(cmd));
    return;
  }
  const std::string body = message.SerializeAsString();
  net->SendMsg(SocketMsgType::hallMsg, cmd, std::vector<uint8_t>(body.begin(), body.end()));
}

// Shared by the create and join answers. The version sent is appVersion, or appPrivateVersion when
// that one is empty.
void EnterRoom(int32_t gameId, int64_t friendRoomId) {
  auto* common = World::GetExitsMsg<GameCommonMsgMgr>();
  if (!common) {
    Debuger::Error("FriendRoomConfigMsgMgr: no room entry for room {0}", friendRoomId);
    return;
  }
  AppConfig& cfg = AppConfig::Instance();
  common->RoomEnterRequest(gameId, D::RoomFriend, friendRoomId, 0, 0,
                           cfg.appVersion.empty() ? cfg.appPrivateVersion : cfg.appVersion, "");
}

}  // namespace

// ---- FriendRoomConfigDataMgr ----

int32_t& FriendRoomConfigDataMgr::recordLeft() { return FriendRoomHooks::recordLeft; }
int32_t& FriendRoomConfigDataMgr::recordGameID() { return FriendRoomHooks::recordGameID; }

void FriendRoomConfigDataMgr::OnCreate() {
  recordGameID() = AppConfig::Instance().AppRegion == ::AppRegion::India ? 1 : 0;
  // The hook outlives this object's data resets, and may outlive the object itself. The token is
  // tested first, so && stops before Ready() touches a destroyed this.
  auto life = LifeToken();
  HallWindowHooks::friendRoomConfigReady = [this, life] { return !life.expired() && Ready(); };
}

// Also runs at every new sign-in while the manager lives on: it empties the data and keeps its
// hooks, which check its life token.
void FriendRoomConfigDataMgr::OnDestroy() {
  // Resetting the optionals, rather than clearing the vectors, restores the "not yet received"
  // state that the getters test for. recordGameID is left as it was.
  gameConfigInfo.reset();
  gameNumberInfo.reset();
  gameTypeDic.clear();
  recordLeft() = 0;
}

// Returns copies, so the result stays valid when a new answer replaces the list. The result is
// empty both before the first answer and for a game without grades.
std::vector<FriendRoomConfigDataMgr::Grade> FriendRoomConfigDataMgr::GetFriendRoomGameConfigInfo(int32_t gameId) {
  std::vector<Grade> out;
  if (!gameConfigInfo) return out;
  // Sorts the stored list itself, by game and then by bets: (game 3, 500), (1, 200), (1, 100)
  // becomes (1, 100), (1, 200), (3, 500). Pointers into the list must not be held across this
  // call, since the elements move.
  std::sort(gameConfigInfo->begin(), gameConfigInfo->end(), [](const Grade& a, const Grade& b) {
    if (a.gameid() != b.gameid()) return a.gameid() < b.gameid();
    return a.bets() < b.bets();
  });
  for (const Grade& g : *gameConfigInfo)
    if (g.gameid() == gameId) out.push_back(g);
  return out;
}

// Groups the Ludo grades by game type, as pairs of type and grades. Because the list is sorted by
// type first, the groups come out in ascending type: grades of types 2, 0, 2 give group 0 with one
// grade, then group 2 with two. The order inside a group is unspecified, as std::sort is not
// stable.
std::vector<std::pair<int32_t, std::vector<FriendRoomConfigDataMgr::Grade>>>
FriendRoomConfigDataMgr::GetFriendRoomGameConfigLudoInfo() {
  std::vector<std::pair<int32_t, std::vector<Grade>>> out;
  if (!gameConfigInfo) return out;
  std::sort(gameConfigInfo->begin(), gameConfigInfo->end(), [](const Grade& a, const Grade& b) {
    if (a.gameid() != b.gameid()) return a.gameid() < b.gameid();
    return a.gametype() < b.gametype();
  });
  for (const Grade& g : *gameConfigInfo) {
    if (g.gameid() != D::Ludo) continue;
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == g.gametype(); });
    if (it == out.end()) {
      out.emplace_back(g.gametype(), std::vector<Grade>{});
      // emplace_back may have reallocated out and made the old iterator invalid, so it is taken
      // afresh from the end.
      it = std::prev(out.end());
    }
    it->second.push_back(g);
  }
  return out;
}

// Takes the first entry of the game, sorts its round counts in place and returns a copy. The loop
// variable is a non-const reference for that sort. nullopt means either no answer yet or no entry
// for this game.
std::optional<FriendRoomConfigDataMgr::Threshold> FriendRoomConfigDataMgr::GetFriendRoomGameNumberInfo(int32_t gameId) {
  if (!gameNumberInfo) return std::nullopt;
  for (Threshold& t : *gameNumberInfo) {
    if (t.gameid() != gameId) continue;
    std::sort(t.mutable_epochthreshold()->begin(), t.mutable_epochthreshold()->end());
    return t;
  }
  return std::nullopt;
}

// The counts become texts after the numeric sort, so 12, 4, 8 gives "4", "8", "12"; sorting the
// texts instead would put "12" first.
std::optional<std::vector<std::string>> FriendRoomConfigDataMgr::GetGameNumberInfo(int32_t gameId) {
  auto entry = GetFriendRoomGameNumberInfo(gameId);
  if (!entry) return std::nullopt;
  std::vector<std::string> out;
  for (int32_t n : entry->epochthreshold()) out.push_back(std::to_string(n));
  return out;
}

Row FriendRoomConfigDataMgr::CreatRowData(const std::string& title, std::vector<std::string> choices, int32_t showType) {
  Row row;
  row.name = title;
  row.Choice = std::move(choices);
  row.showType = showType;
  return row;
}

// Builds the option rows in display order: three for Ludo, four for other games. A row is added
// even when its choices are empty, so the number and order of rows do not depend on the server's
// data.
std::vector<Row> FriendRoomConfigDataMgr::GetGameConfigInfo(int32_t gameId) {
  std::vector<Row> rows;
  const std::string cost = Lang("TimeLimitFreeKey");
  if (gameId == D::Ludo) {
    std::vector<std::string> modes;
    for (const auto& [type, grades] : GetFriendRoomGameConfigLudoInfo()) {
      // The type indexes gameTypeKey, so a type outside the table is skipped here. Without the
      // lower bound a negative type would turn into a huge index in the cast below.
      if (type < 0 || type >= static_cast<int32_t>(gameTypeKey.size())) continue;
      const std::string& key = gameTypeKey[static_cast<size_t>(type)];
      const std::string text = Lang(key);
      // Remembers which key each shown text came from, for GetGameConfigID. emplace keeps an
      // existing entry, so building the rows again changes nothing for the same text. Texts from
      // another language add entries beside the old ones until OnDestroy clears the map.
      gameTypeDic.emplace(text, key);
      modes.push_back(text);
    }
    rows.push_back(CreatRowData(Lang("ModeTitleKey"), std::move(modes), 0));
    rows.push_back(CreatRowData(Lang("OtherTitleKey"), {Lang("Magic")}, 0));
    rows.push_back(CreatRowData(Lang("RoomCostKey"), {cost}, 2));
    return rows;
  }
  const std::vector<Grade> grades = GetFriendRoomGameConfigInfo(gameId);
  std::vector<std::string> init, bets;
  // Both lists are filled from the same sorted grades, so position i in one row and position i in
  // the other belong to the same grade.
  for (const Grade& g : grades) {
    init.push_back(VantHelper::OptimizeMoney(g.init()));
    bets.push_back(VantHelper::OptimizeMoney(g.bets()));
  }
  // A game without round counts still gets its row, with no choices.
  rows.push_back(CreatRowData(Lang("RoomJuCountKey"), GetGameNumberInfo(gameId).value_or(std::vector<std::string>{}), 0));
  rows.push_back(CreatRowData(Lang("TakeScoreKey"), std::move(init), 1));
  rows.push_back(CreatRowData(Lang("RoomBaseScoreKey"), std::move(bets), 1));
  rows.push_back(CreatRowData(Lang("RoomCostKey"), {cost}, 2));
  return rows;
}

// For Ludo the mode's text is traced back in two steps: text to key through gameTypeDic, then key
// to its index in gameTypeKey, which is the game type. A text of the key at index 1 thus gives
// type 1. If either step fails, type stays -1 and grades of every type of that game are
// candidates. Returns -1 when no grade fits.
int32_t FriendRoomConfigDataMgr::GetGameConfigID(int32_t gameId, const std::string& bets, const std::string& ludoType) {
  int32_t type = -1;
  if (gameId == D::Ludo) {
    if (auto it = gameTypeDic.find(ludoType); it != gameTypeDic.end()) {
      auto key = std::find(gameTypeKey.begin(), gameTypeKey.end(), it->second);
      if (key != gameTypeKey.end()) type = static_cast<int32_t>(key - gameTypeKey.begin());
    }
  }
  // The grade of the smallest bets, whatever order the answer listed them in (the option rows
  // sort the list in place, so the first fitting entry depends on what was asked before).
  const Grade* best = nullptr;
  if (gameConfigInfo) {
    // The strict comparison keeps the earlier grade on a tie: bets of 500, 100, 100 select the
    // first 100. best points into the stored list, so its id is read before anything can sort or
    // replace it.
    for (const Grade& g : *gameConfigInfo)
      if (g.gameid() == gameId && (type == -1 || g.gametype() == type) && (!best || g.bets() < best->bets())) best = &g;
  }
  if (best) return best->id();
  Debuger::Error("FriendRoomConfigDataMgr: no friend-room grade of game {0} for bets '{1}'", gameId, bets);
  return -1;
}

// Lists each game once, in order of first appearance: grades of games 3, 1, 3 give 3, 1. nullopt
// means no answer yet, while an empty vector means the server sent no grades.
std::optional<std::vector<int32_t>> FriendRoomConfigDataMgr::GetGameListInfo() const {
  if (!gameConfigInfo) return std::nullopt;
  std::vector<int32_t> out;
  for (const Grade& g : *gameConfigInfo)
    if (std::find(out.begin(), out.end(), g.gameid()) == out.end()) out.push_back(g.gameid());
  return out;
}

// Returns the minimum coins first and the diamonds second. An unknown id gives {0, 0}, which a
// caller can't tell from a grade that really has two zeros; only the log shows the difference.
std::pair<int64_t, int64_t> FriendRoomConfigDataMgr::GetGameMinCoinAndDiamondByConfigId(int32_t configId) const {
  if (gameConfigInfo) {
    for (const Grade& g : *gameConfigInfo)
      if (g.id() == configId) return {g.minclamp(), g.diamond()};
  }
  Debuger::Error("FriendRoomConfigDataMgr: no friend-room grade with id {0}", configId);
  return {0, 0};
}

// ---- FriendRoomConfigMsgMgr ----

void FriendRoomConfigMsgMgr::OnCreate() {
  // Looked up once and kept as a raw pointer. It may be null, which the config answer checks
  // before storing.
  data_ = World::GetExitsDataCtrl<FriendRoomConfigDataMgr>();
  // Each listener and hook below captures this together with the token, and does nothing once the
  // token has expired.
  auto life = LifeToken();
  HallNetEvnentCtrl::AddListener(D::FriendRoomConfig, [this, life](const Bytes& b) {
    if (!life.expired()) OnGetFriendRoomConfigInfoResponse(b);
  });
  HallNetEvnentCtrl::AddListener(D::FriendRoomCreate, [this, life](const Bytes& b) {
    if (!life.expired()) OnCreateFriendRoomResponse(b);
  });
  HallNetEvnentCtrl::AddListener(D::FriendRoomJoin, [this, life](const Bytes& b) {
    if (!life.expired()) OnJoinFriendRoomResponse(b);
  });
  HallHooks::getFriendRoomConfig = [this, life] {
    if (!life.expired()) GetFriendRoomConfigInfoRequest();
  };
  HallHooks::joinFriendRoom = [this, life](const std::string& number, int64_t id) {
    if (!life.expired()) JoinFriendRoomRequest(number, id);
  };
  FriendRoomHooks::createFriendRoom = [this, life](int32_t gameId, int32_t configId, int32_t rounds, int32_t group) {
    if (!life.expired()) CreateFriendRoomRequest(gameId, configId, rounds, group);
  };
}

void FriendRoomConfigMsgMgr::OnDestroy() {
  HallNetEvnentCtrl::RemoveListener(D::FriendRoomConfig);
  HallNetEvnentCtrl::RemoveListener(D::FriendRoomCreate);
  HallNetEvnentCtrl::RemoveListener(D::FriendRoomJoin);
  // Overwriting the hooks drops the lambdas that hold this. The life token still covers a copy of
  // a hook that someone else has kept.
  HallHooks::getFriendRoomConfig = core::MissingAction<>("FriendRoomConfigMsgMgr::GetFriendRoomConfigInfoRequest");
  HallHooks::joinFriendRoom = core::MissingAction<const std::string&, int64_t>("FriendRoomConfigMsgMgr::JoinFriendRoomRequest");
  FriendRoomHooks::createFriendRoom =
      core::MissingAction<int32_t, int32_t, int32_t, int32_t>("FriendRoomConfigMsgMgr::CreateFriendRoomRequest");
  configCall = {};
  data_ = nullptr;
}

// There is one callback slot: a second request before the answer replaces the first caller's
// callback. Code that must hear of every refresh should use the ReFreshFriendRoomConfig event
// instead.
void FriendRoomConfigMsgMgr::GetFriendRoomConfigInfoRequest(engine::Delegate<void()> callback) {
  configCall = std::move(callback);
  SendHall(D::FriendRoomConfig, FR::FriendRoomConfigReq{});
}

void FriendRoomConfigMsgMgr::CreateFriendRoomRequest(int32_t gameId, int32_t configId, int32_t rounds, int32_t group) {
  FR::FriendRoomCreateReq req;
  req.set_gameid(gameId);
  req.set_friendroomconfigid(configId);
  req.set_epochthreshold(rounds);
  req.set_ludogroup(static_cast<D::GameGroup>(group));
  // The access channel depends on the chat's jump flag at the moment of sending, not when the room
  // options were opened.
  req.set_accesschannel(ChatStaticData::IsChatJump ? 2 : 1);
  SendHall(D::FriendRoomCreate, req);
}

void FriendRoomConfigMsgMgr::JoinFriendRoomRequest(const std::string& roomNumber, int64_t roomId) {
  FR::FriendRoomJoinReq req;
  req.set_friendroomno(roomNumber);
  req.set_friendroomid(roomId);
  SendHall(D::FriendRoomJoin, req);
}

// On an undecodable body or an error code the old lists stay in place, and neither the callback
// nor the event fires.
void FriendRoomConfigMsgMgr::OnGetFriendRoomConfigInfoResponse(const Bytes& body) {
  FR::FriendRoomConfigRsp rsp;
  if (!net::DecodeBody(body, rsp, "FriendRoomConfig")) return;
  if (rsp.code() != 0) {
    Toast(static_cast<int32_t>(rsp.code()));
    return;
  }
  // Grades of other games are only logged here; they are stored with the rest and GetGameListInfo
  // will list them.
  for (const FR::FriendRoomGradeEntity& g : rsp.gradeconfigs())
    if (g.gameid() != D::Domino && g.gameid() != D::Ludo && g.gameid() != D::Qiuqiu)
      Debuger::Log("FriendRoomConfigMsgMgr: grade {0} is of unknown game {1}; no room window shows it", g.id(),
                   static_cast<int32_t>(g.gameid()));
  // Both lists are replaced whole, and before the callback and the event, so that whoever is
  // notified reads the new data.
  if (data_) {
    data_->gameConfigInfo.emplace(rsp.gradeconfigs().begin(), rsp.gradeconfigs().end());
    data_->gameNumberInfo.emplace(rsp.epochthresholdconfigs().begin(), rsp.epochthresholdconfigs().end());
  }
  // Alive() is checked because the target of the callback may have gone while the request was
  // under way.
  if (configCall && configCall.Alive()) configCall();
  UIEventControl::Dispatch(UIEventEnum::ReFreshFriendRoomConfig);
}

void FriendRoomConfigMsgMgr::OnCreateFriendRoomResponse(const Bytes& body) {
  FR::FriendRoomCreateRsp rsp;
  if (!net::DecodeBody(body, rsp, "FriendRoomCreate")) return;
  switch (rsp.code()) {
    case D::NoneErroe: EnterRoom(rsp.gameid(), rsp.friendroomid()); break;
    case D::FriendRoomConfigInvalid:
      // The chosen grade is no longer accepted, so the lists are fetched again; open views hear of
      // it through the refresh event.
      GetFriendRoomConfigInfoRequest();
      Toast(static_cast<int32_t>(rsp.code()));
      break;
    case D::FriendRoomPlayerGoldTooLow: ShowShopDialog("NoGoldCanBuy", Game::Shop::GoodsType::Coin, 10, ""); break;
    case D::FriendRoomPlayerDiamondTooLow: ShowShopDialog("NoDiamondCanBuy", Game::Shop::GoodsType::Jewel, 10, ""); break;
    default: Toast(static_cast<int32_t>(rsp.code())); break;
  }
}

void FriendRoomConfigMsgMgr::OnJoinFriendRoomResponse(const Bytes& body) {
  FR::FriendRoomJoinRsp rsp;
  if (!net::DecodeBody(body, rsp, "FriendRoomJoin")) return;
  // The world is read before anything below can change it. The chat is told the result only when
  // the answer arrives in the hall.
  const bool inHall = WorldManager::IsHallWorld();
  auto* chat = World::GetExitsDataCtrl<ChatDataMgr>();
  if (rsp.code() == D::NoneErroe) {
    if (inHall && chat) chat->ChatBattleResult(true);
    EnterRoom(rsp.gameid(), rsp.friendroomid());
  } else {
    if (inHall && chat) chat->ChatBattleResult(false);
    // Kept in a variable because EnterHallWorld may change the current world, and the choice of
    // message below still needs the earlier state.
    const bool fromLogin = WorldManager::IsLoginWorld();
    if (fromLogin) {
      if (auto* hall = World::GetExitsLogicCtrl<HallLogicCtrl>())
        hall->EnterHallWorld();
      else
        Debuger::Error("FriendRoomConfigMsgMgr: no hall logic to enter the hall");
    }
    // Coming from login, too little gold gives a toast like other errors. Otherwise the shop
    // dialog opens and carries the room id as text, so room 42 passes "42" on to the shop.
    if (rsp.code() == D::FriendRoomPlayerGoldTooLow && !fromLogin)
      ShowShopDialog("NoGoldCanBuy", Game::Shop::GoodsType::Coin, 11, std::to_string(rsp.friendroomid()));
    else
      Toast(static_cast<int32_t>(rsp.code()));
  }
  // Runs after success and failure alike: every decoded answer except FriendRoomEnterGamePlaying
  // sets the room's invitations in the world chat to AlreadyJoin.
  if (rsp.code() != D::FriendRoomEnterGamePlaying) {
    if (auto* world = World::GetExitsLogicCtrl<WorldChatLogicCtrl>())
      world->ModifyInvitationMsgRoomStateByRoomId(rsp.friendroomid(), WorldChatRoomState::AlreadyJoin);
  }
}

}  // namespace Game::Hall
