#pragma once
// The reward pop-up of the events: the rewards just received in an upper list, the rewards of
// the next day in a lower one, an explanation line, OK and a go-to-wear button (shown when a
// decoration is among the received rewards). Each list shrinks to its cells with up to five
// rewards and scrolls inside its template width from six on. The window stays alive between
// pop-ups; each ShowItems replaces the lists and actions; hiding gives back every icon its
// cells loaded. Callers open it with UIManager::PopUpWindow<EventRewardWindow>(). Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/util/items.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/item_icon.h"

namespace engine {
class Button;
class LoopListView2;
class LoopListViewItem2;
class RectTransform;
class Transform;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class EventRewardWindow;

// One reward of the lists (template "Item"): "root" (parent of the icon) and "num" (the count,
// or the days of a time-limited reward).
class EventRewardWindowItem : public Trelm::UIFramwork::BindingComponent, public ItemIcon {
 public:
  engine::Weak<Trelm::UGUIPro::TextPro> num;
  // The window the cell last joined; read only while that window's object lives.
  EventRewardWindow* ownerWindow = nullptr;

  EventRewardWindowItem() = default;
  EventRewardWindowItem(const EventRewardWindowItem& o) : Trelm::UIFramwork::BindingComponent(o), ItemIcon(o) {}

  void SetItemData(EventRewardWindow* window, const PassItem* reward);
  // Gives back the icon and leaves the window's hide actions.
  void Release();
  // The item id whose icon the cell shows or loads; -1 after Release.
  int32_t ShownId() const { return itemId; }

 protected:
  void OnDestroy() override;

 private:
  EventRewardWindow* LiveOwner() const;
  engine::Weak<engine::GameObject> ownerObject_;
};

class EventRewardWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Transform> huodeTrans;
  engine::Weak<engine::LoopListView2> topLoopListLoopListView2;
  engine::Weak<engine::LoopListView2> buttomLoopListLoopListView2;
  engine::Weak<Trelm::UGUIPro::TextPro> ExplainText;
  engine::Weak<engine::Button> oKBtnButton;
  engine::Weak<Trelm::UGUIPro::TextPro> okText;
  engine::Weak<engine::Button> goBtnButton;
  engine::Weak<Trelm::UGUIPro::TextPro> goText;
  void GeneratorListener(EventRewardWindow* window);
};

class EventRewardWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "Item";
  static constexpr const char* kBonusSound = "Assets/GameData/GameHall/Sounds/bonus";
  // Up to this many rewards a list does not scroll and shrinks to its cells.
  static constexpr int32_t kMaxFixedItems = 5;
  // Ids above this are decorations (they can be worn).
  static constexpr int32_t kFirstSkinId = 2000;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // `explain` is a text key, or a finished text shown as it is when no key has that name.
  void ShowItems(const std::vector<PassItem>& today, const std::vector<PassItem>& tomorrow,
                 std::function<void()> onSure, const std::string& goTextKey, std::function<void()> onGo,
                 const std::string& explain);

  void OnOkClick();
  void OnGoClick();

  // The cells that give back their icons when the window hides (each at most once).
  void JoinHideAction(EventRewardWindowItem* item);
  void LeaveHideAction(EventRewardWindowItem* item);
  size_t HideActionSize() const { return onHideAction_.size(); }

  EventRewardWindowDataComponent* dataComponent() const { return data_.Get(); }
  const std::vector<PassItem>& todayRewards() const { return todayRewards_; }
  const std::vector<PassItem>& tomorrowRewards() const { return tomorrowRewards_; }
  // The two lists' widths and local positions as the template laid them out.
  float topTemplateWidth() const { return topRect_.width; }
  float bottomTemplateWidth() const { return bottomRect_.width; }
  engine::Vector3 topTemplatePosition() const { return topPosition_; }
  engine::Vector3 bottomTemplatePosition() const { return bottomPosition_; }

 private:
  void RefreshList(engine::LoopListView2* list, const std::vector<PassItem>* rewards, const engine::Rect& frame,
                   const engine::Vector3& position);
  engine::LoopListViewItem2* GetItem(engine::LoopListView2* list, const std::vector<PassItem>& rewards, int32_t index);
  void RunHideActions();

  engine::Weak<EventRewardWindowDataComponent> data_;
  std::vector<PassItem> todayRewards_;
  std::vector<PassItem> tomorrowRewards_;
  std::function<void()> onSureAction_;
  std::function<void()> onGoAction_;
  std::vector<engine::Weak<EventRewardWindowItem>> onHideAction_;
  engine::Rect topRect_{};
  engine::Rect bottomRect_{};
  engine::Vector3 topPosition_{};
  engine::Vector3 bottomPosition_{};
};

void RegisterEventRewardWindow();

}  // namespace Game::Hall
