/*
 * Runs the support conversation: a looping list of message rows above an input with one optional
 * picture. Showing the window, a finished pull-down and a successful send each ask FeedBackContext
 * for messages; the answer comes back as an event to OnRefresh, which copies the messages and uses
 * mode_ to decide how the list is updated. The list then calls RowFor, which fills a
 * UILoginFeedbackItem per message. Sending goes directly for plain text, or through an upload
 * whose address joins the text. Work that finishes later checks a life token, a load serial or a
 * weak pointer before it touches the window or a row.
 */
#include "account/login_feedback_window.h"

#include <algorithm>
#include <map>

#include "account/account_context.h"
#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "assets/files/oss_manager.h"
#include "assets/files/picture_manager.h"
#include "core/app_config.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "device/mobile_native_api.h"
#include "device/os_utils.h"
#include "device/permission_window.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "net/reconnect_window.h"
#include "platform/clipboard.h"
#include "platform/media_gallery.h"
#include "ui/framework/framework_windows.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_manager.h"

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;
using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx. "é" is the
// two bytes C3 A9 and counts as 1, so the counter does not charge more for non-Latin text.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void SetSize(engine::RectTransform* r, float w, float h) {
  if (r) r->SetSizeDelta(engine::Vector2(w, h));
}

}  // namespace

// ---- a row ----

UILoginFeedbackItem::Layout UILoginFeedbackItem::ComputeLayout(float preferredWidth, float preferredHeight,
                                                               bool picture) {
  // Text of 800 x 60 with a picture gives textWidth 600, pictureTop 250, bubble 640 x 445 and
  // rowHeight 535. Text of 200 x 40 without one gives bubble 240 x 65 and rowHeight 155. The
  // picture's space is a fixed amount, so the row keeps its height when the real picture arrives
  // later.
  Layout l{};
  l.textWidth = std::min(preferredWidth, kTextWidthLimit);
  l.textHeight = preferredHeight;
  l.pictureTop = 190 + l.textHeight;
  l.bubbleWidth = (picture ? kLandscapeSide : l.textWidth) + 40;
  l.bubbleHeight = l.textHeight + (picture ? 35 + kPortraitSide : 25);
  l.rowHeight = l.bubbleHeight + 90;
  return l;
}

std::string UILoginFeedbackItem::TimeText_(const std::string& feedbackTime) {
  // Only digits, at most 15 of them, reach stoll below, so it can neither fail to parse nor
  // overflow 64 bits. A sign, a space or a decimal point gives an empty text.
  if (feedbackTime.empty() || feedbackTime.size() > 15 ||
      feedbackTime.find_first_not_of("0123456789") != std::string::npos)
    return "";
  return TimeHelper::FormatTimestamp(std::stoll(feedbackTime), false, TimeHelper::kDateClockFormat);
}

void UILoginFeedbackItem::Init() {
  // SetItemData calls this on every fill. Without the guard each fill would add the click
  // listeners again, and one tap would run them several times.
  if (inited_) return;
  inited_ = true;
  ContentText = Bound<Trelm::UGUIPro::TextPro>("ContentText");
  TimeText = Bound<Trelm::UGUIPro::TextPro>("TimeText");
  NameText = Bound<Trelm::UGUIPro::TextPro>("NameText");
  if (engine::Transform* t = BoundTransform("Bubble")) Bubble = t->gameObject()->rectTransform();
  BubbleImage = Bound<engine::Image>("BubbleImage");
  Picture = Bound<engine::RawImage>("Picture");
  if (engine::Transform* t = BoundTransform("Head")) Head = t->gameObject();
  if (engine::Transform* t = BoundTransform("Frame")) Frame = t->gameObject();
  CopyButton = Bound<engine::Button>("CopyButton");
  if (auto* b = Bound<engine::Button>("Picture"))
    b->onClick.AddListener(engine::Delegate<void()>(this, &UILoginFeedbackItem::OnPictureClick));
  if (auto* b = CopyButton.Get()) b->onClick.AddListener(engine::Delegate<void()>(this, &UILoginFeedbackItem::OnCopyClick));
}

