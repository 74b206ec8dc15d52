#pragma once
// The invite-new event's state in the hall world: the last task list, the two sides' red dots,
// whether the player has bound a code (once true, true for the world's life), the steps known
// as claimed before the last refresh, an inviter code that came with an invite link, and the
// last invite records. Changed only by EventDrawNewLogicCtrl (and the link hook). Main thread
// only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "events/invite/draw_new_records.h"

namespace Game::Hall {

class EventDrawNewDataMgr : public IDataBehaviour {
 public:
  static constexpr std::size_t kMaxLinkCodeDigits = 18;

  // Installs the activity root's presence hook and the hall's invite-link hook.
  void OnCreate() override;
  // Also runs at a new sign-in: every field back to its start.
  void OnDestroy() override;

  std::optional<DrawNewInfo> Info;
  bool InviteRedDot = false;
  bool AcceptRedDot = false;
  bool assisted = false;
  std::vector<std::int64_t> ReceiveInviteId;
  std::vector<std::int64_t> ReceiveAcceptId;
  std::string LinkCode;
  std::optional<std::vector<DrawNewRecord>> record;

  // An inviter code from a link or the start-up parameters: 1 to 18 ASCII digits. Anything else
  // is not taken (one log line) and LinkCode is emptied, so the window opens as without a link.
  void SetLinkCode(std::string_view code);
  static bool IsLinkCode(std::string_view code);
};

EventDrawNewDataMgr* FindEventDrawNewData();

}  // namespace Game::Hall
