#pragma once
// The thirty-day sign-in page: the month in a vertical recycled list of rows ("ItemPrefab", six
// days each, EventThirtyRoot), each day an EventThirtyItem: today is signed with one click, a
// missed day is made up (free first, then for diamonds), a coming day may explain its reward in
// the goods intro bubble above it. Beside the list: the make-up counter, the last day's amount
// and the button that jumps to the end. Redraws on SignInSuccess; hiding gives back every reward
// picture. Main thread only.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "events/signin/event_sign_records.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/item_icon.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LoopListView2;
class LoopListViewItem2;
class Transform;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class EventDailySignDataMgr;
class EventDailySignLogicCtrl;
class EventThirtySignWindow;

// One day: "bg" (plate and click target), "dayText", "root" (the reward picture), "number",
// "mask", "complete", "effect".
class EventThirtyItem : public Trelm::UIFramwork::BindingComponent, public ItemIcon {
 public:
  static constexpr const char* kAtlas = "Assets/GameData/GameHall/Texture/EventThirtySign/EventThirtySign";
  static constexpr int64_t kDayMs = 86400000;

  engine::Weak<engine::Image> bg;
  engine::Weak<Trelm::UGUIPro::TextPro> dayText;
  engine::Weak<Trelm::UGUIPro::TextPro> number;
  engine::Weak<engine::GameObject> mask;
  engine::Weak<engine::GameObject> complete;
  engine::Weak<engine::GameObject> effect;

  EventThirtyItem() = default;
  EventThirtyItem(const EventThirtyItem& o) : Trelm::UIFramwork::BindingComponent(o), ItemIcon(o) {}

  void SetItemData(EventThirtySignWindow* window, const ThirtySignListInfo& day);
  // Gives back the reward picture and leaves the window's close callbacks.
  void Release();
  void MakeUpSign();
  void ClickOk(int32_t cost);
  // The explanation of a coming day's reward; false when it has none (or its picture has not come).
  bool TryGetGoodsIntro(int32_t id, std::string& text) const;
  bool Clickable() const;
  const ThirtySignListInfo& day() const { return day_; }

 protected:
  void OnDestroy() override;

 private:
  void Bind();
  engine::Button* Click(std::function<void()> action);
  void RemoveClick();
  EventThirtySignWindow* window_ = nullptr;
  engine::Weak<engine::GameObject> windowObject_;
  ThirtySignListInfo day_;
};

// A row of six days.
class EventThirtyRoot : public Trelm::UIFramwork::BindingComponent {
 public:
  std::vector<engine::Weak<EventThirtyItem>> thirtyItems;
  void SetItemData(EventThirtySignWindow* window, const std::vector<ThirtySignListInfo>& days, int32_t row);
};

class EventThirtySignWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::LoopListView2> ScrollViewRootLoopListView2;
  engine::Weak<engine::Button> GoodsIntroButton;
  engine::Weak<Trelm::UGUIPro::TextPro> GoodsIntroText;
  engine::Weak<Trelm::UGUIPro::TextPro> TipsText;
  engine::Weak<engine::Transform> Reward31RootTrans;
  engine::Weak<Trelm::UGUIPro::TextPro> Reward31CountText;
  engine::Weak<engine::Button> JumpTo31Button;
  void GeneratorListener(EventThirtySignWindow* window);
};

class EventThirtySignWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kRowTemplate = "ItemPrefab";
  static constexpr int32_t kLastRow = 8;

  int32_t perRow = 6;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void RefreshList(bool reset, bool scrollToToday);
  void ShowGoodsIntro(engine::Transform* anchor, const std::string& text);
  void HideGoodsIntro();
  void JumpToLastDay();
  engine::LoopListViewItem2* GetRowItem(engine::LoopListView2* list, int32_t index);
  // The row the list opens on: that of the last day whose sign-in time is not yet over.
  int32_t TodayRow() const;
  int32_t RowCount() const;

  void JoinClose(EventThirtyItem* item);
  void LeaveClose(EventThirtyItem* item);
  size_t CloseCallbackCount() const { return closeItems_.size(); }

  EventThirtySignWindowDataComponent* dataComponent() const { return data_.Get(); }
  EventDailySignDataMgr* dataMgr() const { return dataMgr_; }
  EventDailySignLogicCtrl* logic() const { return logic_; }

 private:
  void OnSignInSuccess(const std::any&);
  engine::Weak<EventThirtySignWindowDataComponent> data_;
  EventDailySignLogicCtrl* logic_ = nullptr;
  EventDailySignDataMgr* dataMgr_ = nullptr;
  std::vector<engine::Weak<EventThirtyItem>> closeItems_;
  bool listening_ = false;
};

void RegisterEventThirtySignWindow();

}  // namespace Game::Hall
