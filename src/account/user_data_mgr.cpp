/*
 * Keeps one player's account state in memory and lets other modules read it through function
 * hooks, so they never hold the record itself. The login answer is stored first and supplies
 * account id and token; the hall login then replaces the player, match and limit messages, and
 * later flushes and setters edit them in place. Most getters read straight through to those
 * protobuf messages, so the player and limit messages must exist at all times, while the match and
 * the bankruptcy state may be absent. Emptying the record for the next sign-in swaps in blank
 * messages and leaves the login answer alone.
 */
#include "account/user_data_mgr.h"

#include "account/account_context.h"
#include "assets/config/config_conter.h"
#include "chat/quick/quick_hooks.h"
#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "core/util/helper_context.h"
#include "engine/player_prefs.h"
#include "net/net_context.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"
#include "ui/reddot/red_dot_data.h"

namespace Game::Hall {

using KorvelDomino::User::PlayerShowInfo;
using KorvelDomino::User::SelfPlayerInfo;
using KorvelDomino::User::WearGoods;

// Getters dereference the player and limit messages without a null check, so both are allocated
// here, before any login has delivered data.
UserDataMgr::UserDataMgr()
    : selfInfo_(std::make_unique<SelfPlayerInfo>()),
      restrict_(std::make_unique<KorvelDomino::Hall::Restrict>()),
      matchInfo_(std::make_unique<KorvelDomino::Hall::MatchInfo>()) {
  // Marks the nested profile as present from the start, so a reader of PlayerInfo() finds the
  // field set even before a login.
  selfInfo_->mutable_playershowinfo();
}

// Defaulted here and not in the header, because the header only forward-declares the protobuf
// types and unique_ptr needs the complete type to delete them.
UserDataMgr::~UserDataMgr() = default;

void UserDataMgr::OnCreate() {
  // The providers read through the record's life token: once the world lets the record go,
  // the connection layer gets the defaults again.
  std::weak_ptr<const void> life = LifeToken();
  // The raw pointer is used only after the expiry check. The weak token does not keep the record
  // alive during the call; that rests on everything running on the main thread. Each hook copies
  // this lambda, so none refers to a local of OnCreate.
  auto alive = [life, this]() -> const UserDataMgr* { return life.expired() ? nullptr : this; };
  // The value is looked up at each call and not captured here, so a new login or a reset shows at
  // once without installing the hooks again.
  net::NetContext::userId = [alive] { auto* r = alive(); return r ? r->id() : 0; };
  net::NetContext::accountId = [alive] { auto* r = alive(); return r ? r->accountID() : 0; };
  net::NetContext::token = [alive] { auto* r = alive(); return r ? r->token() : std::string(); };
  // Hands out a copy of the list, so a caller can keep it while a later login answer replaces the
  // stored one.
  net::NetContext::alternateAddresses = [alive] {
    auto* r = alive();
    return r ? r->AlternateAddressArr() : std::vector<AlternateAddress>();
  };
  core::HelperContext::accountToken = [alive] { auto* r = alive(); return r ? r->token() : std::string(); };
  // The Facebook wrapper's name and logout check, and quick chat's own-message check.
  account::AccountContext::setNickName = [life, this](const std::string& name) {
    // The only hook here that writes: it changes the nickname in the current player message, and
    // the call is dropped silently once the record is gone.
    if (!life.expired()) SetNickName(name);
  };
  account::AccountContext::loginType = [alive] { auto* r = alive(); return r ? static_cast<int>(r->loginType()) : 0; };
  account::AccountContext::isAutoLogin = [alive] { auto* r = alive(); return r && r->IsAutoLogin; };
  // Kept over the emptying at each sign-in (OnDestroy while the record lives on): it reads
  // through the life token, so it answers 0 once the record is gone.
  Trelm::Chat::QuickChatHooks::signedInUserId = [alive] {
    auto* r = alive();
    return r ? static_cast<int64_t>(r->id()) : int64_t{0};
  };
  // The red-dot keys end in the signed-in player's id; none before sign-in.
  RedDotData::userId = [alive]() -> std::optional<int32_t> {
    auto* r = alive();
    // Id 0 counts as nobody signed in and gives no value, unlike the numeric hooks, which answer
    // 0. For example, id 0 yields nullopt and id 57 yields 57.
    if (!r || r->id() == 0) return std::nullopt;
    return r->id();
  };
}

void UserDataMgr::OnDestroy() {
  ConfigConter::EmptyStringHook("");
  // The hooks set in OnCreate stay: this runs at every sign-in while the record lives on, and
  // they read through its life token (an emptied record has no id, so no red-dot key names one).
  selfInfo_ = std::make_unique<SelfPlayerInfo>();
  // Creates the decoration set too, so Wear() is not null after a reset and the worn ids are read
  // from an empty set.
  selfInfo_->mutable_playershowinfo()->mutable_weargoods();
  restrict_ = std::make_unique<KorvelDomino::Hall::Restrict>();
  // The match is the one message that becomes null, so users of MatchInfo() must check the
  // pointer. accountData_ is not touched, so the token and account id hooks go on answering with
  // the last login.
  matchInfo_.reset();
}

// ---- operations ----

void UserDataMgr::SetAccountData(LoginDataModel accountData) {
  // Replaces the whole login answer, including token, login type and binding flags, so earlier
  // single-field changes such as SetToken are lost. It is stored before the push-token call, so
  // the account hooks already give the new values during that call.
  accountData_ = std::move(accountData);
  account::AccountContext::savePushToken(engine::PlayerPrefs::GetString(PlayerPrefsTAG::FireBaseToken, ""));
}

void UserDataMgr::SetLoginHallUserData(const SelfPlayerInfo& userInfo, const KorvelDomino::Hall::MatchInfo& matchInfo,
                                       const KorvelDomino::Hall::Restrict& restrict) {
  // Deep copies are taken, so the caller's response may be freed afterwards. Pointers and
  // references into the previous messages become invalid.
  selfInfo_ = std::make_unique<SelfPlayerInfo>(userInfo);
  selfInfo_->mutable_playershowinfo();
  restrict_ = std::make_unique<KorvelDomino::Hall::Restrict>(restrict);
  matchInfo_ = std::make_unique<KorvelDomino::Hall::MatchInfo>(matchInfo);
  Debuger::Log("LoginSuccess QiuQiuUnLockLevel:{0}", QiuqiuUnLockLevel());
  Debuger::Log("LoginSuccess Diamond:{0}", diamond());
  Debuger::Log("LoginSuccess gold:{0}", gold());
  Debuger::Log("LoginSuccess faceUrl:{0}", faceUrl());
  // A profile without decorations is only logged, and the login data stays in place; the worn ids
  // then answer 0 through the null check in their getters.
  if (!Wear()) Debuger::Error("PlayerShowInfo wearGoods is Null Plase Check !");
}

// Overwrites balances, progress, face and decorations with the server's values, so local changes
// to those fields do not survive a flush. Fields it does not name, such as nickname, VIP level and
// country, keep their values.
void UserDataMgr::RefershFlushCurrency(const KorvelDomino::Hall::FlushCurrencyResponse& data) {
  Debuger::Log("Server Gold:{0}", data.gold());
  Debuger::Log("Server diamond:{0}", data.diamond());
  selfInfo_->set_gold(data.gold());
  selfInfo_->set_diamond(data.diamond());
  selfInfo_->set_exp(data.exp());
  // The level goes through its setter because it lives in the nested profile, while exp sits in
  // the outer player message.
  SetLevel(data.level());
  selfInfo_->set_blueshell(data.blueshell());
  selfInfo_->set_purpleshell(data.purpleshell());
  expdaily_ = data.expdaily();
  explimit_ = data.explimit();
  Show().set_faceurl(data.faceurl());
  if (data.has_weargoods()) {
    *Show().mutable_weargoods() = data.weargoods();
  } else {
    // An absent set removes the stored one instead of keeping old decorations, so every worn id
    // reads 0 until a setter or a later answer supplies a set.
    Show().clear_weargoods();
    Debuger::Error("PlayerShowInfo wearGoods is Null Plase Check !");
  }
  Debuger::Log(
      "frameid:{0} \n faceUrl:{1}  \n faceDynamicID:{2} \n idCardPendant:{3} \n idCardStickerLeft:{4} \n "
      "idCardStickerRight:{5} \n idCardTheme:{6}",
      frameid(), faceUrl(), faceDynamicID(), pendantID(), stickerLeftID(), stickerRightID(), themeID());
}

void UserDataMgr::CacheWinRateDatalist(const std::vector<KorvelDomino::User::GameWinRate>& list) {
  mWinRateDataList_ = list;
}

const KorvelDomino::User::GameWinRate* UserDataMgr::GetWinRateData(std::int32_t gameid) const {
  // Linear scan over the cached list. The returned pointer refers into that list and is invalid
  // after the next CacheWinRateDatalist, so use it at once.
  for (const auto& entry : mWinRateDataList_)
    if (entry.gameid() == gameid) return &entry;
  return nullptr;
}

void UserDataMgr::SetDiamond(std::int64_t value) { selfInfo_->set_diamond(value); }

BankruptCache& UserDataMgr::GetBankrupt(std::int32_t recCnt, std::int32_t recMax, std::int64_t gold,
                                        std::int64_t triggerNum) {
  // Despite its name this call writes: it creates the state on first use and then overwrites all
  // four values in the same object. The returned reference therefore shows later updates, and it
  // ends when SetBankruptState stores an empty state.
  if (!bankrupt_) bankrupt_.emplace();
  bankrupt_->recCnt = recCnt;
  bankrupt_->recMax = recMax;
  bankrupt_->gold = gold;
  bankrupt_->triggerNum = triggerNum;
  return *bankrupt_;
}

BankruptCache& UserDataMgr::SetBankrupt(const KorvelDomino::Hall::BankruptProtectInfoPub& data) {
  // The count comes from the message itself and the limits from its nested config, the same
  // mapping as the response overload of GetBankrupt. An absent config does not crash, as protobuf
  // then returns its default instance.
  BankruptCache& state = GetBankrupt(data.receivecount(), data.config().receivemaxcount(), data.config().rewardgold(),
                                     data.config().protecttriggercoin());
  Debuger::ColorLog(LogColor::Magenta, "低保次数：{0}/{1}", state.recCnt, state.recMax);
  return state;
}

BankruptCache& UserDataMgr::GetBankrupt(const KorvelDomino::Hall::BankruptProtectResponse& data) {
  return GetBankrupt(data.receivecount(), data.config().receivemaxcount(), data.config().rewardgold(),
                     data.config().protecttriggercoin());
}

bool UserDataMgr::IsNeedBankruptProtect(std::int64_t balance) const {
  // With 1 of 3 helps received and a trigger of 1000, a balance of 999 qualifies and 1000 does
  // not, as the comparison is strict.
  return bankrupt_ && bankrupt_->CanProtect(balance);
}

bool UserDataMgr::IsGetGift() const {
  // Tests the stored gold, not a passed balance, so gold must be up to date. With 3 of 3 helps
  // received and a trigger of 1000, gold 999 gives true, while 2 of 3 gives false.
  return bankrupt_ && bankrupt_->CanGetGift(gold());
}

// ---- properties ----

PlayerShowInfo& UserDataMgr::Show() { return *selfInfo_->mutable_playershowinfo(); }
const PlayerShowInfo& UserDataMgr::Show() const { return selfInfo_->playershowinfo(); }
// Tests for presence first, because protobuf would otherwise return a default instance and a
// missing set could not be told from an empty one. The pointer lasts only until the set is cleared
// or the player message is replaced.
const WearGoods* UserDataMgr::Wear() const { return Show().has_weargoods() ? &Show().weargoods() : nullptr; }
// Creates the set when it is missing. Setting just the frame on a profile without decorations thus
// makes Wear() non-null for all the other worn ids as well.
WearGoods& UserDataMgr::MutableWear() { return *Show().mutable_weargoods(); }

// This is the player id from the hall record, separate from accountID(), which comes from the
// login answer and survives a reset.
std::int32_t UserDataMgr::id() const { return Show().idx(); }
void UserDataMgr::SetId(std::int32_t v) { Show().set_idx(v); }
std::int64_t UserDataMgr::gold() const { return selfInfo_->gold(); }
void UserDataMgr::SetGold(std::int64_t v) { selfInfo_->set_gold(v); }
std::int64_t UserDataMgr::diamond() const { return selfInfo_->diamond(); }
std::int64_t UserDataMgr::blueShell() const { return selfInfo_->blueshell(); }
void UserDataMgr::SetBlueShell(std::int64_t v) { selfInfo_->set_blueshell(v); }
std::int64_t UserDataMgr::purpleShell() const { return selfInfo_->purpleshell(); }
void UserDataMgr::SetPurpleShell(std::int64_t v) { selfInfo_->set_purpleshell(v); }
std::int32_t UserDataMgr::exp() const { return selfInfo_->exp(); }
void UserDataMgr::SetExp(std::int32_t v) { selfInfo_->set_exp(v); }
std::int32_t UserDataMgr::vipexp() const { return selfInfo_->vipexp(); }
void UserDataMgr::SetVipexp(std::int32_t v) { selfInfo_->set_vipexp(v); }
std::int32_t UserDataMgr::level() const { return Show().level(); }
void UserDataMgr::SetLevel(std::int32_t v) { Show().set_level(v); }
std::int32_t UserDataMgr::vipLevel() const { return Show().viplevel(); }
void UserDataMgr::SetVipLevel(std::int32_t v) { Show().set_viplevel(v); }
std::int32_t UserDataMgr::gender() const { return Show().sex(); }
void UserDataMgr::SetGender(std::int32_t v) { Show().set_sex(v); }
std::string UserDataMgr::nickName() const { return Show().nickname(); }
void UserDataMgr::SetNickName(const std::string& v) { Show().set_nickname(v); }
std::string UserDataMgr::faceUrl() const { return Show().faceurl(); }
void UserDataMgr::SetFaceUrl(const std::string& v) { Show().set_faceurl(v); }
std::string UserDataMgr::signature() const { return Show().signature(); }
void UserDataMgr::SetSignature(const std::string& v) { Show().set_signature(v); }
std::int64_t UserDataMgr::prettyId() const { return Show().prettyid(); }
void UserDataMgr::SetPrettyId(std::int64_t v) { Show().set_prettyid(v); }
std::int32_t UserDataMgr::placeId() const { return Show().placeid(); }
void UserDataMgr::SetPlaceId(std::int32_t v) { Show().set_placeid(v); }
std::int32_t UserDataMgr::ftype() const { return Show().ftype(); }
void UserDataMgr::SetFtype(std::int32_t v) { Show().set_ftype(static_cast<KorvelDomino::Dictionary::FriendType>(v)); }

// The fallback applies on reading only; the message keeps its 0. With the initial default, a
// stored 0 reads as 18, and changing defaulteCountry later changes the answer.
std::int32_t UserDataMgr::country() const { return Show().country() == 0 ? defaulteCountry : Show().country(); }
void UserDataMgr::SetCountry(std::int32_t v) { Show().set_country(v); }

std::int32_t UserDataMgr::countryAreaCode() const {
  if (auto row = ConfigConter::GetCountryConfig(country())) return row->areaCode;
  Debuger::Error("countryAreaCode: the country table has no row {0}", country());
  // When country() already gave the default, this repeats the same lookup. The caller must
  // therefore be ready for area code 0.
  auto fallback = ConfigConter::GetCountryConfig(defaulteCountry);
  return fallback ? fallback->areaCode : 0;
}

std::int32_t UserDataMgr::faceDynamicID() const { return Wear() ? Wear()->facedynamicid() : 0; }
void UserDataMgr::SetFaceDynamicID(std::int32_t v) { MutableWear().set_facedynamicid(v); }
std::int32_t UserDataMgr::frameid() const { return Wear() ? Wear()->ornamentid() : 0; }
void UserDataMgr::SetFrameid(std::int32_t v) { MutableWear().set_ornamentid(v); }
std::int32_t UserDataMgr::themeID() const { return Wear() ? Wear()->idcardtheme() : 0; }
void UserDataMgr::SetThemeID(std::int32_t v) { MutableWear().set_idcardtheme(v); }
std::int32_t UserDataMgr::pendantID() const { return Wear() ? Wear()->idcardpendant() : 0; }
void UserDataMgr::SetPendantID(std::int32_t v) { MutableWear().set_idcardpendant(v); }
std::int32_t UserDataMgr::stickerLeftID() const { return Wear() ? Wear()->idcardstickerleft() : 0; }
void UserDataMgr::SetStickerLeftID(std::int32_t v) { MutableWear().set_idcardstickerleft(v); }
std::int32_t UserDataMgr::stickerRightID() const { return Wear() ? Wear()->idcardstickerright() : 0; }
void UserDataMgr::SetStickerRightID(std::int32_t v) { MutableWear().set_idcardstickerright(v); }
std::int32_t UserDataMgr::bubbleID() const { return Wear() ? Wear()->chatbubble() : 0; }
void UserDataMgr::SetBubbleID(std::int32_t v) { MutableWear().set_chatbubble(v); }

// A number from the hall record, not to be confused with deviceid(), the string kept in the login
// answer.
std::int32_t UserDataMgr::did() const { return selfInfo_->deviceid(); }
std::string UserDataMgr::phoneNumber() const { return selfInfo_->mobile(); }
void UserDataMgr::SetPhoneNumber(const std::string& v) { selfInfo_->set_mobile(v); }
std::string UserDataMgr::BindAreaCode() const { return selfInfo_->mobilearea(); }
void UserDataMgr::SetBindAreaCode(const std::string& v) { selfInfo_->set_mobilearea(v); }
std::string UserDataMgr::FaceBookHeadUrl() const { return selfInfo_->fbfaceurl(); }
void UserDataMgr::SetFaceBookHeadUrl(const std::string& v) { selfInfo_->set_fbfaceurl(v); }
bool UserDataMgr::IsRechange() const { return selfInfo_->isrecharged(); }
void UserDataMgr::SetIsRechange(bool v) { selfInfo_->set_isrecharged(v); }
bool UserDataMgr::isDiscountsGift() const { return selfInfo_->isdiscountsgift(); }
void UserDataMgr::SetIsDiscountsGift(bool v) { selfInfo_->set_isdiscountsgift(v); }
// QiuQiuIsUnLock compares the player's level with this minimum inclusively: with a minimum of 5,
// level 5 is unlocked and level 4 is not.
std::int32_t UserDataMgr::QiuqiuUnLockLevel() const { return restrict_->qiuqiuminlvl(); }
bool UserDataMgr::isShowRPStore() const { return restrict_->rpstoredisplay(); }

void UserDataMgr::SetMatchInfo(const KorvelDomino::Hall::MatchInfo* v) {
  // Stores a copy, so the caller keeps ownership of its message; null clears the match. The copy
  // is made before the old match is freed, so passing the pointer from MatchInfo() works, but that
  // pointer is stale afterwards.
  matchInfo_ = v ? std::make_unique<KorvelDomino::Hall::MatchInfo>(*v) : nullptr;
}

}  // namespace Game::Hall