// Fills the row for one message and may run many times on the same row, so the text, time, picture
// state and sizes are all set anew. The message is copied, which lets later clicks and loads use
// it after the window has replaced its list.
void UILoginFeedbackItem::SetItemData(const account::FeedbackMsgModel& message, LoginFeedBackWindow* window) {
  Init();
  message_ = message;
  window_ = window;
  // window_ is a bare pointer, so each use first checks that this token has not expired. Without a
  // window the token is empty, which also counts as expired.
  windowLife_ = window ? window->LifeToken() : std::weak_ptr<const void>();
  engine::Text* content = ContentText.Get();
  if (content) content->SetText(message.content);
  if (auto* t = TimeText.Get()) t->SetText(TimeText_(message.feedbackTime));
  // Only the player's own rows get a head, frame, name and mirrored bubble from code. Replies come
  // from a separate template, so these changes never have to be undone for them.
  if (!message.isReply) {
    const bool hall = WorldManager::IsHallWorld();
    // User data may not exist yet, because the window also opens before sign-in. The name is then
    // empty and the frame falls back to kLoginWorldFrame.
    auto* user = World::FindData("UserDataMgr") ? World::GetExitsDataCtrl<Game::Hall::UserDataMgr>() : nullptr;
    if (engine::GameObject* head = Head.Get()) {
      engine::Image* img = head->GetComponent<engine::Image>();
      Game::Hall::HeadManager::Instance().LoadSelfHead(img ? img : head->AddComponent<engine::Image>());
    }
    if (auto* frame = Game::Hall::HeadFrameCtrl::Of(Frame.Get()))
      frame->PlaySpine(hall && user ? user->frameid() : kLoginWorldFrame);
    if (auto* t = NameText.Get()) t->SetText(user ? user->nickName() : std::string());
    if (engine::Image* bg = BubbleImage.Get()) bg->rectTransform()->SetLocalScale(engine::Vector3(-1, 1, 1));
  }
  // Picture: the placeholder until the real one arrives; an answer for an older fill is dropped.
  const uint64_t serial = ++loadSerial_;
  // The serial above moves on even when this message has no picture, so a load still running for
  // the previous message cannot draw into the row.
  pictureLoaded_ = false;
  const bool picture = !message.imageUrl.empty();
  if (engine::RawImage* raw = Picture.Get()) {
    raw->gameObject()->SetActive(picture);
    if (picture) {
      raw->SetTexture(AssetsManager::Instance().LoadTexture(kPlaceholder));
      SetSize(raw->rectTransform(), kPlaceholderW, kPlaceholderH);
      engine::Weak<UILoginFeedbackItem> self(this);
      // Two loads now race under the same serial: the placeholder's JPG and the message's own
      // picture.
      AssetsManager::Instance().LoadTextureAsync(kPlaceholderJpg, [self, serial](std::shared_ptr<engine::Texture2D> t) {
        UILoginFeedbackItem* row = self.Get();
        // The pictureLoaded_ test covers the placeholder arriving last: it must not replace the
        // real picture that is already shown.
        if (row && row->loadSerial_ == serial && !row->pictureLoaded_ && t) row->ShowPicture(t, false);
      });
      PictureManager::Instance().LoadPictureAsync(message.imageUrl, nullptr,
                                                  [self, serial](std::shared_ptr<engine::Texture2D> t, bool) {
                                                    UILoginFeedbackItem* row = self.Get();
                                                    // A failed load brings no texture and leaves the
                                                    // placeholder in place, with pictureLoaded_ still
                                                    // false.
                                                    if (row && row->loadSerial_ == serial && t) row->ShowPicture(t, true);
                                                  });
    }
  }
  // Layout.
  const float pw = content ? content->preferredWidth() : 0;
  // The width has to be set before the height is asked for, because the preferred height depends
  // on where the lines wrap. A preferred width of 900 is cut to 600 first, and the height is then
  // that of the text wrapped at 600. The zero height is temporary.
  if (content) SetSize(content->rectTransform(), std::min(pw, kTextWidthLimit), 0);
  const float ph = content ? content->preferredHeight() : 0;
  layout_ = ComputeLayout(pw, ph, picture);
  if (content) SetSize(content->rectTransform(), layout_.textWidth, layout_.textHeight);
  if (engine::RawImage* raw = Picture.Get()) {
    engine::RectTransform* r = raw->rectTransform();
    // pictureTop counts downwards from the top, while the anchored y axis points up, hence the
    // minus sign.
    r->SetAnchoredPosition(engine::Vector2(r->anchoredPosition.x, -layout_.pictureTop));
  }
  SetSize(Bubble.Get(), layout_.bubbleWidth, layout_.bubbleHeight);
  engine::RectTransform* row = gameObject()->rectTransform();
  SetSize(row, row->sizeDelta.x, layout_.rowHeight);
}

