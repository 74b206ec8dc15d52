/*
 * Moves work between threads in both directions. MainThreadQueue collects functions under a mutex
 * until Drain runs them, and TaskPool hands functions to worker threads that sleep on a condition
 * variable. Both run the work with their mutex released and turn exceptions into log messages.
 */
#include "engine/main_thread.h"

#include <exception>

#include "engine/log.h"

namespace engine {

// Never destroyed: other threads may post until the very end of the process.
MainThreadQueue& MainThreadQueue::Instance() {
  static auto* q = new MainThreadQueue;
  return *q;
}

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mu_);
  queue_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mu_);
    // Taking the whole queue lets work call Post without deadlock. With three items queued, if the
    // first posts another, Drain returns 3 and Pending() is then 1.
    batch.swap(queue_);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("main-thread work threw an unknown exception");
    }
  }
  return batch.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mu_);
  return queue_.size();
}

void MainThreadQueue::BindToCurrentThread() {
  std::lock_guard lock(mu_);
  main_ = std::this_thread::get_id();
}

bool MainThreadQueue::IsMainThread() const {
  std::lock_guard lock(mu_);
  // A default id matches no running thread, so until BindToCurrentThread is called every thread
  // counts as the main one.
  return main_ == std::thread::id{} || main_ == std::this_thread::get_id();
}

TaskPool::TaskPool(size_t threads) {
  if (threads == 0) threads = 1;
  for (size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Worker(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard lock(mu_);
    // Set under the lock so a worker about to sleep cannot miss it. Workers finish the queued
    // tasks before they exit, so join may take a while.
    stop_ = true;
  }
  cv_.notify_all();
  for (auto& t : workers_) t.join();
}

TaskPool& TaskPool::Shared() {
  static TaskPool pool(2);
  return pool;
}

void TaskPool::Run(std::function<void()> task) {
  if (!task) return;
  {
    std::lock_guard lock(mu_);
    tasks_.push_back(std::move(task));
  }
  cv_.notify_one();
}

void TaskPool::WaitIdle() {
  std::unique_lock lock(mu_);
  // A running task has already left tasks_, hence busy_. A task must not call this on its own
  // pool, as it would wait for itself.
  idle_.wait(lock, [this] { return tasks_.empty() && busy_ == 0; });
}

void TaskPool::Worker() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // stopping with nothing left
      task = std::move(tasks_.front());
      tasks_.pop_front();
      // Counted under the same lock as the pop, so WaitIdle never sees an empty queue while a task
      // is about to start.
      ++busy_;
    }
    try {
      task();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("pool task threw an unknown exception");
    }
    {
      std::lock_guard lock(mu_);
      --busy_;
      if (tasks_.empty() && busy_ == 0) idle_.notify_all();
    }
  }
}

}  // namespace engine
