#pragma once
// The activity root folder: its managers' class table (kept by the link function) and its
// install steps. Safe to call again.
namespace Game::Hall {

void LinkEventRoot();
void InstallEventRoot();

}  // namespace Game::Hall
