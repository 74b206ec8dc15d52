#pragma once
// The web pages and operations windows of the events layer: their windows and template
// readers, the hall's and the neighbours' hand-overs into them.

namespace Game::Hall {

void LinkOperations();
void InstallOperations();

}  // namespace Game::Hall
