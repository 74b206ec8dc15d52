#pragma once
// The seven-day task, seven-reward and level-reward events: their managers join the hall world
// (through LinkSevenDay, which InstallEvents calls) and their windows are registered here.
namespace Game::Hall {

void InstallSevenDay();

}  // namespace Game::Hall
