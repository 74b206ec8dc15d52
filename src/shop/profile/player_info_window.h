#pragma once
// The full player card: name, id, level, gold, gender, signature and the three games' win rates
// and best wins, with add and delete friend. It takes every details record that arrives while it
// is shown. Main thread only.
#include <any>
#include <cstdint>

#include "account/user_logic_ctrl.h"
#include "shop/profile/profile_types.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiTextPro;
}

namespace Game::Hall {

class HeadFrameCtrl;
class PlayerInfoWindow;

class PlayerInfoWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Text> DiamondTextPro, GoldTextPro, IDText, LevelTextPro, GenderTextPro;
  engine::Weak<engine::Button> CopyIDButton, CloseButton, AddFriendButton, DeleteFriendButton;
  engine::Weak<engine::Image> HeadImagePro, GenderImage;
  engine::Weak<HeadFrameCtrl> headHeadFrameCtrl;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> NickNameTrelm_EmojiTextPro, SignatureTrelm_EmojiTextPro;
  engine::Weak<engine::Text> DominoWinRateText, DominoMaxWinText, QiuQiuWinRateText, QiuQiuMaxWinText, LudoWinRateText,
      LudoKillWinText;
  engine::Weak<engine::GameObject> AlreadAddFriendObj;
  void GeneratorListener(PlayerInfoWindow* window);
};

class PlayerInfoWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kGenderAtlas = "Assets/GameData/GameHall/Texture/UserInfo/UserInfo";

  void OnAwake() override;
  void OnHide() override;
  void OnDestroy() override;

  void ShowPlayerInfo(int32_t userId, PlayerInfoType type, int64_t gold);
  void OnPlayerDetails(const std::any& arg);
  void OnDeleteFriendSuccess(const std::any&) { Hide(); }
  void OnCopyClick();
  void OnAddFriendClick();
  void OnDeleteFriendClick();

  PlayerInfoWindowDataComponent* dataComponent() const { return dataComponent_.Get(); }
  int32_t playerId() const { return playerId_; }

 private:
  void Listen(bool on);
  engine::Weak<PlayerInfoWindowDataComponent> dataComponent_;
  int32_t playerId_ = 0;
  int64_t playerGold_ = -1;
  bool listening_ = false;
};

void RegisterPlayerInfoWindow();

}  // namespace Game::Hall
