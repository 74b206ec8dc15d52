/*
 * Runs the card that shows another player's details. ShowPlayerInfo starts listening, stores the
 * player's id and gold and sends a request; the record comes back as an event to OnPlayerDetails,
 * which fills the labels. The stored id is what the friend buttons act on, and the stored gold can
 * take the place of the amount in the record. OnHide stops listening and resets the name, gold,
 * id, signature and head.
 */
#include "shop/profile/player_info_window.h"

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/assets_manager.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/base_t.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_hooks.h"
#include "platform/clipboard.h"
#include "shop/profile/profile_hooks.h"
#include "shop/profile/profile_ui.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using ProfileUi::GenderName;
using ProfileUi::SetTextOf;

namespace {

// Both overloads accept null, so callers can pass a handle's content without checking whether the
// template had that part.
void SetShown(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
template <class C>
void SetShown(C* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void PlayerInfoWindowDataComponent::GeneratorListener(PlayerInfoWindow* window) {
  DiamondTextPro = Bound<engine::Text>("DiamondTextPro");
  GoldTextPro = Bound<engine::Text>("GoldTextPro");
  IDText = Bound<engine::Text>("IDText");
  LevelTextPro = Bound<engine::Text>("LevelTextPro");
  GenderTextPro = Bound<engine::Text>("GenderTextPro");
  CopyIDButton = Bound<engine::Button>("CopyIDButton");
  CloseButton = Bound<engine::Button>("CloseButton");
  AddFriendButton = Bound<engine::Button>("AddFriendButton");
  DeleteFriendButton = Bound<engine::Button>("DeleteFriendButton");
  HeadImagePro = Bound<engine::Image>("HeadImagePro");
  GenderImage = Bound<engine::Image>("GenderImage");
  headHeadFrameCtrl = HeadFrameCtrl::Of(BoundObject("headHeadFrameCtrl"));
  NickNameTrelm_EmojiTextPro = Bound<Trelm_EmojiFramework::Trelm_EmojiTextPro>("NickNameTrelm_EmojiTextPro");
  SignatureTrelm_EmojiTextPro = Bound<Trelm_EmojiFramework::Trelm_EmojiTextPro>("SignatureTrelm_EmojiTextPro");
  DominoWinRateText = Bound<engine::Text>("DominoWinRateText");
  DominoMaxWinText = Bound<engine::Text>("DominoMaxWinText");
  QiuQiuWinRateText = Bound<engine::Text>("QiuQiuWinRateText");
  QiuQiuMaxWinText = Bound<engine::Text>("QiuQiuMaxWinText");
  LudoWinRateText = Bound<engine::Text>("LudoWinRateText");
  LudoKillWinText = Bound<engine::Text>("LudoKillWinText");
  AlreadAddFriendObj = BoundObject("AlreadAddFriendObj");
  // These come after the handles are bound, since they attach to the buttons just found. The
  // lambdas hold the raw window pointer, so they may run only while the window lives.
  window->AddButtonClickListener(CopyIDButton.Get(), [window] { window->OnCopyClick(); });
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  window->AddButtonClickListener(AddFriendButton.Get(), [window] { window->OnAddFriendClick(); });
  window->AddButtonClickListener(DeleteFriendButton.Get(), [window] { window->OnDeleteFriendClick(); });
}

void PlayerInfoWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<PlayerInfoWindowDataComponent>() : nullptr) {
    dataComponent_ = data;
    data->GeneratorListener(this);
  } else {
    // dataComponent_ stays empty in this case, and the methods that fill or read the card return
    // early on that.
    Debuger::Error("PlayerInfoWindow: the template has no PlayerInfoWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void PlayerInfoWindow::Listen(bool on) {
  // Listeners come and go only through here, and a repeated call changes nothing: showing a second
  // player on an open card adds no second pair, and OnDestroy after OnHide removes nothing.
  if (on == listening_) return;
  listening_ = on;
  if (on) {
    UIEventControl::AddListener(UIEventEnum::GetPlayerDetailCallBack, this, &PlayerInfoWindow::OnPlayerDetails);
    UIEventControl::AddListener(UIEventEnum::DeleteFriendSuccess, this, &PlayerInfoWindow::OnDeleteFriendSuccess);
  } else {
    UIEventControl::RemoveListener(UIEventEnum::GetPlayerDetailCallBack, this, &PlayerInfoWindow::OnPlayerDetails);
    UIEventControl::RemoveListener(UIEventEnum::DeleteFriendSuccess, this, &PlayerInfoWindow::OnDeleteFriendSuccess);
  }
}

// A gold of -1 means that the caller has no amount and the record's own is to be shown.
void PlayerInfoWindow::ShowPlayerInfo(int32_t userId, PlayerInfoType type, int64_t gold) {
  PlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // Listening starts before the request is sent, so the answer can't arrive unheard.
  Listen(true);
  playerId_ = userId;
  playerGold_ = gold;
  // At most one of the two buttons is shown: add for a stranger, delete for a friend, and neither
  // for another type.
  SetShown(d->AddFriendButton.Get(), type == PlayerInfoType::StrangerInfo);
  SetShown(d->DeleteFriendButton.Get(), type == PlayerInfoType::FriendInfo);
  if (auto* msg = World::GetExitsMsg<UserMsgMgr>()) msg->SendGetPlayerInfoRequest(userId);
}

// Every record that arrives while shown is taken, as the card has always done.
void PlayerInfoWindow::OnPlayerDetails(const std::any& arg) {
  // The pointer form of any_cast gives null instead of throwing when the event carries another
  // type or nothing, so such an event is dropped.
  const auto* p = std::any_cast<PlayerDetailsHttpModel>(&arg);
  PlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!p || !d) return;
  HeadManager::Instance().GetHeadSpr(p->avatar, d->HeadImagePro.Get());
  SetTextOf(d->NickNameTrelm_EmojiTextPro.Get(), p->name);
  SetTextOf(d->LevelTextPro.Get(), std::to_string(p->levelId));
  // The caller's amount wins unless it is -1. With -1 and a record of 5000, 5000 is formatted;
  // with 0 passed in, the card shows zero whatever the record says.
  SetTextOf(d->GoldTextPro.Get(), VantHelper::OptimizeMoney(playerGold_ == -1 ? p->goldNum : playerGold_));
  SetTextOf(d->IDText.Get(), std::to_string(p->showNumId));
  SetTextOf(d->SignatureTrelm_EmojiTextPro.Get(),
            p->signature.empty() ? Trelm::UGUIPro::LocalizationManager::Instance().GetValue("BioisNull") : p->signature);
  // The one name serves as the localization key here and as the sprite name in the atlas below, so
  // it has to exist in both.
  const char* gender = GenderName(p->gender);
  SetTextOf(d->GenderTextPro.Get(), Trelm::UGUIPro::LocalizationManager::Instance().GetValue(gender));
  SetAtlasSprite(kGenderAtlas, gender, d->GenderImage.Get());
  for (const GameWinRateModel& r : p->gameRatePercentList) {
    // This is a pair of counts, not a percentage: 12 wins in 40 games read "12 of 40". The game id
    // then picks the labels, and an id other than the three below is passed over.
    const std::string rate = core::Format("{0}", r.winCount) + " of " + std::to_string(r.gameCount);
    if (r.gameId == 10023) {
      SetTextOf(d->QiuQiuWinRateText.Get(), rate);
      SetTextOf(d->QiuQiuMaxWinText.Get(), VantHelper::OptimizeMoney(r.singleMostWinGold));
    } else if (r.gameId == 10021) {
      SetTextOf(d->DominoWinRateText.Get(), rate);
      SetTextOf(d->DominoMaxWinText.Get(), VantHelper::OptimizeMoney(r.singleMostWinGold));
    } else if (r.gameId == 10019) {
      SetTextOf(d->LudoWinRateText.Get(), rate);
      // This game shows its kill count where the other two show their best single win.
      SetTextOf(d->LudoKillWinText.Get(), std::to_string(r.killCount));
    }
  }
}

void PlayerInfoWindow::OnCopyClick() {
  PlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d || !d->IDText.Get()) return;
  // Copies what the label shows, which OnPlayerDetails fills from showNumId; playerId_, used for
  // requests, is a separate value.
  platform::Clipboard::SetText(d->IDText.Get()->text());
  Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("CopySuccess");
}

void PlayerInfoWindow::OnAddFriendClick() {
  PlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // The button gives way to the mark at once, without waiting for an answer. OnHide takes the mark
  // down, and the next ShowPlayerInfo decides about the button.
  SetShown(d->AddFriendButton.Get(), false);
  SetShown(d->AlreadAddFriendObj.Get(), true);
  const UserDataMgr* u = World::GetExitsDataCtrl<UserDataMgr>();
  // An unset hook means that nothing is sent, and without user data the sender's id is 0.
  if (HallHooks::sendAddFriendRequest) HallHooks::sendAddFriendRequest(u ? u->id() : 0, playerId_, 1);
}

void PlayerInfoWindow::OnDeleteFriendClick() {
  PlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // Blocks the button for a moment so that a quick second tap doesn't raise the question twice.
  BaseT::DisableButtonFor(d->DeleteFriendButton.Get(), 0.3f);
  // The id is copied so that confirming acts on the player the question was about, even if the
  // card shows someone else or is gone by then.
  const int32_t id = playerId_;
  // Nothing is deleted until the confirm callback runs. The card itself stays open until
  // DeleteFriendSuccess arrives and hides it.
  Trelm::UIFramwork::UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NORMAL, "FriendDeleteTips", [id] { ProfileHooks::deleteFriend(id); }, {}, "confirm",
      "cancel", true, "CommonTip");
}

