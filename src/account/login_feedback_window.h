#pragma once
// The conversation with customer support, open before sign-in as well as in the hall: the
// player's messages and the replies, newest at the bottom, pull-down for older pages, and a
// text of up to 300 characters with one optional picture. The messages and requests belong
// to the hall's feedback logic (account::FeedBackContext); this window only drives them.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "account/feedback_context.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class LoopListView2;
class LoopListViewItem2;
class RawImage;
class RectTransform;
class Texture2D;
}  // namespace engine

class LoginFeedBackWindow;

// One row of the conversation (own message or reply); its parts are child paths.
class UILoginFeedbackItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr float kTextWidthLimit = 600;
  static constexpr float kLandscapeSide = 600;
  static constexpr float kPortraitSide = 350;
  static constexpr float kPlaceholderW = 600, kPlaceholderH = 350;
  static constexpr int32_t kLoginWorldFrame = 2100;
  static constexpr const char* kPlaceholder = "Assets/GameData/GameHall/Texture/BG/icn_picture";
  static constexpr const char* kPlaceholderJpg = "Assets/GameData/GameHall/Texture/BG/icn_picture.jpg";

  struct Layout {
    float textWidth, textHeight, pictureTop, bubbleWidth, bubbleHeight, rowHeight;
  };
  // The row's sizes from the text's preferred size and whether a picture is attached.
  static Layout ComputeLayout(float preferredWidth, float preferredHeight, bool picture);

  engine::Weak<Trelm::UGUIPro::TextPro> ContentText;
  engine::Weak<Trelm::UGUIPro::TextPro> TimeText;
  engine::Weak<Trelm::UGUIPro::TextPro> NameText;
  engine::Weak<engine::RectTransform> Bubble;
  engine::Weak<engine::Image> BubbleImage;
  engine::Weak<engine::RawImage> Picture;
  engine::Weak<engine::GameObject> Head;
  engine::Weak<engine::GameObject> Frame;
  engine::Weak<engine::Button> CopyButton;

  void Init();
  void SetItemData(const account::FeedbackMsgModel& message, LoginFeedBackWindow* window);
  void OnPictureClick();
  void OnCopyClick();

  const account::FeedbackMsgModel& message() const { return message_; }
  bool pictureLoaded() const { return pictureLoaded_; }
  const Layout& layout() const { return layout_; }
  // The time text: feedbackTime as local time "dd/MM/yyyy HH:mm:ss"; empty when it is not a number.
  static std::string TimeText_(const std::string& feedbackTime);

 protected:
  void OnDisable() override;

 private:
  void ShowPicture(const std::shared_ptr<engine::Texture2D>& texture, bool real);
  account::FeedbackMsgModel message_;
  LoginFeedBackWindow* window_ = nullptr;
  std::weak_ptr<const void> windowLife_;
  // Counts the picture loads of this row; an answer for an older load is dropped.
  uint64_t loadSerial_ = 0;
  bool pictureLoaded_ = false;
  bool inited_ = false;
  Layout layout_{};
};

class LoginFeedBackWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> SendButton;
  engine::Weak<engine::Button> PhotoButton;
  engine::Weak<engine::Button> DeletePictureButton;
  engine::Weak<engine::RawImage> PreviewRawImage;
  engine::Weak<engine::GameObject> LoadingObj;
  engine::Weak<engine::LoopListView2> MsgLoopList;
  engine::Weak<engine::InputField> EmailInput;
  engine::Weak<engine::Button> CopyButton;
  engine::Weak<engine::InputField> ContentInput;
  engine::Weak<Trelm::UGUIPro::TextPro> CountText;
  engine::Weak<engine::GameObject> HintObj;
  void GeneratorListener(LoginFeedBackWindow* window);
};

class LoginFeedBackWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kPageSize = 4;
  static constexpr int32_t kMaxChars = 300;
  static constexpr float kHeaderHeight = 100;
  static constexpr float kRefreshedSeconds = 0.7f;
  static constexpr float kUploadDelaySeconds = 0.5f;
  static constexpr float kPreviewSide = 133;
  static constexpr float kCloseLockSeconds = 0.5f;
  static constexpr int32_t kSendSuccessReport = 10081;
  static constexpr const char* kPhotoForbidKey = "UserPhotoForbid";
  static constexpr const char* kHeaderTemplate = "HeaderItem", *kOwnTemplate = "OwnItem", *kReplyTemplate = "ReplyItem";
  enum class Mode { First = 0, Older = 2, Newest = 3 };
  enum class Header { Hidden = 0, Release = 1, Loading = 2, Refreshed = 3 };

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void OnSendClick();
  void OnPhotoClick();
  void OnDeletePicture();
  void OnCloseClick();
  void OnContentChanged(const std::string& text);
  // A picked picture (texture and path) while the window is shown.
  void OnPicturePicked(std::shared_ptr<engine::Texture2D> texture, const std::string& path);
  // Pull-down: the drag steps and the release.
  void OnDraging();
  void OnEndDrag();
  void OnBeginDrag();

  // The counter's text for a content of `n` characters.
  static std::string CounterText(size_t n);

  Header header() const { return header_; }
  Mode mode() const { return mode_; }
  bool uploading() const { return uploading_; }
  const std::shared_ptr<engine::Texture2D>& pickedTexture() const { return texture_; }
  int32_t currentPage() const { return page_; }
  // The message whose picture the full-screen viewer shows (0: none).
  int32_t exhibitMessageId = 0;
  LoginFeedBackWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }
  engine::LoopListViewItem2* RowFor(engine::LoopListView2* list, int32_t index);
  const std::vector<account::FeedbackMsgModel>& shown() const { return messages_; }

 private:
  void OnRefresh(const std::any&);
  void OnSendResult(const std::any& code);
  void OnPhotoLoading(const std::any&);
  void SetHeader(Header state);
  void Upload(std::string content);
  void ClearPicture();
  engine::LoopListView2* List() const;
  engine::Weak<LoginFeedBackWindowDataComponent> mDataComponent;
  std::vector<account::FeedbackMsgModel> messages_;
  std::shared_ptr<engine::Texture2D> texture_;
  std::string path_;
  bool uploading_ = false;
  Mode mode_ = Mode::First;
  Header header_ = Header::Hidden;
  float headerTimer_ = 0;
  int32_t page_ = 0;
  bool listBuilt_ = false;
};

namespace account {
// Registers the conversation window by class name and its template readers, and makes it what
// AccountContext::openLoginFeedBack and ::loginFeedBackOpen reach. Safe to call again.
void RegisterLoginFeedBackWindow();
}  // namespace account
