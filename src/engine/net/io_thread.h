#pragma once
// The engine's network I/O thread: one Boost.Asio io_context run on one thread, started on
// first use and stopped at exit. WebSocket connections run on it. Only networking sources
// include this header; everything else meets the network through WebRequest and WebSocket.
#include <thread>

namespace boost::asio {
class io_context;
}

namespace engine {

class IoThread {
 public:
  static IoThread& Instance();

  boost::asio::io_context& Context();
  bool IsIoThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  IoThread(const IoThread&) = delete;
  IoThread& operator=(const IoThread&) = delete;

 private:
  IoThread();
  ~IoThread();
  struct Impl;
  Impl* impl_;
  std::thread thread_;
};

}  // namespace engine
