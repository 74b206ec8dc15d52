#pragma once
// The award of a finished championship: the player's final rank, a top or a normal presentation
// after whether there are rewards, a description line for daily championships and a strip of
// reward items (a real prize by its picture, an item by its icon from the item table, a
// decoration by its skin icon). The window asks for the rank reward when shown for a
// championship and draws the answer the game-side data manager stored. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

class SkinComponentBase;

namespace engine {
class Button;
class GameObject;
class Image;
class LoopListView2;
class LoopListViewItem2;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Hall {

class ChampionshipDataMgr;
class ChampionshipGameDataMgr;

class ChampAwardGoodItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kItemAtlas = "Assets/GameData/GameHall/Texture/Items/_Items";
  static constexpr float kSkinIconSize = 100.0f;

  engine::Weak<engine::Image> img;
  engine::Weak<engine::Text> num;
  engine::Weak<engine::GameObject> root;
  engine::Weak<SkinComponentBase> skin;
  int32_t shownId = -1;

  void Awake() override { Bind(); }
  void Init() {}
  void SetBasicInfo(const nlohmann::json& reward);
  void Release();

 private:
  void Bind();
  // The object the fields were resolved on: a copy of a bound item resolves its own.
  engine::Weak<engine::GameObject> boundFor_;
};

class ChampGameAwardWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Text> RankTextPro, DesTextPro;
  engine::Weak<engine::GameObject> TopObj, NormalObj, BottomBgObj;
  engine::Weak<engine::LoopListView2> RewardLoopListView2;
  engine::Weak<engine::RectTransform> RwdRect;
  engine::Weak<engine::Button> OKBtnButton;
};

class ChampGameAwardWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "Item";
  static constexpr int32_t kRewardsWithoutDrag = 5;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void ShowRankReward(const std::string& championshipId);
  void OnGetRankReward(const std::any& = {});

  ChampGameAwardWindowDataComponent* dataComponent() const { return data_.Get(); }
  const std::vector<nlohmann::json>& rewards() const { return rewards_; }
  engine::Vector2 designSize() const { return designSize_; }

 private:
  engine::LoopListViewItem2* MakeItem(engine::LoopListView2* list, int32_t index);
  void Listen(bool on);
  engine::Weak<ChampGameAwardWindowDataComponent> data_;
  ChampionshipGameDataMgr* gameData_ = nullptr;
  ChampionshipDataMgr* hallData_ = nullptr;
  std::weak_ptr<const void> gameLife_;
  std::vector<nlohmann::json> rewards_;
  bool listInited_ = false;
  bool listening_ = false;
  engine::Vector2 designSize_;
  engine::Vector3 designPos_;
};

void RegisterChampAwardWindow();

}  // namespace Game::Hall
