#pragma once
// Checks the player's profile input, writes the answers of the user requests into the account
// record and raises the window events. Owns the sign-in's token refresh of the saved login
// answer (account::AccountContext::getUserToken) while it exists. Results returned to windows:
// 0 = sent, 1 = refused by a local check. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/login_data_model.h"
#include "core/world.h"

namespace KorvelDomino::Hall {
class FlushCurrencyResponse;
class PlayerInfoSetAllRsp;
class PlayerInfoSetResponse;
}  // namespace KorvelDomino::Hall
namespace KorvelDomino::User {
class GameWinRate;
class PlayerShowInfo;
}  // namespace KorvelDomino::User

namespace Game::Hall {

class UserDataMgr;
class UserMsgMgr;

struct GameWinRateModel {
  std::int32_t gameId = 0;
  std::int32_t gameCount = 0;
  std::int32_t killCount = 0;
  std::int64_t singleMostWinGold = 0;
  float winCount = 0;
  std::int32_t championshipCount = 0;
  std::int32_t championshipWinCount = 0;
};

// The player details answer ("data" of the profile-info query).
struct PlayerDetailsHttpModel {
  std::string avatar;
  std::int64_t diamondNum = 0;
  std::uint32_t experience = 0;
  std::vector<GameWinRateModel> gameRatePercentList;
  std::int64_t id = 0;
  std::int32_t gender = 0;
  std::int64_t goldNum = 0;
  bool hasBindFaceBook = false;
  bool hasBindMobile = false;
  std::int32_t levelId = 0;
  std::string name;
  bool official = false;
  std::int64_t showNumId = 0;
  std::string signature;
  bool friend_ = false;  // JSON "friend"
  std::int32_t idCardPendant = 0;
  std::int32_t idCardStickerLeft = 0;
  std::int32_t idCardStickerRight = 0;
  std::int32_t idCardTheme = 0;
  std::int32_t ornamentID = 0;
  std::int32_t faceDynamicID = 0;
  std::int32_t startNum = 0;
  std::int32_t currentSegmentId = 0;
  std::int32_t highestSegmentId = 0;

  // None, with a log line, when a member is of the wrong kind.
  static std::optional<PlayerDetailsHttpModel> Read(const nlohmann::json& j);
};

// What the win-rate event carries for another player.
struct WinRateEventData {
  std::int32_t id = 0;
  std::vector<KorvelDomino::User::GameWinRate> list;
};

class UserLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr size_t kMaxNameUnits = 16;
  static constexpr size_t kMaxSignatureUnits = 160;

  void OnCreate() override;
  void OnDestroy() override;

  void GetUserToken(const std::string& loginDataJson);
  // `loginDataJson` is the answer's "data" as sent; the saved record keeps its own members and
  // takes the answer's token and game-server addresses.
  void GetUserTokenCallBack(int code, const std::optional<LoginDataModel>& loginData,
                            const nlohmann::json& loginDataJson = nullptr);

  void ModifyUserInfo(const std::string& newName, const std::string& newSignture, int sex);
  int ModifyNickName(const std::string& nickName);
  int ModifySignature(const std::string& signature);
  int ModifyGender(int gender);
  // An answer of the save-all (`saveAll`) or of a single-field edit came, decoded or not: the
  // next save of that kind goes out.
  void EditAnswered(bool saveAll);
  // A profile dialog shown afresh: an answer lost with the link holds no save back.
  void ForgetEditsOnTheirWay();

  void RefershFlushCurrency(const KorvelDomino::Hall::FlushCurrencyResponse& data);
  void GetWinsRateDataSuccess(int id, const std::vector<KorvelDomino::User::GameWinRate>& list);
  void GetPlayerDetailsSuccess(const PlayerDetailsHttpModel& data);
  void ModifyUserAllInfoSuccess(const KorvelDomino::Hall::PlayerInfoSetAllRsp& answer);
  void ModifyUserAllInfoFiald(const KorvelDomino::Hall::PlayerInfoSetAllRsp& answer);
  void ModifyUserInfoSuccess(const KorvelDomino::User::PlayerShowInfo& info, int type);
  void ModifyUserInfoFialed(const KorvelDomino::Hall::PlayerInfoSetResponse& answer);

  // The saved login record whose token is being refreshed, as JSON; null when there is none.
  const nlohmann::json& LocalLoginData() const { return mLocalLoginDataJson; }

 private:
  // True (with a log line) while a single-field edit is on its way.
  bool FieldEditOut(const char* what);

  UserDataMgr* mUserData = nullptr;
  UserMsgMgr* mUserMsg = nullptr;
  // One save of each kind on its way at a time: a second confirm before the answer is dropped
  // with a log line, or a double tap would send the change twice and toast twice.
  bool mSaveAllOut = false;
  bool mFieldEditOut = false;
  std::optional<LoginDataModel> mLocalLoginDataModel;
  nlohmann::json mLocalLoginDataJson;
};

}  // namespace Game::Hall
