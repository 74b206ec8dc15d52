/*
 * Turns the text of event answers into state held by the data manager, then into UI events. Each
 * Handle method that takes an answer first sends it through Read, which gives a value only for a
 * success whose data parses, so on an empty result it returns before touching any state. The task
 * list needs a fixed order: HandleReceive notes the claimed ids of the held list, the new list
 * replaces it, and HandleDataDiff marks those ids again. State is written before the events are
 * raised, so listeners find the new values.
 */
#include "events/invite/event_draw_new_logic_ctrl.h"

#include <algorithm>
#include <any>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "events/common/event_record_fields.h"
#include "events/invite/event_draw_new_data_mgr.h"
#include "events/pass/pass_records.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/root/event_root_records.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

using nlohmann::json;
using Trelm::UIFramwork::ToastManager;

EventDrawNewLogicCtrl* FindEventDrawNewLogic() {
  return dynamic_cast<EventDrawNewLogicCtrl*>(World::FindLogic("EventDrawNewLogicCtrl"));
}

namespace {

// The answer's "data" read as R when the answer is a success; none otherwise, after the
// envelope's rule (see the header). The envelope is read as every event answer is.
template <class R>
std::optional<R> Read(const std::string& text, const char* what) {
  const auto answer = eventfields::ReadEventAnswer(text, what);
  if (!answer) return std::nullopt;
  // Tested before the failure branch: otherwise 210 would count as a code other than 200 and show
  // a toast.
  if (answer->code == EventDrawNewLogicCtrl::kSilent) return std::nullopt;
  if (answer->code != EventDrawNewLogicCtrl::kSuccess) {
    ToastManager::ShowToast(answer->code);
    return std::nullopt;
  }
  const json& data = answer->data();
  if (data.is_null()) {
    Debuger::Error("{0}: the answer carries no \"data\"; dropped", what);
    return std::nullopt;
  }
  // R::Read reports bad fields by throwing; catching json::exception here keeps a half-read value
  // from reaching a handler. Exceptions of other types pass through.
  try {
    return R::Read(data);
  } catch (const json::exception& e) {
    Debuger::Error("{0}: \"data\" is unreadable ({1}); dropped", what, std::string(e.what()));
    return std::nullopt;
  }
}

struct RecordList {
  std::vector<DrawNewRecord> records;
  static RecordList Read(const json& j) {
    // Thrown as a json exception so that the catch in the Read template handles it like other
    // unreadable data.
    if (!j.is_array()) throw json::type_error::create(302, "the invite records are not a list", &j);
    RecordList r;
    r.records.reserve(j.size());
    for (const json& e : j) r.records.push_back(DrawNewRecord::Read(e));
    return r;
  }
};

// Adds to what ids already holds and skips duplicates: with ids {3} and steps 3 (status 2), 5
// (status 2) and 7 (status 1), ids becomes {3, 5}.
void NoteClaimed(const std::vector<TaskList>& steps, std::vector<std::int64_t>& ids) {
  for (const TaskList& t : steps)
    if (t.status == 2 && std::find(ids.begin(), ids.end(), t.id) == ids.end()) ids.push_back(t.id);
}

// Steps whose id is not listed keep the status the server sent, and an id without a step has no
// effect.
void MarkClaimed(std::vector<TaskList>& steps, const std::vector<std::int64_t>& ids) {
  for (TaskList& t : steps)
    if (std::find(ids.begin(), ids.end(), t.id) != ids.end()) t.status = 2;
}

// Converts in place, so it must run once per answer: a second pass would treat days as minutes.
void ToDays(std::vector<DrawNewItemInfo>& items) {
  for (DrawNewItemInfo& i : items) i.expireTime = MinutesToDays(i.expireTime);
}

void Raise(UIEventEnum id, std::any arg = {}) { UIEventControl::Dispatch(id, std::move(arg)); }

}  // namespace

void EventDrawNewLogicCtrl::OnCreate() { dataMgr = FindEventDrawNewData(); }

// Rebuilds both id lists from the held list alone. Claims still survive several refreshes, because
// HandleDataDiff has written status 2 into the list that the next call reads.
void EventDrawNewLogicCtrl::HandleReceive() {
  if (!dataMgr) return;
  dataMgr->ReceiveInviteId.clear();
  dataMgr->ReceiveAcceptId.clear();
  if (dataMgr->Info) {
    NoteClaimed(dataMgr->Info->invitationList.taskList, dataMgr->ReceiveInviteId);
    if (const auto& accept = dataMgr->Info->assistList.taskList) NoteClaimed(*accept, dataMgr->ReceiveAcceptId);
  }
  Debuger::Log("EventDrawNew: claimed before the refresh: invite {0}, accept {1}", dataMgr->ReceiveInviteId.size(),
               dataMgr->ReceiveAcceptId.size());
}

