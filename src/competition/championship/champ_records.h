#pragma once
// The championship records the championship answers are read into, and the state machine every
// championship runs against the server clock: which time window is current, whether sign-up is
// open, whether the player has signed up, what the countdown counts to and which texts the
// windows show.
//
// Each record is built from one JSON object by its constructor. A required key that is missing
// or holds the wrong kind throws nlohmann::json::exception (the data manager skips that element
// with a log line and keeps the others); only "imgUrl" of a reward may be absent, and
// "admissionPrice", "noticeTime" and the "rewards" arrays may be null. A championship without any
// time window throws too. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/event_payloads.h"
#include "core/localization.h"
#include "hall/rewards_comp.h"

namespace Game::Hall {

class ChampionshipDataMgr;

enum class ChampType : int32_t { Daily = 1, Week = 2, RealItem = 3 };
enum class ChampState : int32_t { None = 0, Next = 1, Soon = 2, Afoot = 3, End = 4 };
enum class ChampSignState : int32_t { None = 0, CanNot = 1, Not = 2, Yes = 3, CanPlay = 4 };
// What a refresh of the data manager reports as updated.
enum class ChampRefressType : int32_t { Base = 0, Rank = 1, Rewards = 2, History = 3 };

// The text of "rewards"-style arrays, read one element at a time: an element that does not read
// is skipped with a log line naming `what`.
std::vector<ChampReward> ReadChampRewards(const nlohmann::json& array, const char* what);

// One time window (one run) of a championship. Times are server milliseconds.
struct ChampTime {
  std::string ID;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  int64_t ApplyTime = 0;
  // Countdown target of this window; -1 once it is over.
  int64_t Target = 0;

  ChampTime() = default;
  explicit ChampTime(const nlohmann::json& j);
};

// One admission price: goods id and amount.
struct ChampApply {
  int32_t id = 0;
  int64_t count = 0;

  ChampApply() = default;
  explicit ChampApply(const nlohmann::json& j);
};

// One listed championship. Held by shared ownership: windows showing it keep it alive when a new
// list replaces the manager's.
class ChampInfo {
 public:
  static constexpr const char* kNoTime = "----";

  // `mgr` is read for the applied window ids; null reads as "none applied".
  ChampInfo(const nlohmann::json& j, const ChampionshipDataMgr* mgr);
  ChampInfo(const ChampInfo&) = delete;
  ChampInfo& operator=(const ChampInfo&) = delete;

  int32_t id = 0;
  std::vector<LanStr> title;
  std::vector<ChampApply> applys;
  std::string rewardImgUrl;
  std::vector<int32_t> notice;
  std::vector<ChampTime> times;
  int32_t tIndex = 0;
  int64_t tarTime = 0;
  ChampState state = ChampState::None;
  ChampSignState signState = ChampSignState::None;
  bool CanNotice = false;
  const ChampionshipDataMgr* mgr = nullptr;

  // The current window, or null.
  const ChampTime* Target() const { return target_; }
  ChampType Type() const { return static_cast<ChampType>(id); }
  std::string Title() const { return LanStr::ShowCont(title); }
  // The first admission price, or null when there is none.
  const ChampApply* Cost() const { return applys.empty() ? nullptr : &applys.front(); }
  int32_t ApplyId() const { return applys.empty() ? 0 : applys.front().id; }
  // The current window's id; empty when there is none.
  std::string ChampId() const { return target_ ? target_->ID : std::string(); }
  bool CanNot() const { return signState == ChampSignState::None || signState == ChampSignState::CanNot; }
  bool NotSign() const { return signState == ChampSignState::Not; }
  bool HasSign() const { return signState == ChampSignState::Yes; }
  bool CanStart() const { return signState == ChampSignState::CanPlay; }

  // Evaluates the current window against the server clock and moves on past ended ones.
  // Allocates nothing.
  void Update();
  // Recomputes the sign-up state from the state and the applied ids.
  void CulApply();
  // Kept as the championship has it: the notice offsets are stored and nothing is computed.
  void CulNotice() {}
  // The localised state text, and the countdown ("----" once ended).
  std::string ShowTip() const;
  std::string ShowTime() const;

 private:
  bool Applied(const std::string& windowId) const;
  const ChampTime* target_ = nullptr;
};

// One row of the reward table.
struct ChampRewards {
  int32_t rankStart = 0;
  int32_t rankEnd = 0;
  std::vector<ChampReward> rewards;

  ChampRewards() = default;
  explicit ChampRewards(const nlohmann::json& j);
  bool IsTop() const { return rankStart == rankEnd && rankStart > 0 && rankEnd < 4; }
  bool IsSame() const { return rankStart == rankEnd; }
  std::string Rank() const;
};

// One row of the current ranking, or the player's own row.
struct ChampRank {
  static constexpr const char* kNoRank = "--";
  int32_t id = 0;
  std::string rank = kNoRank;
  int32_t rankNum = -1;
  std::string name;
  std::string headUrl;
  int32_t headID = 0;
  int32_t framID = 0;
  int32_t score = 0;
  std::vector<ChampReward> rewards;

  // The local player's placeholder row: own id and nickname, no score, rank "--".
  ChampRank();
  explicit ChampRank(const nlohmann::json& j);
  bool IsTop() const { return rankNum >= 1 && rankNum <= 3; }
  void Reset();
};

// One past championship of the player. `time` is in seconds.
struct ChampRewardsHistory {
  int32_t id = 0;
  int32_t rank = 0;
  int64_t time = 0;
  std::vector<ChampReward> rewards;
  std::string headImg;
  int32_t faceDynamicID = 0;
  int32_t ornamentID = 0;

  ChampRewardsHistory() = default;
  explicit ChampRewardsHistory(const nlohmann::json& j);
  // Local time "yyyy-MM-dd HH:mm:ss".
  std::string ShowTime() const;
};

// One exchangeable prize.
struct ChampItem {
  int32_t id = 0;
  std::vector<LanStr> title;
  std::vector<LanStr> desc;
  std::string imgUrl;

  ChampItem() = default;
  explicit ChampItem(const nlohmann::json& j);
  std::string Title() const { return LanStr::ShowCont(title); }
  std::string Desc() const { return LanStr::ShowCont(desc); }
};

struct ChampGoods : ChampItem {
  int32_t count = 0;
  bool canExchange = false;

  ChampGoods() = default;
  explicit ChampGoods(const nlohmann::json& j) : ChampItem(j) {}
  // Reads "count" of an exchangeable entry; a count that does not read leaves the prize as it was.
  void SetExchange(const nlohmann::json& entry);
};

// Delivery data of a prize winner.
struct ChampPlayerInfo {
  std::string name;
  std::string phone;
  std::string areaCode;
  std::string mail;
  std::string address;

  ChampPlayerInfo() = default;
  explicit ChampPlayerInfo(const nlohmann::json& j);
};

// One prize exchange record.
struct ChampRecord {
  ChampItem item;
  ChampPlayerInfo info;
  int64_t time = 0;
  bool showMore = false;

  ChampRecord() = default;
  explicit ChampRecord(const nlohmann::json& j);
};

}  // namespace Game::Hall
