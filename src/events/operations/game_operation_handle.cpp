/*
 * Runs the ticket button of the operations activity at a game table, from its setup by the
 * template reader to the bubbles and toasts it shows. OnEnable copies the live activity entry into
 * operationsInfo and works out whether this table's game takes part; taps and pushes then work
 * from that copy. HandleMsg writes new ticket figures both to the copy and to the live entry, so
 * the next OnEnable starts from the same numbers. Bubble texts share one path: the caller fills
 * tipsText, then ShowTips sizes the bubble and restarts its hide timer.
 */
#include "events/operations/game_operation_handle.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/config/config_conter.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/operations/operations_introduce_window.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "net/protocol/activity.pb.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/reddot/red_dot_keys.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

namespace {

// The decimal game id itself is the localization key, so 10019 is looked up as "10019".
std::string GameName(int32_t gameId) {
  return Trelm::UGUIPro::LocalizationManager::Instance().GetText(std::to_string(gameId));
}

// Id 0 counts as known too, so a push entry with game id 0 raises no warning.
bool KnownGame(int32_t gameId) {
  return gameId == 0 || gameId == static_cast<int32_t>(GameID::LUDO) || gameId == static_cast<int32_t>(GameID::DOMINO) ||
         gameId == static_cast<int32_t>(GameID::QiuQiu);
}

std::string SeenKey(int32_t userId) { return std::string(GameOperationHandle::kSeenPreference) + std::to_string(userId); }

}  // namespace

std::vector<int64_t> GameOperationHandle::SeenActivities(int32_t userId) {
  const std::string text = engine::PlayerPrefs::GetString(SeenKey(userId), "");
  std::vector<int64_t> ids;
  if (text.empty()) return ids;
  const nlohmann::json list = engine::ParseOutsideJson(text, "the seen operations activities");
  // The whole list is checked before anything is converted: [3, "x"] is rejected as a whole, not
  // read as [3]. An empty array passes and gives an empty result.
  const bool ints = list.is_array() && std::all_of(list.begin(), list.end(), [](const nlohmann::json& v) {
                      return v.is_number_integer();
                    });
  if (!ints) {
    Debuger::Warn("GameOperationHandle: the saved {0} is no list of ids; read as empty", kSeenPreference);
    return ids;
  }
  for (const auto& v : list) ids.push_back(v.get<int64_t>());
  return ids;
}

// Points into the data manager's own entry, so callers fetch it anew each time instead of keeping
// it. Null when there is no data manager.
OperationsAllInfo* GameOperationHandle::LiveInfo() const {
  EventRootDataMgr* data = FindEventRootData();
  return data ? data->GetOperationsInfo(OperationsType::Operations) : nullptr;
}

// Finds the child objects once and keeps them as weak references. If the holder is not found, they
// stay empty and every later use checks for that, so the button still takes taps but shows no
// bubble.
void GameOperationHandle::Awake() {
  eventRootLogic = FindEventRootLogic();
  engine::Transform* root = childRootPath.empty() ? nullptr : transform()->Find(childRootPath);
  if (!root) {
    Debuger::Error("GameOperationHandle on {0}: childRoot {1} is not assigned", gameObject()->name(), childRootPath);
  } else {
    childRoot = root->gameObject();
    if (engine::Transform* t = root->Find("TipsRoot")) tipsButton = t->gameObject()->GetComponent<engine::Button>();
    if (engine::Transform* t = root->Find("TipsRoot/Tips")) tipsText = t->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* t = root->Find("Exp")) gainText = t->gameObject()->GetComponent<engine::Text>();
  }
  entranceButton = gameObject()->GetComponent<engine::Button>();
  if (engine::Button* b = entranceButton.Get()) b->onClick.AddListener([this] { OnEntranceClick(); });
  if (engine::Button* b = tipsButton.Get()) b->onClick.AddListener([this] { OnTipsClick(); });
}

void GameOperationHandle::OnEnable() {
  // listening_ pairs each AddListener with one RemoveListener, so enabling twice cannot deliver a
  // push twice.
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::GameOperationHandle, this, &GameOperationHandle::HandleMsg);
    listening_ = true;
  }
  isActivityGame = false;
  remainTickets = 0;
  if (engine::GameObject* c = childRoot.Get()) c->SetActive(false);
  if (engine::Text* g = gainText.Get()) g->gameObject()->SetActive(false);
  if (engine::Button* t = tipsButton.Get()) t->gameObject()->SetActive(false);
  // The old copy is dropped first: without a live entry the button must not go on with the figures
  // of an earlier activity.
  operationsInfo.reset();
  if (const OperationsAllInfo* info = LiveInfo()) {
    operationsInfo = *info;
    const auto& games = info->activityGameIds;
    isActivityGame = std::find(games.begin(), games.end(), game) != games.end();
    remainTickets = info->propCount;
  }
  // Comes last because it reads isActivityGame and operationsInfo, which are set just above.
  ShowFirstOpenBubble();
}