// With real false only the texture changes, and the size stays that of the placeholder. With real
// true the picture is also scaled and an open viewer is brought up to date.
void UILoginFeedbackItem::ShowPicture(const std::shared_ptr<engine::Texture2D>& texture, bool real) {
  engine::RawImage* raw = Picture.Get();
  if (!raw) return;
  raw->SetTexture(texture);
  if (real) {
    pictureLoaded_ = true;
    // The comparison is strict, so a square picture takes the portrait side: 800 x 600 uses 600,
    // while 600 x 600 uses 350.
    const float side = texture->width() > texture->height() ? kLandscapeSide : kPortraitSide;
    const engine::Vector2 size = VantHelper::ScaleRawImageWithSize(texture, side);
    SetSize(raw->rectTransform(), size.x, size.y);
    LoginFeedBackWindow* w = windowLife_.expired() ? nullptr : window_;
    // The viewer may have been opened on this message while only the placeholder was there. It
    // then gets the real picture now, without another tap.
    if (w && w->exhibitMessageId == message_.id)
      if (auto* viewer = UIManager::Instance().GetWindw<Trelm::UIFramwork::TextureExhibitWindow>())
        viewer->ShowTexture(texture, true);
  }
}

void UILoginFeedbackItem::OnPictureClick() {
  engine::RawImage* raw = Picture.Get();
  if (!raw) return;
  // The viewer takes whatever texture the row has at this moment, along with whether it is the
  // real one. The id stored afterwards is what lets ShowPicture replace a placeholder later.
  if (auto* viewer = UIManager::Instance().PopUpWindow<Trelm::UIFramwork::TextureExhibitWindow>())
    viewer->ShowTexture(raw->texture(), pictureLoaded_);
  if (!windowLife_.expired() && window_) window_->exhibitMessageId = message_.id;
}

void UILoginFeedbackItem::OnCopyClick() {
  platform::Clipboard::SetText(message_.content);
  ToastManager::ShowToast("CopySuccess", true);
  // The button hidden below is the window's own CopyButton, not the one on this row.
  LoginFeedBackWindow* w = windowLife_.expired() ? nullptr : window_;
  if (auto* d = w ? w->dataComponent() : nullptr)
    if (auto* b = d->CopyButton.Get()) b->gameObject()->SetActive(false);
}

void UILoginFeedbackItem::OnDisable() {
  // Moving the serial on cancels the answers still under way, so none of them puts a texture back
  // on a disabled row. Clearing the image gives up the row's hold on the current one.
  ++loadSerial_;
  if (engine::RawImage* raw = Picture.Get()) raw->SetTexture(nullptr);
}

// ---- the window ----

