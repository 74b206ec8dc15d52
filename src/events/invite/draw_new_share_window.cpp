/*
 * Fills the player's invitation card and lets them save it as a picture or share its address.
 * RefreshShareCard runs on each show and sets shareUrl_, which the three share buttons later hand
 * to ShareTo; an empty address means there is no code yet and stops the share there. Saving runs
 * as a chain of callbacks: capture the card, ask for the permission, then store the photo. Each
 * button reports its tap before it acts.
 */
#include "events/invite/draw_new_share_window.h"

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/format.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "device/os_utils.h"
#include "device/permission_window.h"
#include "device/share_card.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/invite/event_draw_new_data_mgr.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "net/url_define.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

namespace {

// The target of a share, kept so that the result callback can pick the matching toast. System
// names no app, so ShowMissing shows nothing for it.
enum class App { System, WhatsApp, Messenger };

void ShowMissing(App app) {
  if (app == App::WhatsApp) UIManager::Instance().MakeSpecifyToast("InstallWhatsApp");
  if (app == App::Messenger) UIManager::Instance().MakeSpecifyToast("FBMsgNotInstall");
}

// Shares the card's address; a missing target app (result 1) is told, every result is logged.
void ShareTo(const std::string& url, const std::string& package, const std::string& target, const std::string& iosUrl,
             App app) {
  if (url.empty()) {
    Debuger::Warn("DrawNewShareWindow: no invitation code of the player's own yet; nothing shared");
    return;
  }
  // The callback holds a copy of `app` and nothing of the window, so the result may arrive after
  // the window has closed.
  OSUtils::ShareLink(url, package, target, iosUrl, [app](int32_t result) {
    Debuger::Log("DrawNewShareWindow: share result {0}", result);
    if (result == 1) ShowMissing(app);
  });
}

}  // namespace

// The head and its frame are bound as plain objects; RefreshShareCard gets their controls with Of
// at each refresh.
void DrawNewShareWindowDataComponent::Bind() {
  KuangObj = BoundObject("KuangObj");
  BaseMapImage = Bound<engine::Image>("BaseMapImage");
  CloseButton = Bound<engine::Button>("CloseButton");
  HeadHeadCtrl = BoundObject("HeadHeadCtrl");
  HeadFrameHeadFrameCtrl = BoundObject("HeadFrameHeadFrameCtrl");
  NameTrelm_EmojiTextPro = Bound<Trelm_EmojiFramework::Trelm_EmojiTextPro>("NameTrelm_EmojiTextPro");
  CodeNumTextPro = Bound<engine::Text>("CodeNumTextPro");
  DownButton = Bound<engine::Button>("DownButton");
  FBMsgButton = Bound<engine::Button>("FBMsgButton");
  WhatsappButton = Bound<engine::Button>("WhatsappButton");
  ShareButton = Bound<engine::Button>("ShareButton");
}

void DrawNewShareWindow::OnAwake() {
  hallMsg_ = World::GetExitsMsg<HallMsgMgr>();
  dataMgr_ = FindEventDrawNewData();
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<DrawNewShareWindowDataComponent>()) {
      data_ = d;
      d->Bind();
    } else {
      Debuger::Error("DrawNewShareWindow: the template has no DrawNewShareWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  if (DrawNewShareWindowDataComponent* d = data_.Get()) {
    AddButtonClickListener(d->CloseButton.Get(), [this] { Hide(); });
    AddButtonClickListener(d->DownButton.Get(), [this] { OnDownButtonClick(); });
    AddButtonClickListener(d->ShareButton.Get(), [this] { OnShareButtonClick(); });
    AddButtonClickListener(d->WhatsappButton.Get(), [this] { OnWhatsappButtonClick(); });
    AddButtonClickListener(d->FBMsgButton.Get(), [this] { OnFBMsgButtonClick(); });
  }
}

void DrawNewShareWindow::OnShow() {
  WindowBase::OnShow();
  RefreshShareCard();
}

// Code 12345 gives the base address followed by "?inviteCode=12345". The base must not carry a
// query of its own, since the "?" is added here.
std::string DrawNewShareWindow::ShareUrl(std::int64_t code) {
  return URLDefine::PullNewUrl() + "?inviteCode=" + std::to_string(code);
}

