#pragma once
// The competition layer (ranks, segments, the table jackpot, championships) sits above the
// events layer and below the games, which call it directly. Each folder's managers are listed in
// its own class table beside an empty link function; InstallCompetition() calls those link
// functions and the folders' install steps (windows and their template readers, hooks that
// outlive a world). The entry object calls it once, after InstallEvents() and before the first
// template loads; tests call it as the entry object does. Safe to call again.
namespace Game::Hall {

void InstallCompetition();

}  // namespace Game::Hall