void LoginFeedBackWindowDataComponent::GeneratorListener(LoginFeedBackWindow* w) {
  // All parts are bound before the listeners are attached, since the calls further down take the
  // pointers found here.
  CloseButton = Bound<engine::Button>("CloseButton");
  SendButton = Bound<engine::Button>("SendButton");
  PhotoButton = Bound<engine::Button>("PhotoButton");
  DeletePictureButton = Bound<engine::Button>("DeletePictureButton");
  PreviewRawImage = Bound<engine::RawImage>("PreviewRawImage");
  if (engine::Transform* t = BoundTransform("LoadingObj")) LoadingObj = t->gameObject();
  MsgLoopList = Bound<engine::LoopListView2>("MsgLoopList");
  EmailInput = Bound<engine::InputField>("EmailInput");
  CopyButton = Bound<engine::Button>("CopyButton");
  ContentInput = Bound<engine::InputField>("ContentInput");
  CountText = Bound<Trelm::UGUIPro::TextPro>("CountText");
  if (engine::Transform* t = BoundTransform("HintObj")) HintObj = t->gameObject();
  w->AddButtonClickListener(CloseButton.Get(), [w] { w->OnCloseClick(); });
  w->AddButtonClickListener(SendButton.Get(), [w] { w->OnSendClick(); });
  w->AddButtonClickListener(PhotoButton.Get(), [w] { w->OnPhotoClick(); });
  w->AddButtonClickListener(DeletePictureButton.Get(), [w] { w->OnDeletePicture(); });
  w->AddButtonClickListener(CopyButton.Get(), [] {});
  w->AddInputFieldListener(ContentInput.Get(), [w](const std::string& t) { w->OnContentChanged(t); }, nullptr);
  if (engine::LoopListView2* list = MsgLoopList.Get()) {
    // These three hooks drive the pull-down: dragging arms or disarms the header, and letting go
    // starts the request.
    list->mOnBeginDragAction = engine::Delegate<void()>(w, &LoginFeedBackWindow::OnBeginDrag);
    list->mOnDragingAction = engine::Delegate<void()>(w, &LoginFeedBackWindow::OnDraging);
    list->mOnEndDragAction = engine::Delegate<void()>(w, &LoginFeedBackWindow::OnEndDrag);
  }
}

engine::LoopListView2* LoginFeedBackWindow::List() const {
  LoginFeedBackWindowDataComponent* d = mDataComponent.Get();
  return d ? d->MsgLoopList.Get() : nullptr;
}

std::string LoginFeedBackWindow::CounterText(size_t n) {
  // Only the displayed number is capped: 12 gives "(12 / 300)" and 450 gives "(300 / 300)". The
  // text itself is not shortened here.
  return "(" + std::to_string(std::min<size_t>(n, kMaxChars)) + " / " + std::to_string(kMaxChars) + ")";
}

void LoginFeedBackWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<LoginFeedBackWindowDataComponent>() : nullptr) {
    // Stored before the listeners are attached, because the handlers reach their controls through
    // mDataComponent. If the component is missing it stays empty, and the handlers skip their
    // control updates.
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  // The pull-down header's refreshed timer counts in the per-frame update.
  AllowUpdate = true;
  WindowBase::OnAwake();
}

void LoginFeedBackWindow::OnDestroy() {
  // OnHide removes the same three listeners. Repeating it here covers a window destroyed while
  // still shown, which would otherwise leave the events pointing at a dead object.
  UIEventControl::RemoveListener(UIEventEnum::RefershFeedBackMsgList, this, &LoginFeedBackWindow::OnRefresh);
  UIEventControl::RemoveListener(UIEventEnum::SendFDMsgCallBack, this, &LoginFeedBackWindow::OnSendResult);
  UIEventControl::RemoveListener(UIEventEnum::ShowPhotoLoading, this, &LoginFeedBackWindow::OnPhotoLoading);
  WindowBase::OnDestroy();
}

void LoginFeedBackWindow::OnShow() {
  WindowBase::OnShow();
  // The listeners go in before the request at the end, so even an answer that comes at once
  // reaches OnRefresh.
  UIEventControl::AddListener(UIEventEnum::RefershFeedBackMsgList, this, &LoginFeedBackWindow::OnRefresh);
  UIEventControl::AddListener(UIEventEnum::SendFDMsgCallBack, this, &LoginFeedBackWindow::OnSendResult);
  UIEventControl::AddListener(UIEventEnum::ShowPhotoLoading, this, &LoginFeedBackWindow::OnPhotoLoading);
  account::FeedBackContext::clearHasNewMsg();
  // A list built in an earlier showing is updated and scrolled to the bottom, while the first
  // showing has to initialise it. OnRefresh reads this choice when the answer arrives.
  mode_ = listBuilt_ ? Mode::Newest : Mode::First;
  // Text left in the input from an earlier showing is run through the normal handler, so the
  // counter, hint and send button agree with it.
  OnContentChanged(mDataComponent.Get() && mDataComponent->ContentInput ? mDataComponent->ContentInput->text() : "");
  account::FeedBackContext::getLoginFeedBackMsgList(kPageSize, true);
}

void LoginFeedBackWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::RefershFeedBackMsgList, this, &LoginFeedBackWindow::OnRefresh);
  UIEventControl::RemoveListener(UIEventEnum::SendFDMsgCallBack, this, &LoginFeedBackWindow::OnSendResult);
  UIEventControl::RemoveListener(UIEventEnum::ShowPhotoLoading, this, &LoginFeedBackWindow::OnPhotoLoading);
  ClearPicture();
  messages_.clear();
  // One item remains because row 0 is the pull-down header. The count must shrink along with
  // messages_, or the list would ask for rows that no longer have a message.
  if (engine::LoopListView2* list = List(); list && listBuilt_) list->SetListItemCount(1);
  RedDotManager::Instance().RefreshRedDot(RedDotType::FeedBack_UnReadMsg);
}

// Builds the list row for an index. Row 0 is the header and row i shows messages_[i - 1], so three
// messages occupy rows 1 to 3 and index 3 is still valid. An index outside that range gives null.
engine::LoopListViewItem2* LoginFeedBackWindow::RowFor(engine::LoopListView2* list, int32_t index) {
  if (index < 0 || index > static_cast<int32_t>(messages_.size())) return nullptr;
  if (index == 0) return list->NewListViewItem(kHeaderTemplate);
  const account::FeedbackMsgModel& m = messages_[static_cast<size_t>(index - 1)];
  engine::LoopListViewItem2* item = list->NewListViewItem(m.isReply ? kReplyTemplate : kOwnTemplate);
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetComponent<UILoginFeedbackItem>();
  if (row && !item->IsInitHandlerCalled) {
    row->Init();
    item->IsInitHandlerCalled = true;
  }
  if (row) row->SetItemData(m, this);
  return item;
}

void LoginFeedBackWindow::OnRefresh(const std::any&) {
  // The window works on its own copy, taken before the list is touched, because the list calls
  // back into RowFor, which reads messages_.
  messages_ = account::FeedBackContext::messages();
  const int32_t rows = static_cast<int32_t>(messages_.size()) + 1;
  engine::LoopListView2* list = List();
  if (list) {
    // Newest updates the built list and jumps to the last row. Older marks the header as refreshed
    // and does not jump, as the player is reading further up. Otherwise the list is initialised
    // with RowFor as its row source and starts at the bottom.
    if (mode_ == Mode::Newest && listBuilt_) {
      list->SetListItemCount(rows, false);
      list->RefreshAllShownItem();
      list->MovePanelToItemIndex(rows - 1);
    } else if (mode_ == Mode::Older && listBuilt_) {
      SetHeader(Header::Refreshed);
      if (!messages_.empty()) {
        list->SetListItemCount(rows, false);
        list->RefreshAllShownItem();
      }
    } else {
      list->InitListView(rows, [this](engine::LoopListView2* l, int32_t i) { return RowFor(l, i); });
      listBuilt_ = true;
      list->MovePanelToItemIndex(rows - 1);
    }
  }
  // Rounds up to whole pages of 4: no messages give 0, four give 1 and five give 2.
  page_ = static_cast<int32_t>((messages_.size() + kPageSize - 1) / kPageSize);
  // First doubles as the idle state. OnEndDrag starts a request for older messages only from here,
  // so this reset is what allows the next pull-down.
  mode_ = Mode::First;
}

