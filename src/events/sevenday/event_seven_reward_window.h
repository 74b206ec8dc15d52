#pragma once
// The seven-reward event's page of the activity root: the time left and a recycled list of the
// seven days (template "ItemPrefab"), each an EventSevenRewardItem with its condition,
// progress, one or two rewards and a collect, go or lock button. It opens on the day the
// player should look at, saves the lock day it showed for the event badge, redraws on
// SevenDayCollectSuccess and gives back every reward icon when it hides. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/assets_manager.h"
#include "engine/math.h"
#include "engine/object.h"
#include "events/sevenday/seven_day_records.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LoopListView2;
class LoopListViewItem2;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {

class EventSevenDayDataMgr;
class EventSevenDayLogicCtrl;
class EventSevenRewardWindow;

// Colours of the day texts.
engine::Color SevenHexColor(const char* hex);

// One day of the list; fields are child paths of the item template.
class EventSevenRewardItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kAtlas = "Assets/GameData/GameHall/Texture/EventSevenDay/EventSevenDay";
  static constexpr std::int32_t kDigitFreeCondition = 640008;
  static constexpr float kTwoRewardBubbleX = -17.4f;
  static constexpr float kTwoRewardImageX = -63.0f;

  EventSevenRewardItem() = default;
  // A copy made by the list binds its own elements and belongs to no window yet.
  EventSevenRewardItem(const EventSevenRewardItem& o) : Trelm::UIFramwork::BindingComponent(o) {}

  void SetItemData(EventSevenRewardWindow* window, const SevenRewardTaskInfo& day);
  // Both reward icons given back; the item leaves the window's action lists.
  void Release();
  void DisableIntro();

  // "1 games" becomes "1 game" where the 1 is a number of its own (not the end of 11, 21, ...).
  static std::string SingularGames(std::string text);
  static std::string WithoutDigits(const std::string& text);
  // The intro of a reward: the two gem tips, a wearable's type and name, else none.
  static std::string GetRewardIntro(const PassItem& reward, const SkinComponentBase* skin);
  static bool HasIntro(std::int32_t id) { return id == 1003 || id == 1004 || id > 2000; }

  // ---- elements ----
  engine::Weak<engine::Image> itemBg, describeBg;
  engine::Weak<engine::Text> dayText, describeText, completeText, leftNum, rightNum, leftGoodIntro, rightGoodIntro;
  engine::Weak<engine::Button> leftBtn, rightBtn, leftGoods, rightGoods, collectBtn, goBtn, lockBtn;
  engine::Weak<engine::Transform> leftRoot, rightRoot;
  engine::Weak<engine::GameObject> mask, completeImage, lockIcon, completeEffect;

  SevenRewardTaskInfo day;
  std::vector<PassItem> rewards;  // as shown: left, then right
  engine::Weak<SkinComponentBase> leftSkin, rightSkin;
  std::string leftIntro, rightIntro;
  EventSevenRewardWindow* window = nullptr;
  // The window while it lives; null once the window manager let it go.
  EventSevenRewardWindow* LiveWindow() const { return windowLife_.expired() ? nullptr : window; }

 protected:
  void OnDestroy() override;

 private:
  void Bind();
  void ShowState();
  void ShowReward(bool left);
  void OnSkinLoaded(bool left, SkinComponentBase* skin);
  void AddBtnListener();
  void OnRewardClick(bool left);
  void OnLockClick();
  bool EventEnded() const;
  bool bound_ = false;
  std::weak_ptr<const void> windowLife_;
  // Renewed with every fill: an icon answer of an earlier fill is given back.
  std::shared_ptr<int> fill_;
};

class EventSevenRewardWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Text> TextTimeTextPro;
  engine::Weak<engine::LoopListView2> SevenRewardLoopListView2;
  void Bind();
};

class EventSevenRewardWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "ItemPrefab";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void RefreshList(bool scroll);
  void SaveLockDay();
  void OnListDrag();

  EventSevenRewardWindowDataComponent* dataComponent() const { return data_.Get(); }

  EventSevenDayLogicCtrl* logicCtrl = nullptr;
  EventSevenDayDataMgr* dataMgr = nullptr;
  std::vector<SevenRewardTaskInfo> dayList;
  // Actions by item: the release on hide and the intro close on a drag.
  std::map<const EventSevenRewardItem*, std::function<void()>> onHideAction, onDragAction;
  engine::Weak<engine::Button> openIntro;

 private:
  engine::LoopListViewItem2* OnGetItemByIndex(engine::LoopListView2* list, std::int32_t index);
  void OnSevenRewardRefresh(const std::any&) { RefreshList(false); }
  engine::Weak<EventSevenRewardWindowDataComponent> data_;
  bool listening_ = false;
};

void RegisterEventSevenRewardWindow();

}  // namespace Game::Hall
