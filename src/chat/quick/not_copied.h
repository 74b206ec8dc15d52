#pragma once
// A value a copied component starts without. List views copy their item templates, which have
// already woken; a copy must find its own parts and listen for itself, so its "done" flags
// start cleared instead of claiming the template's work.
#include <utility>

namespace Trelm::Chat {

template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  NotCopied(T v) : v_(std::move(v)) {}  // NOLINT: reads as the value
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) {
    v_ = T{};
    return *this;
  }
  NotCopied& operator=(T v) {
    v_ = std::move(v);
    return *this;
  }
  operator const T&() const { return v_; }  // NOLINT: reads as the value

 private:
  T v_{};
};

}  // namespace Trelm::Chat
