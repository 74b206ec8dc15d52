#include "engine/net/io_thread.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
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
  // The main-thread queue must outlive this thread, which posts into it until it stops.
  MainThreadQueue::Instance();
  static IoThread instance;
  return instance;
}

IoThread::IoThread() : impl_(new Impl) {
  thread_ = std::thread([this] {
    for (;;) {
      try {
        impl_->ioc.run();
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
