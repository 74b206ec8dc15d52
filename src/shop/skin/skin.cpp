/*
 * Loads an item's icon or object, falling back to waiting for a download when the table row or
 * asset is missing. Both public loads bind the template's children, store the request and look up
 * the row before they try an asset. Success ends in Loaded, failure in AddDownLoadLinstenr, and
 * both call the stored callback. When a matching bundle arrives, loadType_ decides which load is
 * tried again, using the stored id and size. Release and OnDestroy end the wait and give the
 * object back.
 */
#include "shop/skin/skin.h"

#include <nlohmann/json.hpp>

#include "assets/asset_path_config.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace Game::Hall {

using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;

namespace {

// A fitted object is scaled by the requested size over this one: a 160 by 80 request gives scales
// of 0.5 and 0.25.
constexpr float kObjectDesignSize = 320.0f;

std::string Id(int32_t id) { return std::to_string(id); }

}  // namespace

// Fills in just the references that are still empty, so each load can call it and references
// already set from outside are kept. Without a spine root child, objects are attached to this
// component's own transform.
void Skin::Bind() {
  engine::Transform* root = transform();
  auto child = [root](const std::string& path) -> engine::Transform* { return path.empty() ? nullptr : root->Find(path); };
  if (!iconImage)
    if (engine::Transform* t = child(iconImagePath)) iconImage = t->gameObject()->GetComponent<engine::Image>();
  if (!loadingObj)
    if (engine::Transform* t = child(loadingObjPath)) loadingObj = t->gameObject();
  if (!defaultHeadframe && !defaultHeadframePath.empty())
    if (engine::Transform* t = child(defaultHeadframePath)) defaultHeadframe = t->gameObject();
  if (!spineRootTrans)
    spineRootTrans = child(spineRootPath) ? child(spineRootPath) : root;
}

// A miss stores a default row, which clears the previous item's data. The loaders read id 0 as
// "not in the table yet".
void Skin::LookUpRow() {
  auto row = ConfigConter::FindGlobalItemData(itemId_);
  itemData_ = row ? *row : GlobalItemData{};
}

void Skin::LoadSkinObject(int32_t id, Callback callback) {
  Bind();
  itemId_ = id;
  loadType_ = SkinLoadType::Obj;
  // Stored before loading starts, because the load can finish or fail within this same call and
  // run the callback at once.
  onLoaded_ = std::move(callback);
  if (engine::Image* img = iconImage.Get()) img->gameObject()->SetActive(false);
  LookUpRow();
  if (itemData_.id != 0)
    LoadObj(false);
  else
    AddDownLoadLinstenr();
}

void Skin::LoadSkinIcon(int32_t id, Callback callback, float width, float height) {
  Bind();
  iconSize_ = engine::Vector2(width, height);
  onLoaded_ = std::move(callback);
  itemId_ = id;
  loadType_ = SkinLoadType::ItemIcon;
  LookUpRow();
  if (engine::GameObject* frame = defaultHeadframe.Get()) frame->SetActive(false);
  // Id 1010 is still looked for in the packaged atlas; 1011 goes straight to the bundles. A low id
  // that the atlas lacks falls through to the bundles too.
  if (id > kLastPackagedIcon) return LoadBundleIcon();
  auto sprite = AssetsManager::Instance().LoadAtlasSprite(kItemsAtlas, Id(id));
  if (!sprite) return LoadBundleIcon();
  Debuger::ColorLog(LogColor::Green, "包内加载图标... Skinid:{0}", id);
  ShowIcon(sprite);
}

void Skin::LoadBundleIcon() {
  if (itemData_.id != 0)
    LoadIcon();
  else
    AddDownLoadLinstenr();
}

