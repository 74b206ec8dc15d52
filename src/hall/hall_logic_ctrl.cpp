/*
 * Turns hall login answers and room answers into window and world changes. A login answer stores
 * the user data and then either resumes a running match, follows the start-up parameters into a
 * friend room, or opens the hall window. For Domino and QiuQiu a room entry here only sends a
 * request, and the world is made when the room answer comes back through the handlers further
 * down; a Ludo match makes its world at once. EnterGameByLastGameInfo fills lastModeData, which
 * EnterDominoWorld later hands to the Domino world. Delayed and per-frame work holds a life token,
 * because it can run after the controller is gone.
 */
#include "hall/hall_logic_ctrl.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "account/account_context.h"
#include "account/force_update_window.h"
#include "account/login_msg_mgr.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "core/app_config.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "device/os_utils.h"
#include "engine/application.h"
#include "engine/component.h"
#include "engine/coroutine.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "engine/ui/text.h"
#include "hall/game_common.h"
#include "hall/game_define.h"
#include "hall/game_worlds.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window.h"
#include "hall/match_logic_ctrl.h"
#include "hall/match_msg_mgr.h"
#include "hall/matching_window.h"
#include "hall/record_last_game_info.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/ludo.pb.h"
#include "net/protocol/user.pb.h"
#include "platform/attribution_sdk.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;
using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;

