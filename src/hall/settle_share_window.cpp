/*
 * Fills the share card and wires its buttons to capture and share actions. GeneratorListener
 * resolves the bound parts and connects the clicks, so it has to run before anything that reads
 * the data component. SetShow then puts in the picture and the signed-in user's details. The four
 * share clicks all go through CaptureCard and differ only in the callback they give it, which
 * receives the file path of the fresh capture.
 */
#include "hall/settle_share_window.h"

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "device/share_card.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"

namespace Game::Hall {

void SettleShareWindowDataComponent::GeneratorListener(SettleShareWindow* window) {
  BaseMapImage = Bound<engine::Image>("BaseMapImage");
  CloseButton = Bound<engine::Button>("CloseButton");
  KuangObj = BoundObject("KuangObj");
  HeadHeadCtrl = BoundObject("HeadHeadCtrl");
  HeadFrameHeadFrameCtrl = BoundObject("HeadFrameHeadFrameCtrl");
  NameTextPro = Bound<engine::Text>("NameTextPro");
  DownButton = Bound<engine::Button>("DownButton");
  FaceBookButton = Bound<engine::Button>("FaceBookButton");
  WhatsappButton = Bound<engine::Button>("WhatsappButton");
  ShareButton = Bound<engine::Button>("ShareButton");
  AreaImage = Bound<engine::Graphic>("AreaImage");
  QRCodeObj = BoundObject("QRCodeObj");
  QRCodeEngObj = BoundObject("QRCodeEngObj");
  // The handlers hold the raw window pointer, so they are registered through that same window.
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  window->AddButtonClickListener(DownButton.Get(), [window] { window->OnDownClick(); });
  window->AddButtonClickListener(FaceBookButton.Get(), [window] { window->OnFaceBookClick(); });
  window->AddButtonClickListener(WhatsappButton.Get(), [window] { window->OnWhatsappClick(); });
  window->AddButtonClickListener(ShareButton.Get(), [window] { window->OnShareClick(); });
}

void SettleShareWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<SettleShareWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  // The QR code can only be chosen once GeneratorListener has filled the fields, because
  // ShowQRCode reads them through mData.
  mKeepOpen = true;
  ShowQRCode(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  WindowBase::OnAwake();
}

void SettleShareWindow::ShowQRCode(LanguageType language) {
  SettleShareWindowDataComponent* d = mData.Get();
  if (!d) return;
  // Each code is switched by its own test, so a change of language turns one off as it turns the
  // other on. A value outside the three named here hides both.
  if (engine::GameObject* qr = d->QRCodeObj.Get())
    qr->SetActive(language == LanguageType::Indonesia || language == LanguageType::None);
  if (engine::GameObject* qr = d->QRCodeEngObj.Get()) qr->SetActive(language == LanguageType::English);
}

void SettleShareWindow::SetShow(const std::string& path, std::shared_ptr<engine::Texture2D> picture) {
  // Path and picture are stored even when there is no data component to draw them. The path is
  // only handed out by picturePath(); the share buttons send a new capture of the whole card
  // instead.
  mPath = path;
  mPicture = std::move(picture);
  SettleShareWindowDataComponent* d = mData.Get();
  if (!d) return;
  // The sprite covers the whole texture with its pivot in the middle: a 1080 x 1920 picture gives
  // the rectangle (0, 0, 1080, 1920) and the pivot (0.5, 0.5). With a null picture the image keeps
  // the sprite it had.
  if (engine::Image* image = d->BaseMapImage.Get(); image && mPicture)
    image->SetSprite(engine::Sprite::Create(
        mPicture, engine::Rect(0, 0, static_cast<float>(mPicture->width()), static_cast<float>(mPicture->height())),
        engine::Vector2(0.5f, 0.5f)));
  const UserDataMgr* user = HallWorld::UserData;
  if (!user) return;
  if (HeadCtrl* head = HeadCtrl::Of(d->HeadHeadCtrl.Get())) head->LoadHead(user->faceUrl(), user->faceDynamicID());
  if (HeadFrameCtrl* frame = HeadFrameCtrl::Of(d->HeadFrameHeadFrameCtrl.Get())) frame->PlaySpine(user->frameid());
  // Nickname and id share one text on two lines: "Ann" with id 12345 reads "Ann", then "ID:12345".
  if (engine::Text* name = d->NameTextPro.Get()) name->SetText(core::Format("{0}\nID:{1}", user->nickName(), user->prettyId()));
}

void SettleShareWindow::CaptureCard(std::function<void(const std::string& path)> then) {
  SettleShareWindowDataComponent* d = mData.Get();
  // The window's life token goes along with the request, and the callback keeps only `then`, not
  // the window. The texture of the capture is ignored, since the callers need just the file.
  device::ShareCard::Capture(d ? d->AreaImage.Get() : nullptr, LifeToken(),
                             [then = std::move(then)](const std::string& path, std::shared_ptr<engine::Texture2D>) {
                               if (then) then(path);
                             });
}

void SettleShareWindow::OnDownClick() {
  CaptureCard([](const std::string& path) {
    // Saving is nested in the permission step, so SavePhoto runs from that step's callback and not
    // directly after the capture.
    device::ShareCard::SaveWithPermission(
        path, [](const std::string& file) { device::ShareCard::SavePhoto(file, "SaveImageSuccess"); });
  });
}

void SettleShareWindow::OnFaceBookClick() {
  CaptureCard([](const std::string& path) {
    device::ShareCard::ShareImage(path, device::ShareTarget::Facebook, kShareTitleKey);
  });
}

void SettleShareWindow::OnWhatsappClick() {
  CaptureCard([](const std::string& path) {
    device::ShareCard::ShareImage(path, device::ShareTarget::WhatsApp, kShareTitleKey);
  });
}

void SettleShareWindow::OnShareClick() {
  CaptureCard([](const std::string& path) {
    // Of the share targets, only the system share passes a result callback, and the result is
    // merely logged.
    device::ShareCard::ShareImage(path, device::ShareTarget::System, kShareTitleKey, [](int32_t result) {
      Debuger::Log("SettleShareWindow: share result {0}", result);
    });
  });
}

}  // namespace Game::Hall
