/*
 * Builds a shareable card of the player's own rank and saves it or sends it to a share target.
 * Fill draws the card from the rank held in SegmentDataMgr and the account data, on show and again
 * on each SegmentLists event while the window is open. The buttons go through CaptureCard, which
 * has the card turned into a picture; its callback gets the file path and passes it on to saving
 * or sharing. Clicks on save and share results of 2 are reported through HallMsgMgr.
 */
#include "competition/segments/segment_share_window.h"

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "competition/segments/segment_data.h"
#include "competition/segments/segment_data_mgr.h"
#include "competition/segments/set_segment_icon.h"
#include "core/format.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "device/share_card.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::UGUIPro::LocalizationManager;

namespace {

constexpr int32_t kClick = 1;

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// Binds the template's parts before it attaches the clicks, since the listeners are given the
// bound buttons.
void SegmentShareWindowDataComponent::GeneratorListener(SegmentShareWindow* w) {
  BaseMapImage = Bound<engine::Image>("BaseMapImage");
  CloseButton = Bound<engine::Button>("CloseButton");
  IconTxtImage = Bound<engine::Image>("IconTxtImage");
  RootSetSegmentIcon = Bound<SetSegmentIcon>("RootSetSegmentIcon");
  KuangObj = BoundObject("KuangObj");
  StartBgObj = BoundObject("StartBgObj");
  StartNumTextPro = Bound<engine::Text>("StartNumTextPro");
  RankBgObj = BoundObject("RankBgObj");
  RankNumTextPro = Bound<engine::Text>("RankNumTextPro");
  HeadHeadCtrl = BoundObject("HeadHeadCtrl");
  HeadFrameHeadFrameCtrl = BoundObject("HeadFrameHeadFrameCtrl");
  NameTextPro = Bound<engine::Text>("NameTextPro");
  DownButton = Bound<engine::Button>("DownButton");
  FaceBookButton = Bound<engine::Button>("FaceBookButton");
  WhatsappButton = Bound<engine::Button>("WhatsappButton");
  ShareButton = Bound<engine::Button>("ShareButton");
  QRCodeObj = BoundObject("QRCodeObj");
  QRCodeEngObj = BoundObject("QRCodeEngObj");
  w->AddButtonClickListener(CloseButton.Get(), [w] { w->Hide(); });
  w->AddButtonClickListener(DownButton.Get(), [w] { w->OnDownClick(); });
  w->AddButtonClickListener(FaceBookButton.Get(), [w] { w->OnFaceBookClick(); });
  w->AddButtonClickListener(WhatsappButton.Get(), [w] { w->OnWhatsappClick(); });
  w->AddButtonClickListener(ShareButton.Get(), [w] { w->OnShareClick(); });
}

// Language id 0 is treated as 2 and other ids stay as they are: 0 gives 2, 1 gives 1, 5 gives 5.
// OnAwake shows QRCodeObj for 2 and QRCodeEngObj for 1; with another id both are hidden.
int32_t SegmentShareWindow::CardLanguage(LanguageType current) {
  const auto id = static_cast<int32_t>(current);
  return id == 0 ? 2 : id;
}

void SegmentShareWindow::OnAwake() {
  dataMgr = World::GetExitsDataCtrl<SegmentDataMgr>();
  hallMsgMgr = World::GetExitsMsg<HallMsgMgr>();
  engine::GameObject* obj = WindowObject.Get();
  SegmentShareWindowDataComponent* d = obj ? obj->GetComponent<SegmentShareWindowDataComponent>() : nullptr;
  if (d) {
    mData = d;
    d->GeneratorListener(this);
  } else {
    Debuger::Error("SegmentShareWindow: the template has no SegmentShareWindowDataComponent");
  }
  mLanguage = CardLanguage(LocalizationManager::Instance().CurrentLanguage());
  if (d) {
    Show(d->QRCodeObj.Get(), mLanguage == 2);
    Show(d->QRCodeEngObj.Get(), mLanguage == 1);
  }
  WindowBase::OnAwake();
}

void SegmentShareWindow::OnShow() {
  WindowBase::OnShow();
  // Listens while the window is shown, so a rank that arrives late still reaches the card. The
  // flag keeps a repeated show from adding the listener twice.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::SegmentLists, this, &SegmentShareWindow::Fill);
    mListening = true;
  }
  Fill();
}

void SegmentShareWindow::StopListening() {
  if (!mListening) return;
  UIEventControl::RemoveListener(UIEventEnum::SegmentLists, this, &SegmentShareWindow::Fill);
  mListening = false;
}

void SegmentShareWindow::OnHide() {
  WindowBase::OnHide();
  StopListening();
  if (SegmentShareWindowDataComponent* d = mData.Get())
    if (SetSegmentIcon* icon = d->RootSetSegmentIcon.Get()) icon->RelaseObj();
}

void SegmentShareWindow::OnDestroy() {
  StopListening();
  WindowBase::OnDestroy();
}

