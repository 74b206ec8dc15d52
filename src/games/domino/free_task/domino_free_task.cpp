/*
 * Runs the choice of a free-mode Domino task from the hall: asking for tasks, offering three cards
 * and entering the free room or showing the task on the table. The message manager sends requests
 * and stores successful answers in the shared data manager before calling the logic controller,
 * which reads them from there. What happens next depends on the checkselected and forcerefresh
 * flags in the answer: enter or offer, refresh the open window, or open it. The window never
 * changes the task list itself; its clicks send requests, and the cards are redrawn from the data
 * manager once the answer arrives.
 */
#include "games/domino/free_task/domino_free_task.h"

#include "assets/config/config_conter.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "net/decode_body.h"
#include "core/timer_manager.h"
#include "core/type_manager.h"
#include "core/util/utils.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/anim/legacy_animation.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "ui/text/text_pro.h"
#include "engine/ui/selectable.h"
#include "games/domino/ui_domino.h"
#include "hall/game_worlds.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/task.pb.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace Dic = KorvelDomino::Dictionary;
namespace T = KorvelDomino::Task;
using Trelm::UIFramwork::UIManager;

namespace {

// The command only supplies the name handed to the decoder. On false, callers drop the message and
// leave their data untouched.
template <class M>
bool Parse(const std::vector<uint8_t>& body, M& out, Dic::Command command) {
  return net::DecodeBody(body, out, protocol::CommandName(command));
}

// Without a connection the request is logged and dropped, not queued, so no answer will come for
// it.
void SendHall(Dic::Command command, const std::vector<uint8_t>& body) {
  if (NetWorkManager* net = NetWorkManager::Existing())
    net->SendMsg(SocketMsgType::hallMsg, command, body);
  else
    Debuger::Log("no game connection, {0} not sent", protocol::CommandName(command));
}

void EnterFreeRoom() {
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>()) hall->EnterDominoRoomReq(DominoFreeTaskLogicCtrl::kFreeGrade, 0);
}

}  // namespace

// ---- messages ----

void DominoFreeTaskMsgMgr::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<DominoFreeTaskDataMgr>();
  // The listeners capture a bare this, so each checks the token first; once the manager is gone, a
  // late message is ignored.
  auto life = LifeToken();
  HallNetEvnentCtrl::AddListener(Dic::FindGameTask, [this, life](const auto& b) {
    if (!life.expired()) FindGameTaskRsp(b);
  });
  HallNetEvnentCtrl::AddListener(Dic::ChooseGameTask, [this, life](const auto& b) {
    if (!life.expired()) ChooseGameTaskRsp(b);
  });
  HallNetEvnentCtrl::AddListener(Dic::GameTaskFreeGradeStatusPub, [this, life](const auto& b) {
    if (!life.expired()) GameTaskFreeGradeStatusPub(b);
  });
}

// Removes exactly the three commands OnCreate registered; a listener added there needs its
// counterpart here.
void DominoFreeTaskMsgMgr::OnDestroy() {
  HallNetEvnentCtrl::RemoveListener(Dic::FindGameTask);
  HallNetEvnentCtrl::RemoveListener(Dic::ChooseGameTask);
  HallNetEvnentCtrl::RemoveListener(Dic::GameTaskFreeGradeStatusPub);
}

// The two flags select what the answer will do in FindGameTaskRspSuccess. The current ids are sent
// only with a forced refresh and are otherwise ignored.
void DominoFreeTaskMsgMgr::FindGameTaskReq(bool checkSelected, bool forceRefresh,
                                           const std::vector<int32_t>& currentTaskIds, int32_t gameId) {
  T::FindGameTaskReq req;
  req.set_command(Dic::FindGameTask);
  req.set_gameid(gameId);
  req.set_checkselected(checkSelected);
  req.set_forcerefresh(forceRefresh);
  if (forceRefresh)
    for (int32_t id : currentTaskIds) req.add_currenttaskids(id);
  SendHall(Dic::FindGameTask, Utils::Serialize(req));
}

