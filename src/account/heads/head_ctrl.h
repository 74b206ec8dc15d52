#pragma once
// A player's head and head frame on their images. HeadCtrl shows a face sprite (HeadManager)
// or an animated head item loaded from the bundles, and greys the head of a player who left;
// HeadFrameCtrl shows the frame item (static sprite or animated object) or a default frame.
// An item not in the item table yet shows the default and is shown on its own once the hot
// update has downloaded the bundle named by its id. Late answers (another id, a face that is
// no longer current) are dropped. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Image;
class Material;
class SkeletonGraphic;
class Sprite;
}  // namespace engine

namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}  // namespace Trelm::AssetFramework

namespace Game::Hall {

enum class DefaultHeadFrameType : int32_t { Common = 0, QiuQiuAndDomino = 1 };

class HeadCtrl : public engine::MonoBehaviour {
 public:
  static constexpr float kDesignWidth = 252.0f;
  static std::string DynamicHeadPath(int32_t id);
  // The material of head images: a zero red channel in the colour draws the picture grey.
  static std::shared_ptr<engine::Material> HeadMaterial();
  // The control on an object (added when its template has none); null for no object.
  static HeadCtrl* Of(engine::GameObject* go);

  void LoadHead(const std::string& faceUrl, int32_t faceDynamicId, bool fitToImage = true, bool freezeAnim = false);
  void SetGray();
  void ClearHeadData();
  void RestDefaulte();
  void Release(bool destroyCache = false);

  engine::Image* headImage() const { return headImage_.Get(); }
  engine::GameObject* avatarObj() const { return avatarObj_.Get(); }
  const std::string& headUrl() const { return headUrl_; }
  int32_t dynamicId() const { return dynamicId_; }
  bool isGray() const { return isGray_; }
  bool listening() const { return listening_; }

  void OnDestroy() override;

 private:
  void EnsureImage();
  void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);
  void RequestDynamic(bool tagged);
  void AsyncLoadFrameFinish(engine::GameObject* obj, const std::any& param);
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  void AddDownLoadListener();
  void RemoveDownLoadListener();
  void GiveBackAvatar(bool destroy);

  engine::Weak<engine::Image> headImage_;
  std::string headUrl_;
  int32_t dynamicId_ = 0;
  engine::Weak<engine::GameObject> avatarObj_;
  engine::Weak<engine::SkeletonGraphic> avatarSkeleton_;
  bool avatarRequested_ = false;
  bool fitToImage_ = true;
  bool freezeAnim_ = false;
  bool isGray_ = false;
  bool listening_ = false;
};

class HeadFrameCtrl : public engine::MonoBehaviour {
 public:
  static constexpr float kDesignWidth = 236.0f;
  static constexpr const char* kCommonFrame = "img_home_headframe";
  static constexpr const char* kGameFrame = "img_game_headframe";
  static constexpr const char* kGameAtlas = "Assets/GameData/Common/Texture/Battle/_BattleCommon";
  static std::string FramePath(int32_t id);
  // The control on an object (added when its template has none); null for no object.
  static HeadFrameCtrl* Of(engine::GameObject* go);

  void PlaySpine(int32_t frameId, DefaultHeadFrameType defaultType = DefaultHeadFrameType::Common, bool fitToImage = true,
                 bool freezeAnim = false);
  void LoadDefaultHeadFrame(DefaultHeadFrameType type);
  void RestDefaulte();
  void Release(bool destroyCache = false);

  engine::Image* headFrameImage() const { return headFrameImage_.Get(); }
  engine::GameObject* frameObj() const { return frameObj_.Get(); }
  int32_t frameId() const { return frameId_; }
  float scale() const { return scale_; }
  bool listening() const { return listening_; }

  void OnDestroy() override;

 private:
  void EnsureImage();
  void RequestObject(bool tagged);
  void LoadStatic();
  void AsyncLoadFrameFinish(engine::GameObject* obj, const std::any& param);
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  void AddDownLoadListener();
  void RemoveDownLoadListener();
  void GiveBackFrame(bool destroy);

  engine::Weak<engine::Image> headFrameImage_;
  engine::Weak<engine::GameObject> frameObj_;
  int32_t frameId_ = 0;
  DefaultHeadFrameType defaultType_ = DefaultHeadFrameType::Common;
  bool fitToImage_ = true;
  bool freezeAnim_ = false;
  float scale_ = 1.0f;
  bool listening_ = false;
};

}  // namespace Game::Hall
