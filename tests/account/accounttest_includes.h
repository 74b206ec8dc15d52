#pragma once
// What the account tests read besides their fixture.
#include <nlohmann/json.hpp>

#include "account/account_fixture.h"
#include "core/util/time_helper.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "engine/player_prefs.h"
#include "hall/hall_world.h"
#include "net/net_config.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
