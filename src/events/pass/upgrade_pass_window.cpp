/*
 * Builds the body of the paid track's window anew on each show: LoadBody releases the previous
 * instance, instantiates the season's template, has its elements bound by path and fills the
 * reward slots by position from the pay detail. OnShow runs the base window's part first, then
 * loads the body. OnHide invokes the slots' release hooks but leaves the body in place; this class
 * releases it in the next LoadBody.
 */
#include "events/pass/upgrade_pass_window.h"

#include <algorithm>

#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/pass/pass_data_mgr.h"
#include "events/pass/pass_items.h"
#include "events/pass/pass_window.h"
#include "ui/framework/window_registry.h"

namespace Trelm::UIFramwork {

void PassBuyUIComponent::InitComponent(engine::Transform* root, Game::Hall::UpgradePassWindow* window) {
  // Everything is emptied before the root is looked at, so a call with a null root serves as a
  // plain unbind; LoadBody relies on that before it asks for a new instance.
  items.clear();
  close = engine::Weak<engine::Button>();
  buy = engine::Weak<engine::Button>();
  buyNum = engine::Weak<engine::Text>();
  if (!root) return;
  auto slot = [root](const std::string& path) {
    engine::Transform* t = root->Find(path);
    return engine::Weak<Game::Hall::PassPayItem>(t ? t->gameObject()->GetComponent<Game::Hall::PassPayItem>() : nullptr);
  };
  // A slot that is not found is still pushed, as an empty weak pointer, so an index in items stays
  // equal to the reward index: 0 is LeftBig, 1 to 4 are Item_1 to Item_4.
  items.push_back(slot("Center/LeftBig"));
  for (int i = 1; i < kSlots; ++i) items.push_back(slot("Center/Item_" + std::to_string(i)));
  auto button = [root](const char* path) {
    engine::Transform* t = root->Find(path);
    return engine::Weak<engine::Button>(t ? t->gameObject()->GetComponent<engine::Button>() : nullptr);
  };
  close = button("[Button]Close");
  buy = button("[Button]BuyBtn");
  if (engine::Transform* t = root->Find("[Button]BuyBtn/BuyNum")) buyNum = t->gameObject()->GetComponent<engine::Text>();
  if (!window) return;
  window->AddButtonClickListener(close.Get(), [window] { window->OnCloseButtonClick(); });
  window->AddButtonClickListener(buy.Get(), [window] { window->OnBuyBtnButtonClick(); });
}

}  // namespace Trelm::UIFramwork

namespace Game::Hall {

std::string UpgradePassWindow::BuyPath(std::int32_t themeId) {
  // A theme id of 0 is raised to 20000 and gives the same path as the default season; 20003 stays
  // as it is.
  return PassWindow::SkinPath(std::max(themeId, PassWindow::kDefaultSkinId)) + kBuySuffix;
}

void UpgradePassWindow::LoadBody() {
  if (auto* old = body.Get()) AssetsManager::Instance().ReleaseObj(old, false, 1, false);
  body = engine::Weak<engine::GameObject>();
  ui.InitComponent(nullptr, nullptr);
  auto* data = World::GetExitsDataCtrl<PassDataMgr>();
  const std::int32_t theme = data && data->RedPoint ? data->RedPoint->themeId : PassWindow::kDefaultSkinId;
  engine::Transform* parent = mUIContent.Get() ? mUIContent.Get() : WindowTransform.Get();
  std::string path = BuyPath(theme);
  engine::GameObject* go = AssetsManager::Instance().InstansObj(path, parent, true, true, false);
  if (!go) {
    // The fallback overwrites path, so the error line below names the last template tried.
    path = AssetPathConfig::GetDefaultSkinPath(PassWindow::kDefaultSkinId) + kBuySuffix;
    go = AssetsManager::Instance().InstansObj(path, parent, true, true, false);
  }
  if (!go) {
    Debuger::Error("UpgradePassWindow: no paid-track body at {0}", path);
    return;
  }
  if (auto* rt = go->rectTransform()) {
    // With the upper anchor at the parent's top right corner and both offsets zero, the body's
    // edges lie exactly on its anchors; the lower anchor stays as the template set it.
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
  // A pooled instance comes back as it was released.
  go->SetActive(true);
  body = engine::Weak<engine::GameObject>(go);
  ui.InitComponent(go->transform(), this);
  // The buttons are already bound here, so a window without a pay detail can still be closed.
  if (!data || !data->PayInfo) return;
  const auto& rewards = data->PayInfo->rewards;
  // Bounded by both lists: of seven rewards the first five are shown, and with three rewards slots
  // 3 and 4 get no data.
  for (size_t i = 0; i < rewards.size() && i < ui.items.size(); ++i)
    if (PassPayItem* slot = ui.items[i].Get()) slot->SetItemData(this, rewards[i], static_cast<std::int32_t>(i));
}

void UpgradePassWindow::OnShow() {
  WindowBase::OnShow();
  LoadBody();
}

void UpgradePassWindow::OnHide() {
  WindowBase::OnHide();
  if (!releaseItems.Empty()) releaseItems.Invoke();
}

void UpgradePassWindow::OnBuyBtnButtonClick() { Debuger::Log("UpgradePassWindow: buy clicked; no payment is wired to it"); }

void RegisterUpgradePassWindow() { Trelm::UIFramwork::WindowRegistry::Register<UpgradePassWindow>(); }

}  // namespace Game::Hall
