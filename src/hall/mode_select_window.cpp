/*
 * Fills a pooled list with one item per grade row of the chosen game and turns a click into a room
 * request to the server. ShowModes sets the game and builds the items; an item passes its click to
 * the window, which keeps the row in mClicked and sends the request. The answer arrives as an
 * event in OnServerModeData, which compares the assigned grade with mClicked and hands a row to
 * HallLogicCtrl; a quick start goes to HallLogicCtrl with mClicked empty. The listeners are
 * registered from OnShow to OnHide. A second, small window shows the QiuQiu lock and opens the
 * grade list for that game.
 */
#include "hall/mode_select_window.h"

#include <string>

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_hooks.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "hall/match_data_mgr.h"
#include "hall/match_msg_mgr.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;

namespace {

constexpr int32_t kClick = 1;
constexpr int32_t kQiuQiuModeRoomClick = 10047;
constexpr int32_t kFreeTaskEnterClick = 10084;
constexpr int32_t kDominoModeRoomClick = 10046;
constexpr int32_t kLudoModeRoomClick = 10048;
constexpr int32_t kQiuQiuModeClick = 10016;
constexpr int32_t kShopEntryNoGold = 14;
constexpr float kQuickStartLock = 0.5f;

constexpr int32_t QiuQiuId() { return static_cast<int32_t>(GameID::QiuQiu); }
constexpr int32_t DominoId() { return static_cast<int32_t>(GameID::DOMINO); }

// A part that the template lacks gives a null text here and is skipped.
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// The event is dropped when no HallMsgMgr exists. `extra` may be null for an event without
// details.
void Report(int32_t id, const HallMsgMgr::ExtraPairs* extra) {
  if (auto* msg = World::GetExitsMsg<HallMsgMgr>()) msg->ReportEvent(id, kClick, extra);
}

}  // namespace

// ---- ModeItem ----

void ModeItem::Bind() {
  // Runs from Awake and from SetItemData, whichever comes first, so an item can be filled before
  // its Awake. The flag keeps the click listener from being added again on each refill, which
  // would send one click several times.
  if (mBound) return;
  mBound = true;
  ClampText = Bound<engine::Text>("ClampText");
  CanBringText = Bound<engine::Text>("CanBringText");
  BestText = Bound<engine::Text>("BestText");
  button = Bound<engine::Button>("button");
  BgRectTrans = BoundTransform("BgRectTrans");
  if (auto* t = BoundTransform("BottomBg")) BottomBg = t->gameObject();
  coverItem = Bound<ModeItem>("coverItem");
  animator = Bound<engine::Animator>("animator");
  if (engine::Button* b = button.Get()) {
    // The listener holds a weak handle, so a click that comes after the item is gone does nothing.
    engine::Weak<ModeItem> self(this);
    b->onClick.AddListener([self] {
      if (ModeItem* item = self.Get()) item->OnClick();
    });
  }
}

void ModeItem::Awake() { Bind(); }

