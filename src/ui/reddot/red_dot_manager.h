#pragma once
// The red-dot manager: one source per badge kind, and the badge items registered under each
// kind. Feature code calls RefreshRedDot for a kind when its data changes; every live item of
// that kind is evaluated again over all of its kinds. Nothing is polled; a source may keep
// what it worked out for one badge for the other badges of the same refresh (refreshStamp),
// never longer. Main thread: a refresh from another thread is logged and dropped.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "ui/reddot/red_dot_base.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_types.h"

class RedDotManager {
 public:
  static RedDotManager& Instance();

  // Clears the sources and creates the 24 of the kinds that have one, in their fixed order.
  void InitRedDotSources();
  // The source of a kind (null without one) and the kinds in the order their sources were made.
  RedDotBase* Source(RedDotType type) const;
  const std::vector<RedDotType>& SourceOrder() const { return sourceOrder_; }

  void RefreshRedDot(RedDotType type, const RedDotArgs* args = nullptr);
  void RefreshRedDot(RedDotType type, const RedDotArgs& args) { RefreshRedDot(type, &args); }
  // Names the refresh in progress (0 outside one). A refresh started from inside another, and
  // the rest of the outer one after it, get stamps of their own: the inner one may follow a
  // change of the data.
  uint64_t refreshStamp() const { return refreshStamp_; }
  void RegisterRedDotItem(const std::vector<RedDotType>& types, RedDotItem* item);
  void AddRedDotItem(RedDotType type, RedDotItem* item);
  // Removes every occurrence of the item from every kind's list.
  void RemoveRedDotItem(RedDotItem* item);

  bool IsShowRedDot(RedDotType type, const RedDotArgs& args);
  // The kinds in order, stopping at the first that shows.
  bool IsShowRedDot(const std::vector<RedDotType>& types, const RedDotArgs& args);
  int32_t GetRedDotCount(RedDotType type, const RedDotArgs& args);
  int32_t GetRedDotCount(const std::vector<RedDotType>& types, const RedDotArgs& args);
  int32_t GetShowTypeCount(const std::vector<RedDotType>& types, const RedDotArgs& args);

  // The items registered under a kind (live or not, in order; an item once per registration).
  std::vector<RedDotItem*> ItemsOf(RedDotType type) const;

 private:
  RedDotManager();

  struct Entry {
    RedDotItem* item;  // identity only; liveness through `handle`
    engine::Weak<RedDotItem> handle;
    bool removed = false;
  };
  struct ItemList {
    std::vector<Entry> entries;
    int walking = 0;  // refreshes of this list in progress
    bool needsCompact = false;
  };
  static size_t Index(RedDotType type) { return static_cast<size_t>(type); }
  static void Compact(ItemList& list);

  std::array<std::unique_ptr<RedDotBase>, kRedDotTypeCount> redDotBases_;
  std::vector<RedDotType> sourceOrder_;
  std::map<RedDotType, ItemList> redDotItems_;
  uint64_t refreshStamp_ = 0;
  uint64_t lastStamp_ = 0;
  int refreshDepth_ = 0;
};
