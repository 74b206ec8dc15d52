#pragma once
// The segment list page: the service's web page of the segment ranking, shown once it has
// loaded. It behaves as the rank rules page (page messages heard only from the service's own
// pages, only "PlaySound" acts); what differs is the address it builds. Main thread only.
#include <cstdint>
#include <string>

#include "competition/ranks/rank_reward_windows.h"

namespace Game::Hall {

class SegmentWebWindow : public RankRuleWindow {
 public:
  // The list page address with "?page=N&lang=L" (the current language id, 2 for none).
  static std::string PageAddress(int32_t page, int32_t languageId);
  // Loads page `page` of the list in the current language; the page stays transparent until
  // it has finished.
  void OpenPage(int32_t page);
  using RankRuleWindow::OpenPage;
};

void RegisterSegmentWebWindow();

}  // namespace Game::Hall
