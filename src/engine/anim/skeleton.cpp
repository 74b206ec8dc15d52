/*
 * Loads skeleton animations from JSON and plays them on numbered tracks, raising events on both
 * the entry and the state. Each track holds its current entry, with queued entries linked behind
 * it. SetAnimation replaces the whole chain, AddAnimation appends to it, and Update moves the
 * clock, lets Advance raise what was passed, then hands over to the next entry. Handlers run in
 * the middle of these steps and may change tracks, so slots are updated before callbacks and
 * checked again after them.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

// ---------------------------------------------------------------------------------------
// Data

SkeletonAnimation& SkeletonData::AddAnimation(std::string animationName, float duration,
                                              std::vector<SkeletonEvent> events) {
  // Advance stops scanning at the first event past its range, so the list must be in time order.
  // The stable sort keeps events with equal times in their given order.
  std::stable_sort(events.begin(), events.end(),
                   [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
  for (auto& a : animations_) {
    if (a.name == animationName) {
      a.duration = std::max(0.0f, duration);
      a.events = std::move(events);
      return a;
    }
  }
  animations_.push_back(SkeletonAnimation{std::move(animationName), std::max(0.0f, duration), std::move(events)});
  return animations_.back();
}

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const auto& a : animations_)
    if (a.name == animationName) return &a;
  return nullptr;
}

namespace {

// The largest "time" of any key below `node`.
float LastKeyTime(const nlohmann::json& node) {
  float last = 0;
  if (node.is_object()) {
    auto t = node.find("time");
    if (t != node.end() && t->is_number()) last = std::max(last, t->get<float>());
    for (const auto& [k, v] : node.items()) last = std::max(last, LastKeyTime(v));
  } else if (node.is_array()) {
    for (const auto& v : node) last = std::max(last, LastKeyTime(v));
  }
  return last;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view json, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<SkeletonData> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line reports through fail.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  auto data = std::make_shared<SkeletonData>();
  if (auto sk = doc.find("skeleton"); sk != doc.end() && sk->is_object()) {
    if (auto n = sk->find("name"); n != sk->end() && n->is_string()) data->name = n->get<std::string>();
  }
  // Skins may be an array of objects with names or an object keyed by name. If neither yields a
  // name, "default" keeps the list from being empty.
  if (auto skins = doc.find("skins"); skins != doc.end()) {
    data->skins.clear();
    if (skins->is_array()) {
      for (const auto& s : *skins)
        if (s.is_object() && s.contains("name") && s["name"].is_string()) data->skins.push_back(s["name"]);
    } else if (skins->is_object()) {
      for (const auto& [k, v] : skins->items()) data->skins.push_back(k);
    }
    if (data->skins.empty()) data->skins.push_back("default");
  }
  // Default values of the events, by event name.
  std::vector<SkeletonEvent> defaults;
  if (auto ev = doc.find("events"); ev != doc.end() && ev->is_object()) {
    for (const auto& [k, v] : ev->items()) {
      SkeletonEvent e;
      e.name = k;
      if (v.is_object()) {
        e.intValue = v.value("int", 0);
        e.floatValue = v.value("float", 0.0f);
        e.stringValue = v.value("string", std::string());
      }
      defaults.push_back(e);
    }
  }
  auto anims = doc.find("animations");
  if (anims == doc.end() || !anims->is_object()) return fail("no animations");
  for (const auto& [name, body] : anims->items()) {
    if (!body.is_object()) return fail("animation " + name + " is not an object");
    std::vector<SkeletonEvent> events;
    if (auto ev = body.find("events"); ev != body.end() && ev->is_array()) {
      for (const auto& k : *ev) {
        if (!k.is_object() || !k.contains("name") || !k["name"].is_string()) continue;
        SkeletonEvent e;
        e.name = k["name"];
        for (const auto& d : defaults)
          if (d.name == e.name) e = d;
        e.time = k.value("time", 0.0f);
        // The contains test matters: calling value() alone would replace the event's default with
        // 0 when the key has no "int".
        if (k.contains("int")) e.intValue = k.value("int", 0);
        if (k.contains("float")) e.floatValue = k.value("float", 0.0f);
        if (k.contains("string")) e.stringValue = k.value("string", std::string());
        events.push_back(std::move(e));
      }
    }
    data->AddAnimation(name, LastKeyTime(body), std::move(events));
  }
  return data;
}

// ---------------------------------------------------------------------------------------
// Track entries

const std::string& TrackEntry::AnimationName() const {
  static const std::string none;
  return animation ? animation->name : none;
}

float TrackEntry::AnimationTime() const {
  float d = animationEnd - animationStart;
  // With start 1, end 3 and trackTime 5, a looping entry gives 1 + fmod(5, 2) = 2, while one that
  // does not loop is held at 3.
  if (loop && d > 0) return animationStart + std::fmod(trackTime, d);
  return std::min(animationStart + trackTime, animationEnd);
}

// ---------------------------------------------------------------------------------------
// State

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // An empty data object stands in for null, so that lookups fail with a logged error and need no
  // null check.
  if (!data_) data_ = std::make_shared<SkeletonData>();
}

std::shared_ptr<TrackEntry>& AnimationState::Slot(int track) {
  if (track < 0) track = 0;
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const SkeletonAnimation* anim, bool loop) {
  auto e = std::make_shared<TrackEntry>();
  e->animation = anim;
  e->trackIndex = track;
  e->loop = loop;
  e->animationEnd = anim->duration;
  e->data_ = data_;
  return e;
}

void AnimationState::Begin(TrackEntry* e) {
  // started_ makes Start fire once per entry, and Finish relies on it so that an entry which never
  // began raises no End.
  if (e->started_) return;
  e->started_ = true;
  e->Start.Invoke(e);
  Start.Invoke(e);
}

void AnimationState::Finish(TrackEntry* e) {
  if (!e->started_) return;
  e->End.Invoke(e);
  End.Invoke(e);
}

std::shared_ptr<TrackEntry> AnimationState::EntryFor(int& track, std::string_view name, bool loop) {
  const SkeletonAnimation* anim = data_->FindAnimation(name);
  if (!anim) {
    Debug::LogError("Animation not found: " + std::string(name));
    return nullptr;
  }
  // track is a reference, so the caller's number is clamped too and the slot it then uses matches
  // the entry's trackIndex.
  if (track < 0) track = 0;
  return NewEntry(track, anim, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  auto e = EntryFor(track, name, loop);
  if (!e) return nullptr;
  // Holding the old entry keeps it alive through its End handlers, which already see the new entry
  // as current. Entries queued behind the old one are not carried over.
  auto old = Slot(track);
  Slot(track) = e;
  if (old) Finish(old.get());
  Begin(e.get());
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  auto e = EntryFor(track, name, loop);
  if (!e) return nullptr;
  auto& slot = Slot(track);
  if (!slot) {
    slot = e;
    e->delay = std::max(0.0f, delay);
    // On an empty track an entry with no delay starts at once; otherwise Update counts the delay
    // down first.
    if (e->delay <= 0) Begin(e.get());
    return e;
  }
  TrackEntry* last = slot.get();
  while (last->next_) last = last->next_.get();
  if (delay <= 0) {
    // After the current loop of the last entry (or its end), moved by the (negative) delay.
    float d = last->animationEnd - last->animationStart;
    float endAt = d;
    // The delay is a point on the last entry's track time. For a loop of length 2 at trackTime 5,
    // the current loop ends at 2 * (1 + 2) = 6, so a delay of -0.5 gives 5.5.
    if (last->loop && d > 0) endAt = d * (1.0f + std::floor(last->trackTime / d));
    delay = std::max(0.0f, endAt + delay);
  }
  e->delay = delay;
  last->next_ = e;
  return e;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  auto e = std::move(tracks_[static_cast<size_t>(track)]);
  tracks_[static_cast<size_t>(track)] = nullptr;
  if (e) {
    // Queued entries are unlinked without any event, as they never started. The slot is already
    // empty, so an End handler can set a new animation that stays.
    e->next_ = nullptr;
    Finish(e.get());
  }
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)];
}

// Raises the keyed events and completions met between track times `from` and `to`.
void AnimationState::Advance(TrackEntry* e, float from, float to) {
  const float d = e->animationEnd - e->animationStart;
  static const std::vector<SkeletonEvent> kNone;
  const std::vector<SkeletonEvent>& events = e->animation ? e->animation->events : kNone;
  auto raise = [&](float lo, float hi) {  // animation times (lo, hi]
    for (const auto& ev : events) {
      if (ev.time > hi) break;
      if (ev.time > lo && ev.time >= e->animationStart && ev.time <= e->animationEnd) {
        e->EventRaised.Invoke(e, ev);
        EventRaised.Invoke(e, ev);
      }
    }
  };
  if (d <= 0) {
    // A single frame: its events once, and one completion.
    if (!e->completedOnce_) {
      raise(e->animationStart - 1e-6f, e->animationStart);
      e->completedOnce_ = true;
      e->Complete.Invoke(e);
      Complete.Invoke(e);
    }
    return;
  }
  if (!e->loop) {
    // While animationLast_ is negative nothing has been raised yet, and the lower bound of -1 lets
    // a key at time 0 through.
    float lo = e->animationLast_ < 0 ? -1.0f : e->animationStart + std::min(from, d);
    float hi = e->animationStart + std::min(to, d);
    raise(lo, hi);
    e->animationLast_ = hi;
    // trackTime goes on past the end, so completion is tied to the one step that crosses d.
    if (from < d && to >= d) {
      e->Complete.Invoke(e);
      Complete.Invoke(e);
    }
    return;
  }
  // Looping: every wrap of the animation between the two times, in order. Loop k covers
  // track times [k d, (k + 1) d); the same track time always falls in the same loop, so a
  // boundary is never counted twice across updates.
  const int before = static_cast<int>(std::floor(from / d));
  // The cap limits how many wraps one call can raise. With start 0 and d = 2, going from 1.5 to
  // 4.5 raises (1.5, 2], (-1, 2] and (-1, 0.5], with a completion after each of the first two.
  const int after = std::min(static_cast<int>(std::floor(to / d)), before + 10000);
  bool fresh = e->animationLast_ < 0;
  for (int k = before; k <= after; ++k) {
    float lo = (k == before && !fresh) ? e->animationStart + (from - static_cast<float>(k) * d) : -1.0f;
    float hi = e->animationStart + (k == after ? to - static_cast<float>(k) * d : d);
    raise(lo, hi);
    if (k < after) {
      e->Complete.Invoke(e);
      Complete.Invoke(e);
    }
  }
  e->animationLast_ = e->animationStart + (to - static_cast<float>(after) * d);
}

void AnimationState::Update(float dt) {
  dt *= timeScale;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    // This copy keeps the entry alive while handlers replace it. ClearTrack empties slots without
    // shrinking tracks_, so the index stays valid too.
    std::shared_ptr<TrackEntry> e = tracks_[i];
    if (!e) continue;
    float step = dt * e->timeScale;
    if (!e->started_) {
      e->delay -= step;
      if (e->delay > 0) continue;
      // The entry starts with the time past its delay: 0.25 left and a step of 0.5 leave 0.25 to
      // play.
      step = -e->delay;
      e->delay = 0;
      Begin(e.get());
      if (tracks_[i] != e) continue;
    }
    float from = e->trackTime;
    e->trackTime += step;
    Advance(e.get(), from, e->trackTime);
    if (tracks_[i] != e) continue;  // a handler changed the track
    // A queued entry's delay is compared with the current entry's trackTime and is not counted
    // down. A queued entry also takes precedence over trackEnd.
    if (auto next = e->next_; next && e->trackTime >= next->delay) {
      float leftover = e->trackTime - next->delay;
      next->delay = 0;
      // The slot is switched before End and Start are raised, so a differing slot afterwards means
      // that a handler took over the track, and its choice stands.
      tracks_[i] = next;
      Finish(e.get());
      if (tracks_[i] != next) continue;
      Begin(next.get());
      if (tracks_[i] != next) continue;
      // The overshoot carries over so that no time is lost: a trackTime of 2.25 against a delay of
      // 2 starts the next entry at 0.25. One Update makes at most one such handover per track.
      next->trackTime = leftover;
      Advance(next.get(), 0, leftover);
    } else if (e->trackTime >= e->trackEnd) {
      tracks_[i] = nullptr;
      Finish(e.get());
    }
  }
}

}  // namespace engine
