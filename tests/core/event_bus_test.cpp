/*
 * Registers handlers on GameEventCtrl, on a bare OrderedEventBus and on the EventManager
 * singleton, and checks which of them a dispatch reaches and in what order. Adding and removing
 * match on a handler's identity, which its copies share, so the tests keep the handler object and
 * pass it in again. GameEventCtrl and EventManager outlive a single test, so handlers, whose
 * lambdas refer to locals or fixture members, are taken off before the next test starts. The last
 * test runs on the engine fixture and follows network changes from Intel to the EventManager
 * events.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/event_manager.h"
#include "core/game_event_ctrl.h"
#include "core/ordered_event_bus.h"

namespace {

using Args = std::vector<std::any>;
using Handler = GameEventCtrl::EventHandler;

// Removes whatever a test left on the pause and resume events.
class GameEventCtrlTest : public ::testing::Test {
 protected:
  // The fixture keeps a copy and the test gets another. This works because copies count as the
  // same handler: removing the stored one also removes the one the test registered.
  Handler Track(std::function<void(const Args&)> f) {
    Handler h(std::move(f));
    added.push_back(h);
    return h;
  }
  // Track doesn't know which event a handler was added to, so each is removed from both; removing
  // one that isn't there does nothing. The body runs before the members are destroyed, so calls
  // still exists while handlers that refer to it are registered.
  ~GameEventCtrlTest() override {
    for (const auto& h : added) {
      GameEventCtrl::RemoveListener(GameEventEnum::GamePause, h);
      GameEventCtrl::RemoveListener(GameEventEnum::GameResume, h);
    }
  }
  std::vector<Handler> added;
  std::vector<std::string> calls;
};

TEST_F(GameEventCtrlTest, KeepsAHandlerOnceAndPassesTheArguments) {
  int seconds = -1;
  auto h = Track([&](const Args& a) {
    calls.push_back("resume");
    // any_cast needs the exact type, so the argument must be passed as an int. Another integer
    // type would throw bad_any_cast, and at(0) throws when no argument was given.
    seconds = std::any_cast<int>(a.at(0));
  });
  GameEventCtrl::AddListener(GameEventEnum::GameResume, h);
  // The second add of the same handler is ignored, which is why the dispatch below records one
  // "resume" and not two.
  GameEventCtrl::AddListener(GameEventEnum::GameResume, h);
  GameEventCtrl::Dispatch(GameEventEnum::GameResume, {12});
  EXPECT_EQ(calls, std::vector<std::string>{"resume"});
  EXPECT_EQ(seconds, 12);

  // Removing a handler that was never added, and dispatching an event nobody hears, do nothing.
  GameEventCtrl::RemoveListener(GameEventEnum::GameResume, Handler([](const Args&) {}));
  GameEventCtrl::Dispatch(GameEventEnum::GamePause, {0});
  EXPECT_EQ(calls.size(), 1u);
  GameEventCtrl::RemoveListener(GameEventEnum::GameResume, h);
  GameEventCtrl::Dispatch(GameEventEnum::GameResume, {1});
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEventCtrlTest, ChangesDuringADispatchNeverSkipOrRepeatAHandler) {
  // The handlers are declared before they are filled because the lambdas capture them by
  // reference. By the time of the dispatch all five are assigned, so b registers the finished
  // late, although that is assigned after b.
  Handler a, b, c, d, late;
  a = Track([&](const Args&) {
    calls.push_back("a");
    GameEventCtrl::RemoveListener(GameEventEnum::GamePause, a);  // itself
  });
  b = Track([&](const Args&) {
    calls.push_back("b");
    GameEventCtrl::AddListener(GameEventEnum::GamePause, late);  // runs at the end
    GameEventCtrl::RemoveListener(GameEventEnum::GamePause, c);  // before its turn: not called
  });
  c = Track([&](const Args&) { calls.push_back("c"); });
  d = Track([&](const Args&) { calls.push_back("d"); });
  late = Track([&](const Args&) { calls.push_back("late"); });
  // The list holds copies, yet the handlers later remove themselves and each other through the
  // original variables. Registration order a, b, c, d is what puts the removal of c before its
  // turn.
  for (const auto& h : {a, b, c, d}) GameEventCtrl::AddListener(GameEventEnum::GamePause, h);

  GameEventCtrl::Dispatch(GameEventEnum::GamePause, {0});
  // Step by step: a runs and leaves, which must not make the loop skip b; b appends late and
  // removes c; d runs; late is reached in this same dispatch.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "d", "late"}));

  calls.clear();
  GameEventCtrl::Dispatch(GameEventEnum::GamePause, {0});
  // Both a and c are gone by now. When b adds late again nothing changes, since it is still
  // registered, so it runs once.
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "d", "late"}));
}

// Four threads keep changing the list while the main thread dispatches. The permanent handler must
// neither be missed nor be called twice when entries around it come and go.
TEST_F(GameEventCtrlTest, RegistrationsFromOtherThreadsDuringDispatch) {
  std::atomic<int> heard{0};
  auto counter = Track([&](const Args&) { heard.fetch_add(1); });
  GameEventCtrl::AddListener(GameEventEnum::GamePause, counter);

  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      std::vector<Handler> mine;
      for (int i = 0; i < 20; ++i) mine.emplace_back([](const Args&) {});
      // The flag is read between passes, not within one, so a thread finishes removing its 20
      // handlers before it ends. The listener count of 1 at the end depends on this.
      while (!stop.load()) {
        for (const auto& h : mine) GameEventCtrl::AddListener(GameEventEnum::GamePause, h);
        for (const auto& h : mine) GameEventCtrl::RemoveListener(GameEventEnum::GamePause, h);
      }
    });
  }
  for (int i = 0; i < 300; ++i) GameEventCtrl::Dispatch(GameEventEnum::GamePause, {0});
  // The flag must be set before the joins, because the threads loop until they see it and a join
  // would otherwise wait forever.
  stop = true;
  for (auto& t : threads) t.join();
  // The handler that stayed registered heard every dispatch exactly once.
  EXPECT_EQ(heard.load(), 300);
  EXPECT_EQ(GameEventCtrl::ListenerCount(GameEventEnum::GamePause), 1u);
}

// The rule both the pause bus and the window bus use, on a bus of its own.
TEST(OrderedEventBus, OwnersThrowsAndKeysOfTheirOwn) {
  core::OrderedEventBus<std::string, void(int)> bus;
  std::vector<std::string> calls;
  // The owner holds the sole shared_ptr to its token, so a weak_ptr from LifeToken expires when
  // the owner is destroyed. The char is there just to be owned; its value isn't used.
  struct Owner {
    std::shared_ptr<const void> life = std::make_shared<char>(0);
    std::weak_ptr<const void> LifeToken() const { return life; }
    std::vector<std::string>* calls;
    void Heard(int v) { calls->push_back("owner " + std::to_string(v)); }
  };
  // Held by unique_ptr so that the first handler can destroy it in the middle of a dispatch.
  auto owner = std::make_unique<Owner>();
  owner->calls = &calls;
  engine::Delegate<void(int)> killer([&](int) {
    calls.push_back("killer");
    owner.reset();  // the next handler's owner is gone before its turn
  });
  // The killer has to be added before the owner's handler: the owner must still be alive when it
  // registers and be gone when its turn comes.
  bus.Add("a", killer);
  bus.Add("a", engine::Delegate<void(int)>(owner.get(), &Owner::Heard));
  bus.Add("b", engine::Delegate<void(int)>([&](int v) { calls.push_back("b " + std::to_string(v)); }));
  EXPECT_FALSE(bus.HasList("c"));
  bus.Dispatch("a", 1);
  bus.Dispatch("b", 2);
  bus.Dispatch("c", 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"killer", "b 2"}));
  // A dispatch skips the dead handler but leaves it in the list, so it still counts: killer plus
  // the dead one makes 2, and 1 is left once killer is removed.
  EXPECT_EQ(bus.Count("a"), 2u);
  bus.Remove("a", killer);
  EXPECT_EQ(bus.Count("a"), 1u);
  EXPECT_TRUE(bus.HasList("a"));

  // A handler that throws ends the dispatch; the caller gets the exception.
  calls.clear();
  engine::Delegate<void(int)> thrower([](int) { throw std::runtime_error("handler failed"); });
  engine::Delegate<void(int)> after([&](int) { calls.push_back("after"); });
  bus.Add("t", thrower);
  bus.Add("t", after);
  // The exception must reach the caller unchanged, and "after", registered second, must not have
  // run.
  EXPECT_THROW(bus.Dispatch("t", 0), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

// An object that died without removing its handler must not keep a new object at the same
// address (same object pointer, same method) from registering: the new one would never hear.
TEST(OrderedEventBus, ANewOwnerAtTheAddressOfOneThatDiedWithoutRemovingRegistersAndHears) {
  core::OrderedEventBus<int, void(int)> bus;
  struct Owner {
    std::shared_ptr<const void> life = std::make_shared<char>(0);
    std::weak_ptr<const void> LifeToken() const { return life; }
    int heard = 0;
    void Heard(int v) { heard += v; }
  };
  // A plain local, so the address stays the same for the whole test and replacing the token is
  // what marks the change of owner.
  Owner place;  // one address, two lives
  bus.Add(1, engine::Delegate<void(int)>(&place, &Owner::Heard));
  bus.Add(1, engine::Delegate<void(int)>(&place, &Owner::Heard));
  EXPECT_EQ(bus.Count(1), 1u) << "a live registration is kept once";
  // Assigning a new token drops the last reference to the old one, so the stored registration now
  // counts as dead although its object pointer and method still match.
  place.life = std::make_shared<char>(0);  // the first owner is gone, a new one stands there
  bus.Add(1, engine::Delegate<void(int)>(&place, &Owner::Heard));
  EXPECT_EQ(bus.Count(1), 1u) << "the dead registration gave way";
  bus.Dispatch(1, 5);
  // The value would be 0 if the dead registration had blocked the new one, as a dispatch passes
  // over dead owners.
  EXPECT_EQ(place.heard, 5);
}

TEST(EventManager, ListenersRunInOrderOnceEachAndSecondNamesReachTheSameEvent) {
  auto& em = EventManager::Instance();
  EXPECT_EQ(&em, &EventManager::Instance());

  std::vector<std::string> calls;
  EventManager::Event01<int64_t>::Handler first([&](int64_t id) { calls.push_back("first " + std::to_string(id)); });
  EventManager::Event01<int64_t>::Handler second([&](int64_t id) { calls.push_back("second " + std::to_string(id)); });
  em.MailChanged.AddListener(first);
  em.MailChanged.AddListener(second);
  // Adding first again neither doubles it nor moves it to the end, so it is still heard before
  // second.
  em.MailChanged.AddListener(first);
  em.MailChanged.Invoke(42);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 42", "second 42"}));
  em.MailChanged.RemoveListener(first);
  em.MailChanged.Invoke(7);
  EXPECT_EQ(calls.back(), "second 7");
  // This clears the event for the whole process, not just the handlers of this test.
  em.MailChanged.RemoveAllListeners();
  EXPECT_EQ(em.MailChanged.ListenerCount(), 0u);

  // Raised under one name, heard under another.
  std::vector<int> seen;
  EventManager::Event02<int32_t, int32_t>::Handler dice([&](int32_t user, int32_t value) {
    seen.push_back(user);
    seen.push_back(value);
  });
  // The handler is added under one name, the event is raised under two others, and it is removed
  // under a third use of those names. The four numbers in seen show that both calls arrived, in
  // order.
  em.DiceThrownEvent.AddListener(dice);
  em.LudoDiceThrownEvent.Invoke(1001, 6);
  em.LudoDiceThrown.Invoke(1002, 3);
  EXPECT_EQ(seen, (std::vector<int>{1001, 6, 1002, 3}));
  em.LudoDiceThrown.RemoveListener(dice);
  EXPECT_EQ(em.DiceThrownEvent.ListenerCount(), 0u);

  std::vector<int32_t> copied;
  EventManager::Event02<EventManager::ChessMapArea, const std::vector<int32_t>&>::Handler move(
      [&](EventManager::ChessMapArea area, const std::vector<int32_t>& numbers) {
        // The vector comes by reference and is a temporary made for the Invoke call, so it has to
        // be copied to be looked at later. The area is appended to check both arguments in one
        // comparison: {6, 1} and 2 give {6, 1, 2}.
        copied = numbers;
        copied.push_back(static_cast<int32_t>(area));
      });
  em.PlayerMoveEvent.AddListener(move);
  em.LudoAreaNumbersChanged.Invoke(static_cast<EventManager::ChessMapArea>(2), {6, 1});
  EXPECT_EQ(copied, (std::vector<int32_t>{6, 1, 2}));
  em.PlayerMoveEvent.RemoveListener(move);
}

// Equal addresses mean that two names refer to one event object, so a listener added under one is
// heard under the other. The addresses are held as const void* because the events have different
// types.
TEST(EventManager, EverySecondNameIsTheEventItStandsFor) {
  auto& em = EventManager::Instance();
  const std::pair<const void*, const void*> pairs[] = {
      {&em.RoomQuitEvent, &em.GameRoomQuit},
      {&em.QuitRoomEvent, &em.GameRoomQuit},
      {&em.NextPlayerEvent, &em.LudoNextPlayer},
      {&em.LudoDiceThrownEvent, &em.LudoDiceThrown},
      {&em.DiceThrownEvent, &em.LudoDiceThrown},
      {&em.DominoTurnStartEvent, &em.DominoRoundEndTime},
      {&em.DominoSelfPlayerEvent, &em.DominoSelfPlayerSet},
      {&em.LudoSelfPlayerEvent, &em.LudoLoginPlayerSet},
      {&em.LudoPlayerInfoEvent, &em.LudoLoginPlayerSet},
      {&em.LudoPlayerEnterEvent, &em.LudoPlayerEntered},
      {&em.PlayerMoveEvent, &em.LudoAreaNumbersChanged},
      {&em.LocalPlayerLeftEvent, &em.LudoAreaPlayerLeft},
      {&em.PieceMoveFinishEvent, &em.LudoPieceMoveFinished},
      {&em.AreaMoveFinishEvent, &em.LudoAreaMoveFinished},
      {&em.GameStatusEvent, &em.LudoGameStatusChanged},
      {&em.DiceResultsShownEvent, &em.LudoDiceResultsShown},
      {&em.LudoBackEvent, &em.LudoBack},
      {&em.PlayerActEvent, &em.LudoPieceMoving},
      {&em.RoomChatEvent, &em.LudoChatAll},
      {&em.MvpChangeEvent, &em.LudoMvpAdded},
      {&em.LudoWatcherChangeEvent, &em.LudoSpectatorSeatChanged},
      {&em.SpectatorChangeEvent, &em.LudoSpectatorSeatChanged},
      {&em.LudoWatcherChanged, &em.LudoSpectatorSeatChanged},
      {&em.LudoWatchersChangedEvent, &em.LudoRoomPlayersChanged},
      {&em.SpectatorCountEvent, &em.LudoRoomPlayersChanged},
      {&em.PrivateChatRefresh, &em.ChatRefresh},
      {&em.PrivateChatSessionSelected, &em.PrivateChatItemClicked},
      {&em.EmojiCodeChosen, &em.QuickFaceSent},
      {&em.MatchingWindowShownEvent, &em.MatchingWindowShown},
      {&em.SelectChatFriend, &em.FriendInfoChanged},
      {&em.OpenFriendChatEvent, &em.FriendInfoChanged},
      {&em.SpectateClicked, &em.FriendViewClicked},
      {&em.OnChampRefress, &em.ChampDataRefreshed},
      {&em.AutoExtendEvent, &em.AddTimeChanged},
      {&em.HdSettingChanged, &em.CameraEffectSwitched},
      {&em.DiceThemesLoadedEvent, &em.ThemeChanged},
      {&em.RethrowEvent, &em.LudoRethrowEvent},
      {&em.DiceRestoreEvent, &em.LudoDiceRestoreEvent},
      {&em.BanTalkClearEvent, &em.DominoQuitRoomEvent},
      {&em.MoneyChangeEvent, &em.AddMoneyEvent},
  };
  // The rows carry no label, so a failure reports its zero-based position in the table.
  for (size_t i = 0; i < std::size(pairs); ++i) EXPECT_EQ(pairs[i].first, pairs[i].second) << "pair " << i;
}

}  // namespace

#include "core/core_wiring.h"
#include "core/util/intel.h"
#include "engine/application.h"
#include "support/engine_fixture.h"

namespace {

using NetworkEventsTest = testsupport::EngineTest;

// Only transitions are raised, not states, and the event depends on both the old and the new
// state.
TEST_F(NetworkEventsTest, TheNetworkWatcherRaisesTheBusNetworkEvents) {
  core::WireCoreServices();
  auto& em = EventManager::Instance();
  std::vector<std::string> heard;
  EventManager::Event00::Handler lost([&] { heard.push_back("lost"); });
  EventManager::Event00::Handler changed([&] { heard.push_back("type changed"); });
  EventManager::Event00::Handler back([&] { heard.push_back("back"); });
  em.NetworkLostEvent.AddListener(lost);
  em.NetworkTypeChanged.AddListener(changed);
  em.NetworkBack.AddListener(back);

  using R = engine::NetworkReachability;
  // Set before Intel is added, so that the local network is the starting point and doesn't itself
  // count as a change.
  engine::Application::internetReachability = R::ReachableViaLocalAreaNetwork;
  auto* intel = engine::GameObject::Create("Intel")->AddComponent<Intel>();
  for (R r : {R::ReachableViaCarrierDataNetwork, R::NotReachable, R::NotReachable, R::ReachableViaLocalAreaNetwork}) {
    engine::Application::internetReachability = r;
    intel->Refresh();
  }
  // Four refreshes give three events: local to carrier is "type changed", carrier to none is
  // "lost", none to none is silent, and none to local is "back" without a further "type changed".
  EXPECT_EQ(heard, (std::vector<std::string>{"type changed", "lost", "back"}));
  em.NetworkLostEvent.RemoveListener(lost);
  em.NetworkTypeChanged.RemoveListener(changed);
  em.NetworkBack.RemoveListener(back);
}

}  // namespace
