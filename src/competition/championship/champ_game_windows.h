#pragma once
// The windows around a championship table: matching (join, then the room entry 2 s after the
// match), the result of each championship game (rows of the game's handle, then continue,
// award or exit), the round ranking and the notification window that stacks start banners.
// Main thread only.
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "competition/championship/champ_match_start.h"
#include "competition/championship/champ_records.h"
#include "core/util/hook_registry.h"
#include "core/world_manager.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "hall/rank/champ_settle.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LoopListView2;
class LoopListViewItem2;
class Text;
}  // namespace engine

namespace Game::Hall {

class ChampionshipDataMgr;
class ChampNotification;
class HeadCtrl;
class HeadFrameCtrl;

// What the championship windows ask of the game tables above this layer.
struct ChampTableHooks {
  // The Domino message manager's play-again flag for leaving the table.
  static inline std::function<bool()> dominoPlayAgain;
  KORVEL_HOOK(ChampTableHooks, dominoPlayAgain, "Game::Domino::DominoMsgMgr");
};

class ChampionshipMatchWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Text> textProTextPro;
};

class ChampionshipMatchWindow : public Trelm::UIFramwork::WindowBase, public IChampionshipMatchWindow {
 public:
  static constexpr float kEnterDelay = 2.0f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void StartMatch(const std::string& id) override;
  void OnChampMatchSucc(const std::any& message);

  ChampionshipMatchWindowDataComponent* dataComponent() const { return data_.Get(); }
  std::string championshipId;

 private:
  engine::Weak<ChampionshipMatchWindowDataComponent> data_;
  bool listening_ = false;
};

class ChampionshipResultWindow;

class ChampionshipResultWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> WinSkinObj, btwinObj, DominoWinObj, LudoWinObj, QiuQiuWinObj;
  engine::Weak<engine::GameObject> LoseSkinObj, btLoseObj, DominoLoseObj, LudoLoseObj, QiuQiuLoseObj;
  engine::Weak<engine::LoopListView2> LoopLoopListView2;
  engine::Weak<engine::GameObject> BtnsObj;
  engine::Weak<engine::Button> ExitButton, ContinueButton;
  engine::Weak<engine::Text> CloseTextPro, MatchText;
  void GeneratorListener(ChampionshipResultWindow* window);
};

class ChampionshipResultWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kRowsWithoutScroll = 4;
  static constexpr float kEnterDelay = 2.0f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // The settlement body of a championship game and the game it belongs to. A game without a
  // handle or a body that does not read hides the window.
  void InitShow(const std::vector<uint8_t>& body, GameID gameId);
  void OnContinueClick();
  void OnExitClick();

  ChampionshipResultWindowDataComponent* dataComponent() const { return data_.Get(); }
  const std::shared_ptr<ChampSettle>& settle() const { return settle_; }
  GameID gameId() const { return gameId_; }
  bool Matching() const { return matching_; }
  bool CountdownRunning() const;

 private:
  void StopCountdown();
  void ShowRows();
  engine::LoopListViewItem2* MakeRow(engine::LoopListView2* list, int32_t index);
  void OpenAward();
  void EndCancel();
  void OnGameOver(const std::any&);
  void OnContinueSucc(const std::any&);
  void Listen(bool on);

  engine::Weak<ChampionshipResultWindowDataComponent> data_;
  std::shared_ptr<ChampSettle> settle_;
  GameID gameId_ = GameID::DOMINO;
  engine::Tween countdownTween;
  // The continue request went out for this settlement: later clicks and the countdown's end
  // send nothing.
  bool matching_ = false;
  bool listening_ = false;
};

class ChampionshipGameRankItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr int kNameLength = 9;
  engine::Weak<engine::GameObject> otherBg;
  engine::Weak<engine::Text> rankOrder;
  engine::Weak<engine::GameObject> headCtrl, headFrameCtrl;
  engine::Weak<engine::Text> nickName;
  engine::Weak<engine::Image> ticket;
  engine::Weak<engine::Text> Poin;
  engine::Weak<engine::Image> rewardType;
  engine::Weak<engine::Text> rewardNum;
  ChampionshipDataMgr* dataMgr = nullptr;

  void Awake() override;
  void SetBasicInfo(const ChampRank& rank, int32_t index);

 private:
  void Bind();
  // The object the fields were resolved on: a copy of a bound item resolves its own.
  engine::Weak<engine::GameObject> boundFor_;
};

class ChampionshipGameRankWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<ChampionshipGameRankItem> Top1ChampionshipGameRankItem, Top2ChampionshipGameRankItem,
      Top3ChampionshipGameRankItem, MyRankItemChampionshipGameRankItem;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::LoopListView2> LoopLoopListView2;
};

class ChampionshipGameRankWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "RankItem";

  void OnAwake() override;
  void OnShow() override;

  void Refresh();
  bool listInited = false;
  std::vector<ChampRank> rankList;
  ChampionshipGameRankWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  engine::LoopListViewItem2* MakeItem(engine::LoopListView2* list, int32_t index);
  engine::Weak<ChampionshipGameRankWindowDataComponent> data_;
  ChampionshipDataMgr* dataMgr_ = nullptr;
  std::weak_ptr<const void> dataLife_;
};

class ChampionshipNotificationWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kBannerPath = "Assets/GameData/GameHall/Prefabs/DynamicItem/ChampNotification";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void AddNotification(std::shared_ptr<ChampInfo> info);

  std::deque<engine::Weak<ChampNotification>> waitingQueue;
  std::deque<engine::Weak<ChampNotification>> shownQueue;

 private:
  void ShowNext();
  void OnHideComp(const std::any&);
  void Listen(bool on);
  bool listening_ = false;
};

// The windows and their components by class name. Safe to call again.
void RegisterChampGameWindows();

}  // namespace Game::Hall
