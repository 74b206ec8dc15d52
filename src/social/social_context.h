#pragma once
// What the social layer reads of services that live above it (the games, the events) or that
// come with later features of this layer. Each owner installs its function when it starts;
// until then the default logs once that nobody is listening and answers a default.
// Main thread only.
#include <functional>

#include "core/util/hook_registry.h"

namespace social {

struct SocialContext {};

}  // namespace social
