#pragma once
// What the details window's start button asks of the championship match window, which the table
// side of championships brings: it is opened by class name and handed the window id to play.
#include <string>

namespace Game::Hall {

class IChampionshipMatchWindow {
 public:
  static constexpr const char* kWindowName = "ChampionshipMatchWindow";
  virtual ~IChampionshipMatchWindow() = default;
  // Joins the championship window `id` and waits for the match.
  virtual void StartMatch(const std::string& id) = 0;
};

}  // namespace Game::Hall
