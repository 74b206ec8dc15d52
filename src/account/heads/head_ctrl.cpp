/*
 * Shows a player's head and head frame on UI images, as a sprite or as a pooled object placed
 * under the control. Both controls follow one pattern: a load call records the wanted face or id,
 * hands back the object shown before and starts a request, and the answer is checked against the
 * recorded state before it is used. Objects from AssetsManager are owed back to it, through
 * GiveBackAvatar or GiveBackFrame once shown, or straight from the callback when they come too
 * late. Release also ends the wait for a bundle and runs from OnDestroy.
 */
#include "account/heads/head_ctrl.h"

#include "account/heads/head_manager.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace Game::Hall {

using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;
using Trelm::AssetFramework::LoadResPriority;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
// Grey only by the rule of HeadMaterial: red is 0 while the other channels stay at 1.
constexpr engine::Color kGrey{0, 1, 1, 1};

bool InItemTable(int32_t id) {
  auto row = ConfigConter::FindGlobalItemData(id);
  // A row whose id is 0 counts as missing, the same test PlaySpine makes.
  return row && row->id != 0;
}

// The object placed under a control with a reset transform and a uniform scale.
void PlaceUnder(engine::GameObject* obj, engine::Transform* parent, float scale) {
  obj->SetActive(true);
  engine::Transform* t = obj->transform();
  // A pooled object may still carry the transform of its last place, so position, rotation and
  // scale are set anew after the parent changes.
  t->SetParent(parent, false);
  t->SetLocalPosition(engine::Vector3::zero());
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale(engine::Vector3(scale, scale, scale));
}

float WidthOf(const engine::Component* c) {
  const engine::RectTransform* rt = c->gameObject()->rectTransform();
  return rt ? rt->rect().width : 0.0f;
}

int32_t TagOf(const std::any& param) {
  // The pointer form of any_cast gives null instead of throwing for an empty value or another
  // type. Requests must therefore store exactly an int32_t; a tag of another integer type would
  // read as 0 and match no requested item.
  if (const int32_t* id = std::any_cast<int32_t>(&param)) return *id;
  return 0;
}

// Animated items and the head-frame items that are no default are templates; the rest sprites.
bool IsFrameObject(const GlobalItemData& row) {
  return row.isDynamic || (row.type == ItemType::HeadFrame && !row.isDefault());
}

std::string BundleName(DownLoadAssetBundle* bundle) { return bundle ? bundle->m_FileNameWithoutExt : std::string(); }

}  // namespace

// ---- HeadCtrl ----

HeadCtrl* HeadCtrl::Of(engine::GameObject* go) {
  if (!go) return nullptr;
  HeadCtrl* c = go->GetComponent<HeadCtrl>();
  return c ? c : go->AddComponent<HeadCtrl>();
}

std::string HeadCtrl::DynamicHeadPath(int32_t id) {
  return "Assets/GameData/GameHall/SkinSystem/Head/" + std::to_string(id) + "/" + std::to_string(id);
}

void HeadCtrl::EnsureImage() {
  if (headImage_) return;
  engine::Image* img = gameObject()->GetComponent<engine::Image>();
  if (!img) {
    img = gameObject()->AddComponent<engine::Image>();
    img->raycastTarget = false;
  }
  // The head material turns the picture grey for a zero red channel (SetGray); a material the
  // template gave the image stays.
  if (img->material() == engine::Graphic::defaultGraphicMaterial()) img->SetMaterial(HeadMaterial());
  headImage_ = img;
}

std::shared_ptr<engine::Material> HeadCtrl::HeadMaterial() {
  // Built on the first call and shared from then on, so a property changed on it would show on the
  // other heads using it too.
  static const auto shared = [] {
    auto m = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kUIGreyOnZeroRed));
    m->name = "HeadMaterial";
    return m;
  }();
  return shared;
}

void HeadCtrl::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* img = headImage_.Get();
  if (!img) return;
  // Without a picture (the default head's atlas missing) the image keeps what it shows rather
  // than turning into a blank square.
  if (!sprite) return;
  img->SetSprite(sprite);
  img->SetColor(kWhite);
  img->SetEnabled(true);
}