void DominoFreeTaskMsgMgr::ChooseGameTaskReq(int32_t gameId, int32_t taskId) {
  T::ChooseGameTaskReq req;
  req.set_command(Dic::ChooseGameTask);
  req.set_gameid(gameId);
  req.set_taskid(taskId);
  SendHall(Dic::ChooseGameTask, Utils::Serialize(req));
}

void DominoFreeTaskMsgMgr::FindGameTaskRsp(const std::vector<uint8_t>& body) {
  T::FindGameTaskRsp rsp;
  if (!Parse(body, rsp, Dic::FindGameTask)) return;
  // A refused request shows its code as a toast and keeps the earlier task list and selection.
  if (rsp.result() != Dic::Success) {
    UIManager::Instance().MakeSpecifyToast(static_cast<int32_t>(rsp.code()));
    return;
  }
  // The data must be stored before the logic runs, as the logic tests selectedTaskId and the
  // window it opens fills its cards from selectableTaskInfos.
  if (dataMgr) {
    dataMgr->selectedTaskId = rsp.selectedtaskid();
    dataMgr->selectableTaskInfos.clear();
    // Each entry is copied, because rsp goes away at the end of this method while the cards hold
    // on to their infos.
    for (const auto& t : rsp.selectabletaskinfos()) dataMgr->selectableTaskInfos.push_back(std::make_shared<T::GameTaskInfo>(t));
  }
  if (auto* logic = World::GetExitsLogicCtrl<DominoFreeTaskLogicCtrl>()) logic->FindGameTaskRspSuccess(rsp);
}

void DominoFreeTaskMsgMgr::ChooseGameTaskRsp(const std::vector<uint8_t>& body) {
  T::ChooseGameTaskRsp rsp;
  if (!Parse(body, rsp, Dic::ChooseGameTask)) return;
  if (rsp.result() != Dic::Success) {
    UIManager::Instance().MakeSpecifyToast(static_cast<int32_t>(rsp.code()));
    return;
  }
  // Nothing is stored for a choice; the logic gets the task and its progress straight from the
  // answer.
  if (auto* logic = World::GetExitsLogicCtrl<DominoFreeTaskLogicCtrl>()) logic->ChooseGameTaskRspSuccess(rsp);
}

void DominoFreeTaskMsgMgr::GameTaskFreeGradeStatusPub(const std::vector<uint8_t>& body) {
  T::GameTaskFreeGradeStatusPub pub;
  if (!Parse(body, pub, Dic::GameTaskFreeGradeStatusPub)) return;
  if (dataMgr) {
    // The published list replaces the old one completely, so a game missing from it counts as
    // closed in FreeModeIsOpen.
    dataMgr->FreeStatusList.clear();
    for (const auto& s : pub.freegradestatuses()) dataMgr->FreeStatusList.push_back({s.gameid(), s.opened()});
  }
  // Only the first entry is looked at: if that game's free mode is closed, the played mark returns
  // to 0.
  if (pub.freegradestatuses_size() > 0 && !pub.freegradestatuses(0).opened())
    engine::PlayerPrefs::SetInt(kFreeModePlayedKey, 0);
  // Sent last, so listeners that ask FreeModeIsOpen already see the new states.
  UIEventControl::Dispatch(UIEventEnum::GameTaskFreeGradeStatusPub);
}

// ---- logic ----

void DominoFreeTaskLogicCtrl::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<DominoFreeTaskDataMgr>();
  auto life = LifeToken();
  // Other code reaches the check through this hook. It answers false once the controller is gone,
  // and OnDestroy clears it.
  ConfigConter::FreeModeIsOpen = [this, life](int32_t gameId) { return !life.expired() && FreeModeIsOpen(gameId); };
}

void DominoFreeTaskLogicCtrl::OnDestroy() { ConfigConter::FreeModeIsOpen = nullptr; }

// Closed is the answer in every doubtful case: no data manager, or a game id that was never
// published.
bool DominoFreeTaskLogicCtrl::FreeModeIsOpen(int32_t gameId) const {
  if (!dataMgr) return false;
  for (const auto& s : dataMgr->FreeStatusList)
    if (s.gameId == gameId) return s.Opened;
  return false;
}

