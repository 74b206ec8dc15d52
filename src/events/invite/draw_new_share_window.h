#pragma once
// The invite-new share card: the signed-in player's head, frame, name with pretty id and own
// invitation code on a card that can be saved to the gallery as a picture, or whose landing
// address can be sent to Messenger, WhatsApp or the system share sheet. Rebuilt on every show.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Texture2D;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiTextPro;
}

namespace Game::Hall {

class EventDrawNewDataMgr;
class HallMsgMgr;

class DrawNewShareWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> KuangObj, HeadHeadCtrl, HeadFrameHeadFrameCtrl;
  engine::Weak<engine::Image> BaseMapImage;
  engine::Weak<engine::Button> CloseButton, DownButton, FBMsgButton, WhatsappButton, ShareButton;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> NameTrelm_EmojiTextPro;
  engine::Weak<engine::Text> CodeNumTextPro;
  void Bind();
};

class DrawNewShareWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr std::int32_t kReportShared = 10213, kReportSaved = 10214;
  // The "from" of a shared link.
  static constexpr const char* kFromSystem = "0";
  static constexpr const char* kFromWhatsApp = "1";
  static constexpr const char* kFromMessenger = "2";

  void OnAwake() override;
  void OnShow() override;

  void RefreshShareCard();
  void OnDownButtonClick();
  // The captured card goes to the gallery once the storage permissions allow it (a capture
  // that failed never comes here).
  void OnScreenShotDone(const std::string& path, const std::shared_ptr<engine::Texture2D>& picture);
  void SavePhoto(const std::string& path);
  void OnShareButtonClick();
  void OnWhatsappButtonClick();
  void OnFBMsgButtonClick();

  // The landing page with the code: PullNewUrl + "?inviteCode=" + the decimal code.
  static std::string ShareUrl(std::int64_t code);

  DrawNewShareWindowDataComponent* dataComponent() const { return data_.Get(); }
  const std::string& shareUrl() const { return shareUrl_; }
  // The last card captured (its file).
  const std::string& picturePath() const { return picturePath_; }

 private:
  void Report(std::int32_t id, const char* from);

  engine::Weak<DrawNewShareWindowDataComponent> data_;
  HallMsgMgr* hallMsg_ = nullptr;
  EventDrawNewDataMgr* dataMgr_ = nullptr;
  std::string shareUrl_;
  std::string picturePath_;
};

void RegisterDrawNewShareWindow();

}  // namespace Game::Hall
