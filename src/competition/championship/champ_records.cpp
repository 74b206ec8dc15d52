/*
 * Turns championship JSON into records and works out where each championship stands. Constructors
 * throw a json exception when a required member is missing or of the wrong kind, so a caller gets
 * a whole record or none; reward lists are the softer case and drop single bad entries. ChampInfo
 * also holds state that depends on time: Update picks the current window from the server clock,
 * then CulApply derives the sign-up state from the manager's applyIds. The text methods only read
 * what the last Update left.
 */
#include "competition/championship/champ_records.h"

#include <algorithm>
#include <string_view>

#include "account/user_data_mgr.h"
#include "competition/championship/championship_data_mgr.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "hall/hall_world.h"

namespace Game::Hall {

using nlohmann::json;

namespace {

// The member `key`, which must be present.
const json& Need(const json& j, const char* key) {
  // Checked apart from the missing key, so the error tells a wrong record shape from an absent
  // member.
  if (!j.is_object()) throw json::type_error::create(302, std::string("a record is not an object (reading \"") + key + "\")", &j);
  auto it = j.find(key);
  if (it == j.end()) throw json::out_of_range::create(403, std::string("key \"") + key + "\" is missing", &j);
  return *it;
}

// A required member read by the client's field rule (null keeps the default; the wrong kind or a
// value the field cannot hold throws).
template <class T>
T Req(const json& j, const char* key) {
  // Value-initialised, so a null member yields 0, false or an empty text.
  T out{};
  core::detail::ReadFieldValue(Need(j, key), key, out);
  return out;
}

// A required text that some services send as a number.
std::string ReqText(const json& j, const char* key) {
  // The number 12 becomes "12" and null becomes empty, while 12.5 or true throws.
  const json& v = Need(j, key);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return v.dump();
  if (v.is_null()) return {};
  throw json::type_error::create(302, std::string("member \"") + key + "\" is not a text", &v);
}

std::vector<LanStr> ReqLan(const json& j, const char* key) { return ChampionshipDataMgr::GetLan(Need(j, key)); }

// "30|5|10": every piece that is an integer, ascending.
std::vector<int32_t> ReadNotice(const json& v) {
  std::vector<int32_t> out;
  if (v.is_null()) return out;
  if (!v.is_string()) throw json::type_error::create(302, "member \"noticeTime\" is not a text", &v);
  const std::string& s = v.get_ref<const std::string&>();
  size_t begin = 0;
  // The bound includes the size so that an empty last piece is visited too. For "30|5" the pieces
  // start at 0 and 3, then begin becomes 5, past the size of 4, and the loop ends.
  while (begin <= s.size()) {
    size_t end = s.find('|', begin);
    if (end == std::string::npos) end = s.size();
    const std::string_view piece(s.data() + begin, end - begin);
    if (auto n = core::ReadNumberText<int32_t>(piece, "noticeTime"))
      out.push_back(*n);
    else
      Debuger::Warn("championship: a \"noticeTime\" piece is not an integer; skipped");
    begin = end + 1;
  }
  // "30|5|10" gives 5, 10, 30; duplicates stay.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// Never throws for a wrong shape: null gives an empty list silently, any other non-array gives one
// with a warning.
std::vector<ChampReward> ReadChampRewards(const json& array, const char* what) {
  std::vector<ChampReward> out;
  if (!array.is_array()) {
    if (!array.is_null()) Debuger::Warn("{0}: \"rewards\" is not an array; no rewards", what);
    return out;
  }
  for (const json& e : array) {
    // The try sits inside the loop so that one bad entry costs only itself, not the rest of the
    // list or the record that holds it.
    try {
      ChampReward r;
      r.id = Req<int32_t>(e, "id");
      r.num = Req<int32_t>(e, "count");
      core::ReadField(e, "imgUrl", r.imgUrl);
      r.isReal = Req<bool>(e, "realItem");
      out.push_back(std::move(r));
    } catch (const json::exception& ex) {
      Debuger::Warn("{0}: a reward does not read ({1}); skipped", what, ex.what());
    }
  }
  return out;
}

// The three times are compared with the server clock in milliseconds, so they must be in that
// unit.
ChampTime::ChampTime(const json& j)
    : ID(ReqText(j, "championshipId")),
      StartTime(Req<int64_t>(j, "beginTime")),
      EndTime(Req<int64_t>(j, "endTime")),
      ApplyTime(Req<int64_t>(j, "applyTime")) {}

ChampApply::ChampApply(const json& j) : id(Req<int32_t>(j, "goodsId")), count(Req<int64_t>(j, "count")) {}

// Unlike rewards, one unreadable price or window rejects the whole championship. A null price list
// is accepted and leaves applys empty.
ChampInfo::ChampInfo(const json& j, const ChampionshipDataMgr* owner) : mgr(owner) {
  id = Req<int32_t>(j, "categoryId");
  title = ReqLan(j, "displayName");
  const json& prices = Need(j, "admissionPrice");
  if (prices.is_array()) {
    for (const json& p : prices) applys.emplace_back(p);
  } else if (!prices.is_null()) {
    throw json::type_error::create(302, "member \"admissionPrice\" is not an array", &prices);
  }
  rewardImgUrl = Req<std::string>(j, "rewardIconImgUrl");
  notice = ReadNotice(Need(j, "noticeTime"));
  const json& windows = Need(j, "championshipTime");
  if (!windows.is_array() || windows.empty())
    throw json::type_error::create(302, "member \"championshipTime\" holds no time window", &windows);
  for (const json& w : windows) times.emplace_back(w);
  // Update walks the windows forward only, so they must be in start order before it first runs. It
  // also keeps a pointer into times, so sorting or growing the vector later would leave target_
  // wrong.
  std::stable_sort(times.begin(), times.end(),
                   [](const ChampTime& a, const ChampTime& b) { return a.StartTime < b.StartTime; });
  tIndex = 0;
  state = ChampState::None;
  Update();
}

// Moves to the first window that has not ended. With apply 100, start 200 and end 300: at 50 the
// state is Next with target 200, at 150 Soon with target 200, at 250 Afoot with target 300, and at
// 300 the window is over and the next one is tried. The index never goes back and End is final, so
// a clock that steps back does not reopen a passed window.
void ChampInfo::Update() {
  if (state == ChampState::End) return;
  const int64_t now = TimeHelper::GetServerTimeMs();
  const int32_t n = static_cast<int32_t>(times.size());
  while (tIndex < n) {
    ChampTime& w = times[static_cast<size_t>(tIndex)];
    if (now < w.ApplyTime) {
      w.Target = w.StartTime;
      state = ChampState::Next;
    } else if (now < w.StartTime) {
      w.Target = w.StartTime;
      state = ChampState::Soon;
    } else if (now < w.EndTime) {
      w.Target = w.EndTime;
      state = ChampState::Afoot;
    } else {
      // Marks the window as passed; the check for a positive target below then steps on to the
      // next one.
      w.Target = -1;
    }
    tarTime = w.Target;
    if (tarTime > 0) {
      target_ = &w;
      CulApply();
      return;
    }
    ++tIndex;
    target_ = tIndex < n ? &times[static_cast<size_t>(tIndex)] : nullptr;
  }
  target_ = nullptr;
  state = ChampState::End;
  signState = ChampSignState::CanNot;
}

// Without a manager nothing counts as applied.
bool ChampInfo::Applied(const std::string& windowId) const {
  if (!mgr) return false;
  return std::find(mgr->applyIds.begin(), mgr->applyIds.end(), windowId) != mgr->applyIds.end();
}

// The result is a snapshot: a change in applyIds shows only after this runs again. Not can occur
// both before the start and during play, so a reader needs state as well to tell the two apart.
void ChampInfo::CulApply() {
  switch (state) {
    case ChampState::None: signState = ChampSignState::None; break;
    case ChampState::Next:
    case ChampState::End: signState = ChampSignState::CanNot; break;
    case ChampState::Soon:
      if (target_) signState = Applied(target_->ID) ? ChampSignState::Yes : ChampSignState::Not;
      break;
    case ChampState::Afoot:
      if (target_) signState = Applied(target_->ID) ? ChampSignState::CanPlay : ChampSignState::Not;
      break;
  }
}

std::string ChampInfo::ShowTip() const {
  const char* key = "NotStart";
  switch (state) {
    case ChampState::None:
    case ChampState::Next: key = "NotStart"; break;
    case ChampState::Soon: key = "CanRegister"; break;
    case ChampState::Afoot: key = "RemainTime"; break;
    case ChampState::End: key = "MatchEnd"; break;
  }
  return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key);
}

// Counts to the start in Next and Soon, and to the end in Afoot. End is handled first because
// tarTime then holds the -1 of the last window.
std::string ChampInfo::ShowTime() const {
  if (state == ChampState::End) return kNoTime;
  return TimeHelper::FormatLeftTimeDhm(tarTime);
}

ChampRewards::ChampRewards(const json& j)
    : rankStart(Req<int32_t>(j, "rankingBegin")),
      rankEnd(Req<int32_t>(j, "rankingEnd")),
      rewards(ReadChampRewards(Need(j, "rewards"), "championship reward row")) {}

// Places 4 to 4 read "4", places 1 to 3 read "1-3".
std::string ChampRewards::Rank() const {
  if (rankStart == rankEnd) return std::to_string(rankStart);
  return std::to_string(rankStart) + "-" + std::to_string(rankEnd);
}

// Builds a row for the current user before any ranking is known; without user data the id and name
// keep their defaults.
ChampRank::ChampRank() {
  if (const UserDataMgr* user = HallWorld::UserData) {
    id = user->id();
    name = user->nickName();
  }
}

ChampRank::ChampRank(const json& j) {
  id = Req<int32_t>(j, "id");
  rank = ReqText(j, "rank");
  // The text is kept as sent, and the number is -1 when that text is not an integer.
  rankNum = core::ReadNumberText<int32_t>(rank, "rank").value_or(-1);
  name = Req<std::string>(j, "name");
  headUrl = Req<std::string>(j, "headImg");
  headID = Req<int32_t>(j, "faceDynamicID");
  framID = Req<int32_t>(j, "ornamentID");
  score = Req<int32_t>(j, "score");
  rewards = ReadChampRewards(Need(j, "rewards"), "championship ranking row");
}

// Clears the result but keeps the id, name and head, so the row still shows the same player.
void ChampRank::Reset() {
  score = 0;
  rewards.clear();
  rank = kNoRank;
  rankNum = -1;
}

ChampRewardsHistory::ChampRewardsHistory(const json& j)
    : id(Req<int32_t>(j, "championshipId")),
      rank(Req<int32_t>(j, "rank")),
      time(Req<int64_t>(j, "beginTime")),
      rewards(ReadChampRewards(Need(j, "rewards"), "championship history row")),
      headImg(Req<std::string>(j, "headImg")),
      faceDynamicID(Req<int32_t>(j, "faceDynamicID")),
      ornamentID(Req<int32_t>(j, "ornamentID")) {}

std::string ChampRewardsHistory::ShowTime() const {
  return TimeHelper::FormatTimestamp(time, true, "yyyy-MM-dd HH:mm:ss");
}

ChampItem::ChampItem(const json& j)
    : id(Req<int32_t>(j, "goodsIs")), title(ReqLan(j, "name")), desc(ReqLan(j, "desc")), imgUrl(Req<std::string>(j, "itemUrl")) {}

// An unreadable count leaves both count and canExchange as they were. Zero or a negative count
// turns the exchange off.
void ChampGoods::SetExchange(const json& entry) {
  const auto n = core::ReadNumber<int32_t>(entry, "count");
  if (!n) {
    Debuger::Warn("championship prize {0}: the exchangeable count does not read; kept", id);
    return;
  }
  count = *n;
  canExchange = count > 0;
}

// All five members must be present; a null one becomes an empty text.
ChampPlayerInfo::ChampPlayerInfo(const json& j)
    : name(Req<std::string>(j, "name")),
      phone(Req<std::string>(j, "mobile")),
      areaCode(Req<std::string>(j, "areaCode")),
      mail(Req<std::string>(j, "email")),
      address(Req<std::string>(j, "address")) {}

// The item is a nested object, but the player's details are read from the record's own top level.
ChampRecord::ChampRecord(const json& j)
    : item(Need(j, "item")), info(j), time(Req<int64_t>(j, "exchangeTime")) {}

}  // namespace Game::Hall