void DrawNewShareWindow::RefreshShareCard() {
  // Falls back to 0 when the manager or its Info is absent, which the lines below treat as "no
  // code". The address is set before the template check, so it is up to date even when there is no
  // card to draw.
  const std::int64_t code = dataMgr_ && dataMgr_->Info ? dataMgr_->Info->invitationList.invitationCode : 0;
  // Without a code of its own (no task list yet) the card has no address to hand out.
  shareUrl_ = code > 0 ? ShareUrl(code) : std::string();
  DrawNewShareWindowDataComponent* d = data_.Get();
  if (!d) return;
  // Without a code the text is cleared, not left as the template or an earlier show had it.
  if (engine::Text* num = d->CodeNumTextPro.Get()) num->SetText(code > 0 ? std::to_string(code) : std::string());
  const UserDataMgr* user = HallWorld::UserData;
  // The code and address are already in place here, so missing user data leaves just the head,
  // frame and name as they were.
  if (!user) return;
  if (HeadCtrl* head = HeadCtrl::Of(d->HeadHeadCtrl.Get())) head->LoadHead(user->faceUrl(), user->faceDynamicID());
  if (HeadFrameCtrl* frame = HeadFrameCtrl::Of(d->HeadFrameHeadFrameCtrl.Get())) frame->PlaySpine(user->frameid());
  if (auto* name = d->NameTrelm_EmojiTextPro.Get())
    name->SetText(core::Format("{0}\nID:{1}", user->nickName(), user->prettyId()));
}

// A null `from` reports the event without extra pairs. Otherwise the pairs live in a local, so the
// pointer passed on is valid only during the ReportEvent call.
void DrawNewShareWindow::Report(std::int32_t id, const char* from) {
  if (!hallMsg_) return;
  if (!from) {
    hallMsg_->ReportEvent(id, 1, nullptr);
    return;
  }
  const HallMsgMgr::ExtraPairs extra{{"from", from}};
  hallMsg_->ReportEvent(id, 1, &extra);
}

// Counts the tap, not the saved picture: the report goes out before the capture starts. The
// capture's callback uses this window, so the window's LifeToken() is handed over with it.
void DrawNewShareWindow::OnDownButtonClick() {
  Report(kReportSaved, nullptr);
  DrawNewShareWindowDataComponent* d = data_.Get();
  device::ShareCard::Capture(d ? d->BaseMapImage.Get() : nullptr, LifeToken(),
                             [this](const std::string& path, std::shared_ptr<engine::Texture2D> picture) {
                               OnScreenShotDone(path, picture);
                             });
}

// The second step of the save. It works from the picture's file path alone and leaves the texture
// unused; SavePhoto follows as the callback of the permission step.
void DrawNewShareWindow::OnScreenShotDone(const std::string& path, const std::shared_ptr<engine::Texture2D>&) {
  picturePath_ = path;
  device::ShareCard::SaveWithPermission(path, [this](const std::string& saved) { SavePhoto(saved); });
}

void DrawNewShareWindow::SavePhoto(const std::string& path) { device::ShareCard::SavePhoto(path, "SaveDrawNewSuccess"); }

// Empty package, target and scheme name no particular app. The tap is reported even when ShareTo
// then finds no address.
void DrawNewShareWindow::OnShareButtonClick() {
  Report(kReportShared, kFromSystem);
  ShareTo(shareUrl_, "", "", "", App::System);
}

// Names the app to share to; if the result is 1, the player sees the "InstallWhatsApp" toast.
void DrawNewShareWindow::OnWhatsappButtonClick() {
  Report(kReportShared, kFromWhatsApp);
  ShareTo(shareUrl_, ShareDefine::WhatsAppPackage, ShareDefine::WhatsAppShareTarget, ShareDefine::WhatsAppScheme,
          App::WhatsApp);
}

// Same path as the WhatsApp button with Messenger's values; result 1 shows "FBMsgNotInstall".
void DrawNewShareWindow::OnFBMsgButtonClick() {
  Report(kReportShared, kFromMessenger);
  ShareTo(shareUrl_, ShareDefine::MessengerPackage, ShareDefine::MessengerShareTarget, ShareDefine::MessengerScheme,
          App::Messenger);
}

// OnAwake looks for the data component on the window object and logs an error without it, so its
// reader is registered together with the window.
void RegisterDrawNewShareWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<DrawNewShareWindow>();
  Trelm::UIFramwork::RegisterBindingReader<DrawNewShareWindowDataComponent>("DrawNewShareWindowDataComponent");
}

}  // namespace Game::Hall
