#pragma once
// The championship details window: one championship's name, state text and countdown, its entry
// fee and the action that fits the sign-up state (apply, cancel, start), and four tabs: rewards by
// rank, rules, the player's past results and the current ranking. Each tab asks the server for its
// data once per opening and redraws when the data manager reports the answer. A championship that
// has ended names no target: its tabs send nothing and show no rows. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "competition/championship/champ_records.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace Game::Hall {

class ChampDetailsWindow;
class ChampionshipDataMgr;
class ChampionshipMsgMgr;
class RewardsComp;
class HeadCtrl;
class HeadFrameCtrl;

// The medals "rank/1".."rank/3" and the text "rank/Txt" of a row.
struct ChampMedals {
  engine::Weak<engine::GameObject> medals[3];
  engine::Weak<engine::Text> text;
  void Bind(engine::Transform* row);
  // The medal of a top place, else the text.
  void Show(bool top, int32_t place, const std::string& text);
};

// The action area: tip and countdown, and the button of the sign-up state.
class ChampBtnControl : public engine::MonoBehaviour {
 public:
  void Init();
  void SetData(std::shared_ptr<ChampInfo> info, ChampionshipMsgMgr* msgMgr);
  void UpdateInfo(bool force);
  void OnStartClick();
  void OnApplyClick();
  void OnCancelClick();

  engine::Text* tip() const { return tip_.Get(); }
  engine::Text* time() const { return time_.Get(); }
  engine::Text* cost() const { return cost_.Get(); }
  engine::GameObject* mask() const { return mask_.Get(); }
  engine::Button* start() const { return start_.Get(); }
  engine::GameObject* apply() const { return apply_.Get(); }
  engine::Button* applyBtn() const { return applyBtn_.Get(); }
  engine::Button* cancel() const { return cancel_.Get(); }
  const std::shared_ptr<ChampInfo>& info() const { return info_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Weak<engine::Text> tip_, time_, cost_;
  engine::Weak<engine::GameObject> mask_, apply_;
  engine::Weak<engine::Button> start_, applyBtn_, cancel_;
  std::shared_ptr<ChampInfo> info_;
  ChampionshipMsgMgr* msg_ = nullptr;
  std::weak_ptr<const void> msgLife_;
  int32_t shown_ = 0;
};

// What the three tabs share: a recycled list at "Rect" over one list of the data manager, and the
// flag of the request sent for this opening.
class ChampTabComp : public engine::MonoBehaviour {
 public:
  static constexpr const char* kItemTemplate = "Item";
  void Init(ChampionshipDataMgr* dataMgr);
  // Sends the tab's request once per opening, then shows the rows the data manager holds (none
  // for an ended championship).
  void Refress();
  void ResetState() { requested = false; }
  engine::LoopListView2* list() const { return list_.Get(); }
  bool requested = false;
  // The championship the window shows.
  std::shared_ptr<ChampInfo> shown;

 protected:
  virtual int32_t Count() const = 0;
  virtual void Send(ChampionshipMsgMgr& msg) = 0;
  virtual void OnInit() {}
  virtual void OnRefress() {}
  virtual engine::LoopListViewItem2* Provide(engine::LoopListView2* list, int32_t index) = 0;
  // The rows show only for a championship with a current window.
  bool HasTarget() const;
  ChampionshipDataMgr* data() const;
  ChampionshipDataMgr* data_ = nullptr;
  std::weak_ptr<const void> dataLife_;
  engine::Weak<engine::LoopListView2> list_;
};

class ChampRewardsComp : public ChampTabComp {
 public:
  class RewardsCell : public engine::MonoBehaviour {
   public:
    void Init();
    void SetData(const ChampRewards& row);
    ChampMedals medals;
    engine::Weak<RewardsComp> rewards;
  };

 protected:
  int32_t Count() const override;
  void Send(ChampionshipMsgMgr& msg) override;
  engine::LoopListViewItem2* Provide(engine::LoopListView2* list, int32_t index) override;
};

class ChampRankComp : public ChampTabComp {
 public:
  class RankCell : public engine::MonoBehaviour {
   public:
    static constexpr int kNameWidth = 13;
    void Init();
    void SetData(const ChampRank& row);
    ChampMedals medals;
    engine::Weak<engine::Text> score, name;
    engine::Weak<HeadCtrl> head;
    engine::Weak<HeadFrameCtrl> frame;
    engine::Weak<RewardsComp> rewards;
  };
  engine::GameObject* myRank() const { return myRank_.Get(); }
  RankCell* myCell() const { return myCell_.Get(); }

 protected:
  int32_t Count() const override;
  void Send(ChampionshipMsgMgr& msg) override;
  void OnInit() override;
  void OnRefress() override;
  engine::LoopListViewItem2* Provide(engine::LoopListView2* list, int32_t index) override;

 private:
  engine::Weak<engine::GameObject> myRank_;
  engine::Weak<RankCell> myCell_;
};

class ChampHistoryComp : public ChampTabComp {
 public:
  class HistroyCell : public engine::MonoBehaviour {
   public:
    void Init();
    void SetData(const ChampRewardsHistory& row);
    engine::Weak<engine::Text> time, rank;
    engine::Weak<RewardsComp> rewards;
  };
  engine::GameObject* bg() const { return bg_.Get(); }
  engine::GameObject* none() const { return none_.Get(); }

 protected:
  int32_t Count() const override;
  void Send(ChampionshipMsgMgr& msg) override;
  void OnInit() override;
  void OnRefress() override;
  engine::LoopListViewItem2* Provide(engine::LoopListView2* list, int32_t index) override;

 private:
  engine::Weak<engine::GameObject> bg_, none_;
};

class ChampDetailsWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Text> TitleText;
  engine::Weak<ChampRewardsComp> GiftsChampRewardsComp;
  engine::Weak<engine::GameObject> RuleTrans;
  engine::Weak<engine::Text> RuleText;
  engine::Weak<ChampHistoryComp> HistoryChampHistoryComp;
  engine::Weak<ChampRankComp> RankChampRankComp;
  engine::Weak<ChampBtnControl> CompChampBtnControl;
  engine::Weak<engine::Toggle> GiftsToggle, RuleToggle, HistoryToggle, RankToggle;
  void GeneratorListener(ChampDetailsWindow* window);
  // One tab's page shows, its toggle on and the others off: 0 rewards, 1 rules, 2 history, 3 ranking.
  void ShowPage(int page);
};

class ChampDetailsWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnDestroy() override;

  void SetData(std::shared_ptr<ChampInfo> info);
  void OnChampRefress(ChampRefressType kind);
  // The close button: hides and clears the tabs' request flags.
  void Close();

  ChampDetailsWindowDataComponent* dataComponent() const { return data_.Get(); }
  const std::shared_ptr<ChampInfo>& info() const { return info_; }

 private:
  engine::Weak<ChampDetailsWindowDataComponent> data_;
  std::shared_ptr<ChampInfo> info_;
  ChampionshipMsgMgr* msg_ = nullptr;
};

// The details window and its components by class name. Safe to call again.
void RegisterChampDetailsWindow();

}  // namespace Game::Hall