namespace {

// Event ids and types for ReportEvent: kClick10173 goes out with kClick when a link joins a friend
// room, kLoginHallError with kExposure when a hall login fails.
constexpr int32_t kClick10173 = 10173;
constexpr int32_t kLoginHallError = 10136;
constexpr int32_t kClick = 1;
constexpr int32_t kExposure = 3;
constexpr int32_t kGuest = 1;
constexpr int32_t kShopEntryNoGold = 14;
constexpr const char* kBanTalkKey = "b_isInGameRoomkey";

UIManager& Ui() { return UIManager::Instance(); }

bool MatchingWindowOpen() { return Ui().GetWindw<MatchingWindow>() != nullptr; }

std::string AppVersion() { return AppConfig::Instance().appVersion; }

// Destroys every window but the loading window.
void DestroyWindowsKeepLoading() { Ui().DestroyAllWindow(false); }

void ShowNoGoldDialog() {
  Ui().ShowUISelect(SelectType::ONLYCONFRIM, "NoGold", [] { HallHooks::openShopCoins(kShopEntryNoGold); }, {},
                    "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

// Device fields for the login failure report. The caller gets its own list and appends the error
// code to it before sending.
HallMsgMgr::ExtraPairs DeviceExtras() {
  return {{"deviceid", AppConfig::Instance().DeviceId},
          {"model", engine::SystemInfo::deviceModel},
          {"sysVersion", engine::SystemInfo::operatingSystem}};
}

// One step of the pre-load per frame; stops when the hall logic is gone.
engine::Coroutine PreLoadSteps(std::weak_ptr<const void> life, HallLogicCtrl* logic) {
  // `life` is a by-value parameter, so it lives in the coroutine frame and this reference stays
  // valid across suspensions. `logic` is a raw pointer: after each co_await it may be touched only
  // once alive() has returned true.
  auto alive = [&life] { return !life.expired(); };
  using Trelm::AssetFramework::HotPatchManager;
  using Trelm::AssetFramework::HotUpdaterManage;
  if (!HotPatchManager::Instance().AlreadDownLoading) HotUpdaterManage::Instance().InitModuleAssets();
  co_await engine::NextFrame{};
  if (!alive()) co_return;
  // The goods list is requested once on either route. With the discounts gift it takes this frame
  // and the discounted packs are not asked for; without it the packs take this frame and the goods
  // list gets the next one, so that route is one frame longer.
  const bool discountsGift = logic->mUserData && logic->mUserData->isDiscountsGift();
  if (discountsGift)
    HallHooks::sendGetGoodsList();
  else
    HallHooks::getDiscountedPacks();
  co_await engine::NextFrame{};
  if (!alive()) co_return;
  if (!discountsGift) {
    HallHooks::sendGetGoodsList();
    co_await engine::NextFrame{};
    if (!alive()) co_return;
  }
  HallHooks::getFriendRoomConfig();
  co_await engine::NextFrame{};
  if (!alive()) co_return;
  account::AccountContext::sendHasNewReplayRequest();
  co_await engine::NextFrame{};
  if (!alive()) co_return;
  HallHooks::sendPassRedpoint();
  co_await engine::NextFrame{};
  if (!alive()) co_return;
  HallHooks::refreshSkinsAndRedDot();
  co_await engine::NextFrame{};
  if (!alive()) co_return;
  if (logic->mHallMsg) logic->mHallMsg->SegmentRankRequest();
  co_await engine::NextFrame{};
  if (!alive()) co_return;
  HallHooks::sendExchangeShopPeriodInfo();
  HallHooks::sendGetUserAlreadUseSkin(true);
  // Both reconnect limits change in the last step, so a pre-load that stops early leaves them as
  // they were.
  NetWorkManager::MAX_RECONNECT_COUNT = -1;
  HallHooks::setChatMaxReconnect(-1);
  Debuger::Log("PreLoadNetData done");
}

}  // namespace

// Looks the managers up once and keeps plain pointers. Each can be null, so the methods below test
// them before use.
void HallLogicCtrl::OnCreate() {
  mHallMsg = World::GetExitsMsg<HallMsgMgr>();
  mUserData = World::GetExitsDataCtrl<UserDataMgr>();
  dataMgr = World::GetExitsDataCtrl<HallDataMgr>();
}

// ---- hall login ----

void HallLogicCtrl::LoginHallServerSuccess(const KorvelDomino::User::SelfPlayerInfo& selfInfo,
                                           const H::MatchInfo* recntInfo, bool isReconnectLogin,
                                           const H::Restrict& restrict) {
  const UserMsgMgr* userMsg = World::GetExitsMsg<UserMsgMgr>();
  // The count is read before any window opens, so the end of the method can tell whether a refresh
  // was asked for in between. With 3 before and 3 after, one is sent there; with 3 before and 4
  // after, none is.
  const int refreshesBefore = userMsg ? userMsg->flushCurrencyRequests() : 0;
  // A first login clears windows and cached data before the answer is stored below. In the other
  // order the clearing could take the new data with it.
  if (!isReconnectLogin) {
    DestroyWindowsKeepLoading();
    World::ClearDataCache();
  }
  // A null match is stored as an empty MatchInfo, so the user data does not keep the match of an
  // earlier login.
  if (mUserData) mUserData->SetLoginHallUserData(selfInfo, recntInfo ? *recntInfo : H::MatchInfo(), restrict);
  platform::AttributionSdk::SetCustomerUserId(std::to_string(selfInfo.playershowinfo().prettyid()));
  if (auto* login = World::GetExitsMsg<LoginMsgMgr>()) login->SendLoginPointRequest();

  // A reconnect that finds the login world still up has no hall or game to return to, so it takes
  // the same full path as a first login.
  if (!isReconnectLogin || WorldManager::IsLoginWorld()) {
    DestroyWindowsKeepLoading();
    AssetsManager::Instance().ClearAssetsCache();
    HallHooks::resetFeedbackData();
    HallHooks::joinWorldChatChannel();
    DynamicSelectWorld(recntInfo);
  } else {
    // Nothing is rebuilt when there is no running match or a game world is already up. A running
    // match reported outside a game world goes to the outer else branch, where a world has to be
    // chosen.
    if (!recntInfo || WorldManager::IsGameWorld()) {
      const std::string params = OSUtils::GetAppStartUpParams();
      // The matching window is waiting for a match the server does not report, so it is taken down
      // instead of being left waiting.
      if (WorldManager::IsHallWorld() && !recntInfo && MatchingWindowOpen()) {
        Ui().HideWindow<MatchingWindow>();
      } else if (recntInfo &&
                 (recntInfo->roomtype() == D::RoomFriend || recntInfo->roomtype() == D::RoomChampionship)) {
        // recntInfo is set here, so the outer test held because a game world is up: the player is
        // already in a game and asks for the same room again by its id.
        if (auto* common = World::GetExitsMsg<GameCommonMsgMgr>())
          common->RoomEnterRequest(recntInfo->gameid(), recntInfo->roomtype(), 0, 0, recntInfo->roomid(),
                                   AppVersion(), "");
      } else {
        if (NetWorkManager* net = NetWorkManager::Instance())
          net->ReConnectAndLoginSuccess(recntInfo ? *recntInfo : H::MatchInfo());
        // The start-up parameters are looked at on a reconnect too. A room in them is joined only
        // outside a game world, and the invite code is tried only when they name no room.
        const StartEnterGame parsed = HandleStartEnterGame(params);
        if (NoRoom(parsed.roomId))
          HandleDrawNewInvite(parsed.inviteCode);
        else if (!WorldManager::IsGameWorld())
          JoinFriendRoomByLink(parsed.roomId, parsed.shareType);
      }
    } else {
      const H::MatchInfo* kept = recntInfo;
      // In the hall, the match is resumed only while the matching window is still open. Otherwise
      // null is passed on, and DynamicSelectWorld opens the hall or follows the start-up
      // parameters as if no match were running.
      if (WorldManager::IsHallWorld() && !MatchingWindowOpen()) kept = nullptr;
      DynamicSelectWorld(kept);
    }
    ReconnectLoginHallSuccess();
  }
  // One currency refresh per login: the hall window this login opened has asked already.
  UserMsgMgr* userMsgNow = World::GetExitsMsg<UserMsgMgr>();
  // The login may have replaced the message manager. A new object's counter says nothing about the
  // old count, so a different pointer alone is enough to send. The old pointer is compared here
  // but no longer dereferenced.
  if (userMsgNow && (userMsgNow != userMsg || userMsgNow->flushCurrencyRequests() == refreshesBefore))
    userMsgNow->SendRefershFlushCurrency();
  HallHooks::hallLoginSucceeded();
}

// Reports the failure first, whatever the code, and then picks one way out by code and world. The
// code is 0 when the login answer did not decode.
void HallLogicCtrl::LoginHallServerFailed(int32_t code) {
  Debuger::Log("ErrorCode:{0}", code);
  if (mHallMsg) {
    HallMsgMgr::ExtraPairs extra = DeviceExtras();
    extra.emplace_back("error", std::to_string(code));
    mHallMsg->ReportEvent(kLoginHallError, kExposure, &extra);
  }
  // Outside the login world a refused password is handled as a disconnect by the server, with no
  // toast from here. In the login world the same code falls through to the feedback event and the
  // toast.
  if (code == D::LoginFaildPw && !WorldManager::IsLoginWorld()) {
    if (NetWorkManager* net = NetWorkManager::Instance()) net->ServerDisConnectClient(0);
    return;
  }
  if (WorldManager::IsLoginWorld()) UIEventControl::Dispatch(UIEventEnum::ShowLoginFeedBack);
  if (code == D::LoginFaildVersion) {
    // Repeated version refusals keep the update window that is already up. The dialogs are closed
    // before it is popped, so it is not among those closed. This route returns without hiding the
    // loading window.
    if (!Ui().GetWindw<ForceUpdateWindow>()) {
      Ui().CloseAllDialogWindow({});
      Ui().PopUpWindow<ForceUpdateWindow>();
    }
    return;
  }
  Ui().HideWindow(UIManager::kLoadingWindow);
  Ui().MakeSpecifyToast(code);
}

// With a match, sends the request that leads back into its room and leaves the hall closed;
// without one, the start-up parameters decide between the hall and a friend room. Login and the
// match push both come through here.
void HallLogicCtrl::DynamicSelectWorld(const H::MatchInfo* recntInfo) {
  if (recntInfo) {
    // PreLoadSteps sends the goods, friend-room and skin requests as well. A resumed match goes to
    // its room without opening the hall from here, so they are sent at this point.
    HallHooks::sendGetGoodsList();
    HallHooks::getFriendRoomConfig();
    HallHooks::operationsRequest();
    HallHooks::sendGetUserAlreadUseSkin(true);
    const auto roomType = recntInfo->roomtype();
    // Friend and championship rooms use one request shared by the games, with the game id inside
    // it. Other room types need the request of their own game, chosen in the switch below.
    if (roomType == D::RoomFriend || roomType == D::RoomChampionship) {
      if (auto* common = World::GetExitsMsg<GameCommonMsgMgr>())
        common->RoomEnterRequest(recntInfo->gameid(), roomType, 0, 0, recntInfo->roomid(), AppVersion(), "");
    } else {
      switch (static_cast<GameID>(recntInfo->gameid())) {
        case GameID::QiuQiu:
          // Grade 0 with a real room id asks for that very room. JoinRoomByData sends the reverse,
          // a grade with room id 0.
          if (mHallMsg) mHallMsg->JoinRoomRequest(0, recntInfo->roomid());
          break;
        case GameID::DOMINO:
          if (mHallMsg) mHallMsg->EnterDominoRoomReq(0, recntInfo->roomid());
          break;
        case GameID::LUDO: EnterLudoMatch(recntInfo->roomid(), recntInfo->token()); break;
        default: Debuger::Error("Running match of unknown game {0}; not resumed", recntInfo->gameid());
      }
    }
    HallHooks::saveLevelBaseline();
    return;
  }
  const std::string params = OSUtils::GetAppStartUpParams();
  Debuger::Error("启动参数:{0}", params);
  if (params.empty()) {
    EnterHallWorld();
    return;
  }
  const StartEnterGame parsed = HandleStartEnterGame(params);
  if (NoRoom(parsed.roomId)) {
    EnterHallWorld();
    // The invite is followed up only when newGuide is 0. Above 0, the timer set in EnterHallWorld
    // pushes the guide window.
    if (mUserData && mUserData->newGuide == 0) HandleDrawNewInvite(parsed.inviteCode);
  } else if (!WorldManager::IsGameWorld()) {
    JoinFriendRoomByLink(parsed.roomId, parsed.shareType);
  }
}

bool HallLogicCtrl::NoRoom(const std::string& roomId) { return roomId.empty() || roomId == "0" || roomId == "null"; }

// Reads "key:value" pairs out of one colon-separated string. "roomId:123:shareType:2" splits into
// four parts, giving roomId "123" and shareType "2", while inviteCode stays empty. Unknown keys
// are passed over, and when a key appears twice the later value wins.
StartEnterGame HallLogicCtrl::HandleStartEnterGame(const std::string& result) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Adds one part even for an empty string, so `parts` is never empty. A trailing colon adds an
  // empty last part, which makes "roomId:" an empty room id.
  for (;;) {
    const size_t colon = result.find(':', start);
    parts.push_back(result.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  StartEnterGame out;
  // The index moves by one part, not by a pair, so an unpaired word before a key does not shift
  // the rest. The last part can only be a value, hence the i + 1 bound.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] == "roomId")
      out.roomId = parts[i + 1];
    else if (parts[i] == "shareType")
      out.shareType = parts[i + 1];
    else if (parts[i] == "inviteCode")
      out.inviteCode = parts[i + 1];
  }
  Debuger::Log("链接获取的房间号:{0}     shareType:{1}     inviteCode:{2}", out.roomId, out.shareType, out.inviteCode);
  return out;
}

void HallLogicCtrl::JoinFriendRoomByLink(const std::string& roomId, const std::string& shareType) {
  int64_t id = 0;
  // from_chars stops at the first character that is no digit, so success alone is not enough:
  // "123abc" yields 123 with `end` at the 'a' and is refused by the second test. A number beyond
  // 64 bits sets `ec`.
  const auto [end, ec] = std::from_chars(roomId.data(), roomId.data() + roomId.size(), id);
  if (ec != std::errc() || end != roomId.data() + roomId.size()) {
    Debuger::Error("Start-up room id {0} is not a 64-bit integer; ignored", roomId);
    return;
  }
  HallHooks::joinFriendRoom("0", id);
  if (mHallMsg) {
    const HallMsgMgr::ExtraPairs extra{{"enterType", shareType}};
    mHallMsg->ReportEvent(kClick10173, kClick, &extra);
  }
}

void HallLogicCtrl::HandleDrawNewInvite(const std::string& inviteCode) {
  if (WorldManager::IsGameWorld() || NoRoom(inviteCode)) return;
  HallHooks::prepareDrawNewInvite(inviteCode);
  // The invite code has already been handed over at this point. A player who is waiting for a
  // match keeps the matching window, and no activity window is opened over it.
  if (MatchingWindowOpen()) return;
  Ui().CloseAllDialogWindow({"HallWindow", "WorldChatWindow"});
  HallHooks::openActivityRootWindow();
}

// Opens the hall at once and leaves the rest to two timers: at 0.5 s the loading window goes and a
// pending guide is pushed, at 1.3 s the stacked pop-ups start. It ends by storing login hints on
// the device.
void HallLogicCtrl::EnterHallWorld() {
  Ui().PopUpWindow<HallWindow>();
  HallHooks::openWorldChatWindow();
  auto life = LifeToken();
  // The timer may fire after this controller is destroyed, so the token is tested before `this` is
  // used.
  TimerManager::DelayCall(0.5f, [this, life](int32_t) {
    if (life.expired()) return;
    Ui().HideWindow(UIManager::kLoadingWindow);
    if (mUserData && mUserData->newGuide > 0) HallHooks::pushGameGuideWindow();
  });
  // Comes 0.8 s after the loading window is hidden, so the first stacked window does not start
  // behind it.
  TimerManager::DelayCall(1.3f, [life](int32_t) {
    if (!life.expired()) Ui().StartPopFirstStackWindow();
  });
  if (!mUserData) return;
  // The stored flags describe this device, so they are written only when the account's device id
  // is the one in use here.
  const bool sameDevice = mUserData->deviceid() == AppConfig::Instance().DeviceId;
  // At most one of the two flags is written per call. An account bound to both sets the Facebook
  // one.
  if (mUserData->hasBindFaceBook() && sameDevice)
    engine::PlayerPrefs::SetInt("isBindFaceBook", 1);
  else if (mUserData->hasBindMobile() && sameDevice)
    engine::PlayerPrefs::SetInt("isBindMobile", 1);
  const int32_t type = mUserData->loginType();
  // Login type 0 is left out along with the guest type, so neither hides the guest button. Nothing
  // in this method takes the mark back.
  if (type != kGuest && type != 0 && sameDevice) engine::PlayerPrefs::SetString("IsForeverHideGuestButton", "Yes");
}

// The full login path joins the channel itself and does not call this, so each successful login
// joins once, by one route or the other.
void HallLogicCtrl::ReconnectLoginHallSuccess() { HallHooks::joinWorldChatChannel(); }

// ---- room entry ----

std::shared_ptr<ModeSelectData> HallLogicCtrl::QuickStartGame(GameID gameid) {
  const auto rows = ConfigConter::GetModeSelectDataList(static_cast<int32_t>(gameid), true);
  if (rows.empty()) {
    Debuger::Error("Quick start: no mode rows for game {0}; nothing sent", static_cast<int32_t>(gameid));
    return nullptr;
  }
  // Without user data the gold counts as 0, which usually leads to a low row or to the fallback
  // below.
  const int64_t gold = mUserData ? mUserData->gold() : 0;
  std::shared_ptr<ModeSelectData> chosen;
  for (const auto& row : rows) {
    // A maximum below 1 means the row has no upper limit. With rows 1000 to 4000 and 4000 to 0, a
    // player with 5000 gets the second. Both ends are inclusive and the first hit wins, so exactly
    // 4000 gets the first.
    const bool holds = row->MaxClampRange < 1 ? gold >= row->MinClampRange
                                              : gold >= row->MinClampRange && gold <= row->MaxClampRange;
    if (holds) {
      chosen = row;
      break;
    }
  }
  // No range holds the gold, for example when it lies under the lowest minimum. The list is not
  // empty here, so front() is valid.
  if (!chosen) chosen = rows.front();
  Debuger::Log("进入游戏，金币最小范围：：{0} 金币最大范围：{1}", VantHelper::OptimizeMoney(chosen->MinClampRange),
               VantHelper::OptimizeMoney(chosen->MaxClampRange));
  if (auto* match = World::GetExitsLogicCtrl<MatchLogicCtrl>()) match->GetMatchRoomByServer(gameid, 1);
  return chosen;
}

void HallLogicCtrl::EnterLudoMatch(int64_t roomId, const std::string& ticketToken) {
  HallHooks::ludoSetRoomId(roomId);
  if (mUserData) mUserData->SetTicketToken(ticketToken);
  WorldManager::CreateWorld<Game::Ludo::LudoWorld>();
  HallHooks::ludoSendLogin(roomId);
}

// Reads the record kept under the task-game key for this user, or for id 0 without user data. No
// record and a Ludo record both give Domino.
GameID HallLogicCtrl::GetLastGameIDExcludeLudo() const {
  const int32_t uid = mUserData ? mUserData->id() : 0;
  const auto record = RecordLastGameInfo::Load(RecordLastGameInfo::kLastTaskGameKey, uid);
  if (!record || record->gameId == static_cast<int32_t>(GameID::LUDO)) return GameID::DOMINO;
  return static_cast<GameID>(record->gameId);
}

// Goes back to the game last recorded for this user, with IsNotLudo choosing which of two stored
// records is read. Both routes reset lastModeData first, since EnterDominoWorld passes it on
// later.
void HallLogicCtrl::EnterGameByLastGameInfo(bool IsNotLudo) {
  const int32_t uid = mUserData ? mUserData->id() : 0;
  const auto record =
      RecordLastGameInfo::Load(IsNotLudo ? RecordLastGameInfo::kLastTaskGameKey : RecordLastGameInfo::kLastGameKey, uid);
  if (!record) {
    if (auto* match = World::GetExitsMsg<MatchMsgMgr>())
      match->SendMatchRoomRequest(static_cast<int32_t>(GameID::DOMINO), 1);
    Debuger::Log("上次游戏数据为空,进入Domino。");
    lastModeData = ModeSelectData{};
    // The room asked for is a Domino room whether or not the table lists its grade 1; the
    // answer enters and records that game.
    lastModeData.GameID = static_cast<int32_t>(GameID::DOMINO);
    if (auto row = ConfigConter::GetModeSelectData(static_cast<int32_t>(GameID::DOMINO), 1)) {
      lastModeData.GameID = row->GameID;
      lastModeData.UID = row->UID;
      lastModeData.Bets = row->Bets;
      lastModeData.MinClampRange = row->MinClampRange;
      lastModeData.MaxClampRange = row->MaxClampRange;
      lastModeData.MinCanBringRange = row->MinCanBringRange;
      lastModeData.MaxCanBringRange = row->MaxCanBringRange;
    }
    return;
  }
  // The record supplies just the game id here. Bets and ranges fall back to their defaults, so no
  // values of an earlier game remain in lastModeData.
  lastModeData = ModeSelectData{};
  lastModeData.GameID = record->gameId;
  switch (static_cast<GameID>(record->gameId)) {
    case GameID::LUDO: {
      // The stake is checked before anything is sent. With a recorded bet of 500, a player holding
      // 500 goes on to the match request and one holding 499 gets the dialog.
      const int64_t gold = mUserData ? mUserData->gold() : 0;
      if (gold < record->betsGold) {
        ShowNoGoldDialog();
        return;
      }
      if (auto* match = World::GetExitsMsg<MatchMsgMgr>())
        match->SendGameMatchRequest(GameID::LUDO, record->betsGold, record->playerNum, record->gameType,
                                    record->gameGroup, 0, 1);
      return;
    }
    case GameID::DOMINO:
    case GameID::QiuQiu: QuickStartGame(static_cast<GameID>(record->gameId)); return;
    default: QuickStartGame(GameID::DOMINO); return;
  }
}

// Enters by grade, with room id 0 because no particular room is meant. QiuQiu is tested first, so
// the free-task grade has its special meaning only for the other games.
void HallLogicCtrl::JoinRoomByData(const ModeSelectData& modeData) {
  Debuger::Log("发送进入房间请求  mode.Gradeid:{0}           GameID:{1}", modeData.UID, modeData.GameID);
  if (modeData.GameID == static_cast<int32_t>(GameID::QiuQiu)) {
    if (mHallMsg) mHallMsg->JoinRoomRequest(modeData.UID, 0);
  } else if (modeData.UID == GameDefine::DominoFreeTaskGrade) {
    HallHooks::dominoFreeTaskRequest(static_cast<int32_t>(GameID::DOMINO), 1);
  } else if (mHallMsg) {
    mHallMsg->EnterDominoRoomReq(modeData.UID, 0);
  }
}

// Handles a match pushed outside of login. It takes the same route as a match found in the login
// answer, after a toast that announces the return.
void HallLogicCtrl::OnGameCommonMatchinfoHandler(const H::MatchInfo* matchInfo) {
  Debuger::Log("OnGameCommonMatchinfoHandler {0}", matchInfo ? "with a running match" : "without a match");
  if (!matchInfo) return;
  Ui().MakeSpecifyToast("BeginReConnectingGame");
  DynamicSelectWorld(matchInfo);
}

// ---- room answers ----

void HallLogicCtrl::HandleDominoEnterRoom(const KorvelDomino::Domino::EnterRoomRsp& response) {
  if (response.result() == D::Success) {
    Debuger::Log("进入domino成功...");
    EnterDominoWorld(response);
    return;
  }
  Debuger::Log("{0}", D::ErrorCode_Name(response.code()));
  Ui().MakeSpecifyToast(static_cast<int32_t>(response.code()));
  // A refusal while the login world is up would leave the player with nowhere to go, so the hall
  // is opened. In a Domino world that world is torn down; elsewhere the toast is the whole
  // reaction.
  if (WorldManager::IsLoginWorld())
    EnterHallWorld();
  else if (WorldManager::IsDominoWorld())
    WorldManager::DestroyGameWorld();
}

void HallLogicCtrl::EnterDominoWorld(const KorvelDomino::Domino::EnterRoomRsp& response) {
  // The action stored below can outlive the caller's message, so it shares ownership of a copy
  // instead of holding a reference.
  auto copy = std::make_shared<const KorvelDomino::Domino::EnterRoomRsp>(response);
  if (WorldManager::IsDominoWorld()) {
    // No world is made, so an action left for the next creation would reach another world:
    // the Domino data manager, already there, takes the answer now.
    HallHooks::dominoReceiveEnterRoom(*copy);
  } else {
    // Has to be set before CreateWorld, which makes the world this action belongs to.
    WorldManager::InitLogicBeforAction = [copy] { HallHooks::dominoReceiveEnterRoom(*copy); };
    WorldManager::CreateWorld<Game::Domino::DominoWorld>();
  }
  HallHooks::dominoSetModeData(lastModeData);
  ApplyDominoRoom(response.bantalkdata(), response.ts(), response.has_roominfo() ? &response.roominfo() : nullptr,
                  {response.emojis().begin(), response.emojis().end()});
}

// Takes a pushed room detail, which may arrive with no Domino world up. The chat mode is set
// before the world is made, and an existing Domino world is reused.
void HallLogicCtrl::HandleDominoRoomDetail(const KorvelDomino::Domino::RoomDetailPub& pub) {
  Debuger::Log("OnRoomDetailPub>>>>>>>>>>>>>>>>>>>");
  if (pub.roominfo().roomtype() == D::RoomFriend) HallHooks::setChatFriendMode(true);
  if (!WorldManager::IsDominoWorld()) WorldManager::CreateWorld<Game::Domino::DominoWorld>();
  ApplyDominoRoom(pub.bantalkdata(), pub.ts(), pub.has_roominfo() ? &pub.roominfo() : nullptr,
                  {pub.emojis().begin(), pub.emojis().end()});
}

void HallLogicCtrl::ApplyDominoRoom(const std::string& banTalkData, int64_t ts,
                                    const KorvelDomino::Domino::RoomInfo* roomInfo, const std::vector<int32_t>& emojis) {
  // A ban record stored on the device takes precedence; the server's data is used only when that
  // record is empty.
  std::string ban = engine::PlayerPrefs::GetString(kBanTalkKey, "");
  if (ban.empty()) ban = banTalkData;
  Debuger::Log("curBantalkJsondata>>>>>>>>:{0}", ban);
  HallHooks::setGameBanTalkData(ban);
  TimeHelper::SetServerTime(ts);
  HallHooks::dominoSetServerTime(ts);
  HallHooks::dominoClearQuitRequested();
  // A message without room info leaves the Domino room info as it is, instead of overwriting it
  // with an empty one.
  if (roomInfo) HallHooks::dominoSetRoomInfo(*roomInfo);
  HallHooks::loadRoomEmojis(emojis);
}

// Acts only on a friend room while no Ludo world is up, so a repeated detail does not rebuild the
// world. Windows and cached assets go before the new world is made, and the detail is delivered
// once it exists.
void HallLogicCtrl::HandleLudoRoomDetail(const KorvelDomino::Ludo::RoomDetailPub& pub) {
  if (WorldManager::IsLudoWorld() || pub.roomtype() != D::RoomFriend) return;
  HallHooks::setChatFriendMode(true);
  DestroyWindowsKeepLoading();
  AssetsManager::Instance().ClearAssetsCache();
  WorldManager::CreateWorld<Game::Ludo::LudoWorld>();
  HallHooks::ludoFriendRoomDetail(pub);
}

// Makes the QiuQiu world first and then delivers the undecoded bytes to it. This is the notice
// about the player's own entry; HandleQQJoinResponse makes no world.
void HallLogicCtrl::handleQiuQiuJoinRoom(const std::vector<uint8_t>& result) {
  WorldManager::CreateWorld("QiuQiuWorld");
  HallHooks::qiuqiuJoinRoomSelf(result);
}

// The answer is of use only to a QiuQiu world. If none is up, the player is brought to the hall.
void HallLogicCtrl::HandleQQJoinResponse(const std::vector<uint8_t>& result) {
  if (WorldManager::IsQiuQiuWorld())
    HallHooks::qiuqiuJoinRoomResponse(result);
  else
    EnterHallWorld();
}

// ---- hall data ----

void HallLogicCtrl::HandleSegmentRank(const std::string& result) {
  auto j = engine::ParseOutsideJson(result, "the segment rank");
  if (j.is_discarded() || !j.is_object()) {
    Debuger::Error("segment summary answer is not a JSON object; ignored");
    return;
  }
  // An answer without a result code reads as 0 and is refused like any code other than 200.
  const int32_t resultCode = core::ResultCode(j).value_or(0);
  if (resultCode != 200) {
    Ui().MakeSpecifyToast(resultCode);
    return;
  }
  static const nlohmann::json kNone;
  // An answer without "data" is read as a JSON null, so Read judges both cases and the test below
  // covers them.
  auto data = SegmentRankHallData::Read(j.contains("data") ? j["data"] : kNone);
  if (!data || !dataMgr) return;
  // The summary is moved into the data manager, so the lines below read the stored object and no
  // longer `data`.
  dataMgr->SegmentRankData = std::move(*data);
  const SegmentRankHallData& d = *dataMgr->SegmentRankData;
  // The rank number is kept only when a settlement alert and rank rewards are both present. Rank 7
  // with both gives 7; with either one absent it gives 0.
  dataMgr->CurSegment = d.segmentSettlementAlert && d.hasRankRewards ? d.curSeasonRankNo : 0;
  if (!d.exp) HallHooks::markExpRankRewardRead();
  Debuger::Log("home  globalid:{0}", d.globalId);
  // Dispatched after the data is stored, so a listener that reads the data manager finds the new
  // summary.
  UIEventControl::Dispatch(UIEventEnum::SegmentRank, true);
  UIEventControl::Dispatch(UIEventEnum::RankSeasonUpate);
}

void HallLogicCtrl::PreLoadNetData(engine::MonoBehaviour* host) {
  if (!host) {
    Debuger::Error("PreLoadNetData without a host; hall data not pre-loaded");
    return;
  }
  // The coroutine runs on the host object, whose life is separate from this controller's. The
  // token lets the steps stop when the controller goes first.
  host->StartCoroutine(PreLoadSteps(LifeToken(), this));
}

}  // namespace Game::Hall
