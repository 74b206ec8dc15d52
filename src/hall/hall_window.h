#pragma once
// The lobby: the player's head, name, level and balances, the game entries, the segment
// badge, the season-pass, activity, operations and discount entries and the fold-out list of
// secondary buttons. Shown, it runs the hall's start-up pop-up sequence through the pop-up
// stack. Windows of other features open by class name (hall_window_hooks.h). Main thread.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {

class HallDataMgr;
class HallFrameHolder;
class HallLogicCtrl;
class HallMsgMgr;
class HallWindow;
class HeadCtrl;
class HeadFrameCtrl;
class UserDataMgr;

class HallWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> HeadBaseMapButton;
  engine::Weak<engine::Image> HeadImagePro;
  engine::Weak<engine::Button> HeadButton;
  engine::Weak<HeadFrameCtrl> HeadFrameHeadFrameCtrl;
  engine::Weak<engine::Text> LevelText;
  engine::Weak<engine::Text> NameZM_EmojiTextPro;
  engine::Weak<engine::Button> GoldAddButton;
  engine::Weak<engine::Text> GoldText;
  engine::Weak<engine::Text> DiamondText;
  engine::Weak<engine::GameObject> ExtendedListRootObj;
  engine::Weak<engine::GameObject> CloseExtendedListRootObj;
  engine::Weak<engine::Button> LockButton;
  engine::Weak<engine::GameObject> BindRedPointObj;
  engine::Weak<engine::Button> SettingButton;
  engine::Weak<engine::Button> HelpButton;
  engine::Weak<engine::Button> ExtendedListButton;
  engine::Weak<engine::GameObject> SegmentHallSegment;
  engine::Weak<engine::Button> SegmentButton;
  engine::Weak<engine::Button> RootButton;
  engine::Weak<engine::GameObject> SegmentDotObj;
  engine::Weak<engine::Button> MuiaiButton;
  engine::Weak<engine::Image> StartGameTipImage;
  engine::Weak<engine::Button> StoreButton;
  engine::Weak<engine::HorizontalLayoutGroup> ButtonRootHorizontalLayoutGroup;
  engine::Weak<engine::Button> EventsButton;
  engine::Weak<engine::Button> TemanButton;
  engine::Weak<engine::Button> RankButton;
  engine::Weak<engine::Button> TokoButton;
  engine::Weak<engine::Transform> ConterButtonRootTrans;
  engine::Weak<engine::Button> RPButton;
  engine::Weak<engine::GameObject> RPRedDotObj;
  engine::Weak<engine::Text> RPDotNumTextPro;
  engine::Weak<engine::Button> EventOperationsButton;
  engine::Weak<engine::Button> TurntableButton;
  engine::Weak<engine::Button> PackGiftButton;
  engine::Weak<engine::GameObject> PackGiftRedDotObj;
  engine::Weak<engine::Button> PassButton;
  engine::Weak<engine::Text> LevelNumTextPro;
  engine::Weak<engine::GameObject> PassRedDotObj;
  engine::Weak<engine::Text> PassDotNumTextPro;
  engine::Weak<engine::Button> EventSevenRewardButton;
  engine::Weak<engine::Button> OperationsDiscountButton;
  engine::Weak<engine::Button> DominoButton;
  engine::Weak<engine::Button> LudoButton;
  engine::Weak<engine::Button> MoreButton;
  engine::Weak<engine::Button> MabarButton;
  engine::Weak<engine::Button> MatchButton;
  engine::Weak<engine::Button> Ludo_IndButton;
  engine::Weak<engine::Button> Domino_IndButton;
  engine::Weak<engine::GameObject> HallButtonTimeline_IndObj;
  engine::Weak<engine::GameObject> HallButtonTimeline_IndsObj;

  void GeneratorListener(HallWindow* window);
};

class HallWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int kNameLength = 9;
  static constexpr float kFeedbackPollSeconds = 30.0f;
  static constexpr const char* kRulePrefab = "Assets/GameData/GameHall/Prefabs/DynamicItem/Rule";
  static constexpr const char* kBaseTexturePrefab = "Assets/GameData/GameHall/Prefabs/DynamicItem/HallBaseTexture";
  static constexpr const char* kHallAtlas = "Assets/GameData/GameHall/Texture/Hall/_Hall";
  static constexpr const char* kHallMusic = "Assets/GameData/GameHall/Sounds/bgm_hall";
  // Below the rank button: one head item for each of the top three Global places.
  static constexpr const char* kTopRankRoot = "TopRankRoot";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // ---- controls ----
  void OnHeadClick();
  void OnGoldAddClick();
  void OnLockClick();
  void OnSettingClick();
  void OnHelpClick();
  void OnExtendedListClick();
  void CloseExtendedList();
  void OnSegmentClick();
  void OnQuickStartClick();
  void OnEventsClick();
  void OnTemanClick();
  void OnRankClick();
  void OnTokoClick();
  void OnRPClick();
  void OnEventOperationsClick();
  void OnPackGiftClick();
  void OnPassClick();
  void OnEventSevenRewardClick();
  void OnOperationsDiscountClick();
  void OnDominoClick();
  void OnLudoClick();
  void OnMoreClick();
  void OnMabarClick();
  void OnMatchClick();
  // Handlers the template may bind to extra controls.
  void OnQiuQiuClick();
  void OnDiamondAddClick();
  void OnDailyTaskClick();

  // ---- window events ----
  void RefreshCurrency(const std::any& arg = {});
  void RefreshHead(const std::any& arg = {});
  void RefreshUserInfo(const std::any& arg = {});
  void OnQuickStartAnswer(const std::any& arg);
  void OnMatchSuccess(const std::any& arg);
  void OnHideDiscountPack(const std::any& arg);
  void OnPassRedPoint(const std::any& arg);
  void OnTaskRedDotRefresh(const std::any& arg);
  void OnSegmentRank(const std::any& arg);
  void ShowTopRanks();
  void RefreshSegmentRedDot(const std::any& arg = {});
  void RefreshQuickStartTip(const std::any& arg = {});
  void OnRankSeasonUpdate(const std::any& arg = {});
  void OnSevenRewardEnter(const std::any& arg);
  void OnStartParam(const std::any& arg);
  void OnOperationsEnter(const std::any& arg = {});
  void OnModuleAssetsReady();
  void OnSkinBundleLoadFinish();
  void ApplyLanguage();
  // A sub-window closed; nothing to do yet.
  void OnSubWindowClosed(int32_t) {}

  // Alpha of the window's own canvas group (0 or 1).
  void SetCanvasAlpha(int32_t alpha);

  // ---- the start-up pop-up sequence and its steps ----
  void StartPopSequence();
  void BankruptCheck();
  void DailySignPop(int32_t retry = 0);
  void RewardPop();
  void OperationsIntroduce();
  void DiscountPop();
  // The player is past the first day (writes "NewUserTimeInfo" once).
  bool PastFirstDay(const std::string& serverDate);

  HallWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::vector<engine::Weak<engine::GameObject>>& keptObjects() const { return mKept; }
  // The rank button's heads of the top three Global places, in place order.
  const std::vector<engine::Weak<engine::GameObject>>& topRankItems() const { return mTopRankItems; }
  bool bankruptCheck() const { return mBankruptCheck; }
  bool operationsIntroduceFlag() const { return mOperationsIntroduce; }

 private:
  void ListenShown(bool on);
  void FeedbackPoll();
  void PlayHeadFrame();
  HallLogicCtrl* Logic() const;
  HallMsgMgr* Msg() const;
  void Report(int32_t id, int32_t type = 1);

  engine::Weak<HallWindowDataComponent> mData;
  engine::Weak<HeadCtrl> mHead;
  engine::Weak<HallFrameHolder> mHolder;
  UserDataMgr* mUser = nullptr;
  HallDataMgr* mHallData = nullptr;
  bool mBankruptCheck = false;
  bool mOperationsIntroduce = true;
  bool mShownListening = false;
  bool mFeedbackPolling = false;
  std::vector<engine::Weak<engine::GameObject>> mKept;
  std::vector<engine::Weak<engine::GameObject>> mTopRankItems;
  engine::Delegate<void()> mLanguageListener;
  engine::Delegate<void()> mSkinListener;
  // The Skin module's completed updates this window has acted on (other modules' ready
  // notices change no skin).
  int mSkinReadySeen = 0;
};

}  // namespace Game::Hall
