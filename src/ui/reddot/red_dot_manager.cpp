/*
 * Decides which badge items light up and what number they carry. A refresh of one kind walks the
 * items registered under it, evaluates each live one over its own full list of kinds through the
 * sources, and writes the result back to the item. Items may be added, removed or refreshed again
 * from inside that walk, so removal during a walk only marks entries and the outermost walk of a
 * list erases them. The constructor creates the sources, so they exist before the first caller
 * gets the singleton.
 */
#include "ui/reddot/red_dot_manager.h"

#include <algorithm>

#include "core/log/debuger.h"
#include "engine/main_thread.h"
#include "ui/reddot/red_dot_sources.h"

// The pointer form of any_cast gives null instead of throwing on a type mismatch, so arguments
// that begin with something else, such as a bool, yield null just as an empty list does.
RedDotItem* RedDotBase::ItemOf(const RedDotArgs& args) {
  if (args.empty()) return nullptr;
  auto* const* item = std::any_cast<RedDotItem*>(&args.front());
  return item ? *item : nullptr;
}

RedDotManager& RedDotManager::Instance() {
  static RedDotManager manager;
  return manager;
}

RedDotManager::RedDotManager() { InitRedDotSources(); }

void RedDotManager::InitRedDotSources() {
  // A repeated call drops the earlier sources together with anything they had cached. Without the
  // clear below, sourceOrder_ would then name each kind twice.
  for (auto& s : redDotBases_) s.reset();
  sourceOrder_.clear();
  // Slot and order list are filled together, so sourceOrder_ names exactly the kinds that have a
  // source. A kind not added below, such as DailyTask, keeps a null slot: it does not show and
  // counts 0.
  auto add = [this](RedDotType type, std::unique_ptr<RedDotBase> source) {
    redDotBases_[Index(type)] = std::move(source);
    sourceOrder_.push_back(type);
  };
  add(RedDotType::FeedBack_UnReadMsg, std::make_unique<RedDot_FeedBackUnReadMsg>());
  add(RedDotType::SevenDayBase, std::make_unique<RedDot_SevenDayBase>());
  add(RedDotType::DiscountPackGift, std::make_unique<RedDot_DiscountPack>());
  add(RedDotType::Mail, std::make_unique<RedDot_Mail>());
  add(RedDotType::LevelTask, std::make_unique<RedDot_LevelTask>());
  add(RedDotType::ArrivalTask, std::make_unique<RedDot_ArrivalTask>());
  add(RedDotType::ThemeChange, std::make_unique<RedDot_ThemeChange>());
  add(RedDotType::Vipsub, std::make_unique<RedDot_VipSub>());
  add(RedDotType::Social, std::make_unique<RedDot_Social>());
  add(RedDotType::HeadGuide, std::make_unique<RedDot_HeadGuide>());
  add(RedDotType::HeadFinger, std::make_unique<RedDot_HeadFinger>());
  add(RedDotType::PrivateChat, std::make_unique<RedDot_PrivateChat>());
  add(RedDotType::Recent, std::make_unique<RedDot_Recent>());
  add(RedDotType::Request, std::make_unique<RedDot_Request>());
  add(RedDotType::Activity, std::make_unique<RedDot_Activity>());
  add(RedDotType::AccountSecurity, std::make_unique<RedDot_AccountSecurity>());
  add(RedDotType::HallSkin, std::make_unique<RedDot_HallSkin>());
  add(RedDotType::EventLocalBase, std::make_unique<RedDot_EventLocalBase>());
  add(RedDotType::EventHtmlBase, std::make_unique<RedDot_EventHtmlBase>());
  add(RedDotType::NewStartRank, std::make_unique<RedDot_NewStartRank>());
  add(RedDotType::ExpRank, std::make_unique<RedDot_ExpRank>());
  add(RedDotType::GlobalRankReward, std::make_unique<RedDot_RankGlobalReward>());
  add(RedDotType::WorldChatMsg, std::make_unique<RedDot_WorldChatTextMsg>());
  add(RedDotType::WorldChatInvitation, std::make_unique<RedDot_WorldChatInvaterMsg>());
}

RedDotBase* RedDotManager::Source(RedDotType type) const {
  // The range test comes before the array access, so a number outside 0 to 31 cast to the enum
  // gives null instead of indexing past the end.
  return IsRedDotType(static_cast<int64_t>(type)) ? redDotBases_[Index(type)].get() : nullptr;
}

void RedDotManager::Compact(ItemList& list) {
  auto& e = list.entries;
  // Keeps the order of the remaining entries but shifts their indices, so it may run only while no
  // refresh is walking this list.
  e.erase(std::remove_if(e.begin(), e.end(), [](const Entry& x) { return x.removed; }), e.end());
  list.needsCompact = false;
}

