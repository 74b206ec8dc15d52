#include "engine/delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder {
  std::vector<std::string>* out;
  void A(int v) { out->push_back("A" + std::to_string(v)); }
  void B(int v) { out->push_back("B" + std::to_string(v)); }
};

std::vector<std::string>* gOut = nullptr;
void Free(int v) { gOut->push_back("F" + std::to_string(v)); }

TEST(Event, HandlersAreKeptOnceAndRemovedByIdentity) {
  std::vector<std::string> out;
  gOut = &out;
  Recorder r{&out}, r2{&out};
  engine::Event<int> ev;
  EXPECT_TRUE(ev.Add({&r, &Recorder::A}));
  EXPECT_FALSE(ev.Add({&r, &Recorder::A}));  // same object and method
  EXPECT_TRUE(ev.Add({&r2, &Recorder::A}));  // other object
  EXPECT_TRUE(ev.Add({&r, &Recorder::B}));   // other method
  EXPECT_TRUE(ev.Add(&Free));
  EXPECT_FALSE(ev.Add(&Free));
  engine::Delegate<void(int)> lambda = [&](int v) { out.push_back("L" + std::to_string(v)); };
  EXPECT_TRUE(ev.Add(lambda));
  EXPECT_FALSE(ev.Add(lambda));  // a copy shares the identity
  ev.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"A1", "A1", "B1", "F1", "L1"}));
  EXPECT_TRUE(ev.Remove({&r, &Recorder::A}));
  EXPECT_TRUE(ev.Remove(lambda));
  EXPECT_FALSE(ev.Remove(lambda));
  out.clear();
  ev.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"A2", "B2", "F2"}));
}

TEST(Event, RemovalDuringInvokeSkipsNobody) {
  engine::Event<> ev;
  std::vector<int> calls;
  engine::Delegate<void()> first, second, third;
  first = [&] { calls.push_back(1); ev.Remove(first); };
  second = [&] { calls.push_back(2); ev.Add(third); };
  third = [&] { calls.push_back(3); };
  ev.Add(first);
  ev.Add(second);
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));  // the handler added during the call waits
  calls.clear();
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{2, 3}));
}

struct Owner {
  std::shared_ptr<int> life = std::make_shared<int>(0);
  std::weak_ptr<const void> LifeToken() const { return life; }
};

TEST(Event, OwnedHandlersEndWithTheirOwner) {
  engine::Event<> ev;
  int calls = 0;
  Owner owner;
  ev.Add(engine::Delegate<void()>::Owned(&owner, [&] { ++calls; }));
  ev.Invoke();
  owner.life.reset();
  ev.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ev.Count(), 0u);
}

// An owner that died without removing its handler leaves nothing that keeps a new owner at the
// same address (same object, same method) from adding its own.
TEST(Event, ANewOwnerAtADeadOwnersAddressAddsAndHears) {
  struct Listener : Owner {
    int heard = 0;
    void Hear() { ++heard; }
  };
  engine::Event<> ev;
  Listener place;
  EXPECT_TRUE(ev.Add({&place, &Listener::Hear}));
  place.life = std::make_shared<int>(0);  // a new life at the same address
  EXPECT_TRUE(ev.Add({&place, &Listener::Hear}));
  EXPECT_EQ(ev.Count(), 1u);
  ev.Invoke();
  EXPECT_EQ(place.heard, 1);
}

}  // namespace

namespace {

// A handler may destroy the object that holds the event (a socket closing itself from its own
// callback); the event must not be touched after that, even when it has dead handlers to drop.
TEST(Event, AHandlerMayDestroyTheEventItRunsFrom) {
  auto ev = std::make_unique<engine::Event<>>();
  Owner gone;
  int calls = 0;
  ev->Add(engine::Delegate<void()>::Owned(&gone, [&] { ++calls; }));
  gone.life.reset();
  ev->Add([&] {
    ++calls;
    ev.reset();
  });
  ev->Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ev, nullptr);
}

}  // namespace
