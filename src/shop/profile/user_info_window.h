#pragma once
// The player's business card. For the own player (the hall's profile button, type Self) it is
// the own profile: ids, balances, level and experience, the daily-experience panel, signature,
// gender, head and frame, the worn business-card decorations, the segment strip and the own win
// rates, with the edit, signature and head windows one tap away. For another player (the friend
// and request lists) it shows their details fetched by id, with add, delete and message by the
// relation. Main thread only.
#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "account/user_logic_ctrl.h"
#include "shop/profile/profile_types.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Image;
class LoopListView2;
class LoopListViewItem2;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiTextPro;
}
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class HeadCtrl;
class HeadFrameCtrl;
class UserInfoWindow;

class UserInfoWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Transform> SkinRootTrans, PendantTrans, StickerLeftRootTrans, StickeRightRootTrans;
  engine::Weak<engine::Transform> BaseMapTrans;
  engine::Weak<engine::GameObject> NoneBGObj;
  engine::Weak<engine::Image> InfoBoxImage;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::GameObject> UserInfoRootObj, AssetsRootObj;
  engine::Weak<engine::Text> GoldTextPro, DiamondTextPro;
  engine::Weak<engine::Button> HeadModifyImageButton;
  engine::Weak<engine::GameObject> FriendsrInfoRootObj, LevelObj;
  engine::Weak<engine::Text> FriendsGoldTextPro, FriendLevelText, FirendsLevelTextPro;
  engine::Weak<engine::Button> AddFriendButton;
  engine::Weak<engine::GameObject> AlreadAddFriendObj;
  engine::Weak<engine::Button> DeleteFriendButton, MessageButton;
  engine::Weak<engine::Text> IDText;
  engine::Weak<engine::Button> CopyIDButton;
  engine::Weak<engine::Text> LevelTextPro;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> NickNameTrelm_EmojiTextPro, SignatureTrelm_EmojiTextPro;
  engine::Weak<engine::Button> ModfiySignatureButton;
  engine::Weak<engine::Image> GenderImage;
  engine::Weak<engine::Button> HeadButton;
  engine::Weak<HeadFrameCtrl> HeadFrameHeadFrameCtrl;
  engine::Weak<engine::Button> EditorButton;
  engine::Weak<engine::Image> UserExpSliderImage;
  engine::Weak<engine::Text> ExpRateText;
  engine::Weak<engine::Button> HelpButton;
  engine::Weak<engine::GameObject> HelpRootObj;
  engine::Weak<engine::Text> MaxExpTipsText;
  engine::Weak<engine::Image> MaxExpSliderImage;
  engine::Weak<engine::Text> MaxExpRateText;
  engine::Weak<engine::Button> HelpCloseButton;
  engine::Weak<engine::RectTransform> SegmentTItleRootRectTrans;
  engine::Weak<engine::Image> SegmentNameImage;
  engine::Weak<engine::Text> SegmentTypeText;
  engine::Weak<engine::Image> SegmentTypeImage;
  engine::Weak<engine::GameObject> SegmentStartsObj;
  engine::Weak<engine::Text> LeagueStartsNumText;
  engine::Weak<engine::Button> NextSementButton, LastSementButton;
  engine::Weak<engine::GameObject> NoLeagueObj;
  engine::Weak<engine::LoopListView2> PageLoopListView2;
  engine::Weak<engine::Image> PageViewportImage;
  engine::Weak<engine::Text> SeamentNameText;
  engine::Weak<engine::Text> DominoWinRateText, DominoMaxWinText, QiuQiuWinRateText, QiuQiuMaxWinText, LudoWinRateText,
      LudoKillWinText;

  void GeneratorListener(UserInfoWindow* window);
};

class UserInfoWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kUserInfoAtlas = "Assets/GameData/GameHall/Texture/UserInfo/Userinfo";
  static constexpr const char* kCommonAtlas = "Assets/GameData/GameHall/Texture/Common/Common";
  static constexpr int32_t kPlainTheme = 2301;
  static constexpr int32_t kHelpReport = 10007;
  static constexpr int32_t kAccountBeLimitation = 10105;

  // Opens the card of a player: `type` a PlayerInfoType, `gold` -1 to show the details' own.
  // The window, or null when it cannot open (logged).
  static UserInfoWindow* ShowUserInfo(int32_t userId, int32_t type, int64_t gold = -1);
  // Registers the window and its data component, and the hall's opening by name (the own card).
  static void Register();

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void Show(int32_t userId, PlayerInfoType type, int64_t gold);

  // Buttons.
  void OnCloseClick();
  void OnHelpClick();
  void OnCopyClick();
  void OnHeadClick();
  void OnEditorClick();
  void OnSignatureClick();
  void OnNextSegmentClick();
  void OnLastSegmentClick();
  void OnAddFriendClick();
  void OnDeleteFriendClick();
  void OnMessageClick();
  void OnThemeCloseClick();

  // Events.
  void OnWinRates(const std::any&);
  void OnHeadChange(const std::any&);
  void OnUserInfoChange(const std::any&);
  void OnModifyFailed(const std::any& arg);
  void OnSeasonUpdate(const std::any&);
  void OnPlayerDetails(const std::any& arg);
  void OnDeleteFriendSuccess(const std::any&);

  void RestSegmentIcon(int32_t cur, int32_t highest, int32_t stars);
  // The strip's list callbacks.
  engine::LoopListViewItem2* OnGetPage(engine::LoopListView2* list, int32_t index);
  void OnSnapNearestChanged(engine::LoopListView2* list, engine::LoopListViewItem2* item);
  void OnSnapFinished(engine::LoopListView2* list, engine::LoopListViewItem2* item);
  void OnStripEndDrag();
  void RefreshDailyPanel();

  UserInfoWindowDataComponent* dataComponent() const { return dataComponent_.Get(); }
  PlayerInfoType infoType() const { return infoType_; }
  int32_t playerId() const { return playerId_; }
  int32_t segmentPage() const { return segmentPage_; }
  const std::map<int64_t, PlayerDetailsHttpModel>& detailsCache() const { return detailsCache_; }
  engine::GameObject* themeObj() const { return themeObj_.Get(); }
  engine::GameObject* pendantObj() const { return pendantObj_.Get(); }
  engine::GameObject* stickerLeftObj() const { return stickerLeftObj_.Get(); }
  engine::GameObject* stickerRightObj() const { return stickerRightObj_.Get(); }

  // The strip's content sits here once it snapped to the highest segment's page.
  static constexpr float kSecondPageX = -313.5846f;
  // End-of-drag speed from which a swipe turns the page, and the list's own snap speed limit.
  static constexpr float kPageTurnSpeed = 50.0f;
  static constexpr float kStripSnapSpeed = 500.0f;
  static constexpr const char* kPageTemplate = "ItemPrefab1";

  // The win percentage text: "0%" without wins or games, else one decimal without a ".0".
  static std::string WinPercent(double wins, double games);

 private:
  void AddListeners(PlayerInfoType type);
  void RemoveListeners();
  void ShowOwnProfile();
  void ShowOwnWinRates();
  void ShowOwnSegment();
  void ShowOwnHead();
  void ShowDetails(const PlayerDetailsHttpModel& p);
  void LoadDecorations();
  void ReleaseDecorations();
  void ShowSegmentPage();
  void SetStripPages(int32_t count);
  void ResetStrip();
  void SetGender(int32_t gender);

  engine::Weak<UserInfoWindowDataComponent> dataComponent_;
  engine::Weak<HeadCtrl> headCtrl_;
  std::map<int64_t, PlayerDetailsHttpModel> detailsCache_;
  PlayerInfoType infoType_ = PlayerInfoType::Default;
  // The type whose listeners are on; Default when none are.
  PlayerInfoType listening_ = PlayerInfoType::Default;
  bool listeningAny_ = false;
  int32_t playerId_ = 0;
  int64_t playerGold_ = -1;
  int32_t themeId_ = 0, pendantId_ = 0, stickerLeftId_ = 0, stickerRightId_ = 0;
  engine::Weak<engine::GameObject> themeObj_, pendantObj_, stickerLeftObj_, stickerRightObj_;
  int32_t curSegmentId_ = 0, highestSegmentId_ = 0, stars_ = 0;
  int32_t segmentPage_ = 1;
  bool stripInited_ = false;
  int32_t lastDay_ = 0;
};

}  // namespace Game::Hall