void PlayerInfoWindow::OnHide() {
  WindowBase::OnHide();
  // Ends listening with the hide, so a record that comes in later isn't written over the fields
  // reset below.
  Listen(false);
  PlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  SetShown(d->AlreadAddFriendObj.Get(), false);
  SetTextOf(d->NickNameTrelm_EmojiTextPro.Get(), " ");
  SetTextOf(d->GoldTextPro.Get(), "0");
  SetTextOf(d->IDText.Get(), "0");
  SetTextOf(d->SignatureTrelm_EmojiTextPro.Get(), "");
  if (engine::Image* head = d->HeadImagePro.Get()) head->SetSprite(HeadManager::Instance().GetDefaultHeadSprite());
}

void PlayerInfoWindow::OnDestroy() {
  // Covers a card destroyed without being hidden first, which would leave the event system calling
  // a dead window.
  Listen(false);
  WindowBase::OnDestroy();
}

void RegisterPlayerInfoWindow() {
  // The window and the reader of its data component belong together: OnAwake looks for that
  // component on the window's object and can fill nothing without it.
  Trelm::UIFramwork::WindowRegistry::Register<PlayerInfoWindow>();
  Trelm::UIFramwork::RegisterBindingReader<PlayerInfoWindowDataComponent>("PlayerInfoWindowDataComponent");
}

}  // namespace Game::Hall