// Runs again each time a pooled item is reused, so the visual switches are set in both directions
// instead of trusting what the last row left. With a null row it returns early: the old texts
// stay, but mData is empty and OnClick then does nothing.
void ModeItem::SetItemData(std::shared_ptr<ModeSelectData> data, int index, int32_t gameId, ModeSelectWindow* window) {
  Bind();
  mData = std::move(data);
  mIndex = index;
  mGameId = gameId;
  mWindow = window;
  // mWindow is a raw pointer that does not keep the window alive. OnClick follows it only while
  // this token has not expired; with no window the token is empty and counts as expired.
  mWindowLife = window ? window->LifeToken() : std::weak_ptr<const void>();
  if (!mData) return;
  const ModeSelectData& row = *mData;
  const bool qiuqiu = gameId == QiuQiuId();
  if (engine::GameObject* bottom = BottomBg.Get()) bottom->SetActive(qiuqiu);
  SetText(BestText.Get(), VantHelper::OptimizeBest(row.Bets));
  // A maximum of 0 leaves the text empty; otherwise it reads minimum, slash, maximum.
  SetText(CanBringText.Get(), row.MaxCanBringRange != 0 ? VantHelper::OptimizeBest(row.MinCanBringRange) + "/" +
                                                              VantHelper::OptimizeBest(row.MaxCanBringRange)
                                                        : std::string());
  // A maximum of -1 marks a range open at the top: a minimum of 500 with -1 gives the formatted
  // 500 and "+", while 500 with 2000 gives both amounts joined by "~".
  SetText(ClampText.Get(), row.MaxClampRange == -1 ? VantHelper::OptimizeBest(row.MinClampRange) + "+"
                                                   : VantHelper::OptimizeBest(row.MinClampRange) + "~" +
                                                         VantHelper::OptimizeBest(row.MaxClampRange));
  if (engine::Transform* bg = BgRectTrans.Get()) {
    engine::Vector3 scale = bg->localScale();
    // Mirrors every second row: index 0 gives 1, index 1 gives -1. The plain 1 is written back
    // too, because the pooled item may have served an odd row before.
    scale.x = index % 2 == 1 ? -1.0f : 1.0f;
    bg->SetLocalScale(scale);
  }
  if (engine::Text* best = BestText.Get())
    best->transform()->SetLocalPosition(qiuqiu ? engine::Vector3(-8.5f, 0, 0) : engine::Vector3(-8.5f, -30, 0));

  ModeItem* cover = coverItem.Get();
  engine::Animator* anim = animator.Get();
  // The cover is a ModeItem as well, so SetItemData runs on it with the free-mode row of the game,
  // the same index and the same window. A click on the cover therefore sends the UID of that row,
  // not of the one beneath.
  if (row.FreeType == 2) {
    if (cover) {
      cover->gameObject()->SetActive(true);
      cover->SetItemData(ConfigConter::GetFreeModeSelectData(gameId), index, gameId, window);
    }
    if (anim) {
      // The first fill finds the flag unset, shows the cover, enables the animator and stores 1;
      // later fills hide the cover and disable the animator. The key holds no game or user id, so
      // one flag serves them all, and even a refresh of the same list takes the second branch.
      // Without an animator the flag is not touched and the cover stays shown.
      if (engine::PlayerPrefs::GetInt(kFreeModePlayedKey, 0) != 1) {
        if (cover) cover->gameObject()->SetActive(true);
        anim->SetEnabled(true);
        engine::PlayerPrefs::SetInt(kFreeModePlayedKey, 1);
      } else {
        if (cover) cover->gameObject()->SetActive(false);
        anim->SetEnabled(false);
      }
    }
  } else {
    // The pooled item may have been a free grade before, so both parts are switched off
    // explicitly.
    if (anim) anim->SetEnabled(false);
    if (cover) cover->gameObject()->SetActive(false);
  }
}

void ModeItem::OnClick() {
  if (!mData) return;
  const HallMsgMgr::ExtraPairs extra{{"index", std::to_string(mData->UID)}};
  // The game is tested before the free type, so a free row of QiuQiu is reported as a QiuQiu room
  // click with its UID. The free-task event goes out without the index.
  if (mGameId == QiuQiuId())
    Report(kQiuQiuModeRoomClick, &extra);
  else if (mData->FreeType == 2)
    Report(kFreeTaskEnterClick, nullptr);
  else
    Report(kDominoModeRoomClick, &extra);
  if (mWindow && !mWindowLife.expired()) mWindow->OnItemClick(mData);
}

// ---- ModeSelectWindow ----

void ModeSelectWindowDataComponent::GeneratorListener(ModeSelectWindow* window) {
  if (auto* t = BoundTransform("QiuQiuTitleObj")) QiuQiuTitleObj = t->gameObject();
  if (auto* t = BoundTransform("DominoTitleObj")) DominoTitleObj = t->gameObject();
  CloseButton = Bound<engine::Button>("CloseButton");
  QuickStartButton = Bound<engine::Button>("QuickStartButton");
  HelpButton = Bound<engine::Button>("HelpButton");
  ContentTrans = BoundTransform("ContentTrans");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
  window->AddButtonClickListener(QuickStartButton.Get(), [window] { window->OnQuickStartClick(); });
  window->AddButtonClickListener(HelpButton.Get(), [window] { window->OnHelpClick(); });
}

void ModeSelectWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // If the prefab lacks the data component, mData stays empty and no buttons are wired; the later
  // methods test for that.
  if (auto* data = obj ? obj->GetComponent<ModeSelectWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
  // A click on the background closes the window.
  if (engine::CanvasGroup* mask = mUIMask.Get())
    if (auto* button = mask->gameObject()->GetComponent<engine::Button>())
      AddButtonClickListener(button, [this] { OnCloseClick(); });
}

