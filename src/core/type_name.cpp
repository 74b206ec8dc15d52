/*
 * Turns compiler type information into readable names and splits them at the last "::" outside
 * template arguments.
 */
#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace core {

std::string QualifiedTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the buffer with malloc, so it is copied and then released with free,
  // which accepts the null of a failure.
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : type.name();
  std::free(d);
  return name;
}

namespace {
// Position of the "::" that ends the namespace part, ignoring template arguments; npos if none.
size_t LastScope(const std::string& name) {
  size_t end = name.find('<');
  if (end == std::string::npos) end = name.size();
  // Searching back from "<" skips scopes inside the arguments: "A::B<C::D>" yields the "::" after
  // A.
  size_t pos = name.rfind("::", end);
  return pos;
}
}  // namespace

std::string ShortTypeName(const std::type_info& type) {
  std::string name = QualifiedTypeName(type);
  size_t lt = name.find('<');
  if (lt != std::string::npos) name.resize(lt);
  size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string TypeNamespace(const std::type_info& type) {
  std::string name = QualifiedTypeName(type);
  size_t scope = LastScope(name);
  return scope == std::string::npos ? std::string() : name.substr(0, scope);
}

}  // namespace core
