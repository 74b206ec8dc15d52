/*
 * Stores an asset's reference count as given, without clamping, so one release too many shows in
 * the log.
 */
#include "assets/resource_item.h"

#include "engine/log.h"

namespace Trelm::AssetFramework {

void ResouceItem::SetRefCount(int32_t value) {
  m_RefCount = value;
  if (m_RefCount < 0)
    engine::Debug::LogError("refcount < 0" + std::to_string(m_RefCount) + " ," +
                            (m_Obj ? m_Obj->name() : std::string("name is null")));
}

}  // namespace Trelm::AssetFramework
