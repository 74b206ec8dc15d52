/*
 * Carries championship traffic between the server and the hall data manager. Requests leave over
 * HTTP or, for joining a game, as a hall socket frame. HTTP answers go through Accepted and their
 * "data" is handed to the data manager, which applies it and reports the change. Socket messages
 * are decoded and then shown as a failure, passed on inside an event, or stored in the data
 * manager and announced. Requests about the open championship read OpenId through the data
 * manager, so a championship must have been opened before they are called.
 */
#include "competition/championship/championship_msg_mgr.h"

#include <memory>

#include "competition/championship/champ_readers.h"
#include "competition/championship/champ_updater.h"
#include "competition/championship/championship_data_mgr.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/missing_service.h"
#include "core/util/utils.h"
#include "engine/outside_text.h"
#include "hall/hall_hooks.h"
#include "net/http_manager.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/championship_game.pb.h"
#include "net/url_define.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

using nlohmann::json;
using nlohmann::ordered_json;
namespace CG = KorvelDomino::ChampionshipGame;
namespace D = KorvelDomino::Dictionary;

void ChampionshipMsgMgr::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  // Makes the link two-way, so that the data manager can reach the requests; OnDestroy undoes it.
  if (dataMgr) dataMgr->msgMgr = this;
  // The join answer and the match broadcast are registered on the hall connection's controller,
  // the room, rank and start messages on the game's. Each must be removed from the controller it
  // was added to.
  HallNetEvnentCtrl::AddListener(D::JoinChampionshipGame, [this](const auto& b) { JoinChampionshipGameRsp(b); });
  HallNetEvnentCtrl::AddListener(D::MatchChampionshipGameCompletePub,
                                 [this](const auto& b) { OnMatchChampionshipGameCompletePub(b); });
  GameNetEventCtrl::AddListener(D::ChampionshipRoomEnter, [this](const auto& b) { OnChampionshipRoomEnterRsp(b); });
  GameNetEventCtrl::AddListener(D::ChampionshipRankPub, [this](const auto& b) { OnChampionshipRankPub(b); });
  GameNetEventCtrl::AddListener(D::ChampionshipGameStartPub, [this](const auto& b) { OnChampionshipGameStartPub(b); });
  auto life = LifeToken();
  // Runs after each hall login. The first one creates the updater, whose creation requests the
  // list, and returns so that the list is not requested twice. Later logins find the updater alive
  // and request the list themselves.
  HallHooks::hallLoginSucceeded = [this, life] {
    if (life.expired()) return;
    if (!ChampUpdater::Exists()) {
      // Its creation asks for the list.
      ChampUpdater::Greate();
      return;
    }
    if (ChampUpdater* u = ChampUpdater::I()) u->Bind();
    // Another account must not see the previous one's applied windows.
    ChampionshipList();
  };
}

// Undoes OnCreate: the listeners hold a bare this, so none may remain once the manager is gone.
void ChampionshipMsgMgr::OnDestroy() {
  HallNetEvnentCtrl::RemoveListener(D::JoinChampionshipGame);
  HallNetEvnentCtrl::RemoveListener(D::MatchChampionshipGameCompletePub);
  GameNetEventCtrl::RemoveListener(D::ChampionshipRoomEnter);
  GameNetEventCtrl::RemoveListener(D::ChampionshipRankPub);
  GameNetEventCtrl::RemoveListener(D::ChampionshipGameStartPub);
  HallHooks::hallLoginSucceeded = core::MissingAction<>("ChampionshipMsgMgr (the championship list after a hall login)");
  // Cleared only while it still points here, so a link set by another message manager survives.
  // The pointer is used without a life token, so the data manager has to outlive this one.
  if (dataMgr && dataMgr->msgMgr == this) dataMgr->msgMgr = nullptr;
}

