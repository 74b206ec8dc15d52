/*
 * Walks the player through deleting the account, one visible page at a time, and sends the request
 * at the end. ShowPage switches pages and stores the kind of proof in mVerifyType, while
 * OnReasonToggle keeps the reason text in mReason. Continue asks for a confirmation, after which
 * StartProof chooses the proof by login type. A successful proof leads to
 * account::OpenDeletionTips, which opens the summary page, and Delete finally sends both stored
 * values.
 */
#include "account/delete_account_window.h"

#include "account/account_security_logic_ctrl.h"
#include "account/account_security_msg_mgr.h"
#include "account/login_data_model.h"
#include "account/signup_window.h"
#include "account/user_data_mgr.h"
#include "core/base_t.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;
using Trelm::UIFramwork::UIManager;

namespace {

constexpr int kClickReasonContinue = 10170;
constexpr int kClickDelete = 10171;
// Indexed by DeleteAccountPage, so the order must match the enum: Tips is 2 and kPages[2] is
// "DeleteTipsRootTrans". A further page also needs the upper limit in ShowPage raised.
constexpr const char* kPages[] = {"AgreementRootTrans", "DeleteResonRootTrans", "DeleteTipsRootTrans",
                                  "DeleteSureRootTrans"};

Game::Hall::UserDataMgr* User() { return World::GetExitsDataCtrl<Game::Hall::UserDataMgr>(); }
std::string Text(const char* key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

}  // namespace

namespace account {

void OpenDeletionTips(int verifyType) {
  UIManager& ui = UIManager::Instance();
  ui.ShowToast("VerifySuccess");
  // The proof may have come from any of these windows or from none, so each is hidden only if the
  // manager finds it.
  for (const char* w : {"VerifyAccountWindow", "SignupWindow", "BindMobileWindow"})
    if (ui.GetWindw(w)) ui.HideWindow(w);
  if (auto* window = ui.PopUpWindow<DeleteAccountWindow>())
    window->ShowPage(static_cast<int>(DeleteAccountPage::Tips), verifyType);
}

}  // namespace account

void DeleteAccountWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  mData = obj ? obj->GetComponent<DeleteAccountWindowDataComponent>() : nullptr;
  if (DeleteAccountWindowDataComponent* d = mData.Get()) {
    if (engine::Transform* list = d->BoundTransform("ToggleContenViewTrans")) {
      // Children without a Toggle are skipped. The others are stored in child order, which later
      // decides the reason that counts when several are on. The stored pointers are plain ones, so
      // the toggles must live as long as this window uses them.
      for (int i = 0; i < list->childCount(); ++i) {
        auto* toggle = list->GetChild(i)->gameObject()->GetComponent<engine::Toggle>();
        if (!toggle) continue;
        mToggles.push_back(toggle);
        AddToggleClickListener(toggle, [this](bool isOn, engine::Toggle* t) { OnReasonToggle(t, isOn); });
      }
    }
    AddButtonClickListener(d->Button("AgreementSureButton"), [this] {
      // Clearing without notification keeps OnReasonToggle from running for each toggle. As that
      // method normally raises the grey cover, the cover is raised by hand on the next line.
      for (engine::Toggle* t : mToggles) t->SetIsOnWithoutNotify(false);
      if (DeleteAccountWindowDataComponent* data = mData.Get()) data->Show("GreyCover", true);
      ShowPage(static_cast<int>(DeleteAccountPage::Reson), mVerifyType);
    });
    for (const char* b : {"AgreementCancelButton", "CloseButton", "ResonCancelButton", "TipsCancelButton", "SureCancelButton"})
      AddButtonClickListener(d->Button(b), [this] { Hide(); });
    AddButtonClickListener(d->Button("ContinueButton"), [this] { Continue(); });
    // The grey cover only swallows the press while no reason is chosen.
    AddButtonClickListener(d->Button("GreyCover"), [] {});
    AddButtonClickListener(d->Button("TipsConfirmButton"), [this] {
      // The proof recorded on the summary page goes on to the request.
      ShowPage(static_cast<int>(DeleteAccountPage::Sure), mVerifyType);
    });
    AddButtonClickListener(d->Button("DeleteButton"), [this] { Delete(); });
  }
  WindowBase::OnAwake();
}

void DeleteAccountWindow::OnShow() {
  WindowBase::OnShow();
  // Requested on each show, ahead of the summary page, which reads its friend and decoration
  // counts from attributeData().
  if (auto* msg = World::GetExitsMsg<Game::Hall::AccountSecurityMsgMgr>()) msg->SendGetAccountAttributeRequest();
  UIEventControl::AddListener(UIEventEnum::VerifyAccountSuccess, this, &DeleteAccountWindow::OnVerifyAccountSuccess);
}

// Removes the listener that OnShow added, so a hidden window does not react to a proof. mReason is
// not cleared: StartProof hides the window for some proofs, and Delete still reads the reason
// after it is shown again.
void DeleteAccountWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::VerifyAccountSuccess, this, &DeleteAccountWindow::OnVerifyAccountSuccess);
}

