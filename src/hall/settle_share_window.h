#pragma once
// The share card of a won friend-room game: the captured result as the card's picture, the
// signed-in player's head, frame, name and id, and the QR code of the language. Each share
// control captures the composed card first, then saves it to the gallery or hands it to
// Facebook, WhatsApp or the system share. The window survives the closing of all windows.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/localization.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
class Texture2D;
}  // namespace engine

namespace Game::Hall {

class SettleShareWindow;

class SettleShareWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Image> BaseMapImage;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::GameObject> KuangObj;
  engine::Weak<engine::GameObject> HeadHeadCtrl;
  engine::Weak<engine::GameObject> HeadFrameHeadFrameCtrl;
  engine::Weak<engine::Text> NameTextPro;
  engine::Weak<engine::Button> DownButton;
  engine::Weak<engine::Button> FaceBookButton;
  engine::Weak<engine::Button> WhatsappButton;
  engine::Weak<engine::Button> ShareButton;
  engine::Weak<engine::Graphic> AreaImage;
  engine::Weak<engine::GameObject> QRCodeObj;
  engine::Weak<engine::GameObject> QRCodeEngObj;
  void GeneratorListener(SettleShareWindow* window);
};

class SettleShareWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kShareTitleKey = "SegmentShare";

  void OnAwake() override;
  // The QR code of the language: Indonesian or none chosen yet, or English.
  void ShowQRCode(LanguageType language);
  // Fills the card with a captured picture (its file and a readable copy).
  void SetShow(const std::string& path, std::shared_ptr<engine::Texture2D> picture);

  void OnDownClick();
  void OnFaceBookClick();
  void OnWhatsappClick();
  void OnShareClick();

  SettleShareWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::string& picturePath() const { return mPath; }

 private:
  // Hides the marquee, captures the card, shows the marquee again and hands the file on.
  void CaptureCard(std::function<void(const std::string& path)> then);

  engine::Weak<SettleShareWindowDataComponent> mData;
  std::string mPath;
  std::shared_ptr<engine::Texture2D> mPicture;
};

}  // namespace Game::Hall