// Checkselected is tested first, so it wins if both flags are set; with neither set, the window is
// opened through the window stack.
void DominoFreeTaskLogicCtrl::FindGameTaskRspSuccess(const T::FindGameTaskRsp& rsp) {
  UIManager& ui = UIManager::Instance();
  if (rsp.checkselected()) {
    // Task ids start at 1 here, so a smaller value means nothing has been chosen yet. A missing
    // data manager is treated the same way and leads to the choice, not into the room.
    if (!dataMgr || dataMgr->selectedTaskId < 1) {
      // An empty table stands behind the window.
      if (!WorldManager::IsDominoWorld()) WorldManager::CreateWorld<Game::Domino::DominoWorld>();
      if (auto* w = ui.PopUpWindow<DominoFreeTaskWindow>()) w->SetGameId(kDominoGameId);
    } else {
      EnterFreeRoom();
    }
    return;
  }
  if (rsp.forcerefresh()) {
    // The window listens for this event only between OnShow and OnHide, so a refresh that arrives
    // after closing changes no cards.
    UIEventControl::Dispatch(UIEventEnum::FreeTaskList);
    return;
  }
  ui.PushAndPopStackWindow<DominoFreeTaskWindow>([](Trelm::UIFramwork::WindowBase* w) {
    if (auto* window = dynamic_cast<DominoFreeTaskWindow*>(w)) window->SetGameId(kDominoGameId);
  });
}

// The answer is acted on only if the hall has a last mode with a nonzero UID and the game is
// Domino; otherwise the window stays as it is.
void DominoFreeTaskLogicCtrl::ChooseGameTaskRspSuccess(const T::ChooseGameTaskRsp& rsp) {
  auto* hall = World::GetExitsLogicCtrl<HallLogicCtrl>();
  if (!hall || hall->lastModeData.UID == 0 || rsp.gameid() != kDominoGameId) return;
  // Only the window goes. CloseAndLeave would also destroy the Domino world, which the table below
  // still needs.
  UIManager::Instance().HideWindow("DominoFreeTaskWindow");
  // With the stored mark at 1 the player goes straight into the room; a missing mark reads as 0
  // and leads to the task bar on the table first.
  if (engine::PlayerPrefs::GetInt(kBarPlayedKey, 0) == 1) {
    EnterFreeRoom();
    return;
  }
  if (auto* table = Game::Domino::UIDomino::Inst) {
    // The task's details are set before the bar is shown, so the bar doesn't appear with old
    // contents.
    table->SetFreeTaskInfo(rsp.taskinfo(), rsp.completeprogress(), rsp.thresholdcount());
    table->ShowFreeTaskBar(1, rsp.taskid());
  }
}

// ---- the window ----

void FreeTaskItem::DeclareReferences(engine::References& refs) {
  engine::MonoBehaviour::DeclareReferences(refs);
  refs(modeText, desText, goldText);
}

// Looks the labels up by child name on the card itself; a child or text component that is missing
// leaves its reference null, which SetBasicInfo tolerates.
void FreeTaskItem::FindTexts() {
  engine::Transform* card = transform();
  auto label = [card](const char* name) -> engine::Text* {
    engine::Transform* t = card ? card->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  };
  modeText = label("mode");
  desText = label("des");
  goldText = label("gold");
}

// Keeps a shared hold on the task, since ChooseTask later reads its id and type from the card. A
// null info clears the stored values, and ChooseTask then refuses the card.
void FreeTaskItem::SetBasicInfo(const std::shared_ptr<const T::GameTaskInfo>& info) {
  gameTaskInfo = info;
  lang_des.clear();
  rewardCount = 0;
  if (!info) return;
  const int32_t lang = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  for (const auto& t : info->displayname())
    if (t.languageid() == lang) {
      lang_des = t.content();
      break;
    }
  // If the current language has no entry, or an empty one, the first name in the list is used.
  // With entries for languages 1 and 2 and current language 5, the text of language 1 is shown.
  if (lang_des.empty() && info->displayname_size() > 0) lang_des = info->displayname(0).content();
  if (info->reward_size() > 0) rewardCount = info->reward(0).count();
  // The search by name is a fallback for cards whose references were not bound, such as those
  // given their FreeTaskItem in GeneratorListener.
  if (!desText && !goldText) FindTexts();
  if (engine::Text* des = desText.Get()) des->SetText(lang_des);
  if (engine::Text* gold = goldText.Get(); gold && info->reward_size() > 0)
    gold->SetText(VantHelper::OptimizeMoney(rewardCount));
}

