#pragma once
// How the event features read their answer records: members found by name with letter case
// disregarded (core::ReadFieldNoCase); a missing or null member keeps its default; a member of
// the wrong kind, a number its field cannot hold or a list with an unreadable entry throws
// nlohmann::json::exception, which the record's Read turns into one log line and none.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/json_record.h"
#include "engine/outside_text.h"

namespace Game::Hall::eventfields {

template <class T>
void Field(const nlohmann::json& j, const char* name, T& out) {
  core::ReadFieldNoCase(j, name, out);
}

// A list member of numbers or of records with a static Read returning an optional.
template <class R>
void ListField(const nlohmann::json& j, const char* name, std::vector<R>& out) {
  auto it = core::FindMemberNoCase(j, name);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array())
    throw nlohmann::json::type_error::create(302, std::string("member \"") + name + "\" is not a list", &*it);
  std::vector<R> list;
  for (const nlohmann::json& e : *it) {
    if constexpr (std::is_arithmetic_v<R>) {
      R v{};
      core::detail::ReadFieldValue(e, name, v);
      list.push_back(v);
    } else {
      auto r = R::Read(e);
      if (!r)
        throw nlohmann::json::type_error::create(302, std::string("member \"") + name + "\" holds an unreadable entry",
                                                 &e);
      list.push_back(std::move(*r));
    }
  }
  out = std::move(list);
}

template <class R>
void ListField(const nlohmann::json& j, const char* name, std::optional<std::vector<R>>& out) {
  auto it = core::FindMemberNoCase(j, name);
  if (it == j.end() || it->is_null()) return;
  std::vector<R> list;
  ListField(j, name, list);
  out = std::move(list);
}

using core::ReadRecord;

// An answer of the activity service: the JSON object and its "resultCode" (a number or numeric
// text).
struct EventAnswer {
  nlohmann::json j;
  int32_t code = 0;
  // The member "data"; null when missing.
  const nlohmann::json& data() const {
    static const nlohmann::json none;
    auto it = core::FindMemberNoCase(j, "data");
    return it == j.end() ? none : *it;
  }
};

// None, with one line, when the text is not a JSON object (read by the checked reader) or has no
// readable code.
inline std::optional<EventAnswer> ReadEventAnswer(const std::string& text, const char* what) {
  nlohmann::json j = engine::ParseOutsideJson(text, what);
  if (j.is_discarded() || !j.is_object()) {
    Debuger::Error("{0}: the answer is not a JSON object; dropped", std::string(what));
    return std::nullopt;
  }
  auto code = core::ReadNumber<int32_t>(j, "resultCode", {}, core::NumberText::Accepted);
  if (!code) {
    Debuger::Error("{0}: the answer has no readable resultCode; dropped", std::string(what));
    return std::nullopt;
  }
  return EventAnswer{std::move(j), *code};
}

// The record R read from the answer's "data" object; none, with one line, when it is missing or
// does not read.
template <class R>
std::optional<R> ReadData(const EventAnswer& answer, const char* what) {
  const nlohmann::json& data = answer.data();
  if (!data.is_object()) {
    Debuger::Error("{0}: the answer has no data object; nothing changes", std::string(what));
    return std::nullopt;
  }
  auto r = R::Read(data);
  if (!r) Debuger::Error("{0}: data does not read; nothing changes", std::string(what));
  return r;
}

}  // namespace Game::Hall::eventfields
