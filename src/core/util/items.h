#pragma once
// Reward item lists (an item id with a count) as reward answers carry them, with an index
// from item id to position so entries of one item can be merged by adding their counts.
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/util/numeric.h"

struct Item {
  std::int32_t id = 0;
  std::int64_t num = 0;

  Item() = default;
  Item(std::int32_t id_, std::int64_t num_) : id(id_), num(num_) {}
  virtual ~Item() = default;
  friend bool operator<(const Item& a, const Item& b) { return a.id < b.id; }
};

struct LimitItem : Item {
  std::int32_t day = 0;

  LimitItem() = default;
  LimitItem(std::int32_t id_, std::int64_t num_, std::int32_t day_) : Item(id_, num_), day(day_) {}
};

enum class ItemGetType { Normal = 0, Bankrupt = 1 };

class Items {
 public:
  using ItemPtr = std::shared_ptr<Item>;

  ItemGetType getType = ItemGetType::Normal;

  // A converter turns a value into an Item, a LimitItem (by value) or an ItemPtr.
  template <class V, class Conv>
  static Items Create(const V& value, Conv&& converter) {
    Items items;
    items.AddItem(Convert(value, converter), false);
    return items;
  }
  static Items Create() { return Items(); }

  template <class V, class Conv>
  Items& Add(const V& value, Conv&& converter, bool merge) {
    AddItem(Convert(value, converter), merge);
    return *this;
  }

  // Converts every value first, then adds them in order.
  template <class V, class Conv>
  Items& AddRange(const std::vector<V>& values, Conv&& converter, bool merge) {
    std::vector<ItemPtr> converted;
    converted.reserve(values.size());
    for (const auto& v : values) converted.push_back(Convert(v, converter));
    return AddRange(converted, merge);
  }
  Items& AddRange(const std::vector<ItemPtr>& items, bool merge) {
    for (const auto& item : items) AddItem(item, merge);
    return *this;
  }

  template <class V, class Conv>
  static Items FromList(const std::vector<V>& values, Conv&& converter, bool merge) {
    Items items;
    items.AddRange(values, std::forward<Conv>(converter), merge);
    return items;
  }

  // Sorts by id (entries of one id keep their order) and rebuilds the index.
  void SortAndReindex();

  size_t Count() const { return list_.size(); }
  bool Empty() const { return list_.empty(); }
  const ItemPtr& operator[](size_t i) const { return list_[i]; }
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }
  const std::vector<ItemPtr>& List() const { return list_; }
  // Position of an id's entry, or -1.
  std::int32_t IndexOf(std::int32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? -1 : it->second;
  }
  const std::unordered_map<std::int32_t, std::int32_t>& Index() const { return index_; }

 private:
  template <class V, class Conv>
  static ItemPtr Convert(const V& value, Conv& converter) {
    using R = std::decay_t<std::invoke_result_t<Conv&, const V&>>;
    if constexpr (std::is_convertible_v<R, ItemPtr>) {
      return ItemPtr(converter(value));
    } else {
      static_assert(std::is_base_of_v<Item, R>, "the converter must give an Item");
      return std::make_shared<R>(converter(value));
    }
  }

  void AddItem(ItemPtr item, bool merge);

  std::vector<ItemPtr> list_;
  std::unordered_map<std::int32_t, std::int32_t> index_;
};

// ---- reward records of the HTTP answers ----
// Each Read takes the JSON object of one record: a missing or null member keeps its default;
// a member of the wrong kind or out of its field's range makes the record unreadable (none,
// with one log line), as does a value that is no object.

// A reward of the reward toast and the season pass. `expireTime` is in minutes; negative for
// goods without a time limit.
struct PassItem {
  std::int64_t count = 0;
  std::int32_t id = 0;
  std::int32_t expireTime = -1;

  PassItem() = default;
  PassItem(std::int32_t id_, std::int64_t count_) : count(count_), id(id_) {}
  PassItem(std::int32_t id_, std::int64_t count_, std::int32_t expireTime_)
      : count(count_), id(id_), expireTime(expireTime_) {}
  static std::optional<PassItem> Read(const nlohmann::json& j);
};

struct Reward {
  std::int32_t goodsId = 0;
  std::int32_t count = 0;
  std::int32_t hours = 0;
  static std::optional<Reward> Read(const nlohmann::json& j);
};

// One granted item: its count and its goods id. Both members must be there (a missing one
// makes the record unreadable, with one log line).
struct RewardDataHttpModel {
  std::int64_t awardNum = 0;
  std::int32_t awardType = 0;
  static std::optional<RewardDataHttpModel> Read(const nlohmann::json& j);
};
