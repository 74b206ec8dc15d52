#pragma once
// The Ludo side windows' registration (and, with it, the room selection window).
namespace Game::Ludo {

// Makes the Ludo side windows openable by name and registers the template readers of their
// components and of the seat heads; the hall opens the room selection through
// HallHooks::openLudoSelectWindow, also when a Ludo match is cancelled, so all of it must exist
// before any Ludo world.
void RegisterLudoSideWindows();

}  // namespace Game::Ludo