void ModeSelectWindow::OnShow() {
  WindowBase::OnShow();
  // The flag pairs adding with removing, so a second OnShow without a hide between them does not
  // register the handlers twice and process one answer twice.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::GetServerModeDataCallBack, this, &ModeSelectWindow::OnServerModeData);
    UIEventControl::AddListener(UIEventEnum::GameTaskFreeGradeStatusPub, this, &ModeSelectWindow::OnFreeGradeStatus);
    mListening = true;
  }
}

void ModeSelectWindow::OnHide() {
  WindowBase::OnHide();
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::GetServerModeDataCallBack, this, &ModeSelectWindow::OnServerModeData);
    UIEventControl::RemoveListener(UIEventEnum::GameTaskFreeGradeStatusPub, this,
                                   &ModeSelectWindow::OnFreeGradeStatus);
    mListening = false;
  }
  // The items go back on every hide, and OnShow does not build new ones. Whoever opens the window
  // must call ShowModes afterwards, as MoreGameWindow does.
  ReleaseItems();
}

// An object destroyed in the meantime reads as null through its weak handle and is skipped. The
// list is cleared in any case, so a second call releases nothing twice.
void ModeSelectWindow::ReleaseItems() {
  for (auto& item : mItems)
    if (engine::GameObject* obj = item.Get()) AssetsManager::Instance().ReleaseObj(obj);
  mItems.clear();
}

// Rebuilds the whole list, so it serves both a change of game and the refresh in
// OnFreeGradeStatus. The game stored here is the one that later clicks, quick starts, help and
// server answers refer to.
void ModeSelectWindow::ShowModes(GameID gameId) {
  ReleaseItems();
  mGameId = gameId;
  const int32_t id = static_cast<int32_t>(gameId);
  const auto rows = ConfigConter::GetModeSelectDataList(id, true);
  ModeSelectWindowDataComponent* d = mData.Get();
  engine::Transform* content = d ? d->ContentTrans.Get() : nullptr;
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::GameObject* obj = AssetsManager::Instance().InstansObj(kItemTemplate, content, true, true, false);
    // A row whose item cannot be created is left out, but `i` still counts it: if row 1 fails, row
    // 2 keeps index 2 and is not mirrored.
    if (!obj) continue;
    // A pooled item comes back last among its siblings, in list order.
    obj->transform()->SetAsLastSibling();
    if (auto* item = obj->GetComponent<ModeItem>()) item->SetItemData(rows[i], static_cast<int>(i), id, this);
    mItems.emplace_back(obj);
  }
  if (d) {
    if (auto* o = d->DominoTitleObj.Get()) o->SetActive(gameId == GameID::DOMINO);
    if (auto* o = d->QiuQiuTitleObj.Get()) o->SetActive(gameId == GameID::QiuQiu);
  }
}

// The row is stored before the request is sent, because OnServerModeData measures the answer
// against it. It must not be null, as its UID is read below; ModeItem::OnClick returns early when
// it has no row.
void ModeSelectWindow::OnItemClick(const std::shared_ptr<ModeSelectData>& row) {
  mClicked = row;
  if (auto* match = World::GetExitsDataCtrl<MatchDataMgr>()) match->RecordLastQiuQiuOrDominoInfo(static_cast<int32_t>(mGameId));
  if (auto* msg = World::GetExitsMsg<MatchMsgMgr>()) msg->SendMatchRoomRequest(static_cast<int32_t>(mGameId), row->UID);
}

void ModeSelectWindow::OnQuickStartClick() {
  // Locks the button briefly so that a quick second press does not start another game.
  if (ModeSelectWindowDataComponent* d = mData.Get()) BaseT::DisableButtonFor(d->QuickStartButton.Get(), kQuickStartLock);
  // Forgets an earlier hand-picked grade. With mClicked empty, OnServerModeData accepts whatever
  // grade the server assigns, without a comparison or a toast; a row left here would be compared
  // with an answer it has nothing to do with.
  mClicked.reset();
  if (auto* match = World::GetExitsDataCtrl<MatchDataMgr>()) match->RecordLastQiuQiuOrDominoInfo(static_cast<int32_t>(mGameId));
  const HallMsgMgr::ExtraPairs extra{{"gameId", GameIDName(mGameId)}};
  Report(kLudoModeRoomClick, &extra);
  if (auto* logic = World::GetExitsLogicCtrl<HallLogicCtrl>()) logic->QuickStartGame(mGameId);
}

void ModeSelectWindow::OnCloseClick() { Hide(); }

void ModeSelectWindow::OnHelpClick() { HallHooks::openGameRuleWindow(static_cast<int32_t>(mGameId), 0); }

