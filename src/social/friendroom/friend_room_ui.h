#pragma once
// What the friend-room panel and windows share in filling their templates: child texts,
// placing and sizing, and the rule entries two to a line. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "hall/friendroom/room_config.h"

namespace engine {
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine

namespace Game::Hall::friendroomui {

std::string Localized(const std::string& key);
engine::Transform* Child(engine::GameObject* obj, const char* path);
void SetChildText(engine::GameObject* obj, const char* path, const std::string& text);
void PlaceAt(engine::GameObject* obj, float x, float y);
float HeightOf(engine::GameObject* obj);
void SetHeight(engine::GameObject* obj, float h);

// The x of a rule entry in the left column.
constexpr float kRuleX = -426;

// Lays the rule entries of `config` two to a line, `columnStep` apart from x -426 and
// `rowHeight` apart, centred in `center`, reusing `entries` (copies of `tpl` made as needed);
// child "NameTxt" gets the localised key, "ValueBg/value" the value. The scroll is vertical
// only when the lines are taller than it. `each` (if set) runs for every shown entry with its
// index. False when there is no parent or template.
bool LayRuleEntries(const roomConfig& config, float rowHeight, float columnStep, engine::ScrollRect* scroll,
                    engine::Transform* center, engine::GameObject* tpl,
                    std::vector<engine::Weak<engine::GameObject>>& entries,
                    const std::function<void(engine::GameObject*, int)>& each = {});

}  // namespace Game::Hall::friendroomui
