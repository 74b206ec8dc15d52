#pragma once
// The table jackpot's part of the competition layer's install step.
namespace Game::Hall {

void LinkJackpot();
// The panel controller's template reader, the panel items' base readers and the rules window;
// safe to call again.
void InstallJackpot();

}  // namespace Game::Hall