void ModeSelectWindow::OnServerModeData(const std::any& arg) {
  // An any_cast needs the exact stored type: the sender must store a shared pointer to a const
  // response, or the cast gives null and the answer is ignored.
  const auto* held = std::any_cast<std::shared_ptr<const KorvelDomino::Hall::GetGameServerRsp>>(&arg);
  if (!held || !*held) return;
  const KorvelDomino::Hall::GetGameServerRsp& rsp = **held;
  auto* logic = World::GetExitsLogicCtrl<HallLogicCtrl>();
  if (!logic) return;
  const int32_t grade = rsp.grade();
  // Stored before the code is checked, so a refused request also leaves its grade here.
  logic->lastModeData.UID = grade;
  UIManager& ui = UIManager::Instance();
  if (rsp.code() != 0) {
    // Lack of money opens a dialog whose callback leads to the coin shop; any other code becomes a
    // toast chosen by its number. Neither path joins a room.
    if (rsp.code() == KorvelDomino::Dictionary::MatchGameNoMoney)
      ui.ShowUISelect(SelectType::ONLYCONFRIM, "NoGold", [] { HallHooks::openShopCoins(kShopEntryNoGold); }, {},
                      "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
    else
      ui.MakeSpecifyToast(static_cast<int32_t>(rsp.code()));
    return;
  }
  const int32_t id = static_cast<int32_t>(mGameId);
  // Builds a row from the answer alone: UID and game id are set and the other members keep their
  // defaults. A quick start uses it without looking in the table; a picked grade uses it when the
  // lookup below finds nothing.
  auto assigned = [&]() {
    ModeSelectData r;
    r.UID = grade;
    r.GameID = id;
    return r;
  };
  // The server may assign another grade than the one picked. With UID 3 picked, an answer of 5
  // joins grade 5 and shows "outRangeChoiceOther", an answer of 2 joins grade 2 and shows
  // "lessRangeChoiceOther", and an answer of 3 skips this block and joins the picked row itself.
  if (mClicked && grade != mClicked->UID) {
    auto row = ConfigConter::GetModeSelectData(id, grade);
    // A grade the table does not know is entered as quick start enters one.
    logic->JoinRoomByData(row ? *row : assigned());
    ui.MakeSpecifyToast(grade > mClicked->UID ? "outRangeChoiceOther" : "lessRangeChoiceOther");
    return;
  }
  logic->JoinRoomByData(mClicked ? *mClicked : assigned());
}

void ModeSelectWindow::OnFreeGradeStatus(const std::any&) { ShowModes(mGameId); }

// ---- MoreGameWindow ----

void MoreGameWindowDataComponent::GeneratorListener(MoreGameWindow* window) {
  if (auto* t = BoundTransform("UnLockSixDevilObj")) UnLockSixDevilObj = t->gameObject();
  QiuQIuUnLockTextText = Bound<engine::Text>("QiuQIuUnLockTextText");
  SixDevilButton = Bound<engine::Button>("SixDevilButton");
  CloseButton = Bound<engine::Button>("CloseButton");
  window->AddButtonClickListener(SixDevilButton.Get(), [window] { window->OnSixDevilClick(); });
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
}

void MoreGameWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<MoreGameWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

// The lock and the level text are set on each show, so they follow the user's state at that
// moment. Without user data or the data component both stay as they were.
void MoreGameWindow::OnShow() {
  WindowBase::OnShow();
  MoreGameWindowDataComponent* d = mData.Get();
  UserDataMgr* user = HallWorld::UserData;
  if (!d || !user) return;
  if (auto* lock = d->UnLockSixDevilObj.Get()) lock->SetActive(!user->QiuQiuIsUnLock());
  std::string text = Trelm::UGUIPro::LocalizationManager::Instance().GetText("QiuQiuUnLock");
  const std::string level = std::to_string(user->QiuqiuUnLockLevel());
  // Replaces every "{0}" with the level. The search resumes behind the inserted text: with level
  // "12" placed at position 5 it goes on at 7, so inserted characters are not scanned again.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + level.size()))
    text.replace(at, 3, level);
  SetText(d->QiuQIuUnLockTextText.Get(), text);
}

void MoreGameWindow::OnSixDevilClick() {
  Report(kQiuQiuModeClick, nullptr);
  // ShowModes has to follow the pop-up: it fills the list and replaces the default game, DOMINO,
  // with QiuQiu.
  if (auto* modes = UIManager::Instance().PopUpWindow<ModeSelectWindow>()) modes->ShowModes(GameID::QiuQiu);
}

}  // namespace Game::Hall
