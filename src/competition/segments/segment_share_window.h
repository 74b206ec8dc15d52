#pragma once
// The segment share card: the player's tier emblem and tier name, place and legend stars from
// the segment ranking's own entry, the head, frame, name and id, and the QR code of the
// language. Each of the four buttons captures the card first; the picture is then saved to the
// gallery or handed to Facebook, WhatsApp or the system share. The card follows every segment
// list answer while it shows. Opened from the segment window; closing hides it. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/localization.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace device {
enum class ShareTarget;
}
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Texture2D;
}  // namespace engine

namespace Game::Hall {

class HallMsgMgr;
class SegmentDataMgr;
class SegmentShareWindow;
class SetSegmentIcon;

class SegmentShareWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  void GeneratorListener(SegmentShareWindow* window);
  engine::Weak<engine::Image> BaseMapImage, IconTxtImage;
  engine::Weak<engine::Button> CloseButton, DownButton, FaceBookButton, WhatsappButton, ShareButton;
  engine::Weak<SetSegmentIcon> RootSetSegmentIcon;
  engine::Weak<engine::GameObject> KuangObj, StartBgObj, RankBgObj, HeadHeadCtrl, HeadFrameHeadFrameCtrl, QRCodeObj,
      QRCodeEngObj;
  engine::Weak<engine::Text> StartNumTextPro, RankNumTextPro, NameTextPro;
};

class SegmentShareWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kReportSave = 10098, kReportFacebook = 10097, kReportWhatsApp = 10126,
                           kReportSystemShare = 10127;
  static constexpr float kIconSize = 500;
  static constexpr const char* kShareTitleKey = "SegmentShare";
  static constexpr const char* kSaveSuccessToast = "SaveImageSuccess";
  // Shown for a card without a rank.
  static constexpr const char* kNoRankHead = "unkown";

  // The card's language: the current one, Indonesian (2) while none is chosen (0).
  static int32_t CardLanguage(LanguageType current);

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // Fills the card from the segment ranking's own entry (also on every segment list answer).
  void Fill(const std::any& arg = {});

  void OnDownClick();
  void OnFaceBookClick();
  void OnWhatsappClick();
  void OnShareClick();
  // The save steps once the card is captured: the permissions first, then the gallery.
  void OnDownButtonClick(const std::string& path, std::shared_ptr<engine::Texture2D> picture);
  void SavePhoto(const std::string& path);

  SegmentShareWindowDataComponent* dataComponent() const { return mData.Get(); }
  bool hasRank() const { return mHasRank; }
  int32_t language() const { return mLanguage; }

 private:
  using Captured = std::function<void(const std::string& path, std::shared_ptr<engine::Texture2D> picture)>;
  void CaptureCard(Captured then);
  void Share(device::ShareTarget target, int32_t report);
  void Report(int32_t id);
  void StopListening();

  engine::Weak<SegmentShareWindowDataComponent> mData;
  SegmentDataMgr* dataMgr = nullptr;
  HallMsgMgr* hallMsgMgr = nullptr;
  bool mHasRank = false;
  int32_t mLanguage = 2;
  bool mListening = false;
};

void RegisterSegmentShareWindow();

}  // namespace Game::Hall
