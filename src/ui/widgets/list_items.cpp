/*
 * Fills and clears small list and hint components that are reused rather than rebuilt. The button
 * and toggle helpers and the attachment cell therefore replace whatever an earlier use left
 * behind. The two timed components rely on named delayed calls: a method is registered under its
 * name in the constructor, and Invoke and CancelInvoke then find it by that name.
 */
#include "ui/widgets/list_items.h"

#include <string>

#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

// ---- BaseItem ----

void BaseItem::AddButtonClickListener(engine::Button* button, std::function<void()> action) {
  if (!engine::Object::IsAlive(button)) return;
  // Clearing first keeps a rebound button from running the actions of its earlier bindings too. An
  // empty action just leaves the button without listeners.
  button->onClick.RemoveAllListeners();
  if (action) button->onClick.AddListener(std::move(action));
}

void BaseItem::AddToggleClickListener(engine::Toggle* toggle, std::function<void(bool)> action) {
  if (!engine::Object::IsAlive(toggle)) return;
  toggle->onValueChanged.RemoveAllListeners();
  if (action) toggle->onValueChanged.AddListener(std::move(action));
}

// ---- ItemComp ----

void ItemComp::Init() {
  engine::Transform* t = transform();
  BindIcon(t, "Icon", "Root");
  getMark = TransformAgent::FindChild(t, "Get");
  numText = TransformAgent::FindComponent<engine::Text>(t, "Num");
}

void ItemComp::SetData(const std::vector<LimitItem>& items, bool isGet, int32_t index) {
  // A bad index blanks the whole cell, so that it does not go on showing the attachment it held
  // before.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    Debuger::Warn("ItemComp: attachment {0} of {1} does not exist", index, items.size());
    ReleaseIcon();
    if (engine::Image* i = icon.Get()) i->gameObject()->SetActive(false);
    if (engine::Transform* r = skinRoot.Get()) r->gameObject()->SetActive(false);
    if (engine::Transform* g = getMark.Get()) g->gameObject()->SetActive(false);
    if (engine::Text* n = numText.Get()) n->SetText("");
    return;
  }
  const LimitItem& item = items[static_cast<size_t>(index)];
  // A negative day marks a permanent item: day -1 with num 5 shows CountText(5), while day 0
  // already goes through DaysText(0).
  if (engine::Text* n = numText.Get()) n->SetText(item.day < 0 ? CountText(item.num) : DaysText(item.day));
  if (engine::Transform* g = getMark.Get()) g->gameObject()->SetActive(isGet);
  ShowItemIcon(item.id);
}

void ItemComp::OnDestroy() { ReleaseIcon(); }

// ---- SetVisibleTime ----

SetVisibleTime::SetVisibleTime() { RegisterMethod("Hide", &SetVisibleTime::Hide); }

void SetVisibleTime::OnEnable() { Invoke("Hide", time); }
// Drops the pending call, so that an object hidden early and shown again gets its full time.
void SetVisibleTime::OnDisable() { CancelInvoke("Hide"); }

void SetVisibleTime::StartTime() {
  // The old call must go first or it would still hide the object at its own moment. With time 2, a
  // restart after 1.5 seconds hides it at 3.5, not at 2.
  CancelInvoke("Hide");
  Invoke("Hide", time);
}

void SetVisibleTime::Hide() { gameObject()->SetActive(false); }

// ---- RefreshLayoutGroup ----

RefreshLayoutGroup::RefreshLayoutGroup() { RegisterMethod("EnableLayout", &RefreshLayoutGroup::EnableLayout); }

void RefreshLayoutGroup::OnEnable() {
  if (auto* group = GetComponent<engine::HorizontalLayoutGroup>()) {
    // Switching the group off now and on again after kDelay is what triggers the new layout pass.
    // An object without a horizontal group is left alone.
    group->SetEnabled(false);
    Invoke("EnableLayout", kDelay);
  }
}

void RefreshLayoutGroup::EnableLayout() {
  if (auto* group = GetComponent<engine::HorizontalLayoutGroup>()) group->SetEnabled(true);
}
