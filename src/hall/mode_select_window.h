#pragma once
// The room-grade ("mode") choice of Domino and QiuQiu: one item per grade of the game, a
// quick start that picks the grade for the player's gold, and the server's answer that enters
// the room the server assigns; and the more-games window that leads to the QiuQiu grades.
// Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/config/config_data.h"
#include "core/world_manager.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace Game::Hall {

class ModeSelectWindow;

// One grade of the list. Its parts are child paths of the item template; `coverItem` is a
// second item drawn over it (the free-mode grade).
class ModeItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kFreeModePlayedKey = "DominoFreeModePlayed";

  engine::Weak<engine::Text> ClampText;
  engine::Weak<engine::Text> CanBringText;
  engine::Weak<engine::Text> BestText;
  engine::Weak<engine::Button> button;
  engine::Weak<engine::Transform> BgRectTrans;
  engine::Weak<engine::GameObject> BottomBg;
  engine::Weak<ModeItem> coverItem;
  engine::Weak<engine::Animator> animator;

  void Awake() override;
  void SetItemData(std::shared_ptr<ModeSelectData> data, int index, int32_t gameId, ModeSelectWindow* window);
  void OnClick();

  const std::shared_ptr<ModeSelectData>& data() const { return mData; }
  int index() const { return mIndex; }

 private:
  void Bind();
  std::shared_ptr<ModeSelectData> mData;
  int mIndex = 0;
  int32_t mGameId = 0;
  ModeSelectWindow* mWindow = nullptr;
  std::weak_ptr<const void> mWindowLife;
  bool mBound = false;
};

class ModeSelectWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> QiuQiuTitleObj;
  engine::Weak<engine::GameObject> DominoTitleObj;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> QuickStartButton;
  engine::Weak<engine::Button> HelpButton;
  engine::Weak<engine::Transform> ContentTrans;
  void GeneratorListener(ModeSelectWindow* window);
};

class ModeSelectWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "Assets/GameData/GameHall/Prefabs/DynamicItem/ModeItem";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void ShowModes(GameID gameId);
  void OnQuickStartClick();
  void OnCloseClick();
  void OnHelpClick();
  // A grade item was clicked.
  void OnItemClick(const std::shared_ptr<ModeSelectData>& row);
  void OnServerModeData(const std::any& arg);
  void OnFreeGradeStatus(const std::any& arg);

  ModeSelectWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::vector<engine::Weak<engine::GameObject>>& items() const { return mItems; }
  GameID gameId() const { return mGameId; }
  const std::shared_ptr<ModeSelectData>& clickedGrade() const { return mClicked; }

 private:
  void ReleaseItems();
  engine::Weak<ModeSelectWindowDataComponent> mData;
  std::vector<engine::Weak<engine::GameObject>> mItems;
  GameID mGameId = GameID::DOMINO;
  std::shared_ptr<ModeSelectData> mClicked;
  bool mListening = false;
};

class MoreGameWindow;

class MoreGameWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> UnLockSixDevilObj;
  engine::Weak<engine::Text> QiuQIuUnLockTextText;
  engine::Weak<engine::Button> SixDevilButton;
  engine::Weak<engine::Button> CloseButton;
  void GeneratorListener(MoreGameWindow* window);
};

class MoreGameWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnSixDevilClick();

  MoreGameWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  engine::Weak<MoreGameWindowDataComponent> mData;
};

}  // namespace Game::Hall
