#pragma once
// The component readers of the Ludo table's templates (the board with its piece template, the
// combo display): once at start-up from InstallLudo, safe to call again.
namespace Game::Ludo {

void RegisterLudoTemplateReaders();

}  // namespace Game::Ludo