// Resolves the controls by name, connects the clicks and fills the window's three card slots. The
// slot index matches the button number and later the index into selectableTaskInfos.
void DominoFreeTaskWindowDataComponent::GeneratorListener(DominoFreeTaskWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  task0Button = Bound<engine::Button>("task0Button");
  task1Button = Bound<engine::Button>("task1Button");
  task2Button = Bound<engine::Button>("task2Button");
  ChangeRoomButton = Bound<engine::Button>("ChangeRoomButton");
  ChangeRoomTextPro = Bound<Trelm::UGUIPro::TextPro>("ChangeRoomTextPro");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->CloseAndLeave(); });
  window->AddButtonClickListener(task0Button.Get(), [window] { window->ChooseTask0(); });
  window->AddButtonClickListener(task1Button.Get(), [window] { window->ChooseTask1(); });
  window->AddButtonClickListener(task2Button.Get(), [window] { window->ChooseTask2(); });
  window->AddButtonClickListener(ChangeRoomButton.Get(), [window] { window->RefreshTasks(); });
  engine::Button* cards[3] = {task0Button.Get(), task1Button.Get(), task2Button.Get()};
  for (int i = 0; i < 3; ++i) {
    if (!cards[i]) continue;
    engine::GameObject* card = cards[i]->gameObject();
    FreeTaskItem* item = card->GetComponent<FreeTaskItem>();
    // The template's buttons need not carry a FreeTaskItem; one is added when it is missing, and
    // an existing one is kept with its references.
    if (!item) item = card->AddComponent<FreeTaskItem>();
    window->items[i] = item;
  }
}

// Registers under the names by which templates refer to these components. The reader has to be
// known before the window's template is built, or OnAwake finds no data component.
void RegisterFreeTaskWindowReaders() {
  Trelm::UIFramwork::RegisterBindingReader<DominoFreeTaskWindowDataComponent>("DominoFreeTaskWindowDataComponent");
  engine::ComponentRegistry::RegisterIfAbsent("FreeTaskItem", [](const engine::ComponentSettings&) {
    return engine::ComponentSetup([](engine::GameObject& go) { go.AddComponent<FreeTaskItem>(); });
  });
}

void DominoFreeTaskWindow::OnAwake() {
  WindowBase::OnAwake();
  engine::GameObject* obj = WindowObject.Get();
  // Without the data component no click is connected and all card slots stay empty, which is
  // logged as an error while the window itself still opens.
  if (auto* d = obj ? obj->GetComponent<DominoFreeTaskWindowDataComponent>() : nullptr)
    d->GeneratorListener(this);
  else
    Debuger::Error("DominoFreeTaskWindow: the template has no DominoFreeTaskWindowDataComponent");
  dataMgr_ = World::GetExitsDataCtrl<DominoFreeTaskDataMgr>();
}

// Paired with OnHide, so a hidden window gets no refresh events and showing it again doesn't
// register it twice.
void DominoFreeTaskWindow::OnShow() {
  WindowBase::OnShow();
  UIEventControl::AddListener(UIEventEnum::FreeTaskList, this, &DominoFreeTaskWindow::OnFreeTaskList);
}

void DominoFreeTaskWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::FreeTaskList, this, &DominoFreeTaskWindow::OnFreeTaskList);
}

// Looked up on each call and null if the root, the content or the component is missing, so callers
// must test it.
engine::Animation* DominoFreeTaskWindow::ContentAnimation() const {
  engine::Transform* root = WindowTransform.Get();
  engine::Transform* content = root ? root->Find("UIContent") : nullptr;
  return content ? content->gameObject()->GetComponent<engine::Animation>() : nullptr;
}

bool DominoFreeTaskWindow::AnimationPlays() const {
  engine::Animation* anim = ContentAnimation();
  return anim && anim->isPlaying();
}

