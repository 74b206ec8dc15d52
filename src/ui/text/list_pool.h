#pragma once
// One shared pool of vertex lists for mesh effects that need a scratch stream while a text
// rebuilds: the lists keep their capacity between rebuilds, so steady-state rebuilds allocate
// nothing. Main thread only, like every mesh rebuild.
#include <memory>
#include <vector>

#include "engine/ui/ui_vertex.h"

namespace EmojiText {

class ListPool {
 public:
  using List = std::vector<engine::UIVertex>;

  // A list from the pool, or a new empty one when the pool is empty.
  static std::unique_ptr<List> Get();
  // Clears the list and keeps it for the next Get (null is ignored).
  static void Release(std::unique_ptr<List> list);
  // Lists waiting in the pool.
  static size_t pooledCount();
};

}  // namespace EmojiText
