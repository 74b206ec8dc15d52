#pragma once
// The signed-in player's own profile and money traffic: the token refresh and the player
// details over HTTPS (protected POSTs to the API base), the profile edits, language, win rates,
// currency refresh and bankruptcy aid as hall messages over the game connection. Answers go to
// the user logic; the bankruptcy answer and push go unchanged to the bankruptcy service through
// account::AccountContext. While the manager exists it owns the six hall commands below in
// HallNetEvnentCtrl. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/world.h"

namespace Game::Hall {

class UserMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kTokenRefreshPath = "/account/login/accountTokenRefresh";
  static constexpr const char* kProfileInfoPath = "/account/accountRelation/accountProfileInfo";

  void OnCreate() override;
  void OnDestroy() override;

  void SendRefershTokenRequest();
  void OnRefershTokenResponse(const std::string& text);
  void OnRefershTokenError(const std::string& error);
  void SendGetPlayerInfoRequest(int id);
  void OnGetPlayerInfoResponse(const std::string& text);

  void SendModifyUserAllInfoRequest(const std::string& name, const std::string& signture, int sex);
  // Only the fields of `setType` (a PlayerInfoSetType) are filled.
  void SendModifyUserInfoRequest(int setType, const std::string& name, int countryid, const std::string& faceUrl,
                                 int gender, const std::string& signature);
  void SendSetLanguageInfoRequest(int languageId);
  void SendGetWinRateDataRequest(int id);
  void SendRefershFlushCurrency();
  // Currency refreshes sent so far.
  int flushCurrencyRequests() const { return mFlushCurrencyRequests; }
  void SendBankruptRequest();

  // Hall answers, each the body of its command's frame.
  void OnModifyUserAllInfoResponse(const std::vector<std::uint8_t>& body);
  void OnGetWinRateDataResponse(const std::vector<std::uint8_t>& body);
  void OnUserInfoModifyResponse(const std::vector<std::uint8_t>& body);
  void OnRefershFlushCurrencyResponse(const std::vector<std::uint8_t>& body);
  void OnBankruptProtect(const std::vector<std::uint8_t>& body);
  void OnBankruptCache(const std::vector<std::uint8_t>& body);

 private:
  int mFlushCurrencyRequests = 0;
};

}  // namespace Game::Hall
