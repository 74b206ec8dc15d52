/*
 * Takes the segment answers into SegmentDataMgr and connects the segment code to the rest of the
 * hall. Each handler opens the answer text, reads it into records, stores them and then dispatches
 * UI events, so listeners find the new data in place. An answer that cannot be opened or is not an
 * object leaves the stored data alone and sends no event. InstallSegments registers the components
 * and windows and sets the hooks through which the hall, the profile card and the list tip reach
 * this code.
 */
#include "competition/segments/segment_logic_ctrl.h"

#include <nlohmann/json.hpp>

#include "account/user_data_mgr.h"
#include "competition/ranks/rank_msg_mgr.h"
#include "competition/segments/segment_data_mgr.h"
#include "competition/segments/hall_segment.h"
#include "competition/segments/segment_msg_mgr.h"
#include "competition/segments/segment_rec_window.h"
#include "competition/segments/segment_share_window.h"
#include "competition/segments/segment_web_window.h"
#include "competition/segments/segment_window.h"
#include "competition/segments/set_segment_icon.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_window_hooks.h"
#include "shop/profile/profile_hooks.h"
#include "engine/game_object.h"
#include "ui/framework/binding_component.h"
#include "core/log/debuger.h"
#include "engine/player_prefs.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_event_control.h"
#include "ui/reddot/red_dot_keys.h"

namespace Game::Hall {

using nlohmann::json;

namespace {

// The segment list compares these members to decide whether a first page changed anything.
bool SameSegmentRow(const RankData& a, const RankData& b) {
  // A difference in any other member of the row still counts as the same row.
  return a.ranking == b.ranking && a.accountId == b.accountId && a.headImg == b.headImg &&
         a.faceDynamicID == b.faceDynamicID && a.ornamentID == b.ornamentID && a.name == b.name && a.amount == b.amount;
}

}  // namespace

// Looked up once and kept; the result can be null, so both handlers check it before use.
void SegmentLogicCtrl::OnCreate() { mData = World::GetExitsDataCtrl<SegmentDataMgr>(); }

void SegmentLogicCtrl::HandleSegmentList(const std::string& text) {
  auto data = OpenRankAnswer(text, "the segment list");
  if (!data || !mData) return;
  if (!data->is_object()) {
    Debuger::Error("the segment list: data is not an object; nothing changed");
    return;
  }
  RankRecordReader reader;
  SegmentData page = SegmentData::Read(*data, reader);
  // Damage is only logged: the page is still taken in, with defaults in the members that could not
  // be read.
  if (reader.damaged) Debuger::Error("the segment list: members of the wrong kind kept their defaults: {0}", text);
  const auto& held = mData->rankList;
  // This has to run before TakePage, which changes the held rows and empties the page. The size
  // test comes first because std::equal walks the page for as many rows as are held. Holding 30
  // rows and getting the same 30 again gives true; holding none gives false, even for an empty
  // page.
  mData->isSame = !held.empty() && held.size() == page.rankList.size() &&
                  std::equal(held.begin(), held.end(), page.rankList.begin(), SameSegmentRow);
  mData->TakePage(std::move(page));
  // TakePage has just replaced userRank with this answer's own, empty or not, so an entry from an
  // earlier page cannot set the mark.
  if (mData->userRank && HallWorld::UserData) {
    // The key joins season and account, so a new season or another account starts without the
    // mark. It is saved before the events below go out, so a red dot handler that reads it finds
    // it set.
    engine::PlayerPrefs::SetInt(RedDotKeys::SegmentOpened(mData->userRank->seasonId, HallWorld::UserData->id()), 1);
    engine::PlayerPrefs::Save();
  } else {
    // The mark needs the season id the own entry carries.
    Debuger::Warn("the segment list: no userRank in the answer; the opened mark is not written");
  }
  // Both events are sent even when the rows are the same or no mark was written; listeners can
  // read isSame to tell.
  UIEventControl::Dispatch(UIEventEnum::SegmentLists);
  UIEventControl::Dispatch(UIEventEnum::SegmentRedDot);
}

void SegmentLogicCtrl::HandleSegmentHistory(const std::string& text) {
  auto data = OpenRankAnswer(text, "the segment history");
  if (!data || !mData) return;
  if (!data->is_object()) {
    Debuger::Error("the segment history: data is not an object; nothing changed");
    return;
  }
  RankRecordReader reader;
  SegmentHistroyList list = SegmentHistroyList::Read(*data, reader);
  if (reader.damaged) Debuger::Error("the segment history: members of the wrong kind kept their defaults: {0}", text);
  // An answer with no seasons stores an empty list, which differs from the unset value that means
  // no history has arrived.
  mData->segments = std::move(list.segments);
  UIEventControl::Dispatch(UIEventEnum::SegmentHistroy);
}

// ---- joining the hall world ----

void LinkSegments() {}

void InstallSegments() {
  using Trelm::UIFramwork::RegisterBindingReader;
  RegisterBindingReader<SetSegmentIcon>("SetSegmentIcon");
  RegisterBindingReader<HallSegment>("HallSegment");
  RegisterBindingReader<PageSegmentItem>("PageSegmentItem");
  RegisterSegmentWindows();
  RegisterSegmentRecWindow();
  RegisterSegmentWebWindow();
  RegisterSegmentShareWindow();
  // The manager is looked up at each call and not captured, so the tip gets the one of the current
  // world, or null.
  LoopListUpdateTip::segmentFinder = []() -> SegmentListSource* { return World::GetExitsDataCtrl<SegmentDataMgr>(); };
  // The hall window hands over its badge object; the badge component on it does the rest.
  HallWindowHooks::segmentInitShow = [](engine::GameObject* badge, const SegmentRankHallData& data, bool flag) {
    // A null badge and a badge without the component end in the same error.
    if (HallSegment* s = badge ? badge->GetComponent<HallSegment>() : nullptr)
      s->InitShow(data, flag);
    else
      Debuger::Error("HallSegment: the hall's badge object has no HallSegment");
  };
  // The profile card's emblem box: the emblem component on it, added on first use.
  ProfileHooks::showSegmentIcon = [](engine::GameObject* root, int32_t id, float width, float height, bool async) {
    if (!root) return;
    // Looking before adding keeps one emblem component on the box however often the card is shown.
    SetSegmentIcon* icon = root->GetComponent<SetSegmentIcon>();
    if (!icon) icon = root->AddComponent<SetSegmentIcon>();
    icon->InitDataShow(id, width, height, async);
  };
  HallWindowHooks::segmentChangeLan = [](engine::GameObject* badge) {
    auto* hall = World::GetExitsDataCtrl<HallDataMgr>();
    HallSegment* s = badge ? badge->GetComponent<HallSegment>() : nullptr;
    // A language change that comes before the hall has its segment summary does nothing.
    if (s && hall && hall->SegmentRankData) s->ChangeLan(*hall->SegmentRankData);
  };
}

}  // namespace Game::Hall

// Lists the three classes under HallWorld; the code above finds the data manager by type through
// World.
KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::SegmentDataMgr, Game::Hall::SegmentMsgMgr,
                     Game::Hall::SegmentLogicCtrl);
