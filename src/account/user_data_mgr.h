#pragma once
// The signed-in player's account record: what the login service returned (account id, access
// token, game-server address and alternates), what the hall login returned (the player's own
// record with balances, profile and worn decorations, the running match, hall-wide limits)
// and a few client-side flags and counters other features keep here. It is a data manager of
// the hall world, reached through HallWorld::UserData from the world's creation to its
// destruction. It holds data only: it sends and shows nothing. While it exists it answers the
// connection layer's questions (net::NetContext: user id, account id, token, alternate
// addresses) and the helpers' account token. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/login_data_model.h"
#include "core/world.h"

namespace KorvelDomino::User {
class SelfPlayerInfo;
class PlayerShowInfo;
class WearGoods;
class GameWinRate;
}  // namespace KorvelDomino::User
namespace KorvelDomino::Hall {
class Restrict;
class MatchInfo;
class FlushCurrencyResponse;
class BankruptProtectInfoPub;
class BankruptProtectResponse;
}  // namespace KorvelDomino::Hall

struct AccountAttributeData {
  std::int32_t friendNum = 0;
  std::int32_t decorationNum = 0;
};

// Bankruptcy-help state from the server; the client has no thresholds of its own.
struct BankruptCache {
  std::int32_t recCnt = 0;       // help already received
  std::int32_t recMax = 0;       // most help allowed
  std::int64_t gold = 0;         // coins given per help
  std::int64_t triggerNum = 0;   // balance below which help is offered

  // Help still available and the balance under the trigger.
  bool CanProtect(std::int64_t balance) const { return recCnt < recMax && balance < triggerNum; }
  // Help used up while the balance is still under the trigger.
  bool CanGetGift(std::int64_t balance) const { return recCnt >= recMax && balance < triggerNum; }
};

namespace Game::Hall {

class UserDataMgr : public IDataBehaviour {
 public:
  static constexpr std::int32_t kDefaultCountry = 18;

  UserDataMgr();
  ~UserDataMgr() override;

  // Installs the connection layer's and the helpers' account providers.
  void OnCreate() override;
  // The reset step (its world is destroyed): the player's records go, the account stays.
  void OnDestroy() override;

  // ---- operations ----
  // Every accepted login answer; then the saved push token goes to the hall's report.
  void SetAccountData(LoginDataModel accountData);
  void SetLoginHallUserData(const KorvelDomino::User::SelfPlayerInfo& userInfo,
                            const KorvelDomino::Hall::MatchInfo& matchInfo,
                            const KorvelDomino::Hall::Restrict& restrict);
  void RefershFlushCurrency(const KorvelDomino::Hall::FlushCurrencyResponse& data);
  void CacheAccountAtriibuteData(AccountAttributeData attributeData) { attributeData_ = attributeData; }
  void CacheWinRateDatalist(const std::vector<KorvelDomino::User::GameWinRate>& list);
  // The first entry for the game; null when there is no list or no such entry.
  const KorvelDomino::User::GameWinRate* GetWinRateData(std::int32_t gameid) const;
  void SetDiamond(std::int64_t value);
  BankruptCache& SetBankrupt(const KorvelDomino::Hall::BankruptProtectInfoPub& data);
  BankruptCache& GetBankrupt(const KorvelDomino::Hall::BankruptProtectResponse& data);
  BankruptCache& GetBankrupt(std::int32_t recCnt, std::int32_t recMax, std::int64_t gold, std::int64_t triggerNum);
  // Help still available and the given balance under the trigger; false without a state.
  bool IsNeedBankruptProtect(std::int64_t gold) const;
  // Help used up while the own balance is still under the trigger; false without a state.
  bool IsGetGift() const;

