/*
 * Keeps the routine host's game object alive when scenes change.
 */
#include "events/root/event_root_routine_host.h"

namespace Game::Hall {

void EventRootRoutineHost::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }

}  // namespace Game::Hall
