#pragma once
// The reward icon of the season pass's rows and small windows (and of other events' reward
// cells that derive from it): one item of the item table shown either as its animated
// template under `Root` or as its sprite in `Icon`, scaled down to fit the box
// DefaultWid x DefaultHig (never up), with a cover around a dynamic head. An icon whose
// bundle is not there yet shows `Loading` and waits for the hot-update manager to finish the
// bundle named by the item id. Fields are parts of the row's template (BindingComponent
// paths "Icon", "Root", "HeadCover", "Loading"). Main thread only.
#include <cstdint>
#include <string>

#include "assets/config/config_data.h"
#include "core/util/items.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}

namespace Game::Hall {

class PassItemBase : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kItemIconFolder = "Assets/GameData/GameHall/SkinSystem/ItemIcon/";

  PassItemBase() = default;
  // A copy (a row copied by a list view) binds its own parts and shows nothing yet.
  PassItemBase(const PassItemBase& o)
      : Trelm::UIFramwork::BindingComponent(o), DefaultWid(o.DefaultWid), DefaultHig(o.DefaultHig), HeadOffset(o.HeadOffset) {}

  engine::Weak<engine::Image> Icon;
  engine::Weak<engine::Transform> Root;
  engine::Weak<engine::RectTransform> HeadCover;
  engine::Weak<engine::GameObject> Loading;
  float DefaultWid = 0;
  float DefaultHig = 0;
  float HeadOffset = 0;
  std::int32_t ItemDataId = 0;
  GlobalItemData globalItemData;
  engine::Weak<engine::GameObject> iconObject;

  // Shows the item of `globalItemData` (read by the caller or by a subclass's override).
  virtual void ItemShow();
  // Frees the animated instance and stops waiting for bundles.
  virtual void Release();

  // The uniform scale that fits w x h into the box, never above 1; a size with no width or
  // height keeps scale 1.
  static float GetIconScale(float boxWidth, float boxHeight, float width, float height);
  // The amount under a reward: "<days> <PassNDays>" for a reward with a validity in days (0 or
  // more), else the short money form of its count.
  static std::string AmountText(const PassItem& item);
  // True for an item shown as its animated template rather than as a sprite.
  static bool IsAnimated(const GlobalItemData& item);

  // Reads the item table's row of `ItemDataId` into `globalItemData` (id 0 when missing).
  void ReadItemData();
  void WaitForIconBundle();
  void OnIconBundleDownloaded(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  bool WaitingForBundle() const { return waiting_; }

 protected:
  void Awake() override { Bind(); }
  void OnDestroy() override;
  // Resolves the fields from the template's paths; subclasses add theirs after the base's.
  virtual void Bind();
  bool bound_ = false;

 private:
  void StopWaiting();
  bool waiting_ = false;
};

// Shared by the level row's two halves, which are not PassItemBase: the sprite or animated
// template of `item` shown in icon / root with the box and head margin. Returns false when
// the icon is not there (the caller waits for its bundle); `instance` receives the animated
// instance.
bool ShowPassItemIcon(const GlobalItemData& item, engine::Image* icon, engine::Transform* root,
                      engine::RectTransform* headCover, float boxWidth, float boxHeight, float headOffset,
                      engine::Weak<engine::GameObject>& instance);
// Releases an animated instance to the pool and clears it.
void ReleasePassItemIcon(engine::Weak<engine::GameObject>& instance);
// Hides the parts of an icon before it is shown again.
void HidePassItemIcon(engine::Image* icon, engine::Transform* root, engine::RectTransform* headCover,
                      engine::GameObject* loading);

}  // namespace Game::Hall

namespace Game::Hall {
// The template readers of the pass's reward icons and rows (their fields are template paths).
void RegisterPassItemReaders();
}  // namespace Game::Hall
