#pragma once
// The social layer (chat, friends, friend rooms, mail) joins the hall world from above: each
// folder's managers are listed in its own class table beside an empty link function, and
// InstallSocial() calls those link functions and the folders' install steps (windows and their
// template readers, hooks that outlive a world). The entry object calls it once, before the
// first template loads; tests call it as the entry object does. Safe to call again.
namespace Game::Hall {

void InstallSocial();

}  // namespace Game::Hall