// Hides the whole button unless the game being played belongs to the activity. This tests the
// world's current game, while OnEnable tests the game id configured in the template.
void GameOperationHandle::Start() {
  const OperationsAllInfo* info = LiveInfo();
  const int32_t current = static_cast<int32_t>(WorldManager::GetCurGameId());
  const bool running = info && std::find(info->activityGameIds.begin(), info->activityGameIds.end(), current) !=
                                   info->activityGameIds.end();
  if (!running) gameObject()->SetActive(false);
}

void GameOperationHandle::OnDisable() {
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::GameOperationHandle, this, &GameOperationHandle::HandleMsg);
    listening_ = false;
  }
  if (engine::GameObject* c = childRoot.Get()) c->SetActive(false);
}

void GameOperationHandle::OnDestroy() {
  // Repeats the check of OnDisable; whichever of the two runs first clears the flag and the other
  // skips the removal.
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::GameOperationHandle, this, &GameOperationHandle::HandleMsg);
    listening_ = false;
  }
  if (engine::Button* t = tipsButton.Get()) TimerManager::CancelTweens(t->gameObject());
}

void GameOperationHandle::ShowFirstOpenBubble() {
  if (!isActivityGame || !operationsInfo) return;
  // The holder is shown before the user and seen checks, because later taps need it visible even
  // when no first bubble is due.
  if (engine::GameObject* c = childRoot.Get()) c->SetActive(true);
  const auto user = RedDotKeys::UserId();
  if (!user) return;
  std::vector<int64_t> seen = SeenActivities(*user);
  if (std::find(seen.begin(), seen.end(), operationsInfo->id) != seen.end()) return;
  // The id is added to those already saved and written before the bubble appears: with [3,7] saved
  // and activity 9 running, [3,7,9] is stored, and the next enable returns at the check above.
  seen.push_back(operationsInfo->id);
  engine::PlayerPrefs::SetString(SeenKey(*user), nlohmann::json(seen).dump());
  engine::PlayerPrefs::Save();
  ShowEntranceBubble();
}

void GameOperationHandle::ShowEntranceBubble() {
  std::string text;
  if (operationsInfo && !EventRootLogicCtrl::CheckDoorTicketISupperLimit(operationsInfo->receiveCount,
                                                                         operationsInfo->limitCount))
    text = EventRootLogicCtrl::SelectCurrentLanguage(operationsInfo->entranceBubbleJsonConfig);
  if (engine::Text* t = tipsText.Get()) t->SetText(text);
  ShowTips();
}

// Expects tipsText to be filled already, since the bubble's height is taken from it.
void GameOperationHandle::ShowTips() {
  engine::Button* bubble = tipsButton.Get();
  if (!bubble) return;
  engine::GameObject* obj = bubble->gameObject();
  obj->SetActive(true);
  if (engine::Text* t = tipsText.Get()) {
    if (auto* rect = t->gameObject()->rectTransform()) {
      // The layout is rebuilt at once so that the height read next belongs to the new text. A text
      // 40 high gives a bubble of 40 + 57 = 97.
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
      if (auto* box = obj->rectTransform())
        box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, rect->rect().height + kTipsPadding);
    }
  }
  // Drops the hide still pending from an earlier bubble. Otherwise a second tap after 1.5 seconds
  // would see its bubble vanish 0.5 seconds later. It must come before DelayCall, which ties the
  // new timer to the same object.
  TimerManager::CancelTweens(obj);
  engine::Weak<engine::GameObject> weak(obj);
  TimerManager::DelayCall(obj, kTipsSeconds, [weak] {
    if (engine::GameObject* o = weak.Get()) o->SetActive(false);
  });
}

void GameOperationHandle::OnTipsClick() {
  if (engine::Button* t = tipsButton.Get()) {
    TimerManager::CancelTweens(t->gameObject());
    t->gameObject()->SetActive(false);
  }
}

