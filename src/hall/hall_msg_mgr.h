#pragma once
// The hall's messages: the hall login over the game connection (first login and every
// reconnect), room entries of Domino and QiuQiu, the new-guide step, the customer-service
// query, the segment summary, the statistics report and the push-token report over HTTP, and
// the handlers of the hall commands no feature owns and of the room answers of the three
// games. While it exists it is the connection's hall login and way back to the login screen,
// the windows' statistics report and the account record's push-token report. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/world.h"
#include "ui/framework/ui_hooks.h"

namespace Game::Hall {

class HallLogicCtrl;

class HallMsgMgr : public IMsgBehaviour {
 public:
  // The setting holding the hall token, the fixed text every hall login carries.
  static constexpr const char* kHallTokenSetting = "HallMsgMgr.HallToken";
  static constexpr const char* kSegmentHomePath = "/rank/season/home";
  static constexpr const char* kBuryingPointPath = "/track/pushBuryingPoint";
  static constexpr const char* kSavePushTokenPath = "/account/accountRelation/savePushToken";

  using ExtraPairs = std::vector<std::pair<std::string, std::string>>;

  void OnCreate() override;
  void OnDestroy() override;

  // `token` is the caller's account token; the request carries the hall token instead.
  void SendLoginHallServerRequest(int32_t id, const std::string& token, bool isReconnect);
  void EnterDominoRoomReq(int32_t uid, int64_t roomid);
  void JoinRoomRequest(int32_t grade, int64_t roomid);
  void SendNewGuideComp(int32_t step);
  void SendCusSerReq();
  void SegmentRankRequest();
  // The statistics report; the extra pairs (none: null) keep their order.
  void ReportEvent(int32_t eventId, int32_t eventType, const ExtraPairs* extDic);
  void ReportEvent(Trelm::UIFramwork::ReportEventID eventId, Trelm::UIFramwork::ReportEventType eventType,
                   const std::map<std::string, std::string>* extDic);
  void ReportEvent(int32_t eventId, int32_t eventType, const nlohmann::ordered_json& extData);
  void SavePushToken(const std::string& pushToken);
  void OnSavePushToken(const std::string& answer);

  // Received commands (body bytes).
  void OnLoginResponse(const std::vector<uint8_t>& body);
  void OnMatchInfoPub(const std::vector<uint8_t>& body);
  void OnOutGame(const std::vector<uint8_t>& body);
  void OnMarquee(const std::vector<uint8_t>& body, bool changed);
  void OnFindCustomerService(const std::vector<uint8_t>& body);
  void OnTicketRewardPub(const std::vector<uint8_t>& body);
  // A completed store payment: its toast in the current language (empty when none), then a
  // currency refresh.
  void OnPaySuccessToastPub(const std::vector<uint8_t>& body);
  void OnDominoEnterRoom(const std::vector<uint8_t>& body);
  void OnDominoRoomDetail(const std::vector<uint8_t>& body);
  void OnLudoRoomDetail(const std::vector<uint8_t>& body);

  bool mIsReconnectLogin = false;

  // The hall login's sysInfo: model, three blanks, system, two blanks, version.
  static std::string SysInfo(const std::string& model, const std::string& system, const std::string& version);

 private:
  HallLogicCtrl* Logic() const;
};

}  // namespace Game::Hall
