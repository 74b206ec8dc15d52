#pragma once
// The small player card beside a player's head: at the Domino, QiuQiu and Ludo tables (with the
// mute and add-friend actions) and in the hall's lists (recent players, world chat, chat
// messages, ranks, segments). Callers open it with ShowPlayerInfo and place it beside the head
// with CardWidth and CardHeight. Main thread only.
#include <cstdint>
#include <functional>

#include <map>
#include <string>

#include "account/user_logic_ctrl.h"
#include "core/world_manager.h"
#include "engine/math.h"
#include "shop/profile/profile_types.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Image;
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
class TouchIgnore;
namespace Game::Hall {
class HeadCtrl;
class HeadFrameCtrl;
}  // namespace Game::Hall

namespace Game::Hall {

// What the opener asked for: the world's game, the player, where the card goes (anchored for
// GamePlayer, else a world position), the mute state with its callback, whether the actions
// (mute, add friend) are offered, the gold to show (-1: the player's own balance from the
// details, -2: hidden) and why the card is opened.
struct PlayerCardOpening {
  GameID game = GameID::LUDO;
  int32_t userId = 0;
  engine::Vector3 position;
  bool muted = false;
  std::function<void(bool)> onMuteChanged;
  bool showActions = true;
  int64_t gold = -1;
  PlayerInfoType type = PlayerInfoType::Default;
};

class GamePlayerInfoWindow;

class GamePlayerInfoWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::RectTransform> InfoRootRectTrans;
  engine::Weak<engine::Transform> BaseRootTrans;
  engine::Weak<engine::Image> BaseMapImage;
  engine::Weak<engine::Image> BaseMapDownImage;
  engine::Weak<engine::Transform> SkinRootTrans;
  engine::Weak<engine::Image> SplitlineImage;
  engine::Weak<HeadCtrl> HeadHeadCtrl;
  engine::Weak<engine::GameObject> MuteImageObj;
  engine::Weak<HeadFrameCtrl> UserHeadFrameCtrl;
  engine::Weak<Trelm::UGUIPro::TextPro> LevelTextPro;
  engine::Weak<engine::RectTransform> NmaeAndGenderRootRectTrans;
  engine::Weak<engine::Image> GenderImage;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> NameTrelm_EmojiTextPro;
  engine::Weak<engine::Image> GoldBaseMapImage;
  engine::Weak<engine::Image> GoldImageImage;
  engine::Weak<engine::Text> GoldText;
  engine::Weak<engine::Button> GoldButton;
  engine::Weak<engine::GameObject> DiamondRootObj;
  engine::Weak<engine::Image> DiamondBaseMapImage;
  engine::Weak<engine::Text> DiamondText;
  engine::Weak<engine::Button> DiamondButton;
  engine::Weak<engine::Button> AddFirendButton;
  engine::Weak<engine::GameObject> AlreadAddFirendObj;
  engine::Weak<engine::Button> MuteButton;
  engine::Weak<engine::Button> UnMuteButton;
  engine::Weak<engine::GameObject> WinRateRootObj;
  engine::Weak<Trelm::UGUIPro::TextPro> GmaeNumberTextPro;
  engine::Weak<engine::Text> GameNumberText;
  engine::Weak<Trelm::UGUIPro::TextPro> WinNumberTextPro;
  engine::Weak<engine::Text> WinRateText;
  engine::Weak<engine::Transform> LeftStickerTrans;
  engine::Weak<engine::Transform> RightStickerTrans;
  engine::Weak<engine::Transform> PendantTrans;
  engine::Weak<engine::Image> SegmentImage;
  engine::Weak<engine::Image> SegmentNameImage;
  engine::Weak<engine::GameObject> StartRootObj;
  engine::Weak<engine::Text> StartText;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> SignatureTrelm_EmojiTextPro;

  void GeneratorListener(GamePlayerInfoWindow* window);
};

class GamePlayerInfoWindow : public Trelm::UIFramwork::WindowBase {
 public:
  // The card's size, by which callers place it beside a head.
  static constexpr float CardWidth = 648.0f;
  static constexpr float CardHeight = 320.0f;