void Skin::LoadIcon() {
  // A retry after a download may find a row that was missing when the load was first asked for.
  if (itemData_.id == 0) LookUpRow();
  // A dynamic head has no flat sprite here, so its object stands in, scaled to the icon size.
  // loadType_ stays ItemIcon, so a finished download comes back through LoadIcon and fits the
  // object again.
  if (itemData_.type == ItemType::DynamicHead) return LoadObj(true);
  if (engine::Image* img = iconImage.Get()) img->gameObject()->SetActive(false);
  // For item 2001 a quick emoji is read from QuickEmoji/2001/2001, and other types from
  // ItemIcon/2001.
  assetPath_ = itemData_.type == ItemType::QuickEmoji
                   ? "Assets/GameData/GameHall/SkinSystem/QuickEmoji/" + Id(itemId_) + "/" + Id(itemId_)
                   : "Assets/GameData/GameHall/SkinSystem/ItemIcon/" + Id(itemId_);
  auto sprite = AssetsManager::Instance().LoadSprite(assetPath_);
  if (!sprite) return AddDownLoadLinstenr();
  ShowIcon(sprite);
}

void Skin::LoadObj(bool fitToSize) {
  if (engine::Image* img = iconImage.Get()) img->gameObject()->SetActive(false);
  if (engine::GameObject* frame = defaultHeadframe.Get()) frame->SetActive(false);
  engine::Transform* root = spineRootTrans.Get();
  // Undoes the scale that an earlier fitted load may have left on the root.
  if (root) root->SetLocalScale(engine::Vector3(1, 1, 0));
  if (itemData_.id == 0) LookUpRow();
  // With neither type nor subtype known, no asset path is looked up; the item waits for a download
  // instead.
  if (itemData_.type == ItemType::None && itemData_.subType == ItemSubType::None) return AddDownLoadLinstenr();
  assetPath_ = AssetPathConfig::GetItemIconPath(itemData_, false);
  // The component holds one object at a time, so the old one must go back before its reference is
  // overwritten.
  if (engine::GameObject* old = skinObj_.Get()) AssetsManager::Instance().ReleaseObj(old);
  skinObj_ = assetPath_.empty() ? nullptr : AssetsManager::Instance().InstansObj(assetPath_, root);
  engine::GameObject* obj = skinObj_.Get();
  if (!obj) return AddDownLoadLinstenr();
  if (fitToSize) {
    if (root)
      root->SetLocalScale(SizeIsZero() ? engine::Vector3(1, 1, 1)
                                       : engine::Vector3(iconSize_.x / kObjectDesignSize, iconSize_.y / kObjectDesignSize, 1));
    obj->transform()->SetAsFirstSibling();
    if (itemData_.type == ItemType::DynamicHead)
      if (engine::SkeletonGraphic* sk = HeadSkeleton()) TransformAgent::FreezeAtMiddle(sk);
  }
  if (itemData_.type == ItemType::DynamicHead)
    if (engine::GameObject* frame = defaultHeadframe.Get()) frame->SetActive(true);
  Loaded();
}

// Looks for the skeleton two levels down: in the object's first child, the child named after the
// item id, such as "3005" for item 3005. Gives null when the object, that child or its component
// is absent, so callers must check.
engine::SkeletonGraphic* Skin::HeadSkeleton() const {
  engine::GameObject* obj = skinObj_.Get();
  if (!obj || obj->transform()->childCount() == 0) return nullptr;
  engine::Transform* first = obj->transform()->GetChild(0);
  for (int i = 0; i < first->childCount(); ++i) {
    engine::Transform* c = first->GetChild(i);
    if (c->gameObject()->name() == Id(itemId_)) return c->gameObject()->GetComponent<engine::SkeletonGraphic>();
  }
  return nullptr;
}

void Skin::ShowIcon(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::Image* img = iconImage.Get()) {
    img->SetSprite(sprite);
    if (auto* rt = img->gameObject()->rectTransform())
      rt->SetSizeDelta(SizeIsZero() ? engine::Vector2(100, 100) : iconSize_);
    img->gameObject()->SetActive(true);
    img->SetEnabled(true);
  }
  Loaded();
}

// The callback is kept after it runs, so one request can call it several times: first when the
// wait begins, then again when a download lets the load succeed.
void Skin::Loaded() {
  if (engine::GameObject* l = loadingObj.Get()) l->SetActive(false);
  if (onLoaded_) onLoaded_(this);
}

