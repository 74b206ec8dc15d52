#pragma once
// The task folder's install step: the hooks through which the layers below reach the task jump.
// Safe to call again.
namespace Game::Hall {

void InstallTasks();

}  // namespace Game::Hall
