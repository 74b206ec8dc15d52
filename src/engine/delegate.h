#pragma once
// Multicast callbacks with the identity rules the game code relies on: the same handler
// added twice is kept once, removal finds a handler by identity, and a handler bound to
// an engine object stops being called once that object is destroyed.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
inline uint64_t NextDelegateId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
template <class T>
concept HasLifeToken = requires(const T* t) {
  { t->LifeToken() } -> std::convertible_to<std::weak_ptr<const void>>;
};
}  // namespace detail

template <class Sig>
class Delegate;

// A callable with an identity. Built from a free function or from an object and a member
// function, two delegates are equal when they name the same function on the same object
// (as the game code expects from its handlers). Built from a lambda, each construction is
// a new identity that its copies share: keep the delegate to remove it later.
template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  Delegate(R (*f)(A...)) : fn_(f) {
    if (f) {
      target_ = nullptr;
      std::memcpy(key_.data(), &f, sizeof(f));
      kind_ = Kind::Function;
    }
  }

  template <class T>
  Delegate(T* obj, R (T::*m)(A...)) {
    static_assert(sizeof(m) <= sizeof(key_), "member pointer too large");
    fn_ = [obj, m](A... a) -> R { return (obj->*m)(std::forward<A>(a)...); };
    target_ = obj;
    std::memcpy(key_.data(), &m, sizeof(m));
    kind_ = Kind::Member;
    if constexpr (detail::HasLifeToken<T>) {
      owner_ = obj->LifeToken();
      hasOwner_ = true;
    }
  }

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, A...>)
  Delegate(F&& f) : fn_(std::forward<F>(f)), id_(detail::NextDelegateId()), kind_(Kind::Lambda) {}

  // A lambda whose calls end when the owner (anything with LifeToken()) is destroyed.
  template <class O, class F>
    requires detail::HasLifeToken<O>
  static Delegate Owned(const O* owner, F&& f) {
    Delegate d(std::forward<F>(f));
    d.owner_ = owner->LifeToken();
    d.hasOwner_ = true;
    return d;
  }

  explicit operator bool() const { return kind_ != Kind::Empty && static_cast<bool>(fn_); }
  bool Alive() const { return kind_ != Kind::Empty && (!hasOwner_ || !owner_.expired()); }
  const void* Target() const { return target_; }

  R operator()(A... a) const { return fn_(std::forward<A>(a)...); }

  friend bool operator==(const Delegate& x, const Delegate& y) {
    if (x.kind_ != y.kind_) return false;
    switch (x.kind_) {
      case Kind::Empty: return true;
      case Kind::Lambda: return x.id_ == y.id_;
      default: return x.target_ == y.target_ && x.key_ == y.key_;
    }
  }

 private:
  enum class Kind : uint8_t { Empty, Function, Member, Lambda };
  std::function<R(A...)> fn_;
  const void* target_ = nullptr;
  std::array<unsigned char, 16> key_{};
  uint64_t id_ = 0;
  Kind kind_ = Kind::Empty;
  bool hasOwner_ = false;
  std::weak_ptr<const void> owner_;
};

// A multicast event. Invocation walks the handler list as it stood when the invocation
// began, so a handler that adds or removes handlers never makes a neighbour be skipped or
// run twice; handlers whose owner is gone are dropped. Main-thread use only.
template <class... A>
class Event {
 public:
  using Handler = Delegate<void(A...)>;

  // Returns false when the handler was already there (it is kept once). A handler of the same
  // object and method whose owner has died does not count: a new object at that address adds.
  bool Add(Handler h) {
    if (!h) return false;
    bool stale = false;
    for (const auto& e : *list_) {
      if (!(e == h)) continue;
      if (e.Alive()) return false;
      stale = true;
    }
    if (stale) Prune();
    auto next = std::make_shared<std::vector<Handler>>(*list_);
    next->push_back(std::move(h));
    list_ = std::move(next);
    return true;
  }

  bool Remove(const Handler& h) {
    for (size_t i = 0; i < list_->size(); ++i) {
      if ((*list_)[i] == h) {
        auto next = std::make_shared<std::vector<Handler>>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = std::move(next);
        return true;
      }
    }
    return false;
  }

  void Clear() { list_ = std::make_shared<std::vector<Handler>>(); }
  size_t Count() const { return list_->size(); }
  bool Empty() const { return list_->empty(); }
  bool Contains(const Handler& h) const {
    for (const auto& e : *list_)
      if (e == h) return true;
    return false;
  }

  // Nothing touches the event after the first handler runs: a handler may destroy the
  // event's owner. Handlers of dead owners are dropped before the call instead.
  void Invoke(A... a) const {
    for (const auto& h : *list_) {
      if (!h.Alive()) {
        const_cast<Event*>(this)->Prune();
        break;
      }
    }
    auto snapshot = list_;
    for (const auto& h : *snapshot) {
      if (h.Alive()) h(a...);
    }
  }
  void operator()(A... a) const { Invoke(a...); }

  Event& operator+=(Handler h) { Add(std::move(h)); return *this; }
  Event& operator-=(const Handler& h) { Remove(h); return *this; }

 private:
  void Prune() {
    auto next = std::make_shared<std::vector<Handler>>();
    for (const auto& h : *list_)
      if (h.Alive()) next->push_back(h);
    list_ = std::move(next);
  }
  std::shared_ptr<std::vector<Handler>> list_ = std::make_shared<std::vector<Handler>>();
};

}  // namespace engine
