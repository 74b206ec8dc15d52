/*
 * Turns a task's goto id into an opened window. GotoTask checks that the id is known, hides the
 * caller's windows and passes on to JumpByTaskId, which looks up the form name for GotoWindowForm.
 * There the quick start is handled by itself, and every other form is searched in a table of open
 * functions that run once the hall window is up. The helpers above do the opening for forms that
 * need more than one call.
 */
#include "events/tasks/task_goto_manager.h"

#include "assets/config/config_conter.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_hooks.h"
#include "hall/create_room_window.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_window.h"
#include "hall/hall_window_hooks.h"
#include "hall/mode_select_window.h"
#include "shop/goods/shop_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;
using Trelm::UIFramwork::WindowBase;
namespace Names = HallWindowNames;

namespace {

constexpr int32_t kSocialFriendPage = 1;  // SocialPageName friend
constexpr const char* kHallWindow = "HallWindow";
constexpr const char* kEmojiSkinWindow = "EmojiSkinWindow";

void ShowModes(GameID game) {
  if (auto* modes = UIManager::Instance().PopUpWindow<ModeSelectWindow>()) modes->ShowModes(game);
}

void CreateRoom(bool remembered, int32_t game) {
  if (auto* room = UIManager::Instance().PopUpWindow<CreateRoomWindow>()) room->SelectInitialToggles(remembered, game);
}

// The activity root on a page, queued on the pop-up stack.
void PushEventRoot(EventWindowName page) {
  const int32_t kind = static_cast<int32_t>(page);
  // The page is stored in the root's data before the push and also travels with the push itself,
  // so both name the same page.
  if (auto* data = World::GetExitsDataCtrl<EventRootDataMgr>()) data->showWindow = kind;
  HallWindowLinks::Push(Names::EventRoot, PageOpen{kind});
}

void HideIfOpen(const std::string& name) {
  WindowBase* w = UIManager::Instance().GetWindw(name);
  // A window that does not exist or is already invisible is left alone.
  if (w && w->Visible) w->SetVisible(false);
}

void OpenPass() {
  // An unset hook and a record that has not arrived both end as no record, which is only logged; a
  // record with show false gives the player a toast instead.
  const std::optional<PassRedPoint> record = EventRootHooks::passWindowFormRecord
                                                 ? EventRootHooks::passWindowFormRecord()
                                                 : std::nullopt;
  if (!record) {
    Debuger::Log("the season pass's red point has not arrived; the pass jump does nothing");
    return;
  }
  if (!record->show) {
    Trelm::UIFramwork::ToastManager::ShowToast(TaskGotoManager::kPassActivityClose, true);
    return;
  }
  HallWindowLinks::Open(Names::Pass);
  // These two are hidden only after the pass has been opened, so the early returns above leave
  // them as they were.
  HideIfOpen(Names::Skin);
  HideIfOpen(kEmojiSkinWindow);
}

}  // namespace

void TaskGotoManager::GotoTask(int32_t taskId, const std::string& window1, const std::string& window2) {
  // Checked before anything is hidden, so that an unknown id leaves the caller's window on screen
  // behind the toast.
  if (ConfigConter::GetGoToTaskValue(taskId) == kError) {
    Debuger::Warn("goto id {0} is not in the goto table; the client is older than the task", taskId);
    Trelm::UIFramwork::ToastManager::ShowToast(kUpdateLatestVersion, true);
    return;
  }
  UIManager& ui = UIManager::Instance();
  if (!window1.empty()) ui.HideWindow(window1);
  if (!window2.empty()) ui.HideWindow(window2);
  JumpByTaskId(taskId);
}

void TaskGotoManager::JumpByTaskId(int32_t taskId) {
  const std::string form = ConfigConter::GetGoToTaskValue(taskId);
  // Only logged here; GotoWindowForm returns on an empty name, but by now GotoTask has already
  // hidden the caller's windows.
  if (form.empty()) Debuger::Warn("goto id {0} names no form; nothing opens", taskId);
  GotoWindowForm(form);
}

void TaskGotoManager::EnsureHallWindow() {
  if (!HallWindowLinks::IsOpen(kHallWindow)) UIManager::Instance().PopUpWindow<HallWindow>();
}

void TaskGotoManager::GotoWindowForm(const std::string& form) {
  if (form.empty() || form == kError) return;
  // Handled ahead of the table because entering a game does not need the hall window opened first.
  if (form == kQuickStartGame) {
    if (auto* hall = World::GetExitsLogicCtrl<HallLogicCtrl>()) hall->EnterGameByLastGameInfo(false);
    return;
  }
  // Every other form opens over the hall.
  struct Route {
    const char* form;
    // A plain function pointer, so the table's lambdas cannot capture; they may use only constants
    // and globals.
    void (*open)();
  };
  // The hall form has an empty function because EnsureHallWindow, run before each entry, already
  // does its work. A new form needs its name constant and an entry here.
  static const Route routes[] = {
      {kHallWindowForm, [] {}},
      {kDominoSelectForm, [] { ShowModes(GameID::DOMINO); }},
      {kQiuQiuSelectForm, [] { ShowModes(GameID::QiuQiu); }},
      {kLudoSelectForm, [] { HallWindowLinks::Open(Names::LudoSelect); }},
      {kCreateFriendRoomDomino, [] { CreateRoom(false, 0); }},
      {kCreateFriendRoomLudo, [] { CreateRoom(false, 1); }},
      {kJoinFriendRoom, [] { CreateRoom(true, 0); }},
      {kTemanWindowForm, [] { HallWindowLinks::Open(Names::Social, PageOpen{kSocialFriendPage}); }},
      {kShopGoldForm, [] { Game::Shop::ShopWindow::Open(Game::Shop::GoodsType::Coin, Game::Shop::EnterShopEventType::EnterType_14); }},
      {kShopDiamondsForm, [] { Game::Shop::ShopWindow::Open(Game::Shop::GoodsType::Jewel, Game::Shop::EnterShopEventType::EnterType_14); }},
      {kShellShopForm, [] { HallWindowLinks::Open(Names::Skin); }},
      {kPassWindowForm, [] { OpenPass(); }},
      {kDailyTaskWindowForm, [] { PushEventRoot(EventWindowName::EventDailyTaskWindow); }},
      {kDailySignWindowForm,
       [] {
         // Without root data the thirty-day page is chosen, the same as when IsSevenSign is false.
         auto* data = World::GetExitsDataCtrl<EventRootDataMgr>();
         PushEventRoot(data && data->IsSevenSign() ? EventWindowName::EventDailySignWindow
                                                   : EventWindowName::EventThirtySignWindow);
       }},
  };
  for (const Route& r : routes) {
    if (form != r.form) continue;
    // Runs only after a match, so an unknown form does not open the hall, and before the entry's
    // function, so that its window comes up over the hall.
    EnsureHallWindow();
    r.open();
    return;
  }
  Debuger::Warn("goto form \"{0}\" is not one the client knows; nothing opens", form);
}

}  // namespace Game::Hall
