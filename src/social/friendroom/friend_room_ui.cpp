/*
 * Fills and places the parts of friend-room templates, with LayRuleEntries built on the small
 * helpers before it. Child, SetChildText, HeightOf and SetHeight accept a null object and quietly
 * do nothing or return null or 0, so a template may lack a part.
 */
#include "social/friendroom/friend_room_ui.h"

#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Game::Hall::friendroomui {

std::string Localized(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

engine::Transform* Child(engine::GameObject* obj, const char* path) {
  return obj ? obj->transform()->Find(path) : nullptr;
}

void SetChildText(engine::GameObject* obj, const char* path, const std::string& text) {
  engine::Transform* t = Child(obj, path);
  engine::Text* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (label) label->SetText(text);
}

// Unlike its neighbours it needs a live object.
void PlaceAt(engine::GameObject* obj, float x, float y) {
  if (auto* rt = obj->rectTransform())
    rt->SetAnchoredPosition(engine::Vector2(x, y));
  else
    obj->transform()->SetLocalPosition(engine::Vector3(x, y, 0));
}

float HeightOf(engine::GameObject* obj) {
  auto* rt = obj ? obj->rectTransform() : nullptr;
  return rt ? rt->sizeDelta.y : 0;
}

void SetHeight(engine::GameObject* obj, float h) {
  if (auto* rt = obj ? obj->rectTransform() : nullptr) rt->SetSizeDelta(engine::Vector2(rt->sizeDelta.x, h));
}

bool LayRuleEntries(const roomConfig& config, float rowHeight, float columnStep, engine::ScrollRect* scroll,
                    engine::Transform* center, engine::GameObject* tpl,
                    std::vector<engine::Weak<engine::GameObject>>& entries,
                    const std::function<void(engine::GameObject*, int)>& each) {
  // Hiding and the scroll setting come before the check for parent and template, so they also
  // happen when the result is false.
  for (auto& w : entries)
    if (engine::GameObject* o = w.Get()) o->SetActive(false);
  const auto& rules = config.ruleInfos.entries();
  const auto n = static_cast<int32_t>(rules.size());
  // Adding 1 rounds up to whole lines: 5 rules take 3 lines, 180 high with rows of 60.
  const float height = rowHeight * static_cast<float>((n + 1) / 2);
  if (scroll) scroll->vertical = height > HeightOf(scroll->gameObject());
  if (!center || !tpl) return false;
  // Hidden while it is filled and shown again at the end, also when a copy fails and the loop
  // stops early.
  center->gameObject()->SetActive(false);
  SetHeight(center->gameObject(), height);
  // The y of the top line: with height 180 and rows of 60 the lines sit at 60, 0 and -60.
  float y = (height - rowHeight) / 2;
  // Entries destroyed with the scene are dropped.
  std::erase_if(entries, [](const engine::Weak<engine::GameObject>& w) { return !w.Get(); });
  for (int32_t i = 0; i < n; ++i) {
    engine::GameObject* entry = nullptr;
    if (static_cast<size_t>(i) < entries.size()) {
      entry = entries[static_cast<size_t>(i)].Get();
    } else {
      entry = engine::Object::Instantiate(tpl, center);
      if (!entry) break;
      entries.emplace_back(entry);
    }
    entry->SetActive(true);
    SetChildText(entry, "NameTxt", Localized(rules[static_cast<size_t>(i)].first));
    SetChildText(entry, "ValueBg/value", rules[static_cast<size_t>(i)].second);
    if (each) each(entry, i);
    // With a step of 400, even indices land at x -426 and odd ones at -26.
    PlaceAt(entry, columnStep * static_cast<float>(i % 2) + kRuleX, y);
    if (i % 2 == 1) y -= rowHeight;
  }
  center->gameObject()->SetActive(true);
  return true;
}

}  // namespace Game::Hall::friendroomui
