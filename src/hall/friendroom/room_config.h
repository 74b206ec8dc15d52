#pragma once
// The display lines of a friend room as a game's handle builds them: the top-left entries and
// the rule entries, each a localisation key of the label and the value text, in the order the
// handle added them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game::Hall {

// Key to text, in insertion order; setting a key again replaces its text in place.
class OrderedTexts {
 public:
  void Set(const std::string& key, std::string value) {
    for (auto& [k, v] : entries_)
      if (k == key) {
        v = std::move(value);
        return;
      }
    entries_.emplace_back(key, std::move(value));
  }
  const std::string* Find(const std::string& key) const {
    for (const auto& [k, v] : entries_)
      if (k == key) return &v;
    return nullptr;
  }
  size_t size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

struct roomConfig {
  // Index of the top-left entry that is the owner's cost; -1 for none.
  int32_t costIndex = -1;
  // Index of the rule entry that gets the copy button (the room number); -1 for none.
  int32_t copyIndex = -1;
  OrderedTexts topInfos;
  OrderedTexts ruleInfos;
};

}  // namespace Game::Hall
