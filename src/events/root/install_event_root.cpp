#include "events/root/install_event_root.h"

#include <any>

#include "core/type_manager.h"
#include "core/world.h"
#include "events/root/activity_btns.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/root/event_root_msg_mgr.h"
#include "events/root/event_root_window.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"

namespace Game::Hall {

void LinkEventRoot() {}

void InstallEventRoot() {
  RegisterEventRootWindow();
  RegisterActivityBtnsReader();
  // The hall hands the root window the page to open on; it shows once the window is up, so the
  // tabs select again for it.
  HallWindowLinks::SetHandOver(HallWindowNames::EventRoot,
                               [](Trelm::UIFramwork::WindowBase* window, const std::any& arg) {
                                 const auto* open = std::any_cast<PageOpen>(&arg);
                                 EventRootDataMgr* data = FindEventRootData();
                                 if (!open || !data) return;
                                 data->showWindow = open->page;
                                 if (auto* root = dynamic_cast<EventRootWindow*>(window)) root->InitEventRootList();
                               });
  // The invite link: the invite-new page was chosen beforehand.
  HallHooks::openActivityRootWindow = [] {
    EventRootDataMgr* data = FindEventRootData();
    HallWindowLinks::Push(HallWindowNames::EventRoot, PageOpen{data ? data->showWindow : 0});
  };
}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::EventRootDataMgr, Game::Hall::EventRootMsgMgr,
                     Game::Hall::EventRootLogicCtrl);
