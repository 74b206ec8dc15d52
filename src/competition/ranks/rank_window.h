#pragma once
// The hall's rank window: three tabs (Exp, Global, Friend), this and the last season for Global
// and Friend, a recycled list of the rows between a loading item above and one below (pulling
// the list past them loads), the player's own row at the bottom and the season countdown.
// Created once and kept: closing hides it, the next opening shows it on a fresh tab. Main
// thread only.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "competition/ranks/rank_data.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
class Text;
class Transform;
}  // namespace engine
class FontColorChange;

namespace Game::Hall {

class HallDataMgr;
class HallMsgMgr;
class RankDataMgr;
class RankItem;
class RankLogicCtrl;
class RankWindow;

enum class LoadingTipStatus : int32_t { None = 0, WaitRelease = 1, WaitLoad = 2, Loaded = 3 };

class RankTabelItem : public Trelm::UIFramwork::BindingComponent {
 public:
  void SetItemData(RankType type, RankWindow* window);
  void OnButtonClick();
  void SetSelectState(bool selected);
  RankType rankType() const { return mRankType; }
  engine::Button* button() const;

 private:
  RankType mRankType = RankType::Global;
  RankWindow* mWindow = nullptr;
  bool mBound = false;
};

class RankWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  void GeneratorListener(RankWindow* window);
  engine::Weak<engine::Button> CloseButton, HelpButton, HelpCloseButton, NewUserRankHelpButton, ThisPeriodButton,
      LastPeriodButton;
  engine::Weak<engine::GameObject> HelpBubbleObj, PageButtonRootObj, EarningObj, ExpObj, RewardingObj, NoRankObj,
      NoLevelObj, LockObj, RnakTimeTrans;
  engine::Weak<FontColorChange> ThisPeriodFontColorChange, LastPeriodFontColorChange;
  engine::Weak<engine::Transform> TabelRootTrans;
  engine::Weak<engine::LoopListView2> LoopListView;
  engine::Weak<RankItem> SlefInfoRankItem;
  engine::Weak<engine::Text> RankTimeTextPro, NewStartIDTextPro, UnLockRankText;
};

class RankWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kTipHeight = 100.0f;
  static constexpr const char* kLoadingUp = "LoadingItemUp";
  static constexpr const char* kItemPrefab = "ItemPrefab";
  static constexpr const char* kLoadingDown = "LoadingItemDown";
  static constexpr int32_t kRuleTypeRank = 40001;
  static constexpr float kFirstShowDelay = 0.1f;
  static constexpr float kFirstShowClear = 0.2f;
  // Tab selections this long after a show make the click sound; earlier ones are silent.
  static constexpr float kTabSoundDelay = 0.3f;
  static constexpr int32_t kReportGlobal = 10088, kReportExp = 10089, kReportFriend = 10090, kReportThis = 10091,
                           kReportLast = 10092;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // Clicks the tab at the index (0 Exp, 1 Global, 2 Friend).
  void SelectTab(int32_t index);
  RankType GetCurTabRankType() const;
  RankType GetDataRankType() const;
  void JumpToSelfRanking();
  void OnRefreshRankList(const std::any& arg);
  void OnRefreshRankTime(const std::any& arg = {});
  void OnTabClicked(RankTabelItem* tab);

  void ShowThisSeason();
  void ShowLastSeason();
  void OnCloseClick();
  void OnHelpClick();

  // The list view's drag and end-of-drag handlers.
  void OnDragging();
  void OnEndDrag();

  RankWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::vector<engine::Weak<RankTabelItem>>& tabs() const { return mTabs; }
  const std::vector<RankData>& rankList() const { return mRankList; }
  LoadingTipStatus loadingTipStatus() const { return mLoadingTipStatus; }
  RankSeasonType seasonType() const { return mSeasonType; }
  int32_t refreshMode() const { return mRefreshMode; }
  float pointerDownY() const { return mPointerDownY; }
  int32_t unlockLevel() const { return mUnlockLevel; }

 private:
  void ShowExpTab();
  void OnTabSelected();
  void RebuildRankList();
  void OnDataSourceRefreshFinished(bool reload, int32_t target);
  engine::LoopListViewItem2* OnGetItemByIndex(engine::LoopListView2* list, int32_t index);
  void UpdateLoadingTip(engine::LoopListViewItem2* item);
  void SetSelfRow(const RankData& row);
  void RefreshRedDots(const std::vector<int32_t>& types);
  engine::LoopListView2* List() const;
  bool Locked() const;
  float PointerY() const;

  engine::Weak<RankWindowDataComponent> mData;
  std::vector<engine::Weak<RankTabelItem>> mTabs;
  RankTabelItem* mCurTab = nullptr;
  RankSeasonType mSeasonType = RankSeasonType::NowSeason;
  std::vector<RankData> mRankList;
  int32_t mRefreshMode = 3;
  LoadingTipStatus mLoadingTipStatus = LoadingTipStatus::None;
  bool mIsSeasonCalculated = false;
  bool mIsFirstShow = true;
  int32_t mUnlockLevel = 4;
  float mPointerDownY = 0, mEndDragY = 0;
  float mLastPressTime = -1;
  bool mListenersOn = false;
  bool mTabSoundReady = false;
  int32_t mTabSoundShow = 0;
  bool mRowTemplateReported = false;
  RankDataMgr* mRankData = nullptr;
  RankLogicCtrl* mRankLogic = nullptr;
  HallDataMgr* mHallData = nullptr;
  HallMsgMgr* mHallMsg = nullptr;
};

// Registers the rank windows by class name with their data components and row readers, and the
// hall's hand-over of the rank window (a page above 0 selects that tab). Safe to call again.
void RegisterRankWindows();

}  // namespace Game::Hall
