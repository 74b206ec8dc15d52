#pragma once
// Skeletal 2-D animation stand-in: skeleton data with named animations (a duration and
// timed events each) and an animation state that plays them on tracks and raises start,
// end, complete and animation events on the clock. No bones are posed or drawn; what
// the game code sees (which animation runs, its time, its events) behaves as it would.
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/delegate.h"

namespace engine {

// An event keyed into an animation at `time` seconds.
struct SkeletonEvent {
  SkeletonEvent() = default;
  SkeletonEvent(float t, std::string n, int i = 0, float f = 0, std::string str = {})
      : time(t), name(std::move(n)), intValue(i), floatValue(f), stringValue(std::move(str)) {}

  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SkeletonAnimation {
  std::string name;
  float duration = 0;
  std::vector<SkeletonEvent> events;  // by time
};

class SkeletonData {
 public:
  std::string name;
  std::vector<std::string> skins{"default"};

  // Adds (or replaces) an animation; events are kept sorted by time.
  SkeletonAnimation& AddAnimation(std::string animationName, float duration, std::vector<SkeletonEvent> events = {});
  const SkeletonAnimation* FindAnimation(std::string_view animationName) const;
  const std::deque<SkeletonAnimation>& animations() const { return animations_; }

  // Reads the animation names, durations (the last key time of any timeline) and events of
  // a skeleton exported as JSON. Null, with a reason in `error`, for text that is not such
  // a skeleton.
  static std::shared_ptr<SkeletonData> FromJson(std::string_view json, std::string* error = nullptr);

 private:
  std::deque<SkeletonAnimation> animations_;
};

class TrackEntry;
using TrackEntryEvent = Event<TrackEntry*>;
using TrackEntryKeyEvent = Event<TrackEntry*, const SkeletonEvent&>;

// One animation playing (or queued) on a track. Times are seconds.
class TrackEntry {
 public:
  const SkeletonAnimation* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  // Queued entries: the previous entry's track time at which this one starts. An entry
  // set on an empty track: seconds to wait before it starts.
  float delay = 0;
  float trackTime = 0;
  float trackEnd = std::numeric_limits<float>::infinity();
  // The stretch of the animation that plays (the whole by default); start == end holds a
  // single frame.
  float animationStart = 0;
  float animationEnd = 0;
  float timeScale = 1;
  float mixDuration = 0;

  TrackEntryEvent Start, End, Complete;
  TrackEntryKeyEvent EventRaised;

  const std::string& AnimationName() const;
  // The time within the animation shown now.
  float AnimationTime() const;
  bool IsComplete() const { return trackTime >= animationEnd - animationStart; }
  const std::shared_ptr<TrackEntry>& Next() const { return next_; }

 private:
  friend class AnimationState;
  std::shared_ptr<TrackEntry> next_;
  std::shared_ptr<const SkeletonData> data_;  // keeps `animation` valid
  float animationLast_ = -1;  // animation time up to which events were raised
  bool started_ = false;
  bool completedOnce_ = false;
};

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  float timeScale = 1;

  // Plays `name` on `track` now, replacing what played there (which ends). Null and an
  // error logged for an unknown animation.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // Queues `name` after the track's last entry: `delay` seconds after that entry started,
  // or, for a delay of 0 or less, that much after its current loop ends.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
  // Ends the track's entry and drops what was queued after it.
  void ClearTrack(int track);
  void ClearTracks();
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  const std::vector<std::shared_ptr<TrackEntry>>& Tracks() const { return tracks_; }

  // Advances every track by dt seconds (times this state's and each entry's time scale).
  void Update(float dt);

  // Raised for every entry, after the entry's own event.
  TrackEntryEvent Start, End, Complete;
  TrackEntryKeyEvent EventRaised;

  const std::shared_ptr<const SkeletonData>& data() const { return data_; }

 private:
  std::shared_ptr<TrackEntry> NewEntry(int track, const SkeletonAnimation* anim, bool loop);
  // Null (and an error logged) for an unknown animation; a negative track becomes 0.
  std::shared_ptr<TrackEntry> EntryFor(int& track, std::string_view name, bool loop);
  void Begin(TrackEntry* e);
  void Finish(TrackEntry* e);
  void Advance(TrackEntry* e, float from, float to);
  std::shared_ptr<TrackEntry>& Slot(int track);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

}  // namespace engine
