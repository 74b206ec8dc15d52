#pragma once
// One item shown wherever rewards, prices or owned items appear: its icon (a sprite) or its
// object (often an animated skeleton). It sits on the skin template, which the assets manager
// instantiates for LoadSkinObject / LoadSkinIcon. An item not in the item table yet, or whose
// asset is not on the phone, shows the loading mark, calls onLoaded at once and waits for the
// hot update's download of its bundle. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "assets/assets_manager.h"
#include "assets/config/config_data.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Sprite;
class Transform;
}  // namespace engine

namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}

namespace Game::Hall {

enum class SkinLoadType : int32_t { Obj = 0, ItemIcon = 1 };

class Skin : public SkinComponentBase {
 public:
  static constexpr const char* kItemsAtlas = "Assets/GameData/GameHall/Texture/Items/_Items";
  static constexpr int32_t kLastPackagedIcon = 1010;

  // Fields of the template, bound by child path on first use.
  std::string iconImagePath = "Icon", loadingObjPath = "Loading", defaultHeadframePath = "DefaultHeadframe",
              spineRootPath = "SpineRoot";
  engine::Weak<engine::Image> iconImage;
  engine::Weak<engine::GameObject> loadingObj;
  engine::Weak<engine::GameObject> defaultHeadframe;
  engine::Weak<engine::Transform> spineRootTrans;

  void LoadSkinObject(int32_t id, Callback callback) override;
  void LoadSkinIcon(int32_t id, Callback callback, float width, float height) override;
  void LoadBundleIcon();
  virtual void AddDownLoadLinstenr();
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  void Release() override;

  engine::GameObject* SkinObj() const { return skinObj_.Get(); }
  void SetSkinObj(engine::GameObject* obj) { skinObj_ = obj; }
  const GlobalItemData& ItemData() const { return itemData_; }
  int32_t itemId() const { return itemId_; }
  SkinLoadType loadType() const { return loadType_; }
  const std::string& assetPath() const { return assetPath_; }
  engine::Vector2 iconSize() const { return iconSize_; }
  bool listening() const { return listening_; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Bind();
  void LoadIcon();
  void LoadObj(bool fitToSize);
  void ShowIcon(const std::shared_ptr<engine::Sprite>& sprite);
  void Loaded();
  void LookUpRow();
  void StopListening();
  bool SizeIsZero() const;
  engine::SkeletonGraphic* HeadSkeleton() const;
  void RestoreAnimation();

  int32_t itemId_ = 0;
  SkinLoadType loadType_ = SkinLoadType::Obj;
  GlobalItemData itemData_;
  std::string assetPath_;
  Callback onLoaded_;
  engine::Vector2 iconSize_{0, 0};
  engine::Weak<engine::GameObject> skinObj_;
  bool listening_ = false;
};

// The skin template's reader (fields by child path) joins the component registry.
void RegisterSkinTemplateReader();

}  // namespace Game::Hall
