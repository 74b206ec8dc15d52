/*
 * Links the championship's server messages to the display at the Domino table. The message manager
 * turns the continue and finish broadcasts and the rank-reward answer into UI events. The control
 * loads the display template, keeps it for later calls and switches the dialog theme with it. The
 * display takes its numbers from the start and rank messages held by the hall data manager, so
 * those messages have to be stored before its events are raised. Data managers are held as raw
 * pointers beside a life token, and the HTTP answer, the countdown timer and the button click
 * check a token or weak pointer before touching their target.
 */
#include "competition/championship/championship_game.h"

#include "assets/assets_manager.h"
#include "competition/championship/champ_readers.h"
#include "competition/championship/championship_data_mgr.h"
#include "core/base_t.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/missing_service.h"
#include "core/util/time_helper.h"
#include "core/util/utils.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/outside_text.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "net/http_manager.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/championship_game.pb.h"
#include "net/url_define.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

using nlohmann::json;
namespace CG = KorvelDomino::ChampionshipGame;
namespace D = KorvelDomino::Dictionary;
using Trelm::UIFramwork::SelectWindowTheme;
using Trelm::UIFramwork::UIHooks;

namespace {

// Accepts null, so callers can pass the result of a weak pointer's Get() directly. An object
// already in the wanted state is left alone.
void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

std::string Text(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

}  // namespace

// ---- messages ----

void ChampionshipGameMsgMgr::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<ChampionshipGameDataMgr>();
  dataHallMgr = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  GameNetEventCtrl::AddListener(D::ContinueMatchChampionshipGamePub,
                                [this](const auto& b) { OnContinueMatchChampionshipGamePub(b); });
  GameNetEventCtrl::AddListener(D::ChampionshipGameFinishPub, [this](const auto& b) { OnChampionshipGameFinishPub(b); });
  // The dialog theme follows the display at the table as long as the hall world lives.
  auto life = dataHallMgr ? dataHallMgr->LifeToken() : std::weak_ptr<const void>();
  // The hook captures this local copy and the token instead of the message manager itself. Without
  // a hall data manager the token is empty, which counts as expired, so the theme falls back to
  // NORMAL.
  ChampionshipDataMgr* hall = dataHallMgr;
  UIHooks::selectWindowTheme = [hall, life] {
    return hall && !life.expired() ? hall->popTheme : SelectWindowTheme::NORMAL;
  };
}

void ChampionshipGameMsgMgr::OnDestroy() {
  // The two listeners capture a bare this with no life token, so they must be gone before the
  // manager is.
  GameNetEventCtrl::RemoveListener(D::ContinueMatchChampionshipGamePub);
  GameNetEventCtrl::RemoveListener(D::ChampionshipGameFinishPub);
  // Replaces the closure from OnCreate with a fixed answer, so dialogs opened after the hall world
  // has gone get the normal style.
  UIHooks::selectWindowTheme = core::Standby([] { return SelectWindowTheme::NORMAL; });
}

// Without a network manager the request is dropped silently; there is no retry.
void ChampionshipGameMsgMgr::ContinueMatchChampionshipGameReq(const std::string& championshipId) {
  CG::ContinueMatchChampionshipGameReq req;
  req.set_championshipid(championshipId);
  if (NetWorkManager* net = NetWorkManager::Instance())
    net->SendMsg(SocketMsgType::hallMsg, D::ContinueMatchChampionshipGame, req);
}

void ChampionshipGameMsgMgr::OnContinueMatchChampionshipGamePub(const std::vector<uint8_t>& body) {
  auto m = DecodeChampBody<CG::ContinueMatchChampionshipGamePub>(body, "ContinueMatchChampionshipGamePub");
  if (!m) return;
  Debuger::ColorLog(LogColor::Magenta, "ContinueMatchChampionshipGamePub {0}", m->ShortDebugString());
  // The message is moved into the event's shared copy, so the log line above has to come first.
  // Nothing is stored in a data manager: a listener gets the message from the event or not at all.
  UIEventControl::Dispatch(UIEventEnum::ChampContinueSucc,
                           std::make_shared<const CG::ContinueMatchChampionshipGamePub>(std::move(*m)));
}

void ChampionshipGameMsgMgr::OnChampionshipGameFinishPub(const std::vector<uint8_t>& body) {
  auto m = DecodeChampBody<CG::ChampionshipGameFinishPub>(body, "ChampionshipGameFinishPub");
  if (!m) return;
  Debuger::ColorLog(LogColor::Magenta, "ChampionshipGameFinishPub {0}", m->ShortDebugString());
  // Unlike the continue event, this one carries just the championship id.
  UIEventControl::Dispatch(UIEventEnum::ChampGameOver, m->championshipid());
}

