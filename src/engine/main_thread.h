#pragma once
// The one road from other threads to the main thread: work posted here runs when the
// frame drains the queue, at one fixed point of the frame. Also a small task pool for
// file work that the system makes asynchronous.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  static MainThreadQueue& Instance();

  // Any thread. The work runs on the main thread at the next drain.
  void Post(std::function<void()> work);

  // Main thread. Runs the work posted before the call began, oldest first; work posted while
  // draining waits for the next drain. Returns how many ran. A throwing item is logged.
  size_t Drain();

  size_t Pending() const;

  // The thread that drains is the main thread; the first caller of BindToCurrentThread (the
  // runtime does it at start-up) claims it.
  void BindToCurrentThread();
  bool IsMainThread() const;

 private:
  mutable std::mutex mu_;
  std::deque<std::function<void()>> queue_;
  std::thread::id main_{};
};

class TaskPool {
 public:
  explicit TaskPool(size_t threads);
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // The shared pool (two workers), started on first use.
  static TaskPool& Shared();

  void Run(std::function<void()> task);
  // Blocks until every task queued so far has finished.
  void WaitIdle();

 private:
  void Worker();
  std::mutex mu_;
  std::condition_variable cv_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> workers_;
  size_t busy_ = 0;
  bool stop_ = false;
};

}  // namespace engine