// True just for a JSON object whose resultCode is 200; otherwise data and hasData stay as the
// caller set them, and nothing is shown to the player.
bool ChampionshipMsgMgr::Accepted(const std::string& text, const char* path, json& data, bool* hasData) {
  // The HTTP client has logged an answer that is not JSON or has no integer code.
  const json j = engine::ParseOutsideJson(text, path);
  if (!j.is_object()) return false;
  const auto code = core::ReadNumber<int32_t>(j, "resultCode", {}, core::NumberText::Accepted);
  if (!code || *code != 200) return false;
  auto it = j.find("data");
  // Tells a missing "data" from an explicit null, which look the same in the output.
  // {"resultCode": 200} gives null with hasData false; {"resultCode": 200, "data": null} gives
  // null with hasData true.
  if (hasData) *hasData = it != j.end();
  data = it != j.end() ? *it : json();
  return true;
}

void ChampionshipMsgMgr::Get(const char* path, Handler onAnswer) {
  auto life = LifeToken();
  HttpManager::Instance().SendHttpGet(
      HttpHead::ServerUrl() + path,
      [this, life, onAnswer](const std::string& text) {
        // The handler is a member function called on this, so an answer that arrives after the
        // manager's end is dropped here.
        if (!life.expired()) (this->*onAnswer)(text);
      },
      nullptr);
}

// Same life check as Get, but with a JSON body, whose keys keep the order in which the caller
// added them.
void ChampionshipMsgMgr::Post(const char* path, const ordered_json& body, Handler onAnswer) {
  auto life = LifeToken();
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + path, body,
      [this, life, onAnswer](const std::string& text) {
        if (!life.expired()) (this->*onAnswer)(text);
      },
      nullptr);
}

void ChampionshipMsgMgr::ChampionshipList() { Get(kListPath, &ChampionshipMsgMgr::OnChampionshipList); }

void ChampionshipMsgMgr::ChampionshipApply() {
  // Asks for the championship's current window, not the id it was opened with, since it may have
  // moved on to a later window. An ended or unlisted championship gives none, and no request is
  // sent.
  const auto target = dataMgr ? dataMgr->TargetId() : std::nullopt;
  if (!target) {
    Debuger::Warn("ChampionshipApply: no target window; not sent");
    return;
  }
  // A target exists only if dataMgr does, so no second null check is needed. Should the lookup
  // find nothing, the request goes out with goods id 0.
  const std::shared_ptr<ChampInfo> info = dataMgr->Find(*target);
  ordered_json body = ordered_json::object();
  body["championshipId"] = *target;
  body["applyGoodsId"] = info ? info->ApplyId() : 0;
  Post(kApplyPath, body, &ChampionshipMsgMgr::OnChampionshipApply);
}

void ChampionshipMsgMgr::ChampionshipCancelApply() {
  // Resolves the window in the same way as the apply request, so a cancel names the window that is
  // current now, even if the application was made for an earlier one.
  const auto target = dataMgr ? dataMgr->TargetId() : std::nullopt;
  if (!target) {
    Debuger::Warn("ChampionshipCancelApply: no target window; not sent");
    return;
  }
  ordered_json body = ordered_json::object();
  body["championshipId"] = *target;
  Post(kCancelApplyPath, body, &ChampionshipMsgMgr::OnChampionshipCancelApply);
}

void ChampionshipMsgMgr::ChampionshipRewards() {
  const auto target = dataMgr ? dataMgr->TargetId() : std::nullopt;
  if (!target) {
    Debuger::Warn("ChampionshipRewards: no target window; not sent");
    return;
  }
  ordered_json body = ordered_json::object();
  body["championshipId"] = *target;
  Post(kRewardsPath, body, &ChampionshipMsgMgr::OnChampionshipRewards);
}

void ChampionshipMsgMgr::ChampionshipGameHistory() {
  const auto target = dataMgr ? dataMgr->TargetId() : std::nullopt;
  if (!target) {
    Debuger::Warn("ChampionshipGameHistory: no target window; not sent");
    return;
  }
  ordered_json body = ordered_json::object();
  body["championshipId"] = *target;
  Post(kGameHistoryPath, body, &ChampionshipMsgMgr::OnChampionshipGameHistory);
}

