#pragma once
// What the client executable adds around the entry object for its main job: the hooks of the
// entry object that reach the game connection, the hall's report and the account record, and
// the check that the client stands in the hall.
namespace app {

// Fills the entry hooks whose services exist: the game connection's start and per-frame
// reachability, the hall's event report, the player's pretty id, the server-time query.
void InstallServiceHooks();

// The hall world is current, the hall window is visible and the loading window is not.
bool StandingInHall();

}  // namespace app
