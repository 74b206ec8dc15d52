/*
 * Shows goods in a cell as an atlas sprite when the item table has a row for the id, and otherwise
 * as a loaded skin preview. BindIcon comes first, since it finds the widgets the other methods
 * switch. Each skin request owns a token in request_; dropping it tells a late callback that its
 * preview is no longer wanted.
 */
#include "ui/widgets/item_icon.h"

#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace {

void SetActive(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

}  // namespace

void ItemIcon::BindIcon(engine::Transform* cell, const char* iconPath, const char* rootPath) {
  icon = iconPath ? TransformAgent::FindComponent<engine::Image>(cell, iconPath) : nullptr;
  skinRoot = TransformAgent::FindChild(cell, rootPath);
  SetActive(skinRoot.Get(), false);
}

void ItemIcon::ShowItemIcon(int32_t id) {
  if (id == itemId) return;
  std::shared_ptr<GlobalItemData> data;
  if (!ConfigConter::TryGetGlobalItemData(id, data) || !data) {
    LoadSkin(id);
    return;
  }
  // Must precede the assignment of itemId, which ReleaseIcon resets to -1.
  ReleaseIcon();
  itemId = id;
  SetActive(skinRoot.Get(), false);
  if (engine::Image* i = icon.Get()) {
    auto sprite = AssetsManager::Instance().LoadAtlasSprite(AssetPathConfig::ItemsAtlas, data->source);
    if (engine::Alive(sprite)) i->SetSprite(sprite);
    i->gameObject()->SetActive(true);
  }
}

void ItemIcon::ShowItemSkin(int32_t id) {
  if (id == itemId) return;
  LoadSkin(id);
}

void ItemIcon::LoadSkin(int32_t id) {
  ReleaseIcon();
  // Recorded before the load starts, so asking for the same id while it is pending returns early.
  itemId = id;
  auto request = std::make_shared<int>(id);
  request_ = request;
  std::weak_ptr<int> current = request;
  engine::GameObject* made = AssetsManager::Instance().LoadSkinIcon(
      id, skinRoot.Get(),
      SkinComponentBase::Callback([this, current](SkinComponentBase* preview) {
        // Tested before this is touched: an expired token means the request was replaced or
        // released, so the late preview is given back.
        if (!current.expired()) {
          OnSkinLoaded(preview);
        } else if (engine::Object::IsAlive(preview)) {
          preview->Release();
        }
      }),
      kSkinSize, kSkinSize);
  if (!made && !current.expired()) NoSkin(id);
}

void ItemIcon::OnSkinLoaded(SkinComponentBase* preview) {
  if (!engine::Object::IsAlive(preview)) {
    NoSkin(itemId);
    return;
  }
  SkinComponentBase* held = skin.Get();
  // Releases a different preview still held, but never the one just delivered, which is about to
  // be shown.
  if (held && held != preview) held->Release();
  skin = preview;
  if (engine::Image* i = icon.Get()) i->gameObject()->SetActive(false);
  SetActive(skinRoot.Get(), true);
}

void ItemIcon::NoSkin(int32_t id) {
  Debuger::Warn("goods {0} has no item table row and no item skin", id);
  if (engine::Image* i = icon.Get()) i->gameObject()->SetActive(false);
  SetActive(skinRoot.Get(), false);
}

void ItemIcon::ReleaseIcon() {
  request_.reset();
  if (SkinComponentBase* held = skin.Get()) held->Release();
  skin = nullptr;
  itemId = -1;
}

std::string ItemIcon::CountText(int64_t num) { return VantHelper::OptimizeMoney(num); }

std::string ItemIcon::DaysText(int64_t days) {
  return core::Format("{0} {1}", days, Trelm::UGUIPro::LocalizationManager::Instance().GetText(kDaysKey));
}