// Can run several times in one showing, so it sets the parts for both cases, with and without a
// rank. own points into the data manager's held rank; it serves this call and is not kept.
void SegmentShareWindow::Fill(const std::any&) {
  SegmentShareWindowDataComponent* d = mData.Get();
  if (!d) return;
  const RankData* own = dataMgr && dataMgr->userRank ? &*dataMgr->userRank : nullptr;
  mHasRank = own != nullptr;
  engine::Image* tierName = d->IconTxtImage.Get();
  Show(tierName ? tierName->gameObject() : nullptr, mHasRank);
  Show(d->RankBgObj.Get(), mHasRank);
  const bool stars = own && ShowsStars(own->rankNo, own->starSize);
  Show(d->StartBgObj.Get(), stars);
  // stars can be true only when own is set, so the count is read without another check.
  if (stars)
    if (engine::Text* t = d->StartNumTextPro.Get()) t->SetText(std::to_string(own->starSize));
  if (own) {
    if (engine::Text* t = d->RankNumTextPro.Get()) t->SetText(core::Format("No.{0}", own->ranking));
    if (tierName) {
      auto sprite = AssetsManager::Instance().LoadAtlasSprite(AssetPathConfig::SegmentLoadAtlas,
                                                              core::Format("Segment_{0}", own->rankNo));
      // A missing picture is logged and the empty sprite is still set, so the card does not keep
      // the name of another tier.
      if (!sprite) Debuger::Error("SegmentShareWindow: no tier name picture Segment_{0}", own->rankNo);
      tierName->SetSprite(sprite);
    }
  }
  // Without a rank there is no tier to show; an emblem of an earlier fill goes.
  if (SetSegmentIcon* icon = d->RootSetSegmentIcon.Get()) icon->InitDataShow(own ? own->rankNo : 0, kIconSize, kIconSize);
  // Without a rank the head falls back to kNoRankHead with dynamic id 0, and the frame below to
  // ornament 0.
  if (HeadCtrl* head = HeadCtrl::Of(d->HeadHeadCtrl.Get()))
    head->LoadHead(own ? own->headImg : std::string(kNoRankHead), own ? own->faceDynamicID : 0);
  if (HeadFrameCtrl* frame = HeadFrameCtrl::Of(d->HeadFrameHeadFrameCtrl.Get()))
    frame->PlaySpine(own ? own->ornamentID : 0, DefaultHeadFrameType::Common);
  if (engine::Text* name = d->NameTextPro.Get()) {
    const UserDataMgr* user = HallWorld::UserData;
    // The nickname comes from the service: shown as written, never as markup.
    name->SetSupportRichText(false);
    // Name and id come from the account data, not from the rank, so a player without a rank still
    // gets them; without account data the text is emptied.
    name->SetText(user ? core::Format("{0}\nID:{1}", user->nickName(), user->prettyId()) : std::string());
  }
}

// ---- buttons ----

void SegmentShareWindow::Report(int32_t id) {
  // The cast gives the null its pointer type, which selects the ReportEvent form that takes
  // ExtraPairs; no extra pairs go with the report.
  if (hallMsgMgr) hallMsgMgr->ReportEvent(id, kClick, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

// Saving and sharing both start here, with BaseMapImage as the part to capture. LifeToken is
// handed over with the callback, because the callbacks capture this window.
void SegmentShareWindow::CaptureCard(Captured then) {
  SegmentShareWindowDataComponent* d = mData.Get();
  device::ShareCard::Capture(d ? d->BaseMapImage.Get() : nullptr, LifeToken(), std::move(then));
}

// The click is reported before the capture, so it counts even when saving fails later; a share is
// reported from its result instead.
void SegmentShareWindow::OnDownClick() {
  Report(kReportSave);
  CaptureCard([this](const std::string& path, std::shared_ptr<engine::Texture2D> picture) {
    OnDownButtonClick(path, std::move(picture));
  });
}

void SegmentShareWindow::OnDownButtonClick(const std::string& path, std::shared_ptr<engine::Texture2D>) {
  device::ShareCard::SaveWithPermission(path, [this](const std::string& file) { SavePhoto(file); });
}

void SegmentShareWindow::SavePhoto(const std::string& path) { device::ShareCard::SavePhoto(path, kSaveSuccessToast); }

void SegmentShareWindow::Share(device::ShareTarget target, int32_t report) {
  CaptureCard([this, target, report](const std::string& path, std::shared_ptr<engine::Texture2D>) {
    device::ShareCard::ShareImage(path, target, kShareTitleKey, [this, report](int32_t result) {
      // Result 2 is the one that sends the report; another value, for example 1, is just logged.
      // The report id comes from the button that was pressed.
      if (result == 2)
        Report(report);
      else
        Debuger::Log("SegmentShareWindow: share result {0}", result);
    });
  });
}

void SegmentShareWindow::OnFaceBookClick() { Share(device::ShareTarget::Facebook, kReportFacebook); }
void SegmentShareWindow::OnWhatsappClick() { Share(device::ShareTarget::WhatsApp, kReportWhatsApp); }
void SegmentShareWindow::OnShareClick() { Share(device::ShareTarget::System, kReportSystemShare); }

void RegisterSegmentShareWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<SegmentShareWindow>();
  Trelm::UIFramwork::RegisterBindingReader<SegmentShareWindowDataComponent>("SegmentShareWindowDataComponent");
}

}  // namespace Game::Hall
