#include "core/util/hook_registry.h"

#include <typeindex>
#include <unordered_set>

namespace core {

namespace {
std::vector<HookInfo>& Table() {
  static std::vector<HookInfo> table;
  return table;
}
std::unordered_set<std::type_index>& StandIns() {
  static std::unordered_set<std::type_index> types;
  return types;
}
}  // namespace

const std::vector<HookInfo>& DeclaredHooks() { return Table(); }
void DeclareHook(HookInfo info) { Table().push_back(std::move(info)); }
void MarkStandIn(const std::type_info& type) { StandIns().insert(std::type_index(type)); }
bool IsStandIn(const std::type_info& type) { return StandIns().count(std::type_index(type)) != 0; }

}  // namespace core