// Switches the pull-down header to a state. The state and timer are set even when row 0 is
// scrolled out of view; only the visual part is skipped then.
void LoginFeedBackWindow::SetHeader(Header state) {
  header_ = state;
  headerTimer_ = 0;
  engine::LoopListView2* list = List();
  engine::LoopListViewItem2* item = list ? list->GetShownItemByItemIndex(0) : nullptr;
  if (!item) return;
  engine::Transform* t = item->gameObject()->transform();
  auto show = [t](const char* name, bool on) {
    if (engine::Transform* c = t->Find(name)) c->gameObject()->SetActive(on);
  };
  // Indexed by the value of Header, so the order here must follow the enum. A new state needs an
  // entry at its own position.
  static const char* const keys[] = {"", "ReleaseToRefresh", "LoadingKey", "RefreshSuccess"};
  if (auto* text = t->Find("Text") ? t->Find("Text")->gameObject()->GetComponent<engine::Text>() : nullptr)
    text->SetText(state == Header::Hidden ? "" : Trelm::UGUIPro::LocalizationManager::Instance().GetText(keys[static_cast<int>(state)]));
  show("Arrow", state == Header::Release);
  show("Waiting", state == Header::Loading);
  engine::RectTransform* r = item->gameObject()->rectTransform();
  const bool open = state != Header::Hidden;
  // A hidden header keeps its row but shrinks to height 0, which leaves the message indices
  // unchanged. The list must then be told of the new size so that it can place the other rows
  // again.
  r->SetSizeDelta(engine::Vector2(r->sizeDelta.x, open ? kHeaderHeight : 0));
  list->OnItemSizeChanged(0);
}

void LoginFeedBackWindow::OnBeginDrag() {
  if (auto* d = mDataComponent.Get())
    if (auto* b = d->CopyButton.Get()) b->gameObject()->SetActive(false);
}

void LoginFeedBackWindow::OnDraging() {
  engine::LoopListView2* list = List();
  engine::RectTransform* content = list ? list->ContainerTrans() : nullptr;
  if (!content) return;
  const float y = content->anchoredPosition.y;
  // Pulling the content down makes y negative. At -120 the header arms, and back at -80 it
  // disarms, so the player can still change their mind before letting go. The Loading and
  // Refreshed states are left alone.
  if (header_ == Header::Hidden && y < -kHeaderHeight) SetHeader(Header::Release);
  else if (header_ == Header::Release && y >= -kHeaderHeight) SetHeader(Header::Hidden);
}

void LoginFeedBackWindow::OnEndDrag() {
  if (header_ != Header::Release) return;
  // Set before the request, so that an answer arriving at once can still move the header on to
  // Refreshed.
  SetHeader(Header::Loading);
  // Any other mode means an earlier request has not been answered yet. No second one is sent then,
  // and the header goes straight to Refreshed, from which OnUpdate closes it.
  if (mode_ == Mode::First) {
    mode_ = Mode::Older;
    account::FeedBackContext::getLoginFeedBackMsgList(kPageSize, false);
  } else {
    SetHeader(Header::Refreshed);
  }
}

void LoginFeedBackWindow::OnUpdate() {
  if (header_ != Header::Refreshed) return;
  // SetHeader zeroed the timer on entering Refreshed, so the success text stays for 0.7 seconds of
  // frame time before the header folds away.
  headerTimer_ += engine::Time::deltaTime();
  if (headerTimer_ >= kRefreshedSeconds) SetHeader(Header::Hidden);
}

void LoginFeedBackWindow::OnContentChanged(const std::string& text) {
  LoginFeedBackWindowDataComponent* d = mDataComponent.Get();
  if (!d) return;
  if (auto* c = d->CountText.Get()) c->SetText(CounterText(CodePoints(text)));
  if (engine::GameObject* h = d->HintObj.Get()) h->SetActive(text.empty());
  // With an empty input the send button disappears, so a picture cannot be sent from it without
  // some text.
  if (auto* b = d->SendButton.Get()) b->gameObject()->SetActive(!text.empty());
}

