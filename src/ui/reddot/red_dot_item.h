#pragma once
// A badge on a window template: names the kinds it stands for, registers under them when it
// starts, and shows its badge object (with a number, by its style) as the manager evaluates
// it. Template settings: "Go_RedDot" (child path of the badge object, "" for the item's own
// object), "redDotTypes" (kind numbers), "redDotStyle" (name or number), "tag".
//
// Without a badge object the item is inert; without a "Text" child under it, no number is
// written (the badge shape still follows the count).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "ui/reddot/red_dot_types.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RedDotItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* kAtlasPath = "Assets/GameData/GameHall/Texture/Common/Common";
  static constexpr const char* kSpriteName = "bg_common_red_big";
  // How much wider a badge with "99+" is.
  static constexpr float kWideExtra = 20.0f;

  engine::Weak<engine::GameObject> Go_RedDot;
  std::vector<RedDotType> redDotTypes;
  RedDotStyle redDotStyle = RedDotStyle::None;
  bool isShow = false;
  engine::Weak<engine::Text> countText;
  engine::Weak<engine::Image> redDotImage;
  float baseSize = 0;
  std::string tag;
  // From a template: the child path of the badge object, resolved at creation.
  std::string goRedDotPath;
  bool hasGoRedDotPath = false;

  RedDotItem() = default;
  RedDotItem(const RedDotItem& o);

  void SetData(bool show, bool force);
  void SetCount(int32_t count);
  const std::vector<RedDotType>& GetRedDotTypes() const { return redDotTypes; }
  void SetWideBadge(bool wide);
  bool registered() const { return registered_; }

  void DeclareReferences(engine::References& refs) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};