// Starts the visible part of the window: cards are filled first, the content is hidden during the
// delay, then the enter clip brings it in. Without hiding, the cards would show at rest before the
// clip starts.
void DominoFreeTaskWindow::SetGameId(int32_t id) {
  gameId = id;
  RefreshTaskItems();
  engine::Transform* root = WindowTransform.Get();
  if (engine::Transform* content = root ? root->Find("UIContent") : nullptr) content->gameObject()->SetActive(false);
  if (engine::GameObject* go = WindowObject.Get())
    TimerManager::DelayCall(go, kEnterDelay, [this, life = LifeToken()] {
      if (!life.expired()) PlayEnterAnimation();
    });
}

void DominoFreeTaskWindow::PlayEnterAnimation() {
  engine::Transform* root = WindowTransform.Get();
  // The animation sits on the content object that SetGameId switched off, so that object is
  // activated before the clip is played.
  if (engine::Transform* content = root ? root->Find("UIContent") : nullptr) content->gameObject()->SetActive(true);
  if (engine::Animation* anim = ContentAnimation()) anim->Play(kEnterClip);
}

// All three cards change together or none: with fewer than three tasks the method returns and the
// cards keep what they showed. The check also keeps the index within the list.
void DominoFreeTaskWindow::RefreshTaskItems() {
  if (!dataMgr_ || dataMgr_->selectableTaskInfos.size() < 3) return;
  for (int i = 0; i < 3; ++i)
    if (FreeTaskItem* item = items[i].Get()) item->SetBasicInfo(dataMgr_->selectableTaskInfos[i]);
}

void DominoFreeTaskWindow::OnFreeTaskList(const std::any&) {
  RefreshTaskItems();
  if (engine::Animation* anim = ContentAnimation()) anim->Play(kRefreshClip);
}

// Sends the choice but doesn't close the window; that happens in ChooseGameTaskRspSuccess, so a
// refused choice leaves the cards open for another try.
void DominoFreeTaskWindow::ChooseTask(int index) {
  // Clicks during the enter or refresh clip are ignored, so a card can't be picked while it is
  // still moving.
  if (AnimationPlays()) return;
  const FreeTaskItem* card = items[index].Get();
  if (!card || !card->gameTaskInfo) {
    Debuger::Log("任务未配置");
    return;
  }
  const FreeTaskItem& item = *card;
  if (auto* msg = World::GetExitsMsg<DominoFreeTaskMsgMgr>()) msg->ChooseGameTaskReq(gameId, item.gameTaskInfo->id());
  // The report takes a pointer to this local map, which is why it has a name and isn't built
  // inside the call.
  const std::map<std::string, std::string> report{{"taskId", std::to_string(item.gameTaskInfo->id())},
                                                  {"difficulty", std::to_string(item.gameTaskInfo->type())},
                                                  {"des", item.lang_des}};
  ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(10083), Trelm::UIFramwork::ReportEventType::CLICK, &report);
}

// Asks for other tasks, passing the ids now on offer. With checkSelected false and forceRefresh
// true, the answer ends in the FreeTaskList event, which redraws this window instead of opening
// another.
void DominoFreeTaskWindow::RefreshTasks() {
  if (AnimationPlays()) return;
  std::vector<int32_t> ids;
  if (dataMgr_)
    for (const auto& t : dataMgr_->selectableTaskInfos) ids.push_back(t->id());
  if (auto* msg = World::GetExitsMsg<DominoFreeTaskMsgMgr>())
    msg->FindGameTaskReq(false, true, ids, DominoFreeTaskLogicCtrl::kDominoGameId);
  ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(10086), Trelm::UIFramwork::ReportEventType::CLICK);
}

// The window may stand over the empty Domino world made in FindGameTaskRspSuccess, so leaving
// removes that world too. When another world is current, only the window is hidden.
void DominoFreeTaskWindow::CloseAndLeave() {
  Hide();
  if (WorldManager::IsDominoWorld()) WorldManager::DestroyWorld(World::mWorld(), "Game::Domino", true, true);
}

}  // namespace Game::Hall

// The three managers are tied to the hall's world, not to the Domino world, although the window
// can stand over a Domino table.
KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::DominoFreeTaskDataMgr, Game::Hall::DominoFreeTaskMsgMgr,
                     Game::Hall::DominoFreeTaskLogicCtrl);
