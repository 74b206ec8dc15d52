#pragma once
// The shared event views' install step: the reward pop-up and the reward cell's template
// readers. Safe to call again.
namespace Game::Hall {

void InstallEventCommon();

}  // namespace Game::Hall