// Compares the squared length, so a size shorter than 0.00001 counts as zero and no square root is
// needed.
bool Skin::SizeIsZero() const { return iconSize_.x * iconSize_.x + iconSize_.y * iconSize_.y < 1e-10f; }

void Skin::AddDownLoadLinstenr() {
  // Tells the caller before anything has been loaded, so a callback must cope with SkinObj() being
  // null.
  if (onLoaded_) onLoaded_(this);
  if (engine::GameObject* l = loadingObj.Get()) l->SetActive(true);
  auto& ev = HotPatchManager::Instance().DownLoadAssetBundleFinish;
  engine::Delegate<void(DownLoadAssetBundle*)> h(this, &Skin::DownLoadBundleFinish);
  // Removing first keeps a single registration when a retry fails and comes back here; otherwise
  // one download would trigger several loads.
  ev.Remove(h);
  listening_ = ev.Add(h);
}

void Skin::DownLoadBundleFinish(DownLoadAssetBundle* bundle) {
  // A null bundle becomes an empty name, which matches neither test below.
  const std::string name = bundle ? bundle->m_FileNameWithoutExt : std::string();
  Debuger::ColorLog(LogColor::Cyan, " downlaod bundle Name:{0}      mSkinData.id:{1}", name, itemId_);
  if (loadType_ == SkinLoadType::ItemIcon) {
    // Icons may sit in a shared bundle, so any name containing "itemicon" triggers a retry, as
    // does a bundle named after the item. Objects need the exact id.
    if (name.find("itemicon") != std::string::npos || name == Id(itemId_)) LoadIcon();
  } else if (name == Id(itemId_)) {
    LoadObj(false);
  }
}

void Skin::StopListening() {
  if (!listening_) return;
  HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
      engine::Delegate<void(DownLoadAssetBundle*)>(this, &Skin::DownLoadBundleFinish));
  listening_ = false;
}

// Reverses the freeze that a fitted load puts on a dynamic head. It needs skinObj_, so Release
// calls it before the object is handed back.
void Skin::RestoreAnimation() {
  if (itemData_.type != ItemType::DynamicHead) return;
  if (engine::SkeletonGraphic* sk = HeadSkeleton()) TransformAgent::SetFullTrackRange(sk);
}

void Skin::Release() {
  StopListening();
  if (engine::GameObject* obj = skinObj_.Get()) {
    RestoreAnimation();
    AssetsManager::Instance().ReleaseObj(obj);
  }
  skinObj_ = nullptr;
  if (engine::Image* img = iconImage.Get()) img->SetSprite(nullptr);
  iconSize_ = engine::Vector2(0, 0);
  SkinComponentBase::Release();
}

void Skin::OnDisable() { RestoreAnimation(); }

void Skin::OnDestroy() {
  // The event holds a delegate to this object, which must be gone before the object is.
  StopListening();
  if (engine::GameObject* obj = skinObj_.Get()) AssetsManager::Instance().ReleaseObj(obj);
  skinObj_ = nullptr;
  if (engine::Image* img = iconImage.Get()) img->SetSprite(nullptr);
  iconSize_ = engine::Vector2(0, 0);
}

// Keys that are absent or not strings take the fallbacks. The head frame's fallback is empty,
// which makes Bind skip it, unlike the member's own default. The paths are captured by value
// because the setup function runs separately from this reader.
void RegisterSkinTemplateReader() {
  engine::ComponentRegistry::RegisterIfAbsent("Skin", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    const auto& j = s.json();
    auto path = [&j](const char* key, const char* fallback) {
      auto it = j.find(key);
      return it != j.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
    };
    const std::string icon = path("iconImage", "Icon");
    const std::string loading = path("loadingObj", "Loading");
    const std::string frame = path("defaultHeadframe", "");
    const std::string root = path("spineRootTrans", "SpineRoot");
    return [icon, loading, frame, root](engine::GameObject& go) {
      if (auto* skin = go.AddComponent<Skin>()) {
        skin->iconImagePath = icon;
        skin->loadingObjPath = loading;
        skin->defaultHeadframePath = frame;
        skin->spineRootPath = root;
      }
    };
  });
}

}  // namespace Game::Hall
