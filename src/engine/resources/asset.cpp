/*
 * Gives each asset its id, translates asset kinds to and from names and file extensions, and runs
 * the destroy step. An extension picks the stored kind, and AssetKindServes then decides which
 * requests that kind can answer. The id counter is the only state here that changes; the two
 * tables are constant and searched from the front.
 */
#include "engine/resources/asset.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {
// Assets count down from -1, scene objects up from 1, so the two never share an id.
std::atomic<int32_t> g_nextInstanceId{-1};

// A dot counts only after the last slash: "art/Icon.PNG" gives ".png", while "v1.2/readme" gives
// an empty string.
std::string LowerExtension(std::string_view path) {
  auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(path.substr(dot));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

constexpr std::array<std::pair<AssetKind, const char*>, 9> kNames{{
    {AssetKind::Any, "Any"},
    {AssetKind::TextAsset, "TextAsset"},
    {AssetKind::Settings, "ScriptableObject"},
    {AssetKind::Texture2D, "Texture2D"},
    {AssetKind::Sprite, "Sprite"},
    {AssetKind::SpriteAtlas, "SpriteAtlas"},
    {AssetKind::AudioClip, "AudioClip"},
    {AssetKind::Template, "GameObject"},
    {AssetKind::Font, "Font"},
}};
}  // namespace

const char* AssetKindName(AssetKind kind) {
  for (const auto& [k, n] : kNames)
    if (k == kind) return n;
  return "Any";
}

std::optional<AssetKind> AssetKindFromName(std::string_view name) {
  for (const auto& [k, n] : kNames)
    if (name == n) return k;
  return std::nullopt;
}

// No extension maps to Sprite: images are stored as Texture2D and reach sprite requests through
// AssetKindServes.
std::optional<AssetKind> AssetKindForFile(std::string_view path) {
  const std::string ext = LowerExtension(path);
  static const std::array<std::pair<const char*, AssetKind>, 19> table{{
      {".txt", AssetKind::TextAsset},     {".json", AssetKind::TextAsset},
      {".bytes", AssetKind::TextAsset},   {".xml", AssetKind::TextAsset},
      {".csv", AssetKind::TextAsset},     {".html", AssetKind::TextAsset},
      {".yaml", AssetKind::TextAsset},    {".asset", AssetKind::Settings},
      {".png", AssetKind::Texture2D},     {".jpg", AssetKind::Texture2D},
      {".jpeg", AssetKind::Texture2D},    {".spriteatlas", AssetKind::SpriteAtlas},
      {".wav", AssetKind::AudioClip},     {".mp3", AssetKind::AudioClip},
      {".ogg", AssetKind::AudioClip},     {".prefab", AssetKind::Template},
      {".md", AssetKind::TextAsset},      {".ttf", AssetKind::Font},
      {".otf", AssetKind::Font},
  }};
  for (const auto& [e, k] : table)
    if (ext == e) return k;
  return std::nullopt;
}

// One-way: a stored Sprite does not answer a Texture2D request.
bool AssetKindServes(AssetKind stored, AssetKind requested) {
  if (requested == AssetKind::Any || requested == stored) return true;
  return stored == AssetKind::Texture2D && requested == AssetKind::Sprite;
}

std::string MetaFileFor(std::string_view path) { return std::string(path) + ".meta"; }

// fetch_sub returns the value before the step, so the first asset gets -1 and the next -2. Relaxed
// order is enough because ids need only be unique.
Asset::Asset(std::string name)
    : name_(std::move(name)), instanceId_(g_nextInstanceId.fetch_sub(1, std::memory_order_relaxed)) {}

// The flag is set before OnDestroy, so a nested call returns at once and Alive() is already false
// while the payload is released.
void Asset::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  OnDestroy();
}

}  // namespace engine
