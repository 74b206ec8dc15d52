#pragma once
// The season pass's install step: its managers join the hall world, and its windows are
// registered by class name. Safe to call again.
namespace Game::Hall {

void InstallPass();

}  // namespace Game::Hall