void HeadCtrl::LoadHead(const std::string& faceUrl, int32_t faceDynamicId, bool fitToImage, bool freezeAnim) {
  EnsureImage();
  fitToImage_ = fitToImage;
  freezeAnim_ = freezeAnim;
  // The same plain face asked for again keeps its picture or its running request. An empty
  // headUrl_ does not count as a match, so a control that was reset loads anew.
  if (!headUrl_.empty() && headUrl_ == faceUrl && faceDynamicId == 0) return;
  headUrl_ = faceUrl;
  if (dynamicId_ != 0 && dynamicId_ == faceDynamicId && avatarObj_ && avatarRequested_) return;
  // The old avatar leaves before either kind of head is requested, so it does not stay over the
  // new face while that loads.
  GiveBackAvatar(false);
  if (engine::Image* img = headImage_.Get()) img->SetEnabled(true);
  if (faceDynamicId == 0) {
    // Most faces have no animated head: a plain line, not an error of a healthy run.
    Debuger::Log("动态头像为0 ");
    dynamicId_ = 0;
    engine::Weak<HeadCtrl> self(this);
    // The answer may come when the control is gone, hence the weak pointer, or after another face
    // was asked for. Emptying headUrl_, as Release does, also makes an outstanding answer for a
    // non-empty address miss the comparison.
    HeadManager::Instance().LoadHeadAsync(faceUrl, [self](const std::string& url, std::shared_ptr<engine::Sprite> sprite) {
      HeadCtrl* me = self.Get();
      if (!me || url != me->headUrl_) return;  // a face that is no longer current
      me->ShowSprite(sprite);
    });
    return;
  }
  dynamicId_ = faceDynamicId;
  if (InItemTable(faceDynamicId)) {
    RequestDynamic(true);
    return;
  }
  Debuger::Error("头像为空， 等待头像下载完成 在进行加载 ");
  ShowSprite(HeadManager::Instance().GetDefaultHeadSprite());
  AddDownLoadListener();
}

void HeadCtrl::RequestDynamic(bool tagged) {
  avatarRequested_ = true;
  std::any tag;
  // The tag travels with the request and comes back as param, where it is compared with the id
  // wanted by then. A request made after a download carries no tag and skips that comparison.
  if (tagged) tag = dynamicId_;
  AssetsManager::Instance().InstansObjAsync(DynamicHeadPath(dynamicId_), InstansObjCallback(this, &HeadCtrl::AsyncLoadFrameFinish),
                                            LoadResPriority::RES_HIGHT, tag);
}

void HeadCtrl::AsyncLoadFrameFinish(engine::GameObject* obj, const std::any& param) {
  avatarRequested_ = false;
  if (!obj) {
    Debuger::Error("gameobj is NUll！>>>>>>>>>>>>>>>>>>>>>>>>");
    // The object could not be made, so the default head stands in and the control waits for a
    // bundle named by the id to finish.
    ShowSprite(HeadManager::Instance().GetDefaultHeadSprite());
    AddDownLoadListener();
    return;
  }
  const int32_t tag = TagOf(param);
  // Example: id 7 is requested, then LoadHead switches to 9; the object arrives with tag 7 against
  // dynamicId_ 9 and goes back to the pool. The test for 0 also catches an untagged answer that
  // arrives after the control went back to a plain face.
  if ((param.has_value() && tag != dynamicId_) || !headImage_ || dynamicId_ == 0) {
    AssetsManager::Instance().ReleaseObj(obj);
    return;
  }
  // An avatar may already stand here when a second answer for the same id arrives. It is returned
  // first, otherwise it would remain as a child that no field refers to.
  GiveBackAvatar(false);
  engine::Image* img = headImage_.Get();
  // Only the animated head is seen: the picture under it is fully transparent.
  img->SetColor(engine::Color(1.0f / 255, 1.0f / 255, 1.0f / 255, 1.0f / 255));
  // The avatar is drawn for a width of 252: on an image 126 wide it is scaled by 126 / 252 = 0.5.
  // Without fitToImage_ it keeps scale 1.
  PlaceUnder(obj, transform(), fitToImage_ ? WidthOf(img) / kDesignWidth : 1.0f);
  obj->transform()->SetAsFirstSibling();
  avatarObj_ = obj;
  // The skeleton sits two levels down, both named by the id: for 7 the path is "7/7". A template
  // without that child leaves avatarSkeleton_ null, and the freeze step is skipped.
  const std::string child = std::to_string(dynamicId_) + "/" + std::to_string(dynamicId_);
  engine::Transform* t = obj->transform()->Find(child);
  avatarSkeleton_ = t ? t->gameObject()->GetComponent<engine::SkeletonGraphic>() : nullptr;
  if (engine::SkeletonGraphic* sk = avatarSkeleton_.Get()) {
    // The track range is set in both cases because GiveBackAvatar resets only the colour: a
    // skeleton from the pool may still be frozen from its previous use.
    if (freezeAnim_)
      TransformAgent::FreezeAtMiddle(sk);
    else
      TransformAgent::SetFullTrackRange(sk);
  }
  // The address no longer describes what is shown. Emptying it lets a later LoadHead with the same
  // address and id 0 pass the early return and replace the avatar, and it drops a sprite still on
  // its way, which would turn the image opaque again under the avatar.
  headUrl_.clear();
  // SetGray may have run before the avatar arrived and coloured just the image; the remembered
  // flag carries the grey over to the skeleton.
  if (isGray_) SetGray();
}

