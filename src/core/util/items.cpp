#include "core/util/items.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/json_record.h"

void Items::AddItem(ItemPtr item, bool merge) {
  if (!item) return;
  if (merge) {
    auto it = index_.find(item->id);
    if (it != index_.end()) {
      Item& kept = *list_[static_cast<size_t>(it->second)];
      kept.num = core::WrapAdd(kept.num, item->num);
      return;
    }
  }
  list_.push_back(std::move(item));
  index_[list_.back()->id] = static_cast<std::int32_t>(list_.size() - 1);
}

void Items::SortAndReindex() {
  std::stable_sort(list_.begin(), list_.end(), [](const ItemPtr& a, const ItemPtr& b) { return *a < *b; });
  index_.clear();
  for (size_t i = 0; i < list_.size(); ++i) index_[list_[i]->id] = static_cast<std::int32_t>(i);
}

using core::ReadRecord;

std::optional<PassItem> PassItem::Read(const nlohmann::json& j) {
  return ReadRecord<PassItem>(j, "PassItem", [&](PassItem& r) {
    core::ReadField(j, "count", r.count);
    core::ReadField(j, "id", r.id);
    core::ReadField(j, "expireTime", r.expireTime);
  });
}

std::optional<Reward> Reward::Read(const nlohmann::json& j) {
  return ReadRecord<Reward>(j, "Reward", [&](Reward& r) {
    core::ReadField(j, "goodsId", r.goodsId);
    core::ReadField(j, "count", r.count);
    core::ReadField(j, "hours", r.hours);
  });
}

std::optional<RewardDataHttpModel> RewardDataHttpModel::Read(const nlohmann::json& j) {
  // A granted item without its count or goods id is no grant: showing it as 0 would hide a
  // broken answer.
  if (j.is_object())
    for (const char* member : {"awardNum", "awardType"})
      if (!j.contains(member) || j[member].is_null()) {
        Debuger::Error("RewardDataHttpModel: no {0}", std::string(member));
        return std::nullopt;
      }
  return ReadRecord<RewardDataHttpModel>(j, "RewardDataHttpModel", [&](RewardDataHttpModel& r) {
    core::ReadField(j, "awardNum", r.awardNum);
    core::ReadField(j, "awardType", r.awardType);
  });
}
