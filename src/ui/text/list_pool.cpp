/*
 * Hands out the most recently released list first and empties lists as they come back, so a caller
 * that returns what it took passes its capacity on.
 */
#include "ui/text/list_pool.h"

namespace EmojiText {

namespace {
std::vector<std::unique_ptr<ListPool::List>>& Pool() {
  static std::vector<std::unique_ptr<ListPool::List>> pool;
  return pool;
}
}  // namespace

std::unique_ptr<ListPool::List> ListPool::Get() {
  auto& pool = Pool();
  if (pool.empty()) return std::make_unique<List>();
  auto list = std::move(pool.back());
  pool.pop_back();
  return list;
}

void ListPool::Release(std::unique_ptr<List> list) {
  if (!list) return;
  list->clear();
  Pool().push_back(std::move(list));
}

size_t ListPool::pooledCount() { return Pool().size(); }

}  // namespace EmojiText