  // ---- properties ----
  std::int32_t id() const;
  void SetId(std::int32_t v);
  std::int32_t accountID() const { return accountData_.id; }
  const std::string& token() const { return accountData_.token; }
  void SetToken(std::string v) { accountData_.token = std::move(v); }
  const std::string& ticketToken() const { return ticketToken_; }
  void SetTicketToken(std::string v) { ticketToken_ = std::move(v); }
  std::int64_t gold() const;
  void SetGold(std::int64_t v);
  std::int64_t diamond() const;
  std::int64_t blueShell() const;
  void SetBlueShell(std::int64_t v);
  std::int64_t purpleShell() const;
  void SetPurpleShell(std::int64_t v);
  std::int32_t exp() const;
  void SetExp(std::int32_t v);
  std::int32_t vipexp() const;
  void SetVipexp(std::int32_t v);
  std::int32_t level() const;
  void SetLevel(std::int32_t v);
  std::int32_t vipLevel() const;
  void SetVipLevel(std::int32_t v);
  std::int32_t gender() const;
  void SetGender(std::int32_t v);
  std::string nickName() const;
  void SetNickName(const std::string& v);
  std::string faceBookName() const { return nickName(); }
  std::string faceUrl() const;
  void SetFaceUrl(const std::string& v);
  std::string signature() const;
  void SetSignature(const std::string& v);
  std::int64_t prettyId() const;
  void SetPrettyId(std::int64_t v);
  std::int32_t placeId() const;
  void SetPlaceId(std::int32_t v);
  std::int32_t ftype() const;
  void SetFtype(std::int32_t v);
  // The player's country, or defaulteCountry while the record holds 0.
  std::int32_t country() const;
  void SetCountry(std::int32_t v);
  // The country table's area code of `country`; for a country without a row, logged, the
  // area code of defaulteCountry, or 0 when that row is missing too.
  std::int32_t countryAreaCode() const;
  // Worn decorations; 0 while the record has no decoration set.
  std::int32_t faceDynamicID() const;
  void SetFaceDynamicID(std::int32_t v);
  std::int32_t frameid() const;
  void SetFrameid(std::int32_t v);
  std::int32_t themeID() const;
  void SetThemeID(std::int32_t v);
  std::int32_t pendantID() const;
  void SetPendantID(std::int32_t v);
  std::int32_t stickerLeftID() const;
  void SetStickerLeftID(std::int32_t v);
  std::int32_t stickerRightID() const;
  void SetStickerRightID(std::int32_t v);
  std::int32_t bubbleID() const;
  void SetBubbleID(std::int32_t v);
  std::int32_t did() const;
  const std::string& deviceid() const { return accountData_.deviceId; }
  std::int64_t LastActiveAccountTime() const { return accountData_.lastActiveTime; }
  std::int32_t loginType() const { return accountData_.loginType; }
  void SetLoginType(std::int32_t v) { accountData_.loginType = v; }
  bool hasBindMobile() const { return accountData_.hasBindMobile; }
  void SetHasBindMobile(bool v) { accountData_.hasBindMobile = v; }
  bool hasBindFaceBook() const { return accountData_.hasBindFaceBook; }
  void SetHasBindFaceBook(bool v) { accountData_.hasBindFaceBook = v; }
  bool hasBindApple() const { return accountData_.hasBindApple; }
  void SetHasBindApple(bool v) { accountData_.hasBindApple = v; }
  std::string phoneNumber() const;
  void SetPhoneNumber(const std::string& v);
  std::string BindAreaCode() const;
  void SetBindAreaCode(const std::string& v);
  std::string FaceBookHeadUrl() const;
  void SetFaceBookHeadUrl(const std::string& v);
  bool IsRechange() const;
  void SetIsRechange(bool v);
  bool isDiscountsGift() const;
  void SetIsDiscountsGift(bool v);
  const ::loginAward& loginAward() const { return accountData_.loginAward; }
  void SetLoginAward(::loginAward v) { accountData_.loginAward = v; }
  const std::vector<AlternateAddress>& AlternateAddressArr() const { return accountData_.zkModel.alternateAddress; }
  std::int32_t QiuqiuUnLockLevel() const;
  bool QiuQiuIsUnLock() const { return level() >= QiuqiuUnLockLevel(); }
  bool isShowRPStore() const;
  std::int32_t SkinCount() const { return attributeData_.decorationNum; }
  std::int32_t FirendNum() const { return attributeData_.friendNum; }
  const KorvelDomino::User::SelfPlayerInfo& PlayerInfo() const { return *selfInfo_; }
  // None after the reset step.
  const KorvelDomino::Hall::MatchInfo* MatchInfo() const { return matchInfo_.get(); }
  void SetMatchInfo(const KorvelDomino::Hall::MatchInfo* v);
  const std::optional<BankruptCache>& bankrupt() const { return bankrupt_; }
  void SetBankruptState(std::optional<BankruptCache> v) { bankrupt_ = v; }
  std::int32_t expDaily() const { return expdaily_; }
  void SetExpDaily(std::int32_t v) { expdaily_ = v; }
  std::int32_t expLimit() const { return explimit_; }
  void SetExpLimit(std::int32_t v) { explimit_ = v; }
  const LoginDataModel& accountData() const { return accountData_; }
  const AccountAttributeData& attributeData() const { return attributeData_; }
  void SetAttributeData(AccountAttributeData v) { attributeData_ = v; }
  const KorvelDomino::Hall::Restrict& restrict() const { return *restrict_; }

  // ---- plain fields ----
  std::int32_t defaulteCountry = kDefaultCountry;
  bool IsAutoLogin = false;
  bool IsSavePass = false;
  bool isCusSer = false;
  std::int32_t newGuide = 0;
  std::int32_t FriendLimitCount = 0;
  std::int32_t FriendCurrentCount = 0;

 private:
  KorvelDomino::User::PlayerShowInfo& Show();
  const KorvelDomino::User::PlayerShowInfo& Show() const;
  // Null while the record has no decoration set.
  const KorvelDomino::User::WearGoods* Wear() const;
  KorvelDomino::User::WearGoods& MutableWear();

  std::int32_t expdaily_ = 0;
  std::int32_t explimit_ = 0;
  LoginDataModel accountData_;
  std::unique_ptr<KorvelDomino::User::SelfPlayerInfo> selfInfo_;
  std::unique_ptr<KorvelDomino::Hall::Restrict> restrict_;
  AccountAttributeData attributeData_;
  std::unique_ptr<KorvelDomino::Hall::MatchInfo> matchInfo_;
  std::string ticketToken_;
  std::optional<BankruptCache> bankrupt_;
  std::vector<KorvelDomino::User::GameWinRate> mWinRateDataList_;
};

}  // namespace Game::Hall
