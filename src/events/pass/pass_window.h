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

#include "engine/object.h"
#include "engine/tween/tween.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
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

  engine::Weak<engine::Button> baseMap, close, explain, rewardTab, taskTab, oneKey, oneKeyGrey, rightPao;
  engine::Weak<engine::GameObject> rewardCheck, rewardRed, taskCheck, taskRed, taskView, getPay, ticket,
      saoGuang, arrow, levelGroup, trackGroup, topCnt, rewardList;
  engine::Weak<engine::Text> countdown, rewardLabel, taskLabel, speedNum, levelNum;
  engine::Weak<engine::Image> slider;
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
  void OnTaskTabClick(bool direct, bool refresh);
  void ShowTaskView();
  void SwitchMainView(bool reward);
  void OnOneKeyClick();
  void OnCloseClick();

  void OnPassDataInfo(const std::any& = {});
  void OnPassGetRewards(const std::any& arg);
  void OnPassHandleTimeOut(const std::any& arg);
  void OnPassRedpoint(const std::any& arg);
  // The unlock animation of a level row ended: the paid-track unlock is over, and the rows
  // (their lock-animation hooks) hide the lock whose animator it was.
  void OnPassLockAnimator(const std::any& arg);
  std::vector<std::function<void(engine::Transform*)>> lockAnimationActions;

  bool rewardViewShown = true;
  bool dailyTabSelected = false;
  bool reloadPending = false;
  bool taskListRefresh = false;
  bool initialised = false;
  std::vector<std::function<void()>> closeCallbacks;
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