void DeleteAccountWindow::ShowPage(int page, int verifyType) {
  DeleteAccountWindowDataComponent* d = mData.Get();
  if (!d) return;
  for (const char* p : kPages) d->Show(p, false);
  mVerifyType = verifyType;
  // Guards the index into kPages. A bad number leaves all four pages hidden, since they were
  // switched off above, but the kind of proof is stored all the same.
  if (page < 0 || page > 3) {
    Debuger::Error("DeleteAccountWindow: no page {0}", page);
    return;
  }
  d->Show(kPages[page], true);
  Game::Hall::UserDataMgr* user = User();
  const std::string nick = user ? user->nickName() : std::string();
  if (page == static_cast<int>(DeleteAccountPage::Tips) && user) {
    const AccountAttributeData& a = user->attributeData();
    // The argument order is tied to the localized text: friends, level, decorations, gold,
    // diamonds, nickname. Changing it here would put the wrong numbers into the sentence.
    d->SetText("DeleteTipsContentText", core::Format(Text("DeleteAccountDes"), a.friendNum, user->level(), a.decorationNum,
                                                     user->gold(), user->diamond(), nick));
  } else if (page == static_cast<int>(DeleteAccountPage::Sure)) {
    d->SetText("DeleteSureContentText", core::Format(Text("sureDeleteAccount"), nick));
  }
}

// Finds the reason that counts after a change. A toggle turned on becomes the reason at once. If
// the first and third are on and the third is turned off, the first takes over; if none is left
// on, the grey cover comes back and blocks the way on.
void DeleteAccountWindow::OnReasonToggle(engine::Toggle* changed, bool isOn) {
  DeleteAccountWindowDataComponent* d = mData.Get();
  if (!d) return;
  engine::Toggle* chosen = nullptr;
  if (isOn) {
    chosen = changed;
  } else {
    // Turning one reason off leaves the first one still on as the reason.
    for (engine::Toggle* t : mToggles)
      if (t->isOn()) {
        chosen = t;
        break;
      }
  }
  d->Show("GreyCover", chosen == nullptr);
  if (!chosen) return;
  // The reason is the text shown on the toggle's child named "1", so it is in whatever wording the
  // player sees.
  if (engine::Transform* label = chosen->transform()->Find("1"))
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) mReason = text->text();
}

void DeleteAccountWindow::Continue() {
  const std::map<std::string, std::string> data = {{"Reson:", mReason}};
  ReportEvent(static_cast<ReportEventID>(kClickReasonContinue), ReportEventType::CLICK, &data);
  // The dialog may be answered after this window is destroyed; the token stops the callback from
  // using a dead pointer.
  std::weak_ptr<const void> life = LifeToken();
  UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NORMAL, "DeleteAccountTips",
      [this, life] {
        if (!life.expired()) StartProof();
      },
      {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

void DeleteAccountWindow::StartProof() {
  Game::Hall::UserDataMgr* user = User();
  auto* security = World::GetExitsLogicCtrl<Game::Hall::AccountSecurityLogicCtrl>();
  if (!user || !security) return;
  UIManager& ui = UIManager::Instance();
  // Guest and mobile or password accounts prove ownership in another window, so this one hides.
  // The Facebook and Apple cases leave it shown, which keeps its VerifyAccountSuccess listener
  // registered. Any other login type is logged and goes no further.
  switch (static_cast<LoginType>(user->loginType())) {
    case LoginType::GUEST:
      ui.VisibleWindow("VerifyAccountWindow");
      Hide();
      break;
    case LoginType::MOBILE:
    case LoginType::Pass:
      if (auto* signup = ui.PopUpWindow<SignupWindow>()) signup->SetCodeType(4);
      Hide();
      break;
    case LoginType::FACEBOOK: security->VerifyAccountIsBindFaceBook(); break;
    case LoginType::APPLE: security->VerifyAccountIsBindApple(); break;
    default: Debuger::Error("DeleteAccountWindow: login type {0} has no proof; nothing sent", user->loginType()); break;
  }
}

// The event must carry exactly an int; for any other type std::any_cast throws std::bad_any_cast.
void DeleteAccountWindow::OnVerifyAccountSuccess(const std::any& arg) { account::OpenDeletionTips(std::any_cast<int>(arg)); }

void DeleteAccountWindow::Delete() {
  DeleteAccountWindowDataComponent* d = mData.Get();
  // The button is locked for kDeleteLockSeconds, one second, before the request goes out, so a
  // quick second press does not send it twice.
  if (d) BaseT::DisableButtonFor(d->Button("DeleteButton"), kDeleteLockSeconds);
  if (auto* msg = World::GetExitsMsg<Game::Hall::AccountSecurityMsgMgr>()) msg->SendDeleteAccountRequest(mVerifyType, mReason);
  ReportEvent(static_cast<ReportEventID>(kClickDelete), ReportEventType::CLICK);
}
