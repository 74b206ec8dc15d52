/*
 * Turns a page number and the current language into a list address, hands it to the inherited
 * loader and then hides the web view.
 */
#include "competition/segments/segment_web_window.h"

#include "core/localization.h"
#include "net/url_define.h"
#include "platform/web_view.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

// PageAddress(3, 0) ends in "?page=3&lang=2", PageAddress(3, 1) in "?page=3&lang=1".
std::string SegmentWebWindow::PageAddress(int32_t page, int32_t languageId) {
  // One query: both values are integers, so nothing in them needs escaping.
  return URLDefine::ListPageUrl() + "?page=" + std::to_string(page) + "&lang=" +
         std::to_string(languageId == 0 ? 2 : languageId);
}

void SegmentWebWindow::OpenPage(int32_t page) {
  const auto language = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  RankRuleWindow::OpenPage(PageAddress(page, language));
  // Done after the inherited call, and skipped when there is no view.
  if (platform::WebView* view = View()) view->SetAlpha(0);
}

void RegisterSegmentWebWindow() { Trelm::UIFramwork::WindowRegistry::Register<SegmentWebWindow>(); }

}  // namespace Game::Hall
