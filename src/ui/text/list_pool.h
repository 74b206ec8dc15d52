#pragma once
// One shared pool of lists per element type: the vertex streams of the text effects, the
// child-item lists of the emoji texts. A list keeps its capacity between uses, so steady-state
// rebuilds allocate nothing. Main thread only, like every mesh rebuild and frame update.
#include <memory>
#include <vector>

namespace EmojiText {

template <class T>
class ListPool {
 public:
  using List = std::vector<T>;

  // A list from the pool, or a new empty one when the pool is empty.
  static std::unique_ptr<List> Get() {
    auto& pool = Pool();
    if (pool.empty()) return std::make_unique<List>();
    auto list = std::move(pool.back());
    pool.pop_back();
    return list;
  }
  // Clears the list and keeps it for the next Get (null is ignored).
  static void Release(std::unique_ptr<List> list) {
    if (!list) return;
    list->clear();
    Pool().push_back(std::move(list));
  }
  // Lists waiting in the pool.
  static size_t pooledCount() { return Pool().size(); }

 private:
  static std::vector<std::unique_ptr<List>>& Pool() {
    static std::vector<std::unique_ptr<List>> pool;
    return pool;
  }
};

}  // namespace EmojiText
