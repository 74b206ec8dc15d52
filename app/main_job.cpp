#include "main_job.h"

#include "core/world_manager.h"
#include "hall/hall_window.h"
#include "ui/framework/ui_manager.h"

namespace app {

bool StandingInHall() {
  if (!WorldManager::IsHallWorld()) return false;
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  if (!ui.GetWindw<Game::Hall::HallWindow>()) return false;
  const auto* loading = ui.GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow);
  return !loading || !loading->Visible;
}

}  // namespace app