void HeadCtrl::SetGray() {
  EnsureImage();
  // With an avatar the image beneath is see-through, so the grey has to go on the skeleton;
  // without one it goes on the image.
  if (engine::SkeletonGraphic* sk = avatarSkeleton_.Get())
    sk->SetColor(kGrey);
  else if (engine::Image* img = headImage_.Get())
    img->SetColor(kGrey);
  isGray_ = true;
}

void HeadCtrl::ClearHeadData() {
  EnsureImage();
  if (engine::Image* img = headImage_.Get())
    if (auto sprite = HeadManager::Instance().GetDefaultHeadSprite()) img->SetSprite(sprite);
  // Zeroing the id and the address also cancels what is outstanding: a late avatar is returned by
  // the test for id 0, and a late sprite for a non-empty address no longer matches headUrl_.
  dynamicId_ = 0;
  headUrl_.clear();
}

void HeadCtrl::RestDefaulte() {
  EnsureImage();
  if (dynamicId_ != 0 && avatarObj_) {
    if (engine::SkeletonGraphic* sk = avatarSkeleton_.Get()) {
      sk->SetColor(kWhite);
      // The full range has to be restored while the skeleton is still referenced, since
      // GiveBackAvatar does not do it.
      if (freezeAnim_) TransformAgent::SetFullTrackRange(sk);
    }
    avatarSkeleton_ = nullptr;
    GiveBackAvatar(false);
    dynamicId_ = 0;
  } else if (engine::Image* img = headImage_.Get()) {
    if (auto sprite = HeadManager::Instance().GetDefaultHeadSprite()) img->SetSprite(sprite);
  }
  // Needed in both branches: the image is left nearly invisible under an avatar and may be grey
  // without one.
  if (engine::Image* img = headImage_.Get()) img->SetColor(kWhite);
  isGray_ = false;
  headUrl_.clear();
}

void HeadCtrl::Release(bool destroyCache) {
  // Listening ends first, so a bundle finishing later cannot start a new request for a released
  // head.
  RemoveDownLoadListener();
  if (avatarObj_) {
    if (engine::SkeletonGraphic* sk = avatarSkeleton_.Get()) sk->SetColor(kWhite);
    GiveBackAvatar(destroyCache);
    dynamicId_ = 0;
  }
  headUrl_.clear();
}

void HeadCtrl::GiveBackAvatar(bool destroy) {
  // The pool hands the object to the next head that asks: it goes back in its own colours, not
  // in the grey of the player who left.
  if (engine::SkeletonGraphic* sk = avatarSkeleton_.Get()) sk->SetColor(kWhite);
  // The weak pointer is null if the object was destroyed elsewhere, for example together with its
  // parent; then there is nothing to return.
  if (engine::GameObject* old = avatarObj_.Get()) AssetsManager::Instance().ReleaseObj(old, destroy);
  avatarObj_ = nullptr;
  avatarSkeleton_ = nullptr;
}

void HeadCtrl::DownLoadBundleFinish(DownLoadAssetBundle* bundle) {
  // Bundles are matched by file name: for id 7 the name must be "7". A null bundle gives an empty
  // name, which equals no number. The listener stays registered after a match, so it also serves
  // ids set by later LoadHead calls.
  if (dynamicId_ == 0 || BundleName(bundle) != std::to_string(dynamicId_)) return;
  RequestDynamic(false);
}

void HeadCtrl::AddDownLoadListener() {
  if (listening_) return;
  // The flag takes the result of Add, so a refused registration leaves it false and the next call
  // tries again.
  listening_ = HotPatchManager::Instance().DownLoadAssetBundleFinish.Add(
      engine::Delegate<void(DownLoadAssetBundle*)>(this, &HeadCtrl::DownLoadBundleFinish));
}

