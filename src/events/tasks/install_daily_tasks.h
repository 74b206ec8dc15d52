#pragma once
// The daily tasks' link function and install step (the page window and its row readers). Safe to
// call again.
namespace Game::Hall {

void LinkDailyTasks();
void InstallDailyTasks();

}  // namespace Game::Hall