void ChampionshipGameMsgMgr::GetRankReward(const std::string& champId) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["championshipId"] = champId;
  auto life = LifeToken();
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + kRankRewardPath, body,
      [this, life](const std::string& text) {
        // The answer can arrive after the hall world was torn down; the weak token is tested
        // before this is used.
        if (!life.expired()) OnGetRankReward(text);
      },
      nullptr);
}

void ChampionshipGameMsgMgr::OnGetRankReward(const std::string& text) {
  // The HTTP client has logged an answer that is not JSON.
  const json j = engine::ParseOutsideJson(text, kRankRewardPath);
  if (!j.is_object()) return;
  const auto code = core::ReadNumber<int32_t>(j, "resultCode", {}, core::NumberText::Accepted);
  if (!code) return;
  // A refusal shows its code as a toast, keeps the reward data of the last accepted answer and
  // raises no event. An answer without a readable code has already ended above, with no toast.
  if (*code != 200) {
    Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast(*code);
    return;
  }
  auto it = j.find("data");
  // An accepted answer without "data" stores JSON null over the earlier reward, and the event
  // still goes out, so listeners must cope with null.
  if (dataMgr) dataMgr->set_rankRewardInfo(it != j.end() ? *it : json());
  UIEventControl::Dispatch(UIEventEnum::GetRankReward);
}

// ---- the control on the table's node ----

ChampionshipDataMgr* ChampionshipGameCtrl::Data() const { return dataLife_.expired() ? nullptr : dataMgr; }

void ChampionshipGameCtrl::Awake() {
  templatePath = core::Format("{0}{1}", kTemplateFolder, kTemplateName);
  itemShown = false;
  msgMgr = World::GetExitsMsg<ChampionshipGameMsgMgr>();
  dataMgr = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  // Data() tests this token before handing out dataMgr, because the hall world may be torn down
  // before the table's node.
  dataLife_ = dataMgr ? dataMgr->LifeToken() : std::weak_ptr<const void>();
  if (ChampionshipDataMgr* d = Data()) {
    d->popTheme = SelectWindowTheme::NORMAL;
    // A start message that is already stored brings the display up at once. Without one, nothing
    // is loaded here and the theme stays NORMAL.
    if (d->champGameStartPub) ShowChampionshipItem();
  }
}

