#include "core/event_manager.h"

EventManager::EventManager() = default;
