#pragma once
// The matching window: the player's own slot and up to three opponent slots filled as the
// match-progress pushes arrive, the prize texts of the table, a cancel button and a time-out
// that cancels a queue that does not fill; on a Ludo match start it plays the "out" animation,
// flies every player's coin into the pot and enters the Ludo world. Main thread only.
#include <array>
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_graphic.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace KorvelDomino::User {
class PlayerShowInfo;
}

namespace Game::Hall {

class MatchDataMgr;
class MatchingWindow;

// One player slot. Its parts are child paths of its template ("head", "frame", "name",
// "anima", "pipie").
class MatchUserItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr int kNameLength = 7;

  engine::Weak<engine::GameObject> headCtrl;
  engine::Weak<engine::GameObject> frameCtrl;
  engine::Weak<engine::Text> nameText;
  engine::Weak<engine::GameObject> anima;
  engine::Weak<engine::GameObject> pipie;

  void Awake() override;
  void SetData(const KorvelDomino::User::PlayerShowInfo& info);
  // An empty slot waiting for a player.
  void SetDefuteData();
  // Gives the head back and shows the default frame.
  void ReleaseHead();
  // The signed-in player.
  void InitSelfData();
  engine::Transform* GetPos() const;
};

class MatchingWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Transform> pipeiTrans;
  engine::Weak<engine::Transform> pipei_coinTrans;
  engine::Weak<engine::Transform> doAniTrans;
  engine::Weak<engine::Text> coinAniText;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::SkeletonGraphic> VSSkeletonGraphic;
  engine::Weak<engine::Text> BetsText;
  engine::Weak<engine::Text> rank1Text;
  engine::Weak<engine::Text> Bet1Text;
  engine::Weak<engine::Transform> Rank2Trans;
  engine::Weak<engine::Text> Bet2Text;
  engine::Weak<engine::Transform> PlayerRootTrans;
  engine::Weak<engine::Transform> _0RectTrans;
  engine::Weak<engine::Transform> _1RectTrans;
  void GeneratorListener(MatchingWindow* window);
};

class MatchingWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kCoinTemplate = "Assets/GameData/Ludo/Prefabs/DynamicItem/pipei_jinbi";
  static constexpr const char* kGetCoinTemplate = "Assets/GameData/Ludo/Prefabs/DynamicItem/pipei_get_coin";
  static constexpr float kTimeOutSeconds = 180.0f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void OnCloseButtonClick();
  void OnMatchInfoNotify(const std::any& arg);
  void OnCancelMatchSuccess(const std::any& arg);
  void OnMatchEndStartGame(const std::any& arg);

  MatchingWindowDataComponent* dataComponent() const { return mData.Get(); }
  MatchUserItem* selfItem() const { return mSelfItem.Get(); }
  MatchUserItem* opponent(int i) const { return mItems[static_cast<size_t>(i)].Get(); }
  int32_t potCounter() const { return mPotCounter; }
  bool starting() const { return mStarting; }
  size_t pooledCoins() const { return mCoins.size(); }

 private:
  engine::GameObject* TakeCoin();
  void FlyCoin(MatchUserItem* slot, const engine::Vector3& pot, bool own);
  void CountPot();
  int64_t Bet() const;
  engine::GameObject* Host() const { return WindowObject.Get(); }

  engine::Weak<MatchingWindowDataComponent> mData;
  MatchDataMgr* mMatchData = nullptr;
  engine::Weak<MatchUserItem> mSelfItem;
  std::array<engine::Weak<MatchUserItem>, 3> mItems;
  std::vector<std::shared_ptr<const KorvelDomino::User::PlayerShowInfo>> mShown;
  engine::Weak<engine::GameObject> mCoinTemplate;
  std::vector<engine::Weak<engine::GameObject>> mCoins;
  int32_t mPotCounter = 0;
  bool mStarting = false;
  bool mListening = false;
};

}  // namespace Game::Hall