void RedDotManager::RefreshRedDot(RedDotType type, const RedDotArgs* args) {
  if (!engine::MainThreadQueue::Instance().IsMainThread()) {
    Debuger::Warn("RedDot: RefreshRedDot off the main thread is dropped, kind {0}", static_cast<int32_t>(type));
    return;
  }
  auto it = redDotItems_.find(type);
  if (it == redDotItems_.end()) return;
  // Map nodes do not move on insertion, so this reference stays valid when a handler registers an
  // item under a new kind.
  ItemList& list = it->second;
  static const RedDotArgs kNone;
  const RedDotArgs& callerArgs = args ? *args : kNone;
  RedDotArgs itemArgs;
  itemArgs.reserve(callerArgs.size() + 1);
  // A counter and not a flag, because a handler may refresh the same kind again: the inner walk
  // takes it from 2 back to 1 and leaves the marked entries for the outer one to erase.
  ++list.walking;
  // With lastStamp_ at 0, an outer refresh runs under stamp 1, a nested one under 2, the rest of
  // the outer one under 3, and the stamp is 0 once it ends. The next refresh gets 4, so a source's
  // cached result is not taken for a later one.
  struct Stamp {
    RedDotManager& m;
    explicit Stamp(RedDotManager& manager) : m(manager) {
      ++m.refreshDepth_;
      m.refreshStamp_ = ++m.lastStamp_;
    }
    ~Stamp() { m.refreshStamp_ = --m.refreshDepth_ > 0 ? ++m.lastStamp_ : 0; }
  } stamp(*this);
  // The list may grow while it is walked (an item starting inside a handler); removals only
  // mark their entry, so no index moves until the walk is over.
  for (size_t i = 0; i < list.entries.size(); ++i) {
    // Copied, not referenced: an item registered by a handler can reallocate the vector while this
    // entry is still in use.
    const Entry entry = list.entries[i];
    if (entry.removed) continue;
    RedDotItem* item = entry.handle.Get();
    if (!item) continue;
    itemArgs.clear();
    // The item takes position 0, so the caller's first value arrives at position 1, where the
    // world chat sources look for it.
    itemArgs.emplace_back(item);
    itemArgs.insert(itemArgs.end(), callerArgs.begin(), callerArgs.end());
    const std::vector<RedDotType>& types = item->GetRedDotTypes();
    const bool show = IsShowRedDot(types, itemArgs);
    if (item->redDotStyle == RedDotStyle::TypeNumber) item->SetCount(GetShowTypeCount(types, callerArgs));
    if (item->redDotStyle == RedDotStyle::Number) item->SetCount(GetRedDotCount(types, itemArgs));
    item->SetData(show, false);
  }
  if (--list.walking == 0 && list.needsCompact) Compact(list);
}

void RedDotManager::RegisterRedDotItem(const std::vector<RedDotType>& types, RedDotItem* item) {
  for (RedDotType t : types) AddRedDotItem(t, item);
}

void RedDotManager::AddRedDotItem(RedDotType type, RedDotItem* item) {
  if (!item) return;
  // The loop in RefreshRedDot rereads the size, so an item added during a walk of this kind is
  // still reached by that walk.
  redDotItems_[type].entries.push_back(Entry{item, engine::Weak<RedDotItem>(item), false});
}

void RedDotManager::RemoveRedDotItem(RedDotItem* item) {
  // Matching uses the stored address and does not ask the handle, so an item whose handle no
  // longer resolves can still be removed.
  for (auto& [type, list] : redDotItems_) {
    bool found = false;
    for (auto& e : list.entries)
      if (e.item == item && !e.removed) {
        e.removed = true;
        found = true;
      }
    if (!found) continue;
    // Decided per list: if the item is under Mail and Recent and only Mail is being walked, Recent
    // is compacted at once and Mail when its walk ends.
    if (list.walking > 0)
      list.needsCompact = true;
    else
      Compact(list);
  }
}

std::vector<RedDotItem*> RedDotManager::ItemsOf(RedDotType type) const {
  std::vector<RedDotItem*> out;
  auto it = redDotItems_.find(type);
  if (it == redDotItems_.end()) return out;
  // The handles are not consulted, so callers may compare these pointers but must not assume that
  // the objects are alive.
  for (const auto& e : it->second.entries)
    if (!e.removed) out.push_back(e.item);
  return out;
}

bool RedDotManager::IsShowRedDot(RedDotType type, const RedDotArgs& args) {
  RedDotBase* s = Source(type);
  return s && s->IsShowRedDot(args);
}

bool RedDotManager::IsShowRedDot(const std::vector<RedDotType>& types, const RedDotArgs& args) {
  for (RedDotType t : types)
    if (IsShowRedDot(t, args)) return true;
  return false;
}

int32_t RedDotManager::GetRedDotCount(RedDotType type, const RedDotArgs& args) {
  RedDotBase* s = Source(type);
  return s ? s->GetRedDotCount(args) : 0;
}

int32_t RedDotManager::GetRedDotCount(const std::vector<RedDotType>& types, const RedDotArgs& args) {
  // Summed in 64 bits: two counts of 2,000,000,000 make 4,000,000,000, which is clamped to
  // 2,147,483,647 instead of overflowing.
  int64_t sum = 0;
  for (RedDotType t : types) sum += GetRedDotCount(t, args);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t RedDotManager::GetShowTypeCount(const std::vector<RedDotType>& types, const RedDotArgs& args) {
  int32_t n = 0;
  for (RedDotType t : types)
    if (IsShowRedDot(t, args)) ++n;
  return n;
}
