/*
 * Shows one reward icon, either as an animated instance under a root or as a sprite, and waits for
 * a download when neither can be loaded. ItemShow clears the previous icon and tries the new one;
 * on failure it subscribes to the bundle-finished event, whose handler calls ItemShow again once
 * the matching bundle arrives. The free functions do the showing, hiding and releasing on parts
 * passed in, so code outside the class can use them too. The subscription holds a pointer to this
 * component and therefore has to end before the component does.
 */
#include "events/pass/pass_item_base.h"

#include "events/pass/pass_items.h"

#include <algorithm>

#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "device/effects/effect_templates.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "events/pass/pass_view_helpers.h"
#include "engine/ui/image.h"

namespace Game::Hall {

using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;

namespace {
using PassView::Show;
}  // namespace

float PassItemBase::GetIconScale(float boxWidth, float boxHeight, float width, float height) {
  // An empty rect (a template without size, a sprite of no pixels) would divide by zero.
  if (!(width > 0) || !(height > 0)) return 1.0f;
  // For a 100 x 100 box, a 200 x 50 icon gives min(0.5, 2, 1) = 0.5, while a 50 x 50 icon gives 1
  // and keeps its size.
  return std::min({boxWidth / width, boxHeight / height, 1.0f});
}

std::string PassItemBase::AmountText(const PassItem& item) {
  if (item.expireTime >= 0)
    return std::to_string(item.expireTime) + " " + Trelm::UGUIPro::LocalizationManager::Instance().GetText("PassNDays");
  return VantHelper::OptimizeMoney(item.count);
}

// Bubble items are shown as sprites even when the table marks them dynamic.
bool PassItemBase::IsAnimated(const GlobalItemData& item) { return item.isDynamic && item.type != ItemType::Bubble; }

// Reached from both Awake and ItemShow, so an icon can be shown before Awake has run; the flag
// keeps the lookups to one pass.
void PassItemBase::Bind() {
  if (bound_) return;
  bound_ = true;
  Icon = Bound<engine::Image>("Icon");
  Root = BoundTransform("Root");
  if (engine::Transform* t = BoundTransform("HeadCover")) HeadCover = dynamic_cast<engine::RectTransform*>(t);
  Loading = BoundObject("Loading");
}

void PassItemBase::ReadItemData() {
  auto row = ConfigConter::FindGlobalItemData(ItemDataId);
  // A missing row resets the data to its defaults, so no earlier item remains. Its id 0 makes
  // ShowPassItemIcon fail and tells the download handler to read the table again.
  globalItemData = row ? *row : GlobalItemData{};
  if (!row) Debuger::Warn("PassItemBase: item {0} is not in the item table", ItemDataId);
}

// The reference is cleared even if the object is already gone, so a repeated call does nothing.
void ReleasePassItemIcon(engine::Weak<engine::GameObject>& instance) {
  if (engine::GameObject* o = instance.Get()) AssetsManager::Instance().ReleaseObj(o, false, -1, true);
  instance = engine::Weak<engine::GameObject>();
}

void HidePassItemIcon(engine::Image* icon, engine::Transform* root, engine::RectTransform* headCover,
                      engine::GameObject* loading) {
  Show(loading, false);
  Show(icon, false);
  Show(headCover, false);
  if (root) root->gameObject()->SetActive(false);
}

// Expects the old instance released and the parts hidden, since it overwrites `instance` and turns
// on just the parts it needs. A false result covers a missing part as well as an asset that could
// not be loaded, and id 0 fails at once.
bool ShowPassItemIcon(const GlobalItemData& item, engine::Image* icon, engine::Transform* root,
                      engine::RectTransform* headCover, float boxWidth, float boxHeight, float headOffset,
                      engine::Weak<engine::GameObject>& instance) {
  if (item.id == 0) return false;
  if (PassItemBase::IsAnimated(item)) {
    if (!root) return false;
    const std::string path = AssetPathConfig::GetItemIconPath(item, true);
    engine::GameObject* go = path.empty() ? nullptr : AssetsManager::Instance().InstansObj(path, root, true, true, true);
    if (!go) return false;
    instance = engine::Weak<engine::GameObject>(go);
    go->SetActive(true);
    go->transform()->SetLocalScale(engine::Vector3::one());
    engine::Vector2 size{0, 0};
    if (engine::RectTransform* rt = go->rectTransform()) size = {rt->rect().width, rt->rect().height};
    const float a = PassItemBase::GetIconScale(boxWidth, boxHeight, size.x, size.y);
    // The instance keeps scale 1 and the root carries the fitting scale, so the size measured
    // above is the unscaled one.
    root->SetLocalScale(engine::Vector3(a, a, a));
    if (item.type == ItemType::DynamicHead && headCover) {
      // The cover is sized to the scaled head plus the margin: a 200 x 200 head at scale 0.5 with
      // an offset of 10 gets a 110 x 110 cover.
      headCover->SetSizeDelta(engine::Vector2(a * size.x + headOffset, a * size.y + headOffset));
      headCover->gameObject()->SetActive(true);
    }
    root->gameObject()->SetActive(true);
    return true;
  }
  if (!icon) return false;
  auto sprite = AssetsManager::Instance().LoadSprite(std::string(PassItemBase::kItemIconFolder) + std::to_string(item.id));
  if (!sprite) return false;
  icon->gameObject()->SetActive(true);
  icon->SetSprite(sprite);
  // The native size is restored before scaling, because the factor is worked out from the sprite's
  // own size and not from the rect the template gave the image.
  icon->SetNativeSize();
  const float a = PassItemBase::GetIconScale(boxWidth, boxHeight, sprite->rect().width, sprite->rect().height);
  icon->transform()->SetLocalScale(engine::Vector3(a, a, a));
  return true;
}

// Releasing and hiding come first, so a reused row cannot show its old icon beside the new one
// when the item switches between animated and sprite.
void PassItemBase::ItemShow() {
  Bind();
  ReleasePassItemIcon(iconObject);
  HidePassItemIcon(Icon.Get(), Root.Get(), HeadCover.Get(), Loading.Get());
  if (!ShowPassItemIcon(globalItemData, Icon.Get(), Root.Get(), HeadCover.Get(), DefaultWid, DefaultHig, HeadOffset,
                        iconObject))
    WaitForIconBundle();
}

void PassItemBase::WaitForIconBundle() {
  Show(Loading.Get(), true);
  auto& ev = HotPatchManager::Instance().DownLoadAssetBundleFinish;
  engine::Delegate<void(DownLoadAssetBundle*)> h(this, &PassItemBase::OnIconBundleDownloaded);
  // ItemShow can fail several times in a row; removing the handler before adding it keeps a single
  // subscription.
  ev.Remove(h);
  ev.Add(h);
  waiting_ = true;
}

void PassItemBase::OnIconBundleDownloaded(DownLoadAssetBundle* bundle) {
  if (!bundle) return;
  Debuger::ColorLog(LogColor::Cyan, " downlaod bundle Name:{0}      mSkinData.id:{1}", bundle->m_FileNameWithoutExt,
                    ItemDataId);
  // Only the bundle that is exactly this item's: a name that merely contains the id (or is
  // some other text that reads as it) is another bundle.
  if (bundle->m_FileNameWithoutExt != std::to_string(ItemDataId)) return;
  // The row may have been missing when it was first read, so it is looked up again before the
  // retry. If the icon still cannot be shown, ItemShow goes back to waiting.
  if (globalItemData.id == 0) ReadItemData();
  ItemShow();
}

// The flag makes repeated calls harmless, for example Release followed by OnDestroy.
void PassItemBase::StopWaiting() {
  if (!waiting_) return;
  waiting_ = false;
  HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
      engine::Delegate<void(DownLoadAssetBundle*)>(this, &PassItemBase::OnIconBundleDownloaded));
}

void PassItemBase::Release() {
  ReleasePassItemIcon(iconObject);
  StopWaiting();
}

// The instance dies with the row's hierarchy; only the wait would outlive it.
void PassItemBase::OnDestroy() { StopWaiting(); }

}  // namespace Game::Hall

namespace Game::Hall {
void RegisterPassItemReaders() {
  using Trelm::UIFramwork::RegisterBindingReader;
  // The level rows' glow is particle systems.
  device::RegisterEffectTemplateReaders();
  // The plain icon component has a reader of its own beside those of the row and box types.
  RegisterBindingReader<PassItemBase>("PassItemBase");
  RegisterBindingReader<PassGetItems>("PassGetItems");
  RegisterBindingReader<PassTaskItem>("PassTaskItem");
  RegisterBindingReader<PassPayItem>("PassPayItem");
  RegisterBindingReader<PassLevelItem>("PassLevelItem");
  RegisterBindingReader<PassBoxItem>("PassBoxItem");
}
}  // namespace Game::Hall
