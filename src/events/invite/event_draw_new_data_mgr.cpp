/*
 * Keeps the event's state and connects it to the activity root and the invite link through two
 * hooks, the link hook storing a checked code and pointing the root at this page.
 */
#include "events/invite/event_draw_new_data_mgr.h"

#include "core/log/debuger.h"
#include "engine/outside_text.h"
#include "events/root/event_root_hooks.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_records.h"
#include "hall/hall_hooks.h"

namespace Game::Hall {

EventDrawNewDataMgr* FindEventDrawNewData() {
  return dynamic_cast<EventDrawNewDataMgr*>(World::FindData("EventDrawNewDataMgr"));
}

void EventDrawNewDataMgr::OnCreate() {
  // The hooks are stored outside this object and may be called after it is gone, so each tests the
  // token before touching a member.
  auto life = LifeToken();
  EventRootHooks::drawNewDataPresent = [this, life] { return !life.expired() && Info.has_value(); };
  // The invite link: the code is kept for the window, which opens on the invite-new page.
  HallHooks::prepareDrawNewInvite = [this, life](const std::string& inviteCode) {
    if (life.expired()) return;
    SetLinkCode(inviteCode);
    if (EventRootDataMgr* root = FindEventRootData())
      root->showWindow = static_cast<std::int32_t>(EventWindowName::EventDrawNewWindow);
  };
}

void EventDrawNewDataMgr::OnDestroy() {
  record.reset();
  Info.reset();
  InviteRedDot = false;
  AcceptRedDot = false;
  assisted = false;
  LinkCode.clear();
  ReceiveInviteId.clear();
  ReceiveAcceptId.clear();
}

// Signs and spaces fail the digit test. Eighteen digits reach at most 999999999999999999, which
// still fits a signed 64-bit integer.
bool EventDrawNewDataMgr::IsLinkCode(std::string_view code) {
  if (code.empty() || code.size() > kMaxLinkCodeDigits) return false;
  for (char c : code)
    if (c < '0' || c > '9') return false;
  return true;
}

void EventDrawNewDataMgr::SetLinkCode(std::string_view code) {
  if (IsLinkCode(code)) {
    LinkCode = std::string(code);
    return;
  }
  // Emptied so that a code from an earlier link does not survive a bad one.
  LinkCode.clear();
  Debuger::Warn("EventDrawNewDataMgr: the invite code of the link is not 1 to 18 digits ({0}); not taken",
                engine::LogText(code, 64));
}

}  // namespace Game::Hall
