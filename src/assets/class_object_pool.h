#pragma once
// Free lists of the asset framework's small records (load requests, waiters, bundle entries,
// list nodes, instance records), filled when made so that loading allocates little. Records
// are shared references: one that a full pool refuses is simply freed by its last holder.
// Main thread only.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Trelm::AssetFramework {

template <class T>
class ClassObjectPool {
 public:
  // Makes `maxCount` records at once.
  explicit ClassObjectPool(int32_t maxCount) : m_MaxCount(maxCount) {
    for (int32_t i = 0; i < maxCount; ++i) m_Pool.push_back(std::make_shared<T>());
  }

  // The top record of the stack (a new one in place of an empty slot when creatIfPoolEmpty);
  // with the stack empty, a new record when creatIfPoolEmpty, else null without counting.
  std::shared_ptr<T> Spawn(bool creatIfPoolEmpty) {
    std::shared_ptr<T> rtn;
    if (!m_Pool.empty()) {
      rtn = std::move(m_Pool.back());
      m_Pool.pop_back();
      if (!rtn && creatIfPoolEmpty) rtn = std::make_shared<T>();
    } else {
      if (!creatIfPoolEmpty) return nullptr;
      rtn = std::make_shared<T>();
    }
    ++m_NoRecycleCount;
    return rtn;
  }

  // False for null and when the stack already holds its maximum (the record is dropped).
  bool Recycle(std::shared_ptr<T> obj) {
    if (!obj) return false;
    --m_NoRecycleCount;
    if (static_cast<int32_t>(m_Pool.size()) >= m_MaxCount && m_MaxCount > 0) return false;
    m_Pool.push_back(std::move(obj));
    return true;
  }

  int32_t MaxCount() const { return m_MaxCount; }
  // Records handed out and not yet given back.
  int32_t NoRecycleCount() const { return m_NoRecycleCount; }
  size_t PooledCount() const { return m_Pool.size(); }

 private:
  std::vector<std::shared_ptr<T>> m_Pool;
  int32_t m_MaxCount;
  int32_t m_NoRecycleCount = 0;
};

// One class pool per record type.
class ClassPoolRegistry {
 public:
  // The pool registered for T, else a new pool of maxCount registered now.
  template <class T>
  ClassObjectPool<T>& GetOrCreatClassPool(int32_t maxCount) {
    auto& slot = m_Pools[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<ClassObjectPool<T>>(maxCount);
    return *std::static_pointer_cast<ClassObjectPool<T>>(slot);
  }
 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> m_Pools;
};

}  // namespace Trelm::AssetFramework
