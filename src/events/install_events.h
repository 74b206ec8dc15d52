#pragma once
// The events layer (the activity root, sign-in, tasks, the season pass, the invite-new event,
// web pages and operations) sits above the social layer and below competition and the games.
// Each folder's managers are listed in its own class table beside an empty link function;
// InstallEvents() calls those link functions and the folders' install steps (windows and their
// template readers, hooks that outlive a world). The entry object calls it once, after
// InstallSocial() and before the first template loads; tests call it as the entry object does.
// Safe to call again.
namespace Game::Hall {

void InstallEvents();

}  // namespace Game::Hall
