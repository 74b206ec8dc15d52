#pragma once
// A stream layer for Beast's WebSocket stream that gathers writes. While corked, written
// bytes are copied into a buffer and the write completes at once; uncorking sends the lot
// with one write to the layer below. Uncorked, every write starts a send straight away
// (joining one already under way). So a burst of small messages costs one system call
// instead of one each. Past kHighWater bytes a write waits for the send in flight, which
// keeps memory bounded and passes back-pressure up.
//
// Network-thread use only, like the stream it wraps. It must be told its owner, whose
// lifetime the in-flight send extends.
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>
#include <memory>
#include <utility>
#include <vector>

namespace engine::netdetail {

template <class Next>
class CoalescingStream {
 public:
  using next_layer_type = Next;
  using executor_type = typename Next::executor_type;
  static constexpr size_t kHighWater = 256 * 1024;

  template <class... Args>
  explicit CoalescingStream(Args&&... args) : next_(std::forward<Args>(args)...) {}

  Next& next_layer() { return next_; }
  const Next& next_layer() const { return next_; }
  executor_type get_executor() { return next_.get_executor(); }

  void SetOwner(std::weak_ptr<void> owner) { owner_ = std::move(owner); }
  void Cork() { corked_ = true; }
  void Uncork() {
    corked_ = false;
    Flush();
  }

  template <class Buffers, class Handler>
  void async_read_some(const Buffers& buffers, Handler&& handler) {
    next_.async_read_some(buffers, std::forward<Handler>(handler));
  }

  template <class Buffers, class Handler>
  void async_write_some(const Buffers& buffers, Handler&& handler) {
    namespace asio = boost::asio;
    if (failed_) {
      asio::post(get_executor(), boost::beast::bind_front_handler(std::forward<Handler>(handler), failed_, size_t{0}));
      return;
    }
    const size_t n = asio::buffer_size(buffers);
    const size_t old = pending_.size();
    pending_.resize(old + n);
    asio::buffer_copy(asio::buffer(pending_.data() + old, n), buffers);
    auto done = boost::beast::bind_front_handler(std::forward<Handler>(handler), boost::system::error_code{}, n);
    if (!corked_ || pending_.size() >= kHighWater) Flush();
    if (flushing_ && pending_.size() >= kHighWater) {
      held_ = std::make_unique<Held<decltype(done)>>(std::move(done));
      return;
    }
    asio::post(get_executor(), std::move(done));
  }

 private:
  struct HeldBase {
    virtual ~HeldBase() = default;
    virtual void Run() = 0;
  };
  template <class H>
  struct Held : HeldBase {
    explicit Held(H h) : h(std::move(h)) {}
    void Run() override { h(); }
    H h;
  };

  void Flush() {
    if (flushing_ || pending_.empty() || failed_) return;
    auto keep = owner_.lock();
    if (!keep) return;
    flushing_ = true;
    sending_.swap(pending_);
    pending_.clear();
    boost::asio::async_write(next_, boost::asio::buffer(sending_),
                             [this, keep = std::move(keep)](boost::system::error_code ec, size_t) {
                               flushing_ = false;
                               sending_.clear();
                               if (ec) failed_ = ec;
                               if (!corked_ || pending_.size() >= kHighWater) Flush();
                               if (held_) {
                                 auto h = std::move(held_);
                                 h->Run();
                               }
                             });
  }

  Next next_;
  std::vector<uint8_t> pending_, sending_;
  bool corked_ = false;
  bool flushing_ = false;
  boost::system::error_code failed_;
  std::unique_ptr<HeldBase> held_;
  std::weak_ptr<void> owner_;
};

// Closing the WebSocket tears down the layer below.
template <class Next>
void teardown(boost::beast::role_type role, CoalescingStream<Next>& s, boost::system::error_code& ec) {
  using boost::beast::websocket::teardown;
  teardown(role, s.next_layer(), ec);
}

template <class Next, class Handler>
void async_teardown(boost::beast::role_type role, CoalescingStream<Next>& s, Handler&& handler) {
  using boost::beast::websocket::async_teardown;
  async_teardown(role, s.next_layer(), std::forward<Handler>(handler));
}

}  // namespace engine::netdetail
