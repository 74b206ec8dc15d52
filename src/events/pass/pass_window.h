#pragma once
// The season pass's full-screen window in the hall. Its look is the season's skin, a template
// chosen by the theme id of the red point (ids below 20001 read as the hall's default 20000;
// a missing themed skin falls back to 20000), instantiated under "UIContent" on every show;
// PassWindowUIComponent binds the skin's named elements, and a missing element stays inert.
// It shows the level and experience bar, the countdown, the view tabs with their red dots and
// the claim-all button, and reacts to the pass logic's window events. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "events/pass/pass_records.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LoopListView2;
class LoopListViewItem2;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {
class PassDataMgr;
class PassMsgMgr;
class PassLogicCtrl;
class PassWindow;
}  // namespace Game::Hall

namespace Trelm::UIFramwork {

// The skin's elements by their paths (see InitComponent); each is null when the skin lacks it.
class PassWindowUIComponent {
 public:
  void InitComponent(engine::Transform* root, Game::Hall::PassWindow* window);

  engine::Weak<engine::Button> baseMap, close, explain, rewardTab, taskTab, oneKey, oneKeyGrey, rightPao, viewport,
      weekTab, dailyTab;
  engine::Weak<engine::GameObject> rewardCheck, rewardRed, taskCheck, taskRed, taskView, getPay, ticket,
      saoGuang, arrow, levelGroup, trackGroup, topCnt, rewardList, bgEffect, weekCircle, weCheck, weekRed,
      dailyCircle, daCheck, dayRed;
  engine::Weak<engine::Text> countdown, rewardLabel, taskLabel, speedNum, levelNum, bubbleText, weekLabel, dayLabel;
  engine::Weak<engine::Image> slider;
  engine::Weak<engine::LoopListView2> levelList, taskList;
  engine::Weak<engine::RectTransform> bubble, bubbleBody;
  engine::Weak<engine::Transform> bubbleArrow;
};

}  // namespace Trelm::UIFramwork

namespace Game::Hall {

class PassWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr std::int32_t kDefaultSkinId = 20000;
  static constexpr const char* kLastViewKey = "PassLastView";
  static constexpr const char* kOpenedKey = "PassOpened";
  // Opened after a level or box claim while the paid track is locked.
  static constexpr const char* kRewardWindowName = "PassRewardWindow";
  static constexpr const char* kSkinError = "加载通行证皮肤出问题了:";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  // The skin's template path for a theme id: built from the integer only.
  static std::string SkinPath(std::int32_t themeId);
  // The experience bar's fill: exp / expLimit, and for an empty limit (the last level) 1 once
  // there is experience, else 0; never outside 0..1.
  static float BarTarget(std::int32_t exp, std::int32_t expLimit);

  void LoadSkin();
  void RefreshTopBar();
  void RefreshCountdown(std::int64_t endTime, std::int64_t closeTime);
  void RefreshRedDots();
  void RefreshOneKeyButton();
  void ShowRewardView(bool dataOnly, bool withList);
  void ShowDailyTasks(bool dataOnly, bool withList);
  void ShowWeeklyTasks(bool dataOnly, bool withList);
  void SelectTaskTab(bool daily);
  void RefreshView(bool dataOnly, bool withList);
  void OnTaskTabClick(bool direct, bool refresh);
  void ShowTaskView();
  // The list counts: the level list then scrolls to the first claimable row (three before it),
  // the task list to its top.
  void SetLevelListCount(std::int32_t count);
  void SetTaskListCount(std::int32_t count);
  engine::LoopListViewItem2* GetLevelListItem(engine::LoopListView2* list, std::int32_t index);
  engine::LoopListViewItem2* GetTaskListItem(engine::LoopListView2* list, std::int32_t index);
  // Runs the glow of every claimable level row in step (see the .cpp).
  void SyncLevelEffects();
  // The explanation bubble of a reward: kept between the limits taken from its root on show.
  void ComputeExplainBounds();
  void ShowItemExplain(const std::string& text, engine::Transform* anchor);
  void HideItemExplain(bool withHint);
  void HideFirstOpenHint();
  engine::Delegate<void(engine::Vector2)> levelScrollHandler;
  float bubbleRightLimit = 0;
  float bubbleLeftLimit = 0;
  std::vector<Tasks> currentTasks;
  void SwitchMainView(bool reward);
  void OnOneKeyClick();
  void OnCloseClick();

  void OnPassDataInfo(const std::any& = {});
  void OnPassGetRewards(const std::any& arg);
  void OnPassHandleTimeOut(const std::any& arg);
  void OnPassRedpoint(const std::any& arg);
  void OnPassShowReward(const std::any& = {});
  // The unlock animation of a level row ended: the paid-track unlock is over, and the rows
  // (their lock-animation hooks) hide the lock whose animator it was.
  void OnPassLockAnimator(const std::any& arg);
  engine::Event<engine::Transform*> lockAnimationActions;

  bool rewardViewShown = true;
  bool dailyTabSelected = false;
  bool reloadPending = false;
  bool taskListRefresh = false;
  bool initialised = false;
  bool levelListInited = false;
  bool taskListInited = false;
  // The rows hook their release here (each once); it runs when the window hides.
  engine::Event<> closeCallbacks;
  PassMsgMgr* msgMgr = nullptr;
  PassDataMgr* dataMgr = nullptr;
  Trelm::UIFramwork::PassWindowUIComponent ui;
  engine::Weak<engine::GameObject> skin;
  engine::Tween barTween;

 private:
  void Listen(bool on);
  bool AwardTime() const;
};

// Registers the window by its class name.
void RegisterPassWindow();

}  // namespace Game::Hall
