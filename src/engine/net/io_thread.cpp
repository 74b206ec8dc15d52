#include "engine/net/io_thread.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/main_thread.h"

namespace engine {

namespace asio = boost::asio;

struct IoThread::Impl {
  asio::io_context ioc{1};
  asio::executor_work_guard<asio::io_context::executor_type> work{ioc.get_executor()};
};

IoThread& IoThread::Instance() {
  static IoThread instance;
  return instance;
}

namespace {
// After handling something the thread may keep polling a short while before it sleeps: an
// answer that comes back within it is picked up without a thread wake-up. How long follows
// the traffic: the gaps between one piece of work and the next are averaged, and the thread
// polls for a little more than that average while it is below the cap, and not at all when
// work comes further apart (a sleep then costs less than the spin). So a burst of replies is
// served without wake-ups, and quiet or slow traffic costs no spinning.
constexpr double kMaxPollUs = 20.0;
constexpr double kPollMargin = 1.5;

struct AdaptivePoll {
  double averageGapUs = kMaxPollUs * 4;  // start as if traffic were slow

  void Record(double gapUs) {
    averageGapUs += 0.25 * (std::min(gapUs, kMaxPollUs * 4) - averageGapUs);
  }
  std::chrono::nanoseconds Window() const {
    const double us = averageGapUs * kPollMargin;
    if (us > kMaxPollUs) return std::chrono::nanoseconds(0);
    return std::chrono::nanoseconds(static_cast<int64_t>(us * 1000.0));
  }
};

double MicrosSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t).count();
}

void Serve(asio::io_context& ioc) {
  AdaptivePoll poll;
  auto lastWork = std::chrono::steady_clock::now();
  while (!ioc.stopped()) {
    auto window = poll.Window();
    while (window.count() > 0 && !ioc.stopped() && std::chrono::steady_clock::now() - lastWork < window) {
      if (ioc.poll() > 0) {
        poll.Record(MicrosSince(lastWork));
        lastWork = std::chrono::steady_clock::now();
        window = poll.Window();
      } else {
        std::this_thread::yield();  // let a peer on this core run when CPUs are scarce
      }
    }
    if (ioc.run_one() == 0) return;
    poll.Record(MicrosSince(lastWork));
    lastWork = std::chrono::steady_clock::now();
  }
}
}  // namespace

IoThread::IoThread() : impl_(new Impl) {
  thread_ = std::thread([this] {
    for (;;) {
      try {
        Serve(impl_->ioc);
        return;
      } catch (const std::exception& e) {
        // A throwing handler must not take the transport down with it.
        Debug::LogError(std::string("network I/O handler threw: ") + e.what());
      }
    }
  });
}

IoThread::~IoThread() {
  impl_->work.reset();
  impl_->ioc.stop();
  if (thread_.joinable()) thread_.join();
  delete impl_;
}

asio::io_context& IoThread::Context() { return impl_->ioc; }

}  // namespace engine
