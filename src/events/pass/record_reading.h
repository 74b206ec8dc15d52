#pragma once
// How the event records are read from the activity and task services' JSON: member names
// without regard to case, a missing or null member keeps its default, a member of the wrong
// kind is an error (thrown as a json type error, which the reader of the answer turns into one
// log line and drops the answer).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"

namespace Game::Hall::records {

inline void RequireObject(const nlohmann::json& j, const char* record) {
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, std::string("a ") + record + " record is not an object", &j);
}

template <class T>
void F(const nlohmann::json& j, const char* name, T& out) {
  core::ReadFieldNoCase(j, name, out);
}

// A list member: missing or null keeps the list; another kind than an array is a wrong kind.
template <class T, class Reader>
void List(const nlohmann::json& j, const char* name, std::vector<T>& out, Reader&& read) {
  auto it = core::FindMemberNoCase(j, name);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array())
    throw nlohmann::json::type_error::create(302, std::string("member \"") + name + "\" is not a list", &*it);
  out.clear();
  out.reserve(it->size());
  for (const nlohmann::json& e : *it) out.push_back(read(e));
}

template <class T>
void Records(const nlohmann::json& j, const char* name, std::vector<T>& out) {
  List(j, name, out, [](const nlohmann::json& e) { return T::Read(e); });
}

}  // namespace Game::Hall::records
