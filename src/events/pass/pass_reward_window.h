#pragma once
// What a level or box claim just gave, shown while the paid track is locked: the claimed
// rewards and, below, the paid rewards of the levels already reached, each in a recycled list
// whose frame is as wide as its content for a few items and keeps its template width for
// more; the buy button asks for the paid track's detail and stays off until the answer (or
// 10 s). Main thread only.
#include <any>
#include <cstdint>

#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Hall {

class PassDataMgr;
class PassMsgMgr;

class PassRewardWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::LoopListView2> RewardLoop;
  engine::Weak<engine::RectTransform> RewardRect;
  engine::Weak<engine::Text> ExplainTextPro;
  engine::Weak<engine::LoopListView2> BuyLoop;
  engine::Weak<engine::RectTransform> BuyRect;
  engine::Weak<engine::Button> OKBtnButton, BuyBtnButton;
  engine::Weak<engine::GameObject> huode;
  void Bind();
};

class PassRewardWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr std::int32_t kBuyReport = 10031;
  static constexpr float kBuyWaitSeconds = 10;
  static constexpr const char* kSound = "Assets/GameData/GameHall/Sounds/bonus";
  static constexpr const char* kItemTemplate = "Item";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void OnOKBtnButtonClick() { Hide(); }
  void OnBuyBtnButtonClick();
  void OnResetBtnState(const std::any& = {});
  void RefreshRewardList(std::int32_t n);
  void RefreshBuyList(std::int32_t n);
  engine::LoopListViewItem2* GetRewardListItem(engine::LoopListView2* list, std::int32_t index);
  engine::LoopListViewItem2* GetBuyListItem(engine::LoopListView2* list, std::int32_t index);

  PassRewardWindowDataComponent* dataComponent() const { return data_.Get(); }
  // The reward cells hook their release here; it runs when the window hides.
  engine::Event<> releaseItems;
  PassDataMgr* dataMgr = nullptr;
  PassMsgMgr* msgMgr = nullptr;
  engine::Vector2 rewardRectSize, buyRectSize;
  engine::Vector3 rewardRectPos, buyRectPos;

 private:
  void RefreshList(engine::LoopListView2* list, engine::RectTransform* frame, std::int32_t n, bool reward);
  engine::Weak<PassRewardWindowDataComponent> data_;
};

// Registers the window by its class name and its binding's template reader.
void RegisterPassRewardWindow();

}  // namespace Game::Hall
