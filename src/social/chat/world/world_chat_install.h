#pragma once
// The world chat and the marquee in the client: the hall-world managers join through
// LinkWorldChat (it only makes sure their class table is linked), and InstallWorldChat puts
// in place what outlives a world (template readers, the marquee and start-screen hooks).
namespace Game::Hall {

void LinkWorldChat();
// Safe to call again: hooks are set again (tests put them back to their defaults between runs).
void InstallWorldChat();

}  // namespace Game::Hall
