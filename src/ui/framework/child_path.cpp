/*
 * Looks up a stored child path below a component's object, returning null silently for an unset
 * path and with a warning for one that leads nowhere.
 */
#include "ui/framework/child_path.h"

#include "core/log/debuger.h"

namespace Trelm::UIFramwork {

engine::GameObject* ChildPath::Find(const engine::Component& owner, const char* type, const char* field) const {
  if (!path_ || !owner.gameObject()) return nullptr;
  engine::Transform* t = path_->empty() ? owner.transform() : owner.transform()->Find(*path_);
  if (!t) {
    Debuger::Warn("{0} on '{1}': no {2} at '{3}'", type, owner.gameObject()->name(), field, *path_);
    return nullptr;
  }
  return t->gameObject();
}

}  // namespace Trelm::UIFramwork
