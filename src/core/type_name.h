#pragma once
// Class names at run time, as the world registries key their managers: the qualified name
// ("Game::Hall::HallDataMgr"), the short name without namespaces or template arguments
// ("HallDataMgr") and the namespace ("Game::Hall").
#include <string>
#include <typeinfo>

namespace core {

std::string QualifiedTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);
std::string TypeNamespace(const std::type_info& type);

template <class T>
const std::string& ShortName() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}
template <class T>
const std::string& NamespaceOf() {
  static const std::string ns = TypeNamespace(typeid(T));
  return ns;
}

}  // namespace core
