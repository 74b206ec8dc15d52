/*
 * Carries world chat between the game connection and the chat store: decoded answers go to the
 * logic controller, which updates the stored lists and tells the windows through UI events. An own
 * message is stored at once as Sending and also kept in mSendingMsgList until its publication, an
 * error answer or the one-second timer settles it. For a new message the pending entry and the
 * stored line are one shared object; a resend has a separate record, matched to the stored line by
 * msgId. The join answer supplies the level and interval limits that sending checks.
 */
#include "social/chat/world/world_chat.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "account/user_data_mgr.h"
#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "core/timer_manager.h"
#include "core/type_manager.h"
#include "core/util/date_time.h"
#include "core/util/missing_service.h"
#include "core/util/time_helper.h"
#include "core/util/utils.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "net/decode_body.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/commands.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "ui/framework/toast.h"
#include "ui/framework/toast_define.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace Dic = KorvelDomino::Dictionary;
namespace C = KorvelDomino::Chat;
using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::ToastManager;

namespace {

template <class M>
bool Parse(const std::vector<uint8_t>& body, M& out, Dic::Command command) {
  return net::DecodeBody(body, out, protocol::CommandName(command));
}

// Without a connection the message is dropped with a log line, not queued, and the caller gets no
// result. A chat line sent this way stays Sending until OnOneSecondUpdate fails it.
void Send(SocketMsgType type, Dic::Command command, const google::protobuf::Message& message) {
  if (NetWorkManager* net = NetWorkManager::Existing())
    net->SendMsg(type, command, Utils::Serialize(message));
  else
    Debuger::Log("no game connection, {0} not sent", protocol::CommandName(command));
}

std::string CodeName(int32_t code) {
  std::string name = Dic::ErrorCode_IsValid(code) ? Dic::ErrorCode_Name(static_cast<Dic::ErrorCode>(code)) : "";
  return name.empty() ? std::to_string(code) : name;
}

// A toast row's text used as a format with one argument.
void ToastFormat(const char* key, const std::string& arg) {
  // With no row for the key, the key itself becomes the text of a normal toast.
  auto row = ConfigConter::GetToastData(key);
  std::string text = core::Format(row ? row->value : std::string(key), arg);
  ToastManager::ShowToast(text, row ? row->toastEnum : ToastEnum::NormalToast, false);
}

// True for an empty string too. The bytes are read as unsigned char because isspace is undefined
// for negative values, which non-ASCII UTF-8 bytes are where char is signed.
bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void Report(HallMsgMgr* hall, int32_t id) {
  if (hall) hall->ReportEvent(id, 1, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

std::string ShortDate(int64_t ms) { return core::FormatDateTime(TimeHelper::TimestampToDateTime(ms, false), "d"); }

}  // namespace

// ---- messages ----

void WorldChatMsgMgr::OnCreate() {
  // The listener table and the hook can hold these closures longer than the manager lives, so each
  // checks the life token before it touches this.
  auto life = LifeToken();
  HallNetEvnentCtrl::AddListener(Dic::WorldChat, [this, life](const auto& b) {
    if (!life.expired()) OnRecvWorldMsgResponse(b);
  });
  HallNetEvnentCtrl::AddListener(Dic::WorldChatPub, [this, life](const auto& b) {
    if (!life.expired()) OnRecvWorldMsgNotify(b);
  });
  HallNetEvnentCtrl::AddListener(Dic::WorldChatJoin, [this, life](const auto& b) {
    if (!life.expired()) OnJoinWorldMsgChannelResponse(b);
  });
  HallHooks::joinWorldChatChannel = [this, life] {
    if (!life.expired()) SendJoinWorldMsgChannel();
  };
}

void WorldChatMsgMgr::OnDestroy() {
  HallNetEvnentCtrl::RemoveListener(Dic::WorldChat);
  HallNetEvnentCtrl::RemoveListener(Dic::WorldChatPub);
  HallNetEvnentCtrl::RemoveListener(Dic::WorldChatJoin);
  // Until the next hall world the join has nobody to send it.
  HallHooks::joinWorldChatChannel = core::MissingAction<>("WorldChatMsgMgr::SendJoinWorldMsgChannel");
}

void WorldChatMsgMgr::SendJoinWorldMsgChannel() {
  Debuger::ColorLog(LogColor::Cyan, "WorldChat SendJoinWorldMsgChannel ");
  C::ChatJoinReq req;
  req.set_version(AppConfig::Instance().appVersion);
  Send(SocketMsgType::ChatJoin, Dic::WorldChatJoin, req);
}

void WorldChatMsgMgr::SendWorldMsg(ChatType type, const std::string& content) {
  Debuger::Log("WorldChat SendWorldMsg type:{0} content:{1}", static_cast<int32_t>(type), engine::LogText(content));
  C::ChatSendReq req;
  req.mutable_msg()->set_type(type);
  req.mutable_msg()->set_content(content);
  Send(SocketMsgType::ChatMsg, Dic::WorldChat, req);
}

void WorldChatMsgMgr::OnJoinWorldMsgChannelResponse(const std::vector<uint8_t>& body) {
  C::ChatJoinRsp rsp;
  if (!Parse(body, rsp, Dic::WorldChatJoin)) return;
  Debuger::ColorLog(LogColor::Cyan, "WorldChat join levelLimit:{0} intervalLimit:{1} chats:{2} invitations:{3}",
                    rsp.levellimit(), rsp.intervallimit(), rsp.lastchatmsg_size(), rsp.lastfriendroommsg_size());
  if (rsp.errorcode() != 0) {
    Debuger::Error("加入世界聊天频道失败 失败原因 ErrorCode:{0}", CodeName(rsp.errorcode()));
    ToastManager::ShowToast(static_cast<int32_t>(rsp.errorcode()));
    return;
  }
  if (chatLogic) chatLogic->OnJonChatChannelSuccess(rsp);
}

void WorldChatMsgMgr::OnRecvWorldMsgResponse(const std::vector<uint8_t>& body) {
  C::ChatSendRsp rsp;
  if (!Parse(body, rsp, Dic::WorldChat)) return;
  const int32_t code = rsp.errorcode();
  // WorldChatSensitive is handled like success: no toast, and the pending line is not failed.
  // Neither code marks the line sent; that waits for the publication in OnWorldChatMsgNotify.
  if (code == 0 || code == Dic::WorldChatSensitive) {
    Debuger::Log(rsp.msg().type() == C::FriendRoom ? "WorldChat OnRecvWorldMsgNotify content:{0}" : "WorldChat OnRecvWorldMsg content:{0}",
                 engine::LogText(rsp.msg().content()));
    return;
  }
  Debuger::Error("世界聊天消息发送失败 失败原因 ErrorCode:{0}", CodeName(code));
  if (code == Dic::WorldChatBan) {
    if (chatLogic) chatLogic->OnTabooChatResponse(rsp.banreasonid(), rsp.banexpiretime());
  } else {
    ToastManager::ShowToast(code);
  }
  if (chatLogic) chatLogic->OnSendWorldChatMsgError(rsp.msg());
}

void WorldChatMsgMgr::OnRecvWorldMsgNotify(const std::vector<uint8_t>& body) {
  C::ChatSendPub pub;
  if (!Parse(body, pub, Dic::WorldChatPub)) return;
  Debuger::Log("WorldChat OnRecvWorldMsgNotify content:{0}", engine::LogText(pub.msg().content()));
  if (chatLogic) chatLogic->OnWorldChatMsgNotify(pub.msg());
}

// ---- logic ----

void WorldChatLogicCtrl::OnCreate() {
  // These pointers are looked up once, here, and the later methods test them for null before use.
  // The link set on mWorldMsg is what lets network answers reach this controller.
  mWorldChatData = World::GetExitsDataCtrl<WorldChatDataMgr>();
  mWorldMsg = World::GetExitsMsg<WorldChatMsgMgr>();
  mHallMsg = World::GetExitsMsg<HallMsgMgr>();
  if (mWorldMsg) mWorldMsg->chatLogic = this;
  timerId_ = TimerManager::AddRepeatTimer(1, -1, TimerBase::Callback([this, life = LifeToken()](int32_t) {
    if (!life.expired()) OnOneSecondUpdate();
  }));
}

void WorldChatLogicCtrl::OnDestroy() {
  // The hall world is made again at every sign-in: a timer left behind would tick a second
  // time per second, on a controller that is gone.
  if (timerId_ != 0) TimerManager::RemoveTimer(timerId_);
  timerId_ = 0;
  // Cleared only while it still points here, so a controller that has since taken the place keeps
  // its link.
  if (mWorldMsg && mWorldMsg->chatLogic == this) mWorldMsg->chatLogic = nullptr;
}

int64_t WorldChatLogicCtrl::MsgID() { return TimeHelper::GetUtcNowMs(); }

// The checks run in the order interval, level, blank text; the first to fail shows a toast and
// ends the call before anything is stored or sent. A resend passes the same checks as a new
// message.
int32_t WorldChatLogicCtrl::SendWorldChatMsg(ChatType type, const std::string& msg, int64_t msgid) {
  if (!mWorldChatData) return 3;
  mUserData = HallWorld::UserData;
  const float now = engine::Time::realtimeSinceStartup();
  // Zero means nothing has been sent yet, so the first message is not held back. The seconds left
  // are cut to a whole number: with a limit of 10 and 3.4 seconds gone, the toast says 6.
  if ((type == C::Txt || type == C::Emoji) && mLastSendMsgTime > 0) {
    const float elapsed = now - mLastSendMsgTime;
    if (elapsed < static_cast<float>(mWorldChatData->MsgIntervalLimit)) {
      ToastFormat(ToastDefine::WorldChatSendFrequently,
                  std::to_string(static_cast<int32_t>(static_cast<float>(mWorldChatData->MsgIntervalLimit) - elapsed)));
      return 1;
    }
  }
  const int32_t level = mUserData ? mUserData->level() : 0;
  if (level < mWorldChatData->ChatLevelLimit) {
    ToastFormat("LevelNotEnough", std::to_string(mWorldChatData->ChatLevelLimit));
    return 2;
  }
  if (Blank(msg)) {
    ToastManager::ShowToast("ContentNoEmpty", true);
    return 3;
  }
  auto record = std::make_shared<WorldChatMsgData>();
  record->id = mUserData ? mUserData->id() : 0;
  // A negative msgid asks for a new line with a fresh id. A resend keeps the id of the stored
  // line, so that its publication replaces that line in CaCheWorldChatMsg instead of adding
  // another.
  if (msgid < 0) {
    record->msgId = MsgID();
  } else {
    record->msgId = msgid;
    record->isReSend = true;
  }
  record->msgType = type;
  record->state = WorldChatSendState::Sending;
  record->content = msg;
  // The deadline is on the startup clock, its fraction dropped before the 60 seconds are added:
  // sent at 12.7 it is 72, and the line fails on the first tick after that.
  record->timeOutTick = static_cast<float>(static_cast<int64_t>(now) + mMsgSendOutTime);
  // The record is serialised before the sender card is filled in below, so the content carries a
  // null playerInfo; receivers take the card from the envelope.
  if (mWorldMsg) mWorldMsg->SendWorldMsg(type, WorldChatMsgToJson(*record));
  Report(mHallMsg, 10221);
  // Only a new message is stored here, since the line of a resend is already in the list. The same
  // record then joins mSendingMsgList, so a change of its state shows on the stored line directly.
  if (msgid < 0) {
    KorvelDomino::User::PlayerSimpleInfo card;
    if (mUserData) {
      card.set_idx(mUserData->id());
      card.set_faceurl(mUserData->faceUrl());
      card.set_facedynamicid(mUserData->faceDynamicID());
      card.set_nickname(mUserData->nickName());
      card.set_ornamentid(mUserData->frameid());
      card.set_chatbubble(mUserData->bubbleID());
    }
    record->playerInfo = card;
    mWorldChatData->CaCheWorldChatMsg(record);
    UIEventControl::Dispatch(UIEventEnum::RefreshWorldChatMsg, true);
  }
  mSendingMsgList.push_back(record);
  if (type != C::FriendRoom) mLastSendMsgTime = now;
  return 0;
}

// Skips the level and interval checks of SendWorldChatMsg and stores no local copy: the sender's
// own list gets the invitation only when its publication comes back through OnWorldChatMsgNotify.
int32_t WorldChatLogicCtrl::SendWorldChatInvitationMsg(const std::string& roomNo, int64_t roomid,
                                                       const std::string& playerCount) {
  if (playerCount.empty()) {
    ToastManager::ShowToast("ContentNoEmpty", true);
    return 2;
  }
  WorldChatInvitationMsgData inv;
  inv.roomNo = roomNo;
  inv.roomid = roomid;
  inv.playerCount = playerCount;
  inv.gameid = static_cast<int32_t>(WorldManager::GetCurGameId());
  if (mWorldMsg) mWorldMsg->SendWorldMsg(C::FriendRoom, WorldChatInvitationToJson(inv));
  Report(mHallMsg, 10224);
  return 0;
}

// The list may hold several invitations to one room, as CacheIntivationNewMsg does not look for
// duplicates, so the loop goes on past the first match.
void WorldChatLogicCtrl::ModifyInvitationMsgRoomStateByRoomId(int64_t roomid, WorldChatRoomState state) {
  if (mWorldChatData)
    for (auto& inv : mWorldChatData->InvitationMsgList)
      if (inv->roomid == roomid) inv->roomState = state;
  UIEventControl::Dispatch(UIEventEnum::RefreshWorldChatInvitationMsgList);
}

// The key ends in the account id, so accounts on one device keep separate mute settings; with no
// account the id is 0.
std::string WorldChatLogicCtrl::MuteKey() const {
  return std::string(PlayerPrefsTAG::MuteWorldChatMsg) + std::to_string(HallWorld::UserData ? HallWorld::UserData->id() : 0);
}

void WorldChatLogicCtrl::ModifyWorldChatMuteState(bool isMute) {
  Debuger::Log("WorldChat isMute:{0}", isMute);
  engine::PlayerPrefs::SetInt(MuteKey(), isMute ? 1 : 0);
  engine::PlayerPrefs::Save();
  isMaskMessages = isMute;
}

// Also loads the saved setting into isMaskMessages, which starts false. The join and publication
// handlers read only that field, so this must run before them for a saved mute to take effect.
bool WorldChatLogicCtrl::GetWorldChatMuteState() {
  isMaskMessages = engine::PlayerPrefs::GetInt(MuteKey(), 0) != 0;
  return isMaskMessages;
}

namespace {

// The record of an envelope: its content read by key name, then sender, kind and time from the
// envelope itself. None, with a log line, when it cannot be attributed.
template <class R>
std::shared_ptr<R> ReadEnvelope(const C::ChatMsg& m, bool (*read)(std::string_view, R&), const char* what) {
  if (!m.has_playerinfo()) {
    Debuger::Warn("world chat {0} without its sender card dropped", what);
    return nullptr;
  }
  auto r = std::make_shared<R>();
  if (!read(m.content(), *r)) {
    Debuger::Warn("world chat {0} whose content is not a record dropped: {1}", what, engine::LogText(m.content(), 256));
    return nullptr;
  }
  // Must follow the read, because BaseFromJson fills id, time and msgType from the sender's JSON
  // as well. SendWorldChatMsg never sets time, so only the envelope's value is usable.
  r->id = m.playerinfo().idx();
  r->playerInfo = m.playerinfo();
  r->msgType = m.type();
  r->time = m.time();
  return r;
}

}  // namespace

WorldChatMsgPtr WorldChatLogicCtrl::JsonToWorldChatMsgData(const C::ChatMsg& m) const {
  auto r = ReadEnvelope<WorldChatMsgData>(m, &WorldChatMsgFromJson, "message");
  // The content still says Sending, as it was written before the send; a message that came from
  // the service counts as sent.
  if (r) r->state = WorldChatSendState::SendSuccess;
  return r;
}

WorldChatInvitationPtr WorldChatLogicCtrl::JsonToWorldChatInvitationMsgData(const C::ChatMsg& m) const {
  return ReadEnvelope<WorldChatInvitationMsgData>(m, &WorldChatInvitationFromJson, "invitation");
}

void WorldChatLogicCtrl::OnJonChatChannelSuccess(const C::ChatJoinRsp& rsp) {
  Debuger::ColorLog(LogColor::Cyan, "OnJonChatChannelSuccess  >>>>>");
  if (!mWorldChatData) return;
  // While muted the history is dropped, but the answer's limits are still stored because muting
  // does not stop the user from sending.
  if (isMaskMessages) {
    mWorldChatData->CaCheFirstEnterMsg(rsp, {}, {});
    UIEventControl::Dispatch(UIEventEnum::WorldChatAbridgeMsgRefresh);
    return;
  }
  std::vector<WorldChatInvitationPtr> invitations;
  for (const auto& m : rsp.lastfriendroommsg())
    if (auto r = JsonToWorldChatInvitationMsgData(m)) invitations.push_back(r);
  std::vector<WorldChatMsgPtr> chats;
  for (const auto& m : rsp.lastchatmsg())
    if (m.type() == C::Txt || m.type() == C::Emoji)
      if (auto r = JsonToWorldChatMsgData(m)) chats.push_back(r);
  // Labels the history only. The last-shown times stay untouched, so the ten-minute rule for live
  // messages does not count from these labels.
  GenerateSendTimeByChatRule(chats);
  GenerateSendTimeByChatRule(invitations);
  mWorldChatData->CaCheFirstEnterMsg(rsp, std::move(chats), std::move(invitations));
  UIEventControl::Dispatch(UIEventEnum::RefreshWorldChatMsg);
  UIEventControl::Dispatch(UIEventEnum::WorldChatAbridgeMsgRefresh);
  UIEventControl::Dispatch(UIEventEnum::RefreshWorldChatInvitationMsgList);
}

void WorldChatLogicCtrl::OnWorldChatMsgNotify(const C::ChatMsg& m) {
  if (!mWorldChatData) return;
  mUserData = HallWorld::UserData;
  const int32_t self = mUserData ? mUserData->id() : 0;
  // Own publications pass even while muted, because they settle the pending line.
  const bool fromSelf = m.has_playerinfo() && m.playerinfo().idx() == self;
  if (!fromSelf && isMaskMessages) return;
  if (m.type() == C::FriendRoom) {
    auto inv = JsonToWorldChatInvitationMsgData(m);
    if (!inv) return;
    CacluChatMsgSendTimeByShowInterval(*inv, mLastShowInvitationMsgTime);
    mWorldChatData->CacheIntivationNewMsg(inv);
    UIEventControl::Dispatch(UIEventEnum::RefreshWorldChatInvitationMsgList);
  } else {
    auto msg = JsonToWorldChatMsgData(m);
    if (!msg) return;
    // Only the user's own publication confirms a pending line: another sender reusing the
    // same msgId must not mark it sent.
    if (fromSelf) {
      // For a new message this entry is the stored line, so the line turns to sent here; for a
      // resend CaCheWorldChatMsg replaces the stored line below. Erasing the entry keeps the timer
      // from failing it later.
      auto it = std::find_if(mSendingMsgList.begin(), mSendingMsgList.end(),
                             [&](const WorldChatMsgPtr& p) { return p->msgId == msg->msgId; });
      if (it != mSendingMsgList.end()) {
        (*it)->state = WorldChatSendState::SendSuccess;
        (*it)->isReSend = false;
        (*it)->timeOutTick = 0;
        mSendingMsgList.erase(it);
      }
    }
    if (msg->isReSend) {
      msg->isReSend = false;
      msg->timeOutTick = 0;
    }
    CacluChatMsgSendTimeByShowInterval(*msg, mLastShowChatMsgTime);
    mWorldChatData->CaCheWorldChatMsg(msg);
    UIEventControl::Dispatch(UIEventEnum::RefreshWorldChatMsg);
    UIEventControl::Dispatch(UIEventEnum::WorldChatAbridgeMsgRefresh);
  }
  UIEventControl::Dispatch(UIEventEnum::WorldChatRedDotUpdate);
}

void WorldChatLogicCtrl::OnSendWorldChatMsgError(const C::ChatMsg& m) {
  WorldChatMsgData r;
  // The failed line is found by the msgId inside the returned content; without a readable record
  // there is nothing to match.
  if (!WorldChatMsgFromJson(m.content(), r)) {
    Debuger::Warn("world chat error answer whose content is not a record: {0}", engine::LogText(m.content(), 256));
    return;
  }
  for (auto& p : mSendingMsgList) {
    if (p->msgId != r.msgId) continue;
    p->state = WorldChatSendState::SendFialed;
    // A resend's record is not the one on screen: the stored line shows the failure.
    if (p->isReSend && mWorldChatData)
      if (auto shown = mWorldChatData->GetWorldChatMsgByMsgid(p->msgId); shown && shown->state != WorldChatSendState::SendSuccess)
        shown->state = WorldChatSendState::SendFialed;
    UIEventControl::Dispatch(UIEventEnum::RefreshWorldChatMsg);
    return;
  }
}

// addTime is used as a span in milliseconds from now, not as a point in time: 3600000 gives an end
// one hour ahead.
void WorldChatLogicCtrl::OnTabooChatResponse(int32_t reasonId, int64_t addTime) {
  auto& loc = LocalizationManager::Instance();
  const std::string reason = loc.GetText("TabooChatReson") + std::to_string(reasonId);
  const std::string end =
      TimeHelper::FormatTimestamp(TimeHelper::GetUtcNowMs() + addTime, false, TimeHelper::kDateClockFormat);
  UIEventControl::Dispatch(UIEventEnum::WorldChatTaboo, core::Format(loc.GetText("NOChattingTips"), reason, end));
}

void WorldChatLogicCtrl::OnOneSecondUpdate() {
  const float now = engine::Time::realtimeSinceStartup();
  const bool offline = engine::Application::internetReachability == engine::NetworkReachability::NotReachable;
  bool failed = false;
  // Walks from the back so that erasing an entry does not shift those still to be visited. Being
  // offline fails a pending line at once, without waiting for its deadline.
  for (size_t i = mSendingMsgList.size(); i-- > 0;) {
    WorldChatMsgPtr p = mSendingMsgList[i];
    if (p->state != WorldChatSendState::Sending) continue;
    if (!(now - p->timeOutTick > 0) && !offline) continue;
    // The pending record of a resend is not on screen, so the failure goes to the stored line,
    // unless that has already been marked sent.
    if (p->isReSend) {
      if (mWorldChatData)
        if (auto shown = mWorldChatData->GetWorldChatMsgByMsgid(p->msgId); shown && shown->state != WorldChatSendState::SendSuccess)
          shown->state = WorldChatSendState::SendFialed;
    } else {
      p->state = WorldChatSendState::SendFialed;
    }
    mSendingMsgList.erase(mSendingMsgList.begin() + static_cast<ptrdiff_t>(i));
    failed = true;
  }
  if (failed) UIEventControl::Dispatch(UIEventEnum::RefreshWorldChatMsg);
}

// A lastShow of 0 means no label yet, so the message gets one. With lastShow 1000000, a message at
// 1500000 gets none, as 500000 is under 600000, while one at 1600000 does.
void WorldChatLogicCtrl::CacluChatMsgSendTimeByShowInterval(WorldChatMsgDataBase& msg, int64_t lastShow) {
  if (lastShow != 0) {
    Debuger::Log("superTiem:{0} mShowChatMsgTime:{1} msg Time:{2}  lastShowSendTime:{3}", msg.time - lastShow,
                 mShowChatTimeIntervalms, msg.time, lastShow);
    if (msg.time - lastShow < mShowChatTimeIntervalms) return;
  }
  msg.sendTime = TimeHelper::FormatClock(msg.time);
  // What is kept is the server's present time, not the message's. msgType picks the field, so the
  // caller must pass the last-shown time of the same kind.
  if (msg.msgType == C::FriendRoom) mLastShowInvitationMsgTime = TimeHelper::GetServerTimeMs();
  else mLastShowChatMsgTime = TimeHelper::GetServerTimeMs();
  Debuger::Log("lastShowChatMsgTime:{0}", mLastShowChatMsgTime);
}

// Labels the first entry of each run of equal dates: entries of the 3rd, 3rd, 4th and 4th get
// labels on the first and third. Each is compared only with the one before, so one label per day
// needs a list in time order.
template <class P>
void WorldChatLogicCtrl::GenerateSendTimeByChatRule(std::vector<P>& list) const {
  std::string runDate;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string date = ShortDate(list[i]->time);
    if (i == 0 || date != runDate) list[i]->sendTime = CacluMsgSendTime(*list[i]);
    runDate = date;
  }
}

std::string WorldChatLogicCtrl::CacluMsgSendTime(const WorldChatMsgDataBase& first) const {
  using namespace std::chrono;
  const core::DateTime d = TimeHelper::TimestampToDateTime(first.time, false);
  const core::DateTime t = TimeHelper::GetServerDateTime();
  if (core::FormatDateTime(d, "d") == core::FormatDateTime(t, "d")) return TimeHelper::FormatClock(first.time);
  // Whole calendar days between the two dates: a month-and-day sum would count a message of an
  // earlier year on a later day of the month as from the future.
  const auto days = (floor<std::chrono::days>(t) - floor<std::chrono::days>(d)).count();
  // Both times are cut to midnight before subtracting, so 23:50 yesterday against 00:10 today
  // counts as 1. Below 1, with equal dates handled above, the message is dated after the server's
  // today and its label stays empty.
  if (days < 1) return std::string();
  static constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // c_encoding gives 0 for Sunday, which fixes the order of kDays. The names are localization
  // keys, not display text.
  const weekday wd{floor<std::chrono::days>(d)};
  return LocalizationManager::Instance().GetText(kDays[wd.c_encoding()]) + " " + TimeHelper::FormatClock(first.time);
}

// The template's body is visible only in this source file, so each list type used elsewhere needs
// its instantiation here or the link fails.
template void WorldChatLogicCtrl::GenerateSendTimeByChatRule(std::vector<WorldChatMsgPtr>&) const;
template void WorldChatLogicCtrl::GenerateSendTimeByChatRule(std::vector<WorldChatInvitationPtr>&) const;

}  // namespace Game::Hall
