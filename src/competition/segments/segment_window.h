#pragma once
// The segment window: the player's tier with its emblem and name, the season's time, the own
// row and the segment ranking (a recycled list with the load-more tip after the last row); from
// it the rules, the records, the share card and a quick game. It starts from the hall's summary
// on every show and switches to the ranking when the first page arrives; later pages only
// extend the list. Kept once created: closing hides it. Main thread only.
#include <any>
#include <cstdint>

#include "competition/ranks/rank_data.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class LoopListView2;
class LoopListViewItem2;
class Text;
}  // namespace engine
class LoopListUpdateTip;

namespace Game::Hall {

class HallDataMgr;
class HallMsgMgr;
class SegmentDataMgr;
class SegmentItem;
class SegmentMsgMgr;
class SegmentWindow;
class SetSegmentIcon;

// One ranking row, or the window's own row.
class SegmentItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr int32_t kCardGame = 10019;
  void SetItemData(SegmentWindow* window, const RankData& rank, bool own = false);
  void OnClick();
  const RankData& row() const { return mRow; }

 private:
  RankData mRow;
  bool mOwn = false;
  bool mBound = false;
  // The window's list: the own row sits below it, outside it.
  engine::Weak<engine::LoopListView2> mList;
};

class SegmentWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  void GeneratorListener(SegmentWindow* window);
  engine::Weak<engine::Button> CloseButton, ExplainButton, ShareButton, RecordButton, RewardButton, QuickButton;
  engine::Weak<engine::Text> TimeTextPro, LevelNameTextPro, StartNumTextPro;
  engine::Weak<engine::LoopListView2> RankLoopListView2;
  engine::Weak<::LoopListUpdateTip> LoopListUpdateTip;
  engine::Weak<SetSegmentIcon> RootSetSegmentIcon;
  engine::Weak<engine::GameObject> StartBgObj, DominoObj, QiuQiuObj, LudoObj;
  engine::Weak<SegmentItem> SelfSegmentItem;
  engine::Weak<engine::HorizontalLayoutGroup> Title;
};

class SegmentWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kRuleSegment = 40002;
  static constexpr int32_t kReportShare = 10093, kReportQuick = 10094, kReportRecord = 10095, kReportReward = 10096,
                           kReportExplain = 10099;
  static constexpr float kIconSize = 500;
  static constexpr const char* kItemTemplate = "Item";
  static constexpr const char* kTipTemplate = "Update";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void OnSegmentLists(const std::any& arg = {});
  // From the hall's summary (`fromHall`) or from the segment data.
  void Refresh(bool fromHall);

  void OnCloseClick();
  void OnExplainClick();
  void OnRewardClick();
  void OnShareClick();
  void OnRecordClick();
  void OnQuickClick();

  SegmentWindowDataComponent* dataComponent() const { return mData.Get(); }
  int32_t lastGameId() const { return mLastGameId; }
  engine::LoopListView2* List() const;

 private:
  engine::LoopListViewItem2* OnGetItemByIndex(engine::LoopListView2* list, int32_t index);
  void Report(int32_t id);
  void StopListening();

  engine::Weak<SegmentWindowDataComponent> mData;
  SegmentMsgMgr* msgMgr = nullptr;
  SegmentDataMgr* dataMgr = nullptr;
  HallDataMgr* hallDataMgr = nullptr;
  HallMsgMgr* hallMsgMgr = nullptr;
  int32_t mLastGameId = 10021;
  bool mListening = false;
};

// Registers the segment windows by class name with their data components and rows.
void RegisterSegmentWindows();

}  // namespace Game::Hall
