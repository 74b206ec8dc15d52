#pragma once
// The activity root's logic in the hall world: the request wrappers (each behind a 2 s
// cooldown but the operations request), the refresh routine, the answers of the list, the red
// points and the operations configuration, the operations entrances and the door-ticket
// queries. It installs the hooks through which the hall, the shop, the chat windows, the red
// dots and the device layer reach the activity root, and puts them back when it goes.
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/world.h"
#include "engine/coroutine.h"
#include "events/root/event_root_records.h"

namespace engine {
class Button;
}
namespace KorvelDomino::Activity {
class TicketRewardPub;
}

namespace Game::Hall {

class EventRootDataMgr;
class EventRootMsgMgr;

class EventRootLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr float kCooldownSeconds = 2.0f;

  void OnCreate() override;
  void OnDestroy() override;

  // ---- requests ----
  void SendActivityListRequest();
  void RedPointRequest();
  void SendSignListInfoRequest();
  void SendThirtySignListInfoRequest();
  void DailyTaskDetailRequest();
  void SevenDayDetailRequest();
  void SevenRewardDetailRequest();
  void LevelRewardDetailRequest();
  void SendDrawNewRequest();
  void OperationsRequest();
  // Starts the refresh routine: the red points, and unless `isRequestRedPint`, the list, the
  // sign lists, the invite-new info, the daily task, the seven-reward and the operations, one
  // per frame.
  void EventRedPointInfoRequest(bool isRequestRedPint);
  static engine::Coroutine EventRedPointInfo(bool isRequestRedPint);

  // ---- answers ----
  void ActivityListCallBack(const std::string& answer);
  void RedPointCallBack(const std::string& answer);
  void OperationsRequestCallBack(const std::string& answer);
  void HandleGameOperation(const KorvelDomino::Activity::TicketRewardPub& pub);

  // ---- operations ----
  // Binds an operations entrance button: hidden when there is nothing to show, else shown with
  // its picture once that arrives.
  void InitOperationsEnter(EntranceType entrance, engine::Button* button, OperationsType type);
  std::optional<OperationsConfig> SelectOperationsConfig(EntranceType entrance, OperationsType type) const;
  static std::string SelectCurrentLanguage(const std::vector<DailyTaskDescribe>& list);

  // ---- door tickets (the entry of game 0 is the figure of all games together) ----
  using Tickets = std::optional<std::vector<DoorTicketHttpData>>;
  static bool CheckDoorTicketISupperLimit(const Tickets& receive, const Tickets& limit);
  static int64_t GetRecvCountByGameID(int32_t gameId, const Tickets& receive);
  static int64_t GetAlreadyRecvCount(const Tickets& receive);
  static int64_t GetMaxRecvCount(const Tickets& limit);
  static void ModifyAlreadyRecvCount(int32_t gameId, int64_t count, Tickets& receive);

  EventRootDataMgr* dataMgr = nullptr;
  EventRootMsgMgr* msgMgr = nullptr;
  std::map<int32_t, float> recordTime;

 private:
  void InstallHooks();
  static void ResetHooks();
};

// The managers of the current hall world; null outside one.
EventRootDataMgr* FindEventRootData();
EventRootLogicCtrl* FindEventRootLogic();

}  // namespace Game::Hall
