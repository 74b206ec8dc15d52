#pragma once
// An operation that finishes later on the main thread (a scene load, a bundle load, a web
// request). Routines can wait on it; `completed` fires once, on the main thread.
#include <memory>

#include "engine/delegate.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  int priority = 0;
  // Where the engine holds the finish back (a scene load), setting this true lets it finish.
  bool allowSceneActivation = true;

  // Runs at once when the operation is already done.
  void OnCompleted(Delegate<void(AsyncOperation&)> h) {
    if (done_) {
      h(*this);
      return;
    }
    completed.Add(std::move(h));
  }

  Event<AsyncOperation&> completed;

  // For the code that drives the operation (main thread).
  void SetProgress(float p) { progress_ = p; }
  void Finish() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    completed.Invoke(*this);
    completed.Clear();
  }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
};

}  // namespace engine