// Picks the answer in a fixed order: no activity for this game opens the introduction, a reached
// limit comes next, then no tickets left, and last the ticket count. The limit text therefore wins
// even while tickets remain.
void GameOperationHandle::OnEntranceClick() {
  if (!isActivityGame || !operationsInfo) {
    if (auto* intro = dynamic_cast<OperationsIntroduceWindow*>(UIManager::Instance().VisibleWindow("OperationsIntroduceWindow")))
      intro->InitPage(EntranceType::GameEnter);
    return;
  }
  std::string text;
  if (EventRootLogicCtrl::CheckDoorTicketISupperLimit(operationsInfo->receiveCount, operationsInfo->limitCount)) {
    text = EventRootLogicCtrl::SelectCurrentLanguage(operationsInfo->limitBubbleJsonConfig);
  } else if (remainTickets < 1) {
    ShowEntranceBubble();
    return;
  } else {
    // The text's placeholders are filled by position: {0} tickets left, {1} the received total,
    // {2} the current game's name, {3} the count received in that game.
    const int32_t g = static_cast<int32_t>(WorldManager::GetCurGameId());
    // A server text: a malformed placeholder shows as written.
    text = core::Format(EventRootLogicCtrl::SelectCurrentLanguage(operationsInfo->remainTicketBubbleJsonConfig),
                        remainTickets, EventRootLogicCtrl::GetAlreadyRecvCount(operationsInfo->receiveCount),
                        GameName(g), EventRootLogicCtrl::GetRecvCountByGameID(g, operationsInfo->receiveCount));
  }
  if (engine::Text* t = tipsText.Get()) t->SetText(text);
  ShowTips();
}

void GameOperationHandle::HandleMsg(const std::any& arg) {
  // The pointer form of any_cast gives null for a wrong type instead of throwing, so a mismatched
  // event ends in the warning.
  const auto* pub = std::any_cast<KorvelDomino::Activity::TicketRewardPub>(&arg);
  if (!pub) {
    Debuger::Warn("GameOperationHandle: a ticket push without its message; ignored");
    return;
  }
  HandleMsg(*pub);
}

void GameOperationHandle::HandleMsg(const KorvelDomino::Activity::TicketRewardPub& pub) {
  Debuger::Log("GameOperationHandle {0}: ticket push for game {1}", game, pub.gameid());
  // A table outside the activity leaves the shared remainTickets and the live entry untouched.
  if (!isActivityGame) return;
  remainTickets = pub.remaindercount();
  if (engine::Text* g = gainText.Get()) g->SetText("+" + std::to_string(pub.currentcount()));
  std::vector<DoorTicketHttpData> received;
  bool unknown = false;
  for (const auto& c : pub.receivecount()) {
    unknown = unknown || !KnownGame(c.gameid());
    received.push_back(DoorTicketHttpData{c.gameid(), c.count()});
  }
  // An unknown game is only reported; its count stays in the list and is stored with the others.
  if (unknown) Debuger::Warn("GameOperationHandle: the ticket push counts a game this client does not know");
  if (operationsInfo) {
    operationsInfo->receiveCount = received;
    operationsInfo->propCount = remainTickets;
  }
  // The live entry may have been replaced since OnEnable made the copy. Comparing ids keeps one
  // activity's figures out of another's.
  if (OperationsAllInfo* live = LiveInfo(); live && operationsInfo && live->id == operationsInfo->id) {
    live->receiveCount = received;
    live->propCount = remainTickets;
  }
  if (engine::Text* g = gainText.Get()) g->gameObject()->SetActive(true);
  // Value 2 shows a toast naming the game of the push, value 1 the toast for the total limit, and
  // other values show none.
  if (pub.reachlimit() == 2) {
    // Without a configured row the format falls back to "{0}", so the toast shows just the game's
    // name.
    const auto row = ConfigConter::GetToastData("DoorTicketInGameGetUpperLimit");
    const std::string text = core::Format(row ? row->value : std::string("{0}"), GameName(pub.gameid()));
    Trelm::UIFramwork::ToastManager::ShowToast(text, ToastEnum::NormalToast, false);
  } else if (pub.reachlimit() == 1) {
    UIManager::Instance().MakeSpecifyToast("DoorTicketGetTotalUpperLimit");
  }
}

void RegisterGameOperationHandleReader() {
  engine::ComponentRegistry::RegisterIfAbsent("GameOperationHandle", [](const engine::ComponentSettings& s) {
    const nlohmann::json& j = s.json();
    int32_t game = static_cast<int32_t>(GameID::LUDO);
    if (auto it = j.find("game"); it != j.end()) {
      // The range is checked as 64 bits before narrowing: 3000000000 or -1 is refused with a
      // warning instead of wrapping into another id. A missing "game" keeps Ludo silently.
      if (it->is_number_integer() && it->get<int64_t>() > 0 && it->get<int64_t>() <= INT32_MAX) {
        game = it->get<int32_t>();
      } else {
        Debuger::Warn("GameOperationHandle in {0}: game {1} is no game id; Ludo is kept", s.templateName(), it->dump());
      }
    }
    std::string childRoot;
    if (auto it = j.find("childRoot"); it != j.end() && it->is_string()) childRoot = it->get<std::string>();
    return engine::ComponentSetup([game, childRoot](engine::GameObject& go) {
      auto* handle = go.AddComponent<GameOperationHandle>();
      if (!handle) return;
      handle->game = game;
      handle->childRootPath = childRoot;
    });
  });
}

}  // namespace Game::Hall
