/*
 * Connects the operations pages to the code that opens them. InstallOperations registers the
 * windows and template readers, then fills the hooks through which the hall, the shop and the
 * social layer reach a page. The hall's hand-overs get an open window plus an argument packed in
 * std::any and pass its values on to that window, while the shop and social hooks call
 * OpenOperationsPage directly.
 */
#include "events/operations/install_operations.h"

#include <any>

#include "core/log/debuger.h"
#include "events/operations/event_notice_msg_mgr.h"
#include "events/operations/event_notice_window.h"
#include "events/operations/event_operations_window.h"
#include "events/operations/game_operation_handle.h"
#include "events/operations/h5_rp_store_window.h"
#include "events/operations/operations_introduce_window.h"
#include "hall/hall_window_hooks.h"
#include "shop/goods/shop_activitys.h"
#include "social/social_context.h"

namespace Game::Hall {

void LinkOperations() { LinkEventNotice(); }

void InstallOperations() {
  RegisterEventNoticeWindow();
  RegisterEventOperationsWindows();
  RegisterOperationsIntroduceWindows();
  RegisterH5RPStoreWindow();
  RegisterGameOperationHandleReader();
  // The hall's operations button and links hand over the page address.
  HallWindowLinks::SetHandOver(HallWindowNames::OperationsWeb,
                               [](Trelm::UIFramwork::WindowBase* window, const std::any& arg) {
                                 // The pointer form of any_cast gives null instead of throwing
                                 // when the argument holds another type, so a mismatched argument
                                 // or window class ends here without touching the window.
                                 const auto* open = std::any_cast<WebOpen>(&arg);
                                 auto* page = dynamic_cast<EventOperationsWindow*>(window);
                                 if (!open || !page) return;
                                 page->LoadPage(open->url, open->operationsPage, open->friendId);
                               });
  // The hall's pop-up hands over its entrance.
  HallWindowLinks::SetHandOver(HallWindowNames::OperationsIntroduce,
                               [](Trelm::UIFramwork::WindowBase* window, const std::any& arg) {
                                 const auto* open = std::any_cast<PageOpen>(&arg);
                                 auto* intro = dynamic_cast<OperationsIntroduceWindow*>(window);
                                 if (!open || !intro) return;
                                 intro->InitPage(static_cast<EntranceType>(open->page));
                               });
  // A shop banner supplies just an address, so false and 0 stand in for the share flag and friend
  // id that the social hook passes through.
  Game::Shop::ShopBannerHooks::loadOperationsPage = [](const std::string& targetUrl) {
    OpenOperationsPage(targetUrl, false, 0);
  };
  social::SocialContext::loadOperationsPage = [](const std::string& url, bool share, int64_t friendId) {
    OpenOperationsPage(url, share, friendId);
  };
}

}  // namespace Game::Hall