void ChampionshipMsgMgr::ChampionshipCurrentRanList() {
  if (!dataMgr || dataMgr->OpenId.empty()) {
    Debuger::Warn("ChampionshipCurrentRanList: no championship is open; not sent");
    return;
  }
  ordered_json body = ordered_json::object();
  // Sends OpenId itself where the other requests send the target window. The ranking therefore
  // stays available for the window that was opened, even after the championship has moved on or
  // ended.
  body["championshipId"] = dataMgr->OpenId;
  Post(kCurrentRankListPath, body, &ChampionshipMsgMgr::OnChampionshipCurrentRanList);
}

void ChampionshipMsgMgr::ChampionshipItemList() { Get(kItemListPath, &ChampionshipMsgMgr::OnChampionshipItemList); }

void ChampionshipMsgMgr::ChampionshipItemHistory() {
  Get(kItemHistoryPath, &ChampionshipMsgMgr::OnChampionshipItemHistory);
}

// All six fields are sent, empty ones included. They hold the player's delivery data, so keep them
// out of the log when changing this.
void ChampionshipMsgMgr::ChampionshipItemExchange(int32_t goodId, const ChampPlayerInfo& info) {
  ordered_json body = ordered_json::object();
  body["goodsId"] = goodId;
  body["email"] = info.mail;
  body["mobile"] = info.phone;
  body["areaCode"] = info.areaCode;
  body["address"] = info.address;
  body["name"] = info.name;
  Post(kItemExchangePath, body, &ChampionshipMsgMgr::OnChampionshipItemExchange);
}

// Dropped silently without a network manager. A refusal comes back through
// JoinChampionshipGameRsp, a completed match through OnMatchChampionshipGameCompletePub.
void ChampionshipMsgMgr::JoinChampionshipGameReq(const std::string& cid) {
  CG::JoinChampionshipGameReq req;
  req.set_championshipid(cid);
  if (NetWorkManager* net = NetWorkManager::Instance()) net->SendMsg(SocketMsgType::hallMsg, D::JoinChampionshipGame, req);
}

// Like the other HTTP answer handlers, it raises no event itself: the data manager reports the
// change once it has applied the data.
void ChampionshipMsgMgr::OnChampionshipList(const std::string& text) {
  json data;
  if (Accepted(text, kListPath, data) && dataMgr) dataMgr->SetChampList(data);
}

void ChampionshipMsgMgr::OnChampionshipApply(const std::string& text) {
  json data;
  if (Accepted(text, kApplyPath, data) && dataMgr) dataMgr->ChampApply(data);
}

void ChampionshipMsgMgr::OnChampionshipCancelApply(const std::string& text) {
  json data;
  if (Accepted(text, kCancelApplyPath, data) && dataMgr) dataMgr->ChampCancelApply(data);
}

void ChampionshipMsgMgr::OnChampionshipRewards(const std::string& text) {
  json data;
  if (Accepted(text, kRewardsPath, data) && dataMgr) dataMgr->SetChampRewards(data);
}

void ChampionshipMsgMgr::OnChampionshipGameHistory(const std::string& text) {
  json data;
  if (Accepted(text, kGameHistoryPath, data) && dataMgr) dataMgr->SetChampGameHistory(data);
}

void ChampionshipMsgMgr::OnChampionshipCurrentRanList(const std::string& text) {
  json data;
  bool hasData = false;
  // The ranking alone passes a pointer, so that the data manager can tell an answer without "data"
  // from one whose "data" is null.
  if (Accepted(text, kCurrentRankListPath, data, &hasData) && dataMgr) dataMgr->SetChampRankList(hasData ? &data : nullptr);
}

void ChampionshipMsgMgr::OnChampionshipItemList(const std::string& text) {
  json data;
  if (Accepted(text, kItemListPath, data) && dataMgr) dataMgr->SetChampItemList(data);
}

void ChampionshipMsgMgr::OnChampionshipItemHistory(const std::string& text) {
  json data;
  if (Accepted(text, kItemHistoryPath, data) && dataMgr) dataMgr->SetChampItemHistory(data);
}