void LoginFeedBackWindow::OnSendClick() {
  // Set by OnPhotoLoading and cleared when the picture arrives. Sending in between would leave out
  // the picture the player has just chosen.
  if (uploading_) {
    ToastManager::ShowToast("WaitingForUpload", true);
    return;
  }
  LoginFeedBackWindowDataComponent* d = mDataComponent.Get();
  engine::InputField* input = d ? d->ContentInput.Get() : nullptr;
  const std::string content = input ? input->text() : std::string();
  // Without a picture the text goes out at once with an empty picture address. The input is
  // cleared whatever the result; a result of 1 also shows a toast.
  if (!texture_ || content.empty()) {
    if (account::FeedBackContext::sendLoginFDMsg(content, "") == 1) ToastManager::ShowToast("InputProblems", true);
    if (input) input->SetText("");
    return;
  }
  if (auto* overlay = UIManager::Instance().PopUpWindow<ReconnectWindow>()) overlay->SetTip("TextureUploading");
  // Encoding in Upload is synchronous, so the delay of half a second leaves frames for the overlay
  // to appear first. The text is captured by value and stays as it was at the tap, while the
  // picture is read only when Upload runs.
  TimerManager::DelayCall(WindowObject.Get(), kUploadDelaySeconds,
                          [this, life = LifeToken(), content] {
                            if (!life.expired()) Upload(content);
                          });
}

void LoginFeedBackWindow::Upload(std::string content) {
  std::vector<uint8_t> bytes;
  if (texture_) bytes = texture_->EncodeToJPG();
  auto done = [this, life = LifeToken(), content](bool ok, const std::string& url) {
    // The overlay is a separate window, so it is closed before the life check. The other way
    // round, it would stay on screen if this window had gone during the upload.
    UIManager::Instance().HideWindow<ReconnectWindow>();
    if (life.expired()) return;
    // A failed upload returns before the clearing below, so the text and picture remain for
    // another try.
    if (!ok) {
      ToastManager::ShowToast("UploadTextureFailed", true);
      return;
    }
    Debuger::Log("上传成功 ServerUrl:{0}", url);
    if (account::FeedBackContext::sendLoginFDMsg(content, url) == 1) ToastManager::ShowToast("InputProblems", true);
    if (auto* d = mDataComponent.Get())
      if (auto* input = d->ContentInput.Get()) input->SetText("");
    ClearPicture();
  };
  // Nothing to upload, either because the encoding gave no bytes or because the picture was
  // cleared during the delay. Going through done still closes the overlay and tells the player.
  if (bytes.empty()) {
    Debuger::Warn("The picture could not be encoded; nothing uploaded");
    done(false, "");
    return;
  }
  OSSManager::Instance()->UploadFileWithBinaryAsync(std::move(bytes), done);
}

void LoginFeedBackWindow::OnSendResult(const std::any& code) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing, and
  // such an event is ignored.
  const auto* c = std::any_cast<int32_t>(&code);
  if (!c) return;
  if (*c == 200) {
    // The mode has to be set before the request, so that OnRefresh scrolls down to the message
    // just sent.
    mode_ = Mode::Newest;
    account::FeedBackContext::getLoginFeedBackMsgList(kPageSize, true);
    ToastManager::ShowToast("SendSuccess", true);
    const std::map<std::string, std::string> extra{{"model", engine::SystemInfo::deviceModel},
                                                   {"sysVersion", engine::SystemInfo::operatingSystem},
                                                   {"appVersion", AppConfig::Instance().appVersion}};
    ReportEvent(static_cast<ReportEventID>(kSendSuccessReport), ReportEventType::CLICK, &extra);
  } else {
    ToastManager::ShowToast(*c);
  }
}

void LoginFeedBackWindow::OnPhotoLoading(const std::any&) {
  // Holds back OnSendClick until OnPicturePicked delivers the picture.
  uploading_ = true;
  if (auto* d = mDataComponent.Get())
    if (engine::GameObject* l = d->LoadingObj.Get()) l->SetActive(true);
}