void HeadCtrl::RemoveDownLoadListener() {
  if (!listening_) return;
  HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
      engine::Delegate<void(DownLoadAssetBundle*)>(this, &HeadCtrl::DownLoadBundleFinish));
  listening_ = false;
}

// The listener is bound to this control and has to be gone before the control is; the avatar is
// released with the destroy flag set.
void HeadCtrl::OnDestroy() { Release(true); }

// ---- HeadFrameCtrl ----

HeadFrameCtrl* HeadFrameCtrl::Of(engine::GameObject* go) {
  if (!go) return nullptr;
  HeadFrameCtrl* c = go->GetComponent<HeadFrameCtrl>();
  return c ? c : go->AddComponent<HeadFrameCtrl>();
}

std::string HeadFrameCtrl::FramePath(int32_t id) {
  return "Assets/GameData/GameHall/SkinSystem/HeadFrame/" + std::to_string(id) + "/" + std::to_string(id);
}

void HeadFrameCtrl::EnsureImage() {
  if (headFrameImage_) return;
  engine::Image* img = gameObject()->GetComponent<engine::Image>();
  if (!img) {
    // A frame the template drew without an image: the added one is decoration and takes no
    // taps meant for the head below it.
    img = gameObject()->AddComponent<engine::Image>();
    img->raycastTarget = false;
  }
  headFrameImage_ = img;
}

void HeadFrameCtrl::PlaySpine(int32_t frameId, DefaultHeadFrameType defaultType, bool fitToImage, bool freezeAnim) {
  EnsureImage();
  defaultType_ = defaultType;
  fitToImage_ = fitToImage;
  freezeAnim_ = freezeAnim;
  // Measured at the time of the call, not when the object arrives: a control 118 wide gives 118 /
  // 236 = 0.5. AsyncLoadFrameFinish uses this stored value, so a resize in between has no effect
  // on it.
  scale_ = WidthOf(this) / kDesignWidth;
  if (frameId < 0) {
    Debuger::Warn("head frame {0} is no frame; the default frame is shown", frameId);
    frameId = 0;
  }
  // No frame means item 2100, and a negative id ends there too: -3 becomes 0 above and 2100 here.
  // frameId_ holds the replaced id, which is what later answers and bundle names are compared
  // with.
  if (frameId == 0) frameId = 2100;
  frameId_ = frameId;
  GiveBackFrame(false);
  auto row = ConfigConter::FindGlobalItemData(frameId);
  if (!row || row->id == 0) {
    LoadDefaultHeadFrame(defaultType);
    AddDownLoadListener();
    return;
  }
  // Tested before isDefault(), so a default item that is animated is still loaded as an object;
  // the next branch sees just the defaults that are not animated.
  if (IsFrameObject(*row)) {
    RequestObject(true);
    return;
  }
  if (row->isDefault()) {
    LoadDefaultHeadFrame(defaultType);
    return;
  }
  LoadStatic();
}

void HeadFrameCtrl::LoadStatic() {
  // Loaded at once rather than by callback, so no tag is needed. If the sprite is missing, the
  // default frame stands in and the finished bundle leads back here through DownLoadBundleFinish.
  auto sprite = AssetsManager::Instance().LoadSprite(FramePath(frameId_));
  if (!sprite) {
    LoadDefaultHeadFrame(defaultType_);
    AddDownLoadListener();
    return;
  }
  if (engine::Image* img = headFrameImage_.Get()) {
    img->SetSprite(sprite);
    img->SetEnabled(true);
  }
}

void HeadFrameCtrl::RequestObject(bool tagged) {
  std::any tag;
  if (tagged) tag = frameId_;
  AssetsManager::Instance().InstansObjAsync(FramePath(frameId_), InstansObjCallback(this, &HeadFrameCtrl::AsyncLoadFrameFinish),
                                            LoadResPriority::RES_HIGHT, tag);
}

