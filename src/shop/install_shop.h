#pragma once
// The shop layer (decorations, the shop, bankrupt help, level-up and profile windows) joins
// the hall world from above the hall: each folder's managers are listed in its own class table
// beside an empty link function, and InstallShop() calls those link functions and the folders'
// install steps (hooks that outlive a world). The entry object calls it once, before
// InstallSocial() and the first template load; tests call it as the entry object does. Safe to
// call again.
namespace Game::Hall {

void InstallShop();

}  // namespace Game::Hall
