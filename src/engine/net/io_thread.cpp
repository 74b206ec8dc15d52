#include "engine/net/io_thread.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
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
// After handling something the thread keeps polling this long before it sleeps: an answer
// that comes back within it (the usual case for a request and its reply on a fast link) is
// picked up without a thread wake-up. Costs at most this much CPU per burst of traffic.
constexpr auto kPollAfterActivity = std::chrono::microseconds(50);

void Serve(asio::io_context& ioc) {
  while (!ioc.stopped()) {
    if (ioc.run_one() == 0) return;
    auto until = std::chrono::steady_clock::now() + kPollAfterActivity;
    while (!ioc.stopped() && std::chrono::steady_clock::now() < until) {
      if (ioc.poll() > 0) until = std::chrono::steady_clock::now() + kPollAfterActivity;
      else std::this_thread::yield();  // let a peer on this core run when CPUs are scarce
    }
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
