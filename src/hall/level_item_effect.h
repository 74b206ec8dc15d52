#pragma once
// The effects of one season-pass level row (free and paid side), as the season-pass window
// binds them.
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace Game::Hall {

struct LevelItemEffect {
  engine::Weak<engine::GameObject> FreeEffect;
  engine::Weak<engine::ParticleSystem> FreeEdge;
  engine::Weak<engine::GameObject> PayEffect;
  engine::Weak<engine::ParticleSystem> PayStar;
  engine::Weak<engine::ParticleSystem> PaySweep;
  engine::Weak<engine::ParticleSystem> PayEdge;
};

}  // namespace Game::Hall
