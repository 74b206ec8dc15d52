/*
 * Finds a game's info and name text colours by scanning a small fixed table; 10021 gives "#85b4af"
 * for info and "#3e7480" for the name.
 */
#include "hall/info_text_color_config.h"

#include <array>

#include "core/log/debuger.h"

namespace Game::Hall {

namespace {

struct Colours {
  int32_t gameId;
  const char* info;
  const char* name;
};

constexpr std::array<Colours, 3> kColours{{
    {10019, "#c0ad73", "#786a40"},
    {10021, "#85b4af", "#3e7480"},
    {10023, "#bea082", "#884f29"},
}};

const Colours* Find(int32_t gameId) {
  for (const Colours& c : kColours)
    if (c.gameId == gameId) return &c;
  Debuger::Error("InfoTextColorConfig: no colours for game {0}", gameId);
  return nullptr;
}

}  // namespace

// An id outside the table logs an error and yields an empty string, which callers must expect.
std::string InfoTextColorConfig::GetInfoColor(int32_t gameId) {
  const Colours* c = Find(gameId);
  return c ? c->info : "";
}

std::string InfoTextColorConfig::GetNameColor(int32_t gameId) {
  const Colours* c = Find(gameId);
  return c ? c->name : "";
}

}  // namespace Game::Hall