// Can be called repeatedly: the template is instantiated while no live display exists, and later
// calls just lay it out again, set the theme and refill it.
void ChampionshipGameCtrl::ShowChampionshipItem() {
  if (!itemObject) {
    engine::GameObject* obj = AssetsManager::Instance().InstansObj(templatePath, transform(), true, true, true);
    if (!obj) {
      Debuger::Error("ChampionshipGameCtrl: the display \"{0}\" does not load", templatePath);
      return;
    }
    auto* item = obj->GetComponent<ChampionshipGameItem>();
    if (!item) {
      // Without its item the display cannot show anything: it is not kept and the dialogs keep
      // their normal style.
      Debuger::Error("ChampionshipGameCtrl: the display \"{0}\" has no ChampionshipGameItem", templatePath);
      AssetsManager::Instance().ReleaseObj(obj, true);
      return;
    }
    // Both references are set together after both checks have passed, so a failed attempt leaves
    // them empty and the next call loads again.
    itemObject = obj;
    gameItem = item;
  }
  // Zero offsets put the rect's edges exactly on its anchors. With an anchorMin of {0, 0} and the
  // anchorMax of {1, 1} set here, the display fills its parent.
  if (auto* rect = itemObject->transform()->AsRect()) {
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
  itemShown = true;
  if (ChampionshipDataMgr* d = Data()) d->popTheme = SelectWindowTheme::CHAMPSHIP;
  if (ChampionshipGameItem* item = gameItem.Get()) item->SetBasicInfo();
}

// Gives the display back and returns the theme to NORMAL, so that dialogs opened after leaving the
// table lose the championship style. Data() yields null if the hall data manager went first.
void ChampionshipGameCtrl::OnDestroy() {
  if (engine::GameObject* obj = itemObject.Get()) AssetsManager::Instance().ReleaseObj(obj);
  itemObject = nullptr;
  gameItem = nullptr;
  itemShown = false;
  if (ChampionshipDataMgr* d = Data()) d->popTheme = SelectWindowTheme::NORMAL;
}

// ---- the display ----

ChampionshipDataMgr* ChampionshipGameItem::Data() const { return dataLife_.expired() ? nullptr : dataMgr; }

void ChampionshipGameItem::Bind() {
  // Both Awake and OnEnable call this, so the fields are ready whichever runs first; a second call
  // on the same object stops here.
  if (boundFor_.Get() == gameObject()) return;
  boundFor_ = gameObject();
  gameInfoBtn = Bound<engine::Button>("gameInfoBtn");
  roundInfo = Bound<engine::CanvasGroup>("roundInfo");
  startRank = Bound<engine::Text>("startRank");
  endTime = Bound<engine::Text>("endTime");
  leftTopBar = BoundObject("leftTopBar");
  roundTxt = Bound<engine::Text>("roundTxt");
  scoreTxt = Bound<engine::Text>("scoreTxt");
  rankTxt = Bound<engine::Text>("rankTxt");
}

void ChampionshipGameItem::Awake() {
  Bind();
  // The banner and the bar start hidden; PlayRoundInfo and PlayEnterAnimation switch them on when
  // their animations need them.
  if (engine::CanvasGroup* g = roundInfo.Get()) SetActive(g->gameObject(), false);
  SetActive(leftTopBar.Get(), false);
  dataMgr = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  dataLife_ = dataMgr ? dataMgr->LifeToken() : std::weak_ptr<const void>();
}

void ChampionshipGameItem::OnEnable() {
  Bind();
  // Keeps a repeated enable from registering the two event listeners twice, which would play the
  // banner twice per start message.
  if (listening_) return;
  listening_ = true;
  UIEventControl::AddListener(UIEventEnum::ChampStartRankInfo, this, &ChampionshipGameItem::OnStartRankInfo);
  UIEventControl::AddListener(UIEventEnum::ChampRankUpdate, this, &ChampionshipGameItem::OnRankUpdate);
  if (engine::Button* b = gameInfoBtn.Get()) {
    engine::Weak<ChampionshipGameItem> self(this);
    // Clears whatever handlers the button had, not just this display's own, so one click plays the
    // banner once.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self] {
      if (ChampionshipGameItem* item = self.Get()) item->PlayRoundInfo();
    });
  }
}

void ChampionshipGameItem::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  UIEventControl::RemoveListener(UIEventEnum::ChampStartRankInfo, this, &ChampionshipGameItem::OnStartRankInfo);
  UIEventControl::RemoveListener(UIEventEnum::ChampRankUpdate, this, &ChampionshipGameItem::OnRankUpdate);
  if (engine::Button* b = gameInfoBtn.Get()) b->onClick.RemoveAllListeners();
}

void ChampionshipGameItem::OnDestroy() {
  // Drops the listeners if the display is destroyed while enabled. After an ordinary disable the
  // flag is already false and this does nothing.
  OnDisable();
  // The countdown timer is attached to the info button's object, not to this component, so it is
  // cancelled there.
  if (engine::Button* b = gameInfoBtn.Get()) BaseT::CancelTweens(b->gameObject());
  roundSequence.Kill();
}

void ChampionshipGameItem::StartEndTime() {
  engine::Button* b = gameInfoBtn.Get();
  if (!b) return;
  // SetBasicInfo and each rank update come through here; without the cancel every call would leave
  // one more timer running. The one-second interval starts afresh each time.
  BaseT::CancelTweens(b->gameObject());
  engine::Weak<ChampionshipGameItem> self(this);
  BaseT::DelayCallRepeat(b->gameObject(), 1.0f, -1, [self] {
    if (ChampionshipGameItem* item = self.Get()) item->RefreshEndTime();
  });
}

void ChampionshipGameItem::SetBasicInfo() {
  ChampionshipDataMgr* d = Data();
  const CG::ChampionshipGameStartPub* start = d ? d->champGameStartPub.get() : nullptr;
  // Without a start message the rank is blanked, while the banner texts below keep what they had.
  if (engine::Text* t = startRank.Get()) t->SetText(start ? std::to_string(start->currentrank()) : std::string());
  StartEndTime();
  if (start) {
    if (engine::Text* t = roundTxt.Get()) t->SetText(core::Format(Text("cg_round"), start->currentgameindex()));
    if (engine::Text* t = scoreTxt.Get()) t->SetText(std::to_string(start->currentscore()));
    if (engine::Text* t = rankTxt.Get()) t->SetText(std::to_string(start->currentrank()));
  }
  PlayEnterAnimation();
  // The empty argument is fine because the handler reads the stored message, not the event. It
  // plays the round banner, and without a start message it only logs.
  OnStartRankInfo({});
}