void LoginFeedBackWindow::OnPhotoClick() {
  // With permission the gallery opens directly. Without it, a stored refusal leads to a prompt for
  // the system settings, and otherwise an explanation comes before the system request. Neither of
  // those two paths opens the gallery itself.
  if (platform::MediaGallery::CheckPermission() == platform::GalleryPermission::Granted) {
    MobileNativeAPI::Instance().OpenMobilePhoto(
        false, [this, life = LifeToken()](std::shared_ptr<engine::Texture2D> t, const std::string& p) {
          // The gallery can answer long after the tap, so the token is checked before the captured
          // window is used.
          if (!life.expired()) OnPicturePicked(std::move(t), p);
        });
    return;
  }
  if (engine::PlayerPrefs::GetInt(kPhotoForbidKey, 0) == 1) {
    UIManager::Instance().ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, "OpenPhotoTips",
                                       [] { OSUtils::GoToSetting(); }, {}, "confirm", "cancel", true);
    return;
  }
  const std::vector<std::string> permissions{PermissionDefine::WriteStorage, PermissionDefine::ReadStorage};
  if (auto* w = UIManager::Instance().PopUpWindow<PermissionWindow>())
    w->SetPermissionInfo(permissions, "PhotoPermissionTitle", "PhotoPermissionExplain",
                         [permissions] { OSUtils::RequestPermission(permissions); });
}

void LoginFeedBackWindow::OnPicturePicked(std::shared_ptr<engine::Texture2D> texture, const std::string& path) {
  // A picture that arrives after hiding is dropped; OnHide has already cleared the selection, and
  // keeping it would bring it back at the next showing.
  if (!Visible || !texture) return;
  uploading_ = false;
  texture_ = std::move(texture);
  path_ = path;
  LoginFeedBackWindowDataComponent* d = mDataComponent.Get();
  if (!d) return;
  if (engine::GameObject* l = d->LoadingObj.Get()) l->SetActive(false);
  if (engine::RawImage* p = d->PreviewRawImage.Get()) {
    p->gameObject()->SetActive(true);
    // Uses texture_ because the parameter was moved from above and is empty by now.
    p->SetTexture(texture_);
    const engine::Vector2 size = VantHelper::ScaleRawImageWithSize(texture_, kPreviewSide);
    SetSize(p->rectTransform(), size.x, size.y);
  }
  if (auto* b = d->DeletePictureButton.Get()) b->gameObject()->SetActive(true);
}

void LoginFeedBackWindow::OnDeletePicture() {
  ClearPicture();
  if (auto* d = mDataComponent.Get())
    if (engine::GameObject* l = d->LoadingObj.Get()) l->SetActive(false);
}

void LoginFeedBackWindow::ClearPicture() {
  // The members are reset before the component check, so the selection is gone even when there are
  // no controls to update. The preview then drops its own reference to the texture.
  texture_.reset();
  path_.clear();
  LoginFeedBackWindowDataComponent* d = mDataComponent.Get();
  if (!d) return;
  if (engine::RawImage* p = d->PreviewRawImage.Get()) {
    p->SetTexture(nullptr);
    p->gameObject()->SetActive(false);
  }
  if (auto* b = d->DeletePictureButton.Get()) b->gameObject()->SetActive(false);
}

void LoginFeedBackWindow::OnCloseClick() {
  // The lock on the button comes before Hide, so a quick second tap within half a second does not
  // run the close again.
  if (auto* d = mDataComponent.Get()) BaseT::DisableButtonFor(d->CloseButton.Get(), kCloseLockSeconds);
  Hide();
}

namespace account {

void RegisterLoginFeedBackWindow() {
  using namespace Trelm::UIFramwork;
  WindowRegistry::Register<LoginFeedBackWindow>();
  RegisterBindingReader<LoginFeedBackWindowDataComponent>("LoginFeedBackWindowDataComponent");
  RegisterBindingReader<UILoginFeedbackItem>("UILoginFeedbackItem");
  // Account code opens the window and asks about it through these two hooks, without needing this
  // class.
  AccountContext::openLoginFeedBack = [] { UIManager::Instance().PopUpWindow<LoginFeedBackWindow>(); };
  AccountContext::loginFeedBackOpen = [] {
    auto* w = UIManager::Instance().GetWindw<LoginFeedBackWindow>();
    // A window that has not been created gives null and counts as not open, as does one that
    // exists but is hidden.
    return w && w->Visible;
  };
}

}  // namespace account