  using Opening = PlayerCardOpening;


  // Opens the card (created on first use, reused afterwards) for a player. The last argument
  // has no effect on the card. Returns the window, or null when it cannot open (logged).
  static GamePlayerInfoWindow* ShowPlayerInfo(GameID game, int32_t userId, const engine::Vector3& position, bool muted,
                                              std::function<void(bool)> onMuteChanged, bool showActions, int64_t gold,
                                              PlayerInfoType type, int64_t unused = 0);
  // Hides the card when it is shown.
  static void HideWindow();
  // What the card shown now was opened with; null when no card is up.
  static const Opening* ShownOpening() { return shown_ ? &opening_ : nullptr; }

  static constexpr const char* kCommonAtlas = "Assets/GameData/GameHall/Texture/Common/Common";
  static constexpr const char* kSegmentAtlas = "Assets/GameData/GameHall/Texture/SegmentIcon/SegmentIcons";
  // The theme whose card looks like the plain one.
  static constexpr int32_t kPlainTheme = 2301;
  // A second tap on the same head inside a game world within this many seconds reuses the
  // cached record.
  static constexpr float kRequestGap = 1.0f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // The steps of an opening and of an answer (event 17).
  void Fill(const Opening& opening);
  void OnPlayerDetails(const std::any& arg);
  void OnClearPlayerDic(const std::any& arg);
  void ShowDetails(const PlayerDetailsHttpModel& details);
  void ResetDefaultLook();
  void ReleaseDecorations();

  void OnGoldClick();
  void OnDiamondClick();
  void OnAddFriendClick();
  void OnMuteClick();
  void OnUnMuteClick();

  GamePlayerInfoWindowDataComponent* dataComponent() const { return dataComponent_.Get(); }
  GameID gameId() const { return gameId_; }
  PlayerInfoType infoType() const { return infoType_; }
  int32_t playerId() const { return playerId_; }
  int32_t requestedId() const { return requestedId_; }
  int64_t playerGold() const { return playerGold_; }
  bool muteLocked() const { return muteLocked_; }
  const std::map<int64_t, PlayerDetailsHttpModel>& detailsCache() const { return detailsCache_; }
  int32_t themeId() const { return themeId_; }
  engine::GameObject* themeObj() const { return themeObj_.Get(); }
  engine::GameObject* pendantObj() const { return pendantObj_.Get(); }
  engine::GameObject* stickerLeftObj() const { return stickerLeftObj_.Get(); }
  engine::GameObject* stickerRightObj() const { return stickerRightObj_.Get(); }

 private:
  void ApplyThemeColours();
  void ApplyDefaultColours();
  void LoadDecorations();
  void ShowBoardArt();
  bool InGameWorld() const;

  engine::Weak<GamePlayerInfoWindowDataComponent> dataComponent_;
  std::map<int64_t, PlayerDetailsHttpModel> detailsCache_;
  GameID gameId_ = GameID::LUDO;
  PlayerInfoType infoType_ = PlayerInfoType::Default;
  int32_t playerId_ = 0;
  int32_t requestedId_ = 0;
  // The player added from this showing of the card (0: none).
  int32_t addedId_ = 0;
  float lastRequestTime_ = -1000.0f;
  bool isMuted_ = false;
  bool showActions_ = false;
  bool muteLocked_ = false;
  engine::Vector3 cardPosition_;
  std::function<void(bool)> onMuteChanged_;
  int64_t playerGold_ = -1;
  int32_t themeId_ = 0, pendantId_ = 0, stickerLeftId_ = 0, stickerRightId_ = 0;
  engine::Weak<engine::GameObject> themeObj_, pendantObj_, stickerLeftObj_, stickerRightObj_;
  engine::Weak<::TouchIgnore> closeTouchIgnore_;
  bool listeningDetails_ = false;

  static inline Opening opening_;
  // Registers the window by class name with its data component's reader. Safe to call again.
 public:
  static void Register();

 private:
  static inline bool shown_ = false;
};

}  // namespace Game::Hall