void EventDrawNewLogicCtrl::HandleDataDiff() {
  if (!dataMgr || !dataMgr->Info) return;
  MarkClaimed(dataMgr->Info->invitationList.taskList, dataMgr->ReceiveInviteId);
  if (auto& accept = dataMgr->Info->assistList.taskList) MarkClaimed(*accept, dataMgr->ReceiveAcceptId);
}

void EventDrawNewLogicCtrl::HandleDrawNewInfo(const std::string& answer) {
  auto info = Read<DrawNewInfo>(answer, "EventDrawNew task list");
  if (!info || !dataMgr) return;
  // Must precede the assignment below, which discards the old list. Example: step 4 is held with
  // status 2 and the answer says 1; id 4 is noted here and set back to 2 after the swap.
  HandleReceive();
  dataMgr->Info = std::move(*info);
  HandleDataDiff();
  dataMgr->InviteRedDot = dataMgr->Info->invitationList.redPoint;
  dataMgr->AcceptRedDot = dataMgr->Info->assistList.redPoint;
  // Sticky: once assisted is set, a later answer cannot clear it here.
  if (!dataMgr->assisted) dataMgr->assisted = dataMgr->Info->assistList.assisted;
  Raise(UIEventEnum::ShowEventWindow, static_cast<std::int32_t>(EventWindowName::EventDrawNewWindow));
  Raise(UIEventEnum::UpdateDrawNewInfo);
}

void EventDrawNewLogicCtrl::HandleDrawNewBind(const std::string& answer) {
  auto bind = Read<DrawNewBind>(answer, "EventDrawNew bind");
  if (!bind || !dataMgr) return;
  if (!dataMgr->assisted) dataMgr->assisted = bind->assistList.assisted;
  dataMgr->AcceptRedDot = bind->assistList.redPoint;
  // Before any task list there is no accept side to replace; the flags and the pop-up still
  // follow the answer.
  if (dataMgr->Info)
    dataMgr->Info->assistList = bind->assistList;
  else
    Debuger::Warn("EventDrawNew bind: no task list held yet; the accept side is not kept");
  ToDays(bind->rewards);
  Raise(UIEventEnum::DrawNewBindReward, bind->rewards);
  if (EventRootLogicCtrl* root = FindEventRootLogic()) root->EventRedPointInfoRequest(true);
}

void EventDrawNewLogicCtrl::HandleDrawNewReward(const std::string& answer) {
  auto got = Read<DrawNewGetRewrds>(answer, "EventDrawNew claim");
  if (!got || !dataMgr) return;
  // A type other than 1 is handled as the accept side.
  const bool invite = got->type == kInviteSide;
  (invite ? dataMgr->InviteRedDot : dataMgr->AcceptRedDot) = got->redPoint;
  if (dataMgr->Info) {
    // Null when the accept side has no list; then no step is marked, while the red dot, the count
    // and the reward event still follow the answer.
    std::vector<TaskList>* steps = invite ? &dataMgr->Info->invitationList.taskList
                                          : (dataMgr->Info->assistList.taskList ? &*dataMgr->Info->assistList.taskList
                                                                                : nullptr);
    if (steps)
      for (TaskList& t : *steps)
        if (t.id == got->taskId) t.status = 2;
  } else {
    Debuger::Warn("EventDrawNew claim: no task list held yet; no step to mark");
  }
  ToDays(got->rewards);
  HandleRewardRedPointData(1);
  Raise(UIEventEnum::DrawNewGetRewards, *got);
}

void EventDrawNewLogicCtrl::HandleDrawNewRecord(const std::string& answer) {
  auto list = Read<RecordList>(answer, "EventDrawNew records");
  if (!list || !dataMgr) return;
  // Replaces the held records as a whole, so an empty list in the answer empties them too.
  dataMgr->record = std::move(list->records);
  Raise(UIEventEnum::DrawNewRecord);
}

// Passes the count on as a negative change: one claimed reward reaches the root as -1.
void EventDrawNewLogicCtrl::HandleRewardRedPointData(std::int32_t rewardCount) {
  if (EventRootDataMgr* root = FindEventRootData())
    root->SetRedPointInfoByTypeId(static_cast<std::int32_t>(EventWindowName::EventDrawNewWindow), -rewardCount);
}

std::int32_t EventDrawNewLogicCtrl::GetCanGetIndex(bool isAccept) const {
  if (!dataMgr || !dataMgr->Info) return 0;
  const std::vector<TaskList>* steps = nullptr;
  if (isAccept) {
    if (dataMgr->Info->assistList.taskList) steps = &*dataMgr->Info->assistList.taskList;
  } else {
    steps = &dataMgr->Info->invitationList.taskList;
  }
  if (!steps) return 0;
  // The test reads i before lowering it, so the body sees size - 1 down to 0 and an empty list is
  // never indexed. Statuses 2, 1, 1, 0 give index 2.
  for (std::size_t i = steps->size(); i-- > 0;)
    if ((*steps)[i].status == 1) return static_cast<std::int32_t>(i);
  return 0;
}

}  // namespace Game::Hall