void HeadFrameCtrl::AsyncLoadFrameFinish(engine::GameObject* obj, const std::any& param) {
  if (!obj) {
    LoadDefaultHeadFrame(defaultType_);
    AddDownLoadListener();
    return;
  }
  // Drops an object whose frame was replaced meanwhile: tag 2101 against frameId_ 2102 goes back
  // to the pool. An untagged answer passes.
  if (param.has_value() && TagOf(param) != frameId_) {
    AssetsManager::Instance().ReleaseObj(obj);
    return;
  }
  GiveBackFrame(false);
  engine::Image* img = headFrameImage_.Get();
  // The image can be gone by the time the object arrives; the object is then returned, since
  // nothing would own it.
  if (!img) {
    AssetsManager::Instance().ReleaseObj(obj);
    return;
  }
  PlaceUnder(obj, transform(), fitToImage_ ? scale_ : 1.0f);
  obj->transform()->SetAsLastSibling();
  // The object draws the frame itself, so the static picture is hidden. RestDefaulte or the next
  // sprite has to enable the image again.
  img->SetEnabled(false);
  frameObj_ = obj;
  // Here the skeleton is one level down, under a child named by the id alone. The freeze flag is
  // written for false as well, so a pooled skeleton does not keep the setting of its last use.
  if (engine::Transform* t = obj->transform()->Find(std::to_string(frameId_)))
    if (auto* sk = t->gameObject()->GetComponent<engine::SkeletonGraphic>()) sk->freeze = freezeAnim_;
}

void HeadFrameCtrl::LoadDefaultHeadFrame(DefaultHeadFrameType type) {
  EnsureImage();
  auto sprite = type == DefaultHeadFrameType::QiuQiuAndDomino
                    ? AssetsManager::Instance().LoadAtlasSprite(kGameAtlas, kGameFrame)
                    : AssetsManager::Instance().LoadAtlasSprite(HeadManager::kCommonAtlas, kCommonFrame);
  engine::Image* img = headFrameImage_.Get();
  if (!img) return;
  // If the atlas has no such sprite, the image keeps the one it already holds.
  if (sprite) img->SetSprite(sprite);
  // A frame image with nothing to show would draw a blank square over the head.
  img->SetEnabled(img->sprite() != nullptr);
}

void HeadFrameCtrl::RestDefaulte() {
  EnsureImage();
  if (frameObj_)
    GiveBackFrame(false);
  else if (engine::Image* img = headFrameImage_.Get())
    if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(HeadManager::kCommonAtlas, kCommonFrame)) img->SetSprite(sprite);
  // Showing a frame object disabled the image, so it has to be switched on again here, provided it
  // holds a sprite.
  if (engine::Image* img = headFrameImage_.Get()) img->SetEnabled(img->sprite() != nullptr);
  // PlaySpine stores positive ids, so -1 matches no tag, and DownLoadBundleFinish ignores bundles
  // while it is set.
  frameId_ = -1;
}

void HeadFrameCtrl::Release(bool destroyCache) {
  RemoveDownLoadListener();
  if (frameObj_) {
    GiveBackFrame(destroyCache);
    frameId_ = 0;
  }
}

void HeadFrameCtrl::GiveBackFrame(bool destroy) {
  if (engine::GameObject* old = frameObj_.Get()) AssetsManager::Instance().ReleaseObj(old, destroy);
  frameObj_ = nullptr;
}

void HeadFrameCtrl::DownLoadBundleFinish(DownLoadAssetBundle* bundle) {
  const std::string name = BundleName(bundle);
  Debuger::ColorLog(LogColor::Cyan, " downlaod bundle Name:{0}      mSkinData.id:{1}", name, frameId_);
  // An id of 0 (nothing played yet, or released) or -1 (reset) means no frame is awaited.
  if (frameId_ <= 0 || name != std::to_string(frameId_)) return;
  // The same choice as PlaySpine: frames drawn as templates are instantiated, other items are
  // sprites.
  auto row = ConfigConter::FindGlobalItemData(frameId_);
  if (row && row->id != 0 && IsFrameObject(*row))
    RequestObject(false);
  else
    LoadStatic();
}

void HeadFrameCtrl::AddDownLoadListener() {
  if (listening_) return;
  listening_ = HotPatchManager::Instance().DownLoadAssetBundleFinish.Add(
      engine::Delegate<void(DownLoadAssetBundle*)>(this, &HeadFrameCtrl::DownLoadBundleFinish));
}

void HeadFrameCtrl::RemoveDownLoadListener() {
  if (!listening_) return;
  HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
      engine::Delegate<void(DownLoadAssetBundle*)>(this, &HeadFrameCtrl::DownLoadBundleFinish));
  listening_ = false;
}

void HeadFrameCtrl::OnDestroy() { Release(true); }

}  // namespace Game::Hall
