#pragma once
// The operations activity's ticket entrance on a game table: a button with a speech bubble
// and a "+N" gain text. It shows a first-time bubble once per activity and user, answers a tap
// with the player's ticket situation, and shows what the server's ticket push after a game
// brought. A component on the entrance button of the table templates (template type
// "GameOperationHandle": "game" the table's game id, "childRoot" the path of the bubble holder
// under the button). Main thread only.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "events/root/event_root_records.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace KorvelDomino::Activity {
class TicketRewardPub;
}

namespace Game::Hall {

class EventRootLogicCtrl;

class GameOperationHandle : public engine::MonoBehaviour {
 public:
  static constexpr const char* kSeenPreference = "OperationGameOpen";
  static constexpr float kTipsSeconds = 2.0f;
  static constexpr float kTipsPadding = 57.0f;

  int32_t game = 10019;
  std::string childRootPath;
  engine::Weak<engine::GameObject> childRoot;
  EventRootLogicCtrl* eventRootLogic = nullptr;
  engine::Weak<engine::Button> entranceButton;
  engine::Weak<engine::Button> tipsButton;
  engine::Weak<engine::Text> tipsText;
  engine::Weak<engine::Text> gainText;
  std::optional<OperationsAllInfo> operationsInfo;
  bool isActivityGame = false;
  // One figure for every entrance: reloaded from the activity whenever one is enabled.
  static inline int64_t remainTickets = 0;

  void HandleMsg(const std::any& arg);
  void HandleMsg(const KorvelDomino::Activity::TicketRewardPub& pub);
  void OnEntranceClick();
  void OnTipsClick();
  void ShowFirstOpenBubble();
  void ShowTips();
  // The ids of the activities whose first bubble this user has seen; empty (one warning)
  // when the saved text is no JSON array of integers.
  static std::vector<int64_t> SeenActivities(int32_t userId);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowEntranceBubble();
  // The activity entry of the data manager (kept in step with the copy shown here).
  OperationsAllInfo* LiveInfo() const;
  bool listening_ = false;
  engine::Tween hideTween_;
};

// The template reader of "GameOperationHandle". Safe to call more than once; registered
// before the table templates load.
void RegisterGameOperationHandleReader();

}  // namespace Game::Hall