void ChampionshipMsgMgr::OnChampionshipItemExchange(const std::string& text) {
  // The request carried delivery data: only the path and the code are written down.
  const json j = engine::ParseOutsideJson(text, kItemExchangePath);
  // Read ahead of Accepted so that a refused exchange is logged with its code too; Accepted then
  // parses the text again for itself.
  const auto code = core::ReadNumber<int32_t>(j, "resultCode", {}, core::NumberText::Accepted);
  Debuger::Log("{0}: resultCode {1}", kItemExchangePath, code ? std::to_string(*code) : std::string("none"));
  json data;
  if (Accepted(text, kItemExchangePath, data) && dataMgr) dataMgr->ChampExchange(data);
}

// Zero and negative codes are not treated as failures: 0 returns at once, while 7 would show the
// toast for 7 and close the match window, which would otherwise go on waiting.
void ChampionshipMsgMgr::ShowJoinFailure(int32_t code) {
  if (code <= 0) return;
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  ui.MakeSpecifyToast(code);
  ui.HideWindow(std::string(kMatchWindow));
}

void ChampionshipMsgMgr::JoinChampionshipGameRsp(const std::vector<uint8_t>& body) {
  if (auto m = DecodeChampBody<CG::JoinChampionshipGameRsp>(body, "JoinChampionshipGameRsp")) ShowJoinFailure(m->code());
}

void ChampionshipMsgMgr::OnChampionshipRoomEnterRsp(const std::vector<uint8_t>& body) {
  // A refused room entry ends like a refused join, because the match window can still be open at
  // that point.
  if (auto m = DecodeChampBody<CG::ChampionshipRoomEnterRsp>(body, "ChampionshipRoomEnterRsp")) ShowJoinFailure(m->code());
}

void ChampionshipMsgMgr::OnMatchChampionshipGameCompletePub(const std::vector<uint8_t>& body) {
  auto m = DecodeChampBody<CG::MatchChampionshipGameCompletePub>(body, "MatchChampionshipGameCompletePub");
  if (!m) return;
  Debuger::ColorLog(LogColor::Magenta, "MatchChampionshipGameCompletePub {0}", m->ShortDebugString());
  // The message travels inside the event and is not kept, so a window opened later cannot read it
  // back. The move empties m, hence the log line before it.
  UIEventControl::Dispatch(UIEventEnum::ChampMatchSucc,
                           std::make_shared<const CG::MatchChampionshipGameCompletePub>(std::move(*m)));
}

void ChampionshipMsgMgr::OnChampionshipRankPub(const std::vector<uint8_t>& body) {
  auto m = DecodeChampBody<CG::ChampionshipRankPub>(body, "ChampionshipRankPub");
  if (!m) return;
  Debuger::ColorLog(LogColor::Magenta, "ChampionshipRankPub {0}", m->ShortDebugString());
  // Stored before the event below, whose listeners read the rank from the data manager. A new
  // object replaces the old one, so a holder of the previous message keeps it unchanged.
  if (dataMgr) dataMgr->champGameRankPub = std::make_shared<const CG::ChampionshipRankPub>(std::move(*m));
  UIEventControl::Dispatch(UIEventEnum::ChampRankUpdate);
}

void ChampionshipMsgMgr::OnChampionshipGameStartPub(const std::vector<uint8_t>& body) {
  auto m = DecodeChampBody<CG::ChampionshipGameStartPub>(body, "ChampionshipGameStartPub");
  if (!m) return;
  Debuger::ColorLog(LogColor::Magenta, "ChampionshipGameStartPub {0}", m->ShortDebugString());
  // Storing it serves two readers: a display that is already listening gets the event below, and a
  // table control created later finds the message in its Awake and loads the display from it.
  if (dataMgr) dataMgr->champGameStartPub = std::make_shared<const CG::ChampionshipGameStartPub>(std::move(*m));
  UIEventControl::Dispatch(UIEventEnum::ChampStartRankInfo);
}

}  // namespace Game::Hall