void ChampionshipGameItem::PlayEnterAnimation() {
  engine::GameObject* bar = leftTopBar.Get();
  if (!bar) return;
  engine::Transform* t = bar->transform();
  // Stops a slide still in progress, so that two tweens do not pull the bar to different heights.
  engine::Tweens::Kill(t);
  t->SetLocalPosition({0, kBarTop, 0});
  engine::Weak<engine::GameObject> weakBar(bar);
  // The bar waits 0.5 s at y 200, is switched on as the slide starts, and reaches y 0 after
  // another 0.5 s, one second after the call. OutBack carries it slightly below 0 before it
  // settles.
  engine::TweenLocalMoveY(t, 0.0f, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.5f).OnStart([weakBar] {
    SetActive(weakBar.Get(), true);
  });
}

void ChampionshipGameItem::OnStartRankInfo(const std::any&) {
  ChampionshipDataMgr* d = Data();
  const CG::ChampionshipGameStartPub* start = d ? d->champGameStartPub.get() : nullptr;
  if (!start) {
    Debuger::Warn("ChampionshipGameItem: no start message; the banner is not played");
    return;
  }
  if (engine::Text* t = roundTxt.Get()) t->SetText("Round" + std::to_string(start->currentgameindex()));
  if (engine::Text* t = scoreTxt.Get()) t->SetText(std::to_string(start->currentscore()));
  if (engine::Text* t = rankTxt.Get()) t->SetText(std::to_string(start->currentrank()));
  PlayRoundInfo();
}

// Changes the standing rank text but not rankTxt in the banner, which keeps the rank of the last
// start message.
void ChampionshipGameItem::OnRankUpdate(const std::any&) {
  ChampionshipDataMgr* d = Data();
  const CG::ChampionshipRankPub* rank = d ? d->champGameRankPub.get() : nullptr;
  if (!rank) {
    Debuger::Warn("ChampionshipGameItem: a rank update without a rank message; ignored");
    return;
  }
  if (engine::Text* t = startRank.Get()) t->SetText(std::to_string(rank->currentrank()));
  StartEndTime();
}

void ChampionshipGameItem::PlayRoundInfo() {
  engine::CanvasGroup* group = roundInfo.Get();
  if (!group) return;
  // A click or a new start message while the banner is up restarts it instead of running two fades
  // on the same group.
  roundSequence.Kill();
  roundSequence = engine::Tweens::CreateSequence();
  const int halfWidth = engine::Screen::width / 2;
  // Integer division of the negated height: on a 1920 x 1080 screen the banner is placed at (960,
  // -540).
  const int halfHeight = (-engine::Screen::height) / 2;
  group->transform()->SetLocalPosition({static_cast<float>(halfWidth), static_cast<float>(halfHeight), 0});
  SetActive(group->gameObject(), true);
  // The group is already active during the first 0.5 s wait, so it has to be fully transparent or
  // it would flash up before the fade.
  group->alpha = 0.0f;
  engine::Weak<engine::CanvasGroup> weak(group);
  // Runs 3.5 s in total: 0.5 s wait, 0.5 s fade in, 2 s hold and 0.5 s fade out, after which the
  // group is switched off.
  roundSequence.AppendInterval(0.5f)
      .Append(engine::TweenFade(group, 1.0f, 0.5f))
      .AppendInterval(2.0f)
      .Append(engine::TweenFade(group, 0.0f, 0.5f))
      .AppendCallback([weak] {
        if (engine::CanvasGroup* g = weak.Get()) SetActive(g->gameObject(), false);
      });
  roundSequence.SetTarget(group);
}

// Works from the message's end time on each tick instead of counting a member down, so a late or
// skipped tick causes no drift.
void ChampionshipGameItem::RefreshEndTime() {
  ChampionshipDataMgr* d = Data();
  const CG::ChampionshipGameStartPub* start = d ? d->champGameStartPub.get() : nullptr;
  // The start message is cleared when the table goes while the display still ticks.
  if (engine::Text* t = endTime.Get())
    t->SetText(start ? TimeHelper::FormatCountdownHms(start->endtime()) : std::string("00:00:00"));
}

// ShowChampionshipItem expects this component on the loaded template, so the registration has to
// come before the first display is loaded.
void RegisterChampionshipGame() {
  Trelm::UIFramwork::RegisterBindingReader<ChampionshipGameItem>("ChampionshipGameItem");
}

}  // namespace Game::Hall
