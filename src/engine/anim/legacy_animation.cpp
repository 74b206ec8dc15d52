/*
 * Plays one named clip at a time by moving time_ forward and raising the clip events that each
 * step passes. Play looks the clip up and resets the clock, Update feeds scaled frame time to
 * Advance, and Advance calls Stop when a clip that does not loop reaches its length. Event
 * handlers run inside Advance and may change or destroy the component, so it checks its state
 * after each batch.
 */
#include "engine/anim/legacy_animation.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace engine {

Animation::Animation(const Animation& other)
    : MonoBehaviour(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      wrapMode(other.wrapMode),
      speed(other.speed),
      clips_(other.clips_) {}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
  if (!c) return;
  if (name.empty()) name = c->name;
  for (auto& e : clips_) {
    if (e.name == name) {
      // Reusing a name swaps the clip in place. Playback under way keeps the old clip, since
      // playing_ holds its own pointer.
      e.clip = std::move(c);
      return;
    }
  }
  clips_.push_back(Entry{std::move(name), std::move(c)});
}

void Animation::RemoveClip(std::string_view name) {
  if (playingName_ == name) Stop();
  std::erase_if(clips_, [&](const Entry& e) { return e.name == name; });
}

const Animation::Entry* Animation::Find(std::string_view name) const {
  for (const auto& e : clips_)
    if (e.name == name) return &e;
  return nullptr;
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? e->clip : nullptr;
}

bool Animation::Play() {
  if (!clip) return false;
  if (!Find(clip->name)) AddClip(clip);
  return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
  const Entry* e = Find(name);
  if (!e || !e->clip) return false;
  playing_ = e->clip;
  playingName_ = e->name;
  time_ = 0;
  fresh_ = true;
  return true;
}

void Animation::Stop() {
  playing_ = nullptr;
  playingName_.clear();
  time_ = 0;
}

void Animation::Stop(std::string_view name) {
  if (playingName_ == name) Stop();
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }

std::string Animation::playingName() const { return playingName_; }

bool Animation::Loops(const AnimationClip& c) const {
  WrapMode m = wrapMode == WrapMode::Default ? c.wrapMode : wrapMode;
  return m == WrapMode::Loop || m == WrapMode::PingPong;
}

void Animation::Advance(float dt) {
  if (!playing_) return;
  // This copy keeps the clip alive if a handler calls Stop, and lets the checks below notice that
  // another clip has taken over.
  std::shared_ptr<const AnimationClip> c = playing_;
  float len = c->length;
  float before = time_;
  time_ += dt * speed;
  // The first step after Play starts its range at -1 instead of 0, so that it reaches back before
  // an event keyed at time 0.
  float lo = fresh_ ? -1.0f : before;
  fresh_ = false;
  if (Loops(*c) && len > 0) {
    // time_ is not wrapped, so the loop number comes from division. At len 2, a step from 1.5 to
    // 4.5 covers loops 0 to 2 with the ranges 1.5 to 2, -1 to 2 and -1 to 0.5.
    int first = static_cast<int>(std::floor(before / len));
    int last = std::min(static_cast<int>(std::floor(time_ / len)), first + 1000);
    for (int k = first; k <= last; ++k) {
      float from = k == first ? (lo < 0 ? -1.0f : before - static_cast<float>(k) * len) : -1.0f;
      float to = k == last ? time_ - static_cast<float>(k) * len : len;
      anim_detail::RaiseClipEvents(gameObject(), *c, from, to);
      if (destroyed() || playing_ != c) return;
    }
    return;
  }
  anim_detail::RaiseClipEvents(gameObject(), *c, lo, std::min(time_, len));
  if (destroyed() || playing_ != c) return;
  if (time_ >= len) Stop();
}

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Update() { Advance(Time::deltaTime()); }

}  // namespace engine
