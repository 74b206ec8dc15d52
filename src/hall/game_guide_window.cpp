/*
 * Runs the guide from its opening animation to the first game. OnAwake binds the buttons and
 * subscribes to the animation relay; OnShow dresses the two slots for the region, starts the clip
 * and blocks input through mBusy. The clip's events come back through the relay: one types out the
 * tip, the other unlocks the buttons. A game click starts a match, then Finish reports it, sends
 * the guide completion and hides the window. In India the two slots trade both pictures and
 * actions.
 */
#include "hall/game_guide_window.h"

#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/world_manager.h"
#include "engine/anim/legacy_animation.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "hall/match_data_mgr.h"
#include "hall/match_logic_ctrl.h"
#include "net/protocol/dictionary.pb.h"

namespace Game::Hall {

using Trelm::UGUIPro::LocalizationManager;

namespace {

constexpr int32_t kClick = 1;
constexpr int32_t kGuideGameClick = 10219;
constexpr int32_t kGuideCloseClick = 10218;
constexpr int64_t kLudoStake = 300000;
constexpr int32_t kLudoPlayers = 2;

engine::Image* ChildImage(engine::Button* button) {
  if (!button) return nullptr;
  engine::Transform* t = button->transform()->Find("Image");
  return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// Changes the alpha and keeps the colour. A null image is ignored, so callers pass weak lookups
// straight in.
void SetAlpha(engine::Image* image, float a) {
  if (!image) return;
  engine::Color c = image->color();
  c.a = a;
  image->SetColor(c);
}

void SetScale(engine::Button* b, float s) {
  if (b) b->transform()->SetLocalScale(engine::Vector3(s, s, 1));
}

// The first `n` characters (UTF-8) of `s`.
std::string Prefix(const std::string& s, size_t n) {
  // Each round steps over one lead byte and its continuation bytes, so the cut cannot split a
  // character: in "aé" one character takes 1 byte and two take 3.
  size_t i = 0;
  for (size_t count = 0; i < s.size() && count < n; ++count) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

// Counts the bytes that are not UTF-8 continuations, matching the steps of Prefix, so a prefix of
// this length is the whole text.
size_t CharCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

GuideAnimationRelay::GuideAnimationRelay() {
  // The animation reaches these handlers by name, so the texts must match the names used in the
  // clip's events.
  RegisterMethod("OnStatus", &GuideAnimationRelay::OnStatus);
  RegisterMethod("OnFinish", &GuideAnimationRelay::OnFinish);
}

// The click handlers capture a raw window pointer, so they must not run after the window is gone.
void GameGuideWindowDataComponent::GeneratorListener(GameGuideWindow* window) {
  LudoButton = Bound<engine::Button>("LudoButton");
  DominoButton = Bound<engine::Button>("DominoButton");
  CloseButton = Bound<engine::Button>("CloseButton");
  LudoBgImage = Bound<engine::Image>("LudoBgImage");
  DominoBgImage = Bound<engine::Image>("DominoBgImage");
  MessageText = Bound<engine::Text>("MessageText");
  window->AddButtonClickListener(LudoButton.Get(), [window] { window->OnLudoClick(); });
  window->AddButtonClickListener(DominoButton.Get(), [window] { window->OnDominoClick(); });
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
}

void GameGuideWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<GameGuideWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
    mLudoImage = ChildImage(data->LudoButton.Get());
    mDominoImage = ChildImage(data->DominoButton.Get());
    if (engine::Button* close = data->CloseButton.Get()) mCloseImage = close->GetComponent<engine::Image>();
  }
  WindowBase::OnAwake();
  if (engine::Transform* content = mUIContent.Get()) {
    mAnimation = content->gameObject()->GetComponent<engine::Animation>();
    mRelay = content->gameObject()->GetComponent<GuideAnimationRelay>();
  }
  if (GuideAnimationRelay* relay = mRelay.Get()) {
    // The delegates are kept in members because OnDestroy must remove the same ones it finds on
    // the relay.
    mStatusListener = engine::Delegate<void(const std::string&)>(this, &GameGuideWindow::OnStatus);
    mFinishListener = engine::Delegate<void()>(this, &GameGuideWindow::OnFinish);
    relay->statusEvent.Add(mStatusListener);
    relay->finishEvent.Add(mFinishListener);
  }
  mBusy = false;
}

void GameGuideWindow::OnShow() {
  WindowBase::OnShow();
  GameGuideWindowDataComponent* d = mData.Get();
  if (!d) return;
  engine::Button* ludo = d->LudoButton.Get();
  engine::Button* domino = d->DominoButton.Get();
  engine::Image* ludoImage = ludo ? ludo->GetComponent<engine::Image>() : nullptr;
  engine::Image* dominoImage = domino ? domino->GetComponent<engine::Image>() : nullptr;
  if (AppConfig::Instance().AppRegion == AppRegion::India) {
    // The Ludo slot gets the Domino picture here and the reverse. OnLudoClick and OnDominoClick
    // test the same region, so change all three together or a picture will start the other game.
    SetAtlasSprite(kHallAtlas, "domino classic_in", ludoImage, true);
    SetAtlasSprite(kGuideAtlas, "xinshou_domino_in", d->LudoBgImage.Get());
    SetAtlasSprite(kHallAtlas, "Ludo_in", dominoImage, true);
    SetAtlasSprite(kGuideAtlas, "xinshou_ludo_in", d->DominoBgImage.Get());
    SetScale(ludo, 0.85f);
    SetScale(domino, 1.2f);
  } else {
    const bool indonesian = LocalizationManager::Instance().CurrentLanguage() == LanguageType::Indonesia;
    SetAtlasSprite(kHallAtlas, "Ludo_2", ludoImage, true);
    SetAtlasSprite(kGuideAtlas, "xinshou_ludo", d->LudoBgImage.Get());
    SetAtlasSprite(kHallAtlas, indonesian ? "Kamar" : "domino classic", dominoImage, true);
    SetAtlasSprite(kGuideAtlas, "xinshou_domino", d->DominoBgImage.Get());
    // In both branches the slot that shows Ludo is the larger one, at 1.2 against 0.85.
    SetScale(domino, 0.85f);
    SetScale(ludo, 1.2f);
  }
  SetAlpha(mLudoImage.Get(), 0);
  SetAlpha(mDominoImage.Get(), 0);
  SetActive(d->CloseButton.Get(), false);
  if (engine::Animation* a = mAnimation.Get()) a->Play("GuideStart");
  // Set last, once the clip has been started. OnFinish clears it, so the clip has to raise its
  // finish event for the buttons to work.
  mBusy = true;
}

void GameGuideWindow::SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void GameGuideWindow::OnStatus(const std::string& status) {
  if (status != "Speek") return;
  GameGuideWindowDataComponent* d = mData.Get();
  engine::Text* text = d ? d->MessageText.Get() : nullptr;
  if (!text) return;
  const std::string tip = LocalizationManager::Instance().GetText("Guide_tip");
  const float total = static_cast<float>(CharCount(tip));
  // Stops an earlier typing run, so two tweens do not write to the same text.
  TimerManager::CancelTween(mTyping);
  // The tween runs over the character count, and adding 0.5 rounds to the nearest whole character:
  // a value of 12.6 shows 13. The callback holds a raw text pointer, which is one reason OnHide
  // cancels it.
  mTyping = TimerManager::TweenValue(WindowObject.Get(), 0, total, kTypeSeconds, [text, tip](float shown) {
    text->SetText(Prefix(tip, static_cast<size_t>(shown + 0.5f)));
  });
}

void GameGuideWindow::OnFinish() {
  mBusy = false;
  if (engine::Animation* a = mAnimation.Get()) a->Play("xinshouyingdao");
  SetAlpha(mCloseImage.Get(), 1);
  if (GameGuideWindowDataComponent* d = mData.Get()) SetActive(d->CloseButton.Get(), true);
}

void GameGuideWindow::OnDominoClick() {
  if (mBusy) return;
  // The slot shows Ludo in India.
  if (AppConfig::Instance().AppRegion == AppRegion::India)
    StartLudo();
  else
    StartDomino();
}

void GameGuideWindow::OnLudoClick() {
  if (mBusy) return;
  if (AppConfig::Instance().AppRegion == AppRegion::India)
    StartDomino();
  else
    StartLudo();
}

void GameGuideWindow::StartDomino() {
  const int32_t id = static_cast<int32_t>(GameID::DOMINO);
  // Without this row there is no room grade to ask for, so the method returns before Finish: the
  // guide stays open and is not marked as done.
  auto row = ConfigConter::GetModeSelectData(id, 1);
  if (!row) {
    Debuger::Error("GameGuideWindow: no Domino grade 1; nothing sent");
    return;
  }
  if (auto* logic = World::GetExitsLogicCtrl<HallLogicCtrl>()) logic->lastModeData = *row;
  if (auto* match = World::GetExitsDataCtrl<MatchDataMgr>()) match->RecordLastQiuQiuOrDominoInfo(id);
  if (auto* match = World::GetExitsLogicCtrl<MatchLogicCtrl>()) match->GetMatchRoomByServer(GameID::DOMINO, row->UID);
  Finish(id);
}

void GameGuideWindow::StartLudo() {
  const int32_t id = static_cast<int32_t>(GameID::LUDO);
  // Each controller is looked up on its own and skipped when absent; Finish still runs. The
  // request and the record must be given the same stake, player count and modes, or the remembered
  // game will differ from the one started.
  if (auto* match = World::GetExitsLogicCtrl<MatchLogicCtrl>())
    match->VerfiyGoldAndStartMatching(GameID::LUDO, kLudoStake, kLudoPlayers, KorvelDomino::Dictionary::Normal,
                                      KorvelDomino::Dictionary::SportsMode);
  if (auto* data = World::GetExitsDataCtrl<MatchDataMgr>())
    data->RecordLastLudoInfo(id, kLudoPlayers, kLudoStake, KorvelDomino::Dictionary::SportsMode,
                             KorvelDomino::Dictionary::Normal);
  Finish(id);
}

void GameGuideWindow::Finish(int32_t gameId) {
  if (auto* msg = World::GetExitsMsg<HallMsgMgr>()) {
    const HallMsgMgr::ExtraPairs extra{{"gameId", std::to_string(gameId)}};
    msg->ReportEvent(kGuideGameClick, kClick, &extra);
  }
  GuideDone();
  Hide();
}

// Leaving without a game also completes the guide; the click is reported under its own event id
// and without a game id.
void GameGuideWindow::OnCloseClick() {
  if (mBusy) return;
  if (auto* msg = World::GetExitsMsg<HallMsgMgr>())
    msg->ReportEvent(kGuideCloseClick, kClick, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
  GuideDone();
  Hide();
}

void GameGuideWindow::GuideDone() {
  if (auto* msg = World::GetExitsMsg<HallMsgMgr>()) msg->SendNewGuideComp(0);
}

void GameGuideWindow::OnHide() {
  WindowBase::OnHide();
  if (engine::Animation* a = mAnimation.Get()) a->Stop();
  // Cancelled before the text is emptied, so a late tween step cannot write the tip back. The next
  // showing then starts with a blank message.
  TimerManager::CancelTween(mTyping);
  if (GameGuideWindowDataComponent* d = mData.Get())
    if (engine::Text* t = d->MessageText.Get()) t->SetText("");
  mBusy = false;
}

void GameGuideWindow::OnDestroy() {
  // The relay is held weakly and may already be gone. If it is still there, its events must drop
  // this window's delegates before the window is destroyed.
  if (GuideAnimationRelay* relay = mRelay.Get()) {
    relay->statusEvent.Remove(mStatusListener);
    relay->finishEvent.Remove(mFinishListener);
  }
  WindowBase::OnDestroy();
}

}  // namespace Game::Hall
