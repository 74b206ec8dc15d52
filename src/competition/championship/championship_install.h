#pragma once
// The championship folder's part of the competition layer: its managers in the hall world's class
// table (LinkChampionshipWorld keeps the table in the static library) and its install step, which
// registers the championship windows and their template readers by class name. Safe to call
// again.
namespace Game::Hall {

void LinkChampionshipWorld();
void InstallChampionship();

}  // namespace Game::Hall
