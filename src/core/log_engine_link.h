#pragma once
// Connects the engine-free log front (Debuger) to the engine: its log, its persistent data
// folder, its local clock. The entry object calls this before it configures logging; tests call it too.
namespace core {

void LinkDebugerToEngine();

}  // namespace core
