#include "core/util/items.h"

#include <algorithm>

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
