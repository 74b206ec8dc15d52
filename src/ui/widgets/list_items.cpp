#include "ui/widgets/list_items.h"

#include <string>

#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "core/util/vant_helper.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

// ---- BaseItem ----

void BaseItem::AddButtonClickListener(engine::Button* button, std::function<void()> action) {
  if (!engine::Object::IsAlive(button)) return;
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
  icon = TransformAgent::FindComponent<engine::Image>(t, "Icon");
  getMark = TransformAgent::FindChild(t, "Get");
  numText = TransformAgent::FindComponent<engine::Text>(t, "Num");
  skinRoot = TransformAgent::FindChild(t, "Root");
  if (engine::Transform* root = skinRoot.Get()) root->gameObject()->SetActive(false);
}

void ItemComp::SetData(const std::vector<LimitItem>& items, bool isGet, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    Debuger::Warn("ItemComp: attachment " + std::to_string(index) + " of " + std::to_string(items.size()) +
                  " does not exist");
    if (engine::Image* i = icon.Get()) i->gameObject()->SetActive(false);
    if (engine::Transform* r = skinRoot.Get()) r->gameObject()->SetActive(false);
    if (engine::Transform* g = getMark.Get()) g->gameObject()->SetActive(false);
    if (engine::Text* n = numText.Get()) n->SetText("");
    return;
  }
  const LimitItem& item = items[static_cast<size_t>(index)];
  if (engine::Text* n = numText.Get()) {
    if (item.day < 0)
      n->SetText(VantHelper::OptimizeMoney(item.num));
    else
      n->SetText(core::Format("{0} {1}", item.day, Trelm::UGUIPro::LocalizationManager::Instance().GetText("PassNDays")));
  }
  if (engine::Transform* g = getMark.Get()) g->gameObject()->SetActive(isGet);
  if (item.id == itemId) return;

  std::shared_ptr<GlobalItemData> data;
  if (ConfigConter::TryGetGlobalItemData(item.id, data) && data) {
    if (engine::Image* i = icon.Get()) {
      auto sprite = AssetsManager::Instance().LoadAtlasSprite(AssetPathConfig::ItemsAtlas, data->source);
      if (engine::Alive(sprite)) i->SetSprite(sprite);
      i->gameObject()->SetActive(true);
    }
    if (engine::Transform* r = skinRoot.Get()) r->gameObject()->SetActive(false);
  } else {
    // The cell may be gone when the preview arrives: the preview is then given back.
    engine::Weak<ItemComp> self(this);
    AssetsManager::Instance().LoadSkinIcon(
        item.id, skinRoot.Get(),
        SkinComponentBase::Callback([self](SkinComponentBase* preview) {
          if (ItemComp* cell = self.Get())
            cell->OnSkinLoaded(preview);
          else if (engine::Object::IsAlive(preview))
            preview->Release();
        }),
        kPreviewSize, kPreviewSize);
  }
  itemId = item.id;
}

void ItemComp::OnSkinLoaded(SkinComponentBase* preview) {
  SkinComponentBase* held = skin.Get();
  if (held && held != preview) held->Release();
  skin = preview;
  if (engine::Image* i = icon.Get()) i->gameObject()->SetActive(false);
  if (engine::Transform* r = skinRoot.Get()) r->gameObject()->SetActive(true);
}

void ItemComp::OnDestroy() {
  if (SkinComponentBase* held = skin.Get()) {
    held->Release();
    skin = nullptr;
    itemId = -1;
  }
}

// ---- SetVisibleTime ----

SetVisibleTime::SetVisibleTime() { RegisterMethod("Hide", &SetVisibleTime::Hide); }

void SetVisibleTime::OnEnable() { Invoke("Hide", time); }
void SetVisibleTime::OnDisable() { CancelInvoke("Hide"); }

void SetVisibleTime::StartTime() {
  CancelInvoke("Hide");
  Invoke("Hide", time);
}

void SetVisibleTime::Hide() { gameObject()->SetActive(false); }

// ---- RefreshLayoutGroup ----

RefreshLayoutGroup::RefreshLayoutGroup() { RegisterMethod("EnableLayout", &RefreshLayoutGroup::EnableLayout); }

void RefreshLayoutGroup::OnEnable() {
  if (auto* group = GetComponent<engine::HorizontalLayoutGroup>()) {
    group->SetEnabled(false);
    Invoke("EnableLayout", kDelay);
  }
}

void RefreshLayoutGroup::EnableLayout() {
  if (auto* group = GetComponent<engine::HorizontalLayoutGroup>()) group->SetEnabled(true);
}
