// Input listeners and buttons driven by injected pointer events on the fake clock.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/selectable.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/toast.h"
#include "ui/input/button_extension.h"
#include "ui/input/button_pro.h"
#include "ui/input/d_button.h"
#include "ui/input/touch_widgets.h"
#include "ui/input/vant_event_listener.h"
#include "ui/widget_fixture.h"

namespace {

using Trelm::UGUIPro::ButtonPro;
using Trelm::UGUIPro::VantEventListener;
using Trelm::UIFramwork::GameConnectionState;
using Trelm::UIFramwork::ToastManager;

// Counts the clicks an object receives.
class ClickCounter : public engine::MonoBehaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

class InputTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override { StartWidgets(); }
  // A hidden toast keeps its last text, so comparing the text alone would also match a refusal
  // that has already gone; IsShowing rules that out.
  bool NoNetShown() {
    auto* t = ToastManager::Current();
    return t && t->IsShowing() && t->CurrentText() == "No network";
  }
  // Takes away both the game connection and the network, so a test that wants only one of them
  // missing has to restore the other afterwards.
  void Offline() {
    GameConnectionState::SetConnected(false);
    engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  }
};

// ---- ButtonProBase ----

TEST_F(InputTest, ButtonProClicksOnlyOnAReleaseCloseToThePress) {
  struct Row {
    float distance;
    int clicks;
  };
  // The limit lies between 9 and 12 units. All releases stay inside the box, which spans x from 50
  // to 250, so the distance from the press decides, not leaving the button.
  for (const Row& r : {Row{12, 0}, Row{9, 1}, Row{0, 1}}) {
    SCOPED_TRACE(r.distance);
    auto* b = On<ButtonPro>("B" + std::to_string(r.distance), {50, 50}, {200, 100});
    int clicks = 0, ups = 0;
    b->AddButtonClick([&] { ++clicks; });
    b->OnPointerUpListener = [&] { ++ups; };
    es->InjectPointerDown({100, 100});
    EXPECT_TRUE(b->mIsPreass);
    es->InjectPointerUp({100 + r.distance, 100});
    EXPECT_EQ(clicks, r.clicks);
    // The up listener runs on every release, including the one at 12 units that gives no click.
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(b->mIsPreass);
    // Removed at once, because the next row puts its button in the same place and would otherwise
    // share its events.
    engine::Object::DestroyImmediate(b->gameObject());
    Frame(1.0f);
  }
}

TEST_F(InputTest, ButtonProDoubleClickPairsPressesWithinTheInterval) {
  auto* b = On<ButtonPro>("B", {50, 50}, {200, 100});
  // The steps below are chosen around this value: presses 0.2 s apart pair up, presses 0.5 s apart
  // don't.
  b->m_ButtonDoubleClickExtend.m_ClickInterval = 0.3f;
  int doubles = 0;
  b->AddButtonDoubleClickListener([&] { ++doubles; });
  Frame(1.0f);
  es->InjectClick({100, 100});
  EXPECT_EQ(doubles, 0);
  Frame(0.2f);
  es->InjectClick({100, 100});
  EXPECT_EQ(doubles, 1);
  // The third press starts a new pair; the fourth completes it.
  Frame(0.2f);
  es->InjectClick({100, 100});
  EXPECT_EQ(doubles, 1);
  Frame(0.2f);
  es->InjectClick({100, 100});
  EXPECT_EQ(doubles, 2);
  // Too far apart: no pair.
  Frame(0.5f);
  es->InjectClick({100, 100});
  Frame(0.5f);
  es->InjectClick({100, 100});
  // The fifth press came 0.5 s after the fourth and the sixth 0.5 s after the fifth, so neither
  // gap is short enough.
  EXPECT_EQ(doubles, 2);
}

TEST_F(InputTest, ButtonProLongPressFiresOncePerHold) {
  auto* b = On<ButtonPro>("B", {50, 50}, {200, 100});
  // The hold is checked at 0.9 s, before the mark, and at 1.5 s, after it. Holding on beyond the
  // mark must not fire again, nor must the time after the release.
  b->m_ButtonLongPressExtend.m_Duration = 1.0f;
  int longs = 0;
  b->AddButtonLongListener([&] { ++longs; });
  Frame(1.0f);
  es->InjectPointerDown({100, 100});
  Run(0.9f);
  EXPECT_EQ(longs, 0);
  Run(0.6f);
  EXPECT_EQ(longs, 1);
  es->InjectPointerUp({100, 100});
  Run(1.5f);
  EXPECT_EQ(longs, 1);
  // A short press fires nothing.
  es->InjectPointerDown({100, 100});
  Run(0.5f);
  es->InjectPointerUp({100, 100});
  // The wait goes past the moment, 1 s after the press, at which the hold would have fired, so a
  // timer still running after the release would be caught.
  Run(1.0f);
  EXPECT_EQ(longs, 1);
}

TEST_F(InputTest, ButtonProScalesWhilePressedAndLosingFocusReleases) {
  auto* b = On<ButtonPro>("B", {50, 50}, {200, 100});
  int ups = 0, clicks = 0;
  b->OnPointerUpListener = [&] { ++ups; };
  b->AddButtonClick([&] { ++clicks; });
  // Focus is given first, so that taking it away below is a real change.
  runtime->SetApplicationFocus(true);
  es->InjectPointerDown({100, 100});
  EXPECT_EQ(b->transform()->localScale(), engine::Vector3(1.1f, 1.1f, 1.1f));
  // Losing focus has to act as a full release, since the pointer's own release may never arrive:
  // the press flag and stored event are cleared, the scale goes back to 1 and the selection is
  // dropped.
  runtime->SetApplicationFocus(false);
  EXPECT_FALSE(b->mIsPreass);
  EXPECT_EQ(b->mPointerEventData, nullptr);
  EXPECT_EQ(ups, 1);
  // The pointer has not moved since the press, so this release counts as a click as well.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
  // Losing focus while released does nothing.
  runtime->SetApplicationFocus(true);
  runtime->SetApplicationFocus(false);
  // The button was no longer pressed, so the second loss of focus must not run the up listener
  // again.
  EXPECT_EQ(ups, 1);
}

TEST_F(InputTest, ButtonProWithClickAudioPlaysTheSoundAndGatesTheEngineClick) {
  auto* b = On<ButtonPro>("B", {50, 50}, {200, 100});
  b->m_ButtonAudioExtend.m_IsUseClickAudio = true;
  std::vector<std::string> sounds;
  // Joins path, priority and volume into one string for a single comparison. The volume is cut to
  // an integer, so 1.0 reads as "1".
  Trelm::UIFramwork::UIHooks::playSound = [&](const std::string& p, int32_t prio, float vol) {
    sounds.push_back(p + "/" + std::to_string(prio) + "/" + std::to_string(static_cast<int>(vol)));
  };
  int engineClicks = 0, ownClicks = 0;
  b->onClick.AddListener([&] { ++engineClicks; });
  b->AddButtonClick([&] { ++ownClicks; });
  es->InjectClick({100, 100});
  EXPECT_EQ(engineClicks, 1);
  EXPECT_EQ(ownClicks, 1);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0], "Assets/GameData/Sounds/click/5/1");
  // Offline, neither kind of click listener runs and the toast appears instead. The sound still
  // plays, which is why two sounds are expected at the end.
  Offline();
  es->InjectClick({100, 100});
  EXPECT_EQ(engineClicks, 1);
  EXPECT_EQ(ownClicks, 1);
  EXPECT_TRUE(NoNetShown());
  EXPECT_EQ(sounds.size(), 2u);
}

// ---- ButtonExtension ----

TEST_F(InputTest, ButtonExtensionTimesClicksDoubleClicksAndHolds) {
  auto* b = On<ButtonExtension>("B", {50, 50}, {200, 100});
  // Makes onPress fire once per hold. Without it the event repeats, as the next test shows.
  b->responseOnceByPress = true;
  int clicks = 0, doubles = 0, presses = 0;
  b->onClick.AddListener([&] { ++clicks; });
  b->onDoubleClick.AddListener([&] { ++doubles; });
  b->onPress.AddListener([&] { ++presses; });

  // A single click is held back while a second one could still make it a double: nothing after
  // 0.46 s, delivered by 0.52 s.
  es->InjectClick({100, 100});
  EXPECT_EQ(clicks, 0);
  Run(0.46f);
  EXPECT_EQ(clicks, 0);
  Run(0.06f);
  EXPECT_EQ(clicks, 1);

  es->InjectClick({100, 100});
  Run(0.2f);
  es->InjectClick({100, 100});
  // Long enough for a delayed single click to arrive, so an unchanged click count shows that the
  // pair was reported as a double click only.
  Run(0.6f);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(clicks, 1);

  es->InjectPointerDown({100, 100});
  Run(1.2f);
  EXPECT_EQ(presses, 1);
  es->InjectPointerUp({100, 100});
  // The release after a long hold is delayed like any other click, then counted: clicks is still 1
  // here and 2 after another 0.6 s.
  EXPECT_EQ(clicks, 1);
  Run(0.6f);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubles, 1);
}

TEST_F(InputTest, ButtonExtensionWithoutResponseOnceRepeatsThePressEveryFrame) {
  auto* b = On<ButtonExtension>("B", {50, 50}, {200, 100});
  int presses = 0;
  b->onPress.AddListener([&] { ++presses; });
  es->InjectPointerDown({100, 100});
  Run(1.25f);
  // The exact count depends on the frame length, so only a lower bound is checked.
  EXPECT_GT(presses, 5);
}

// ---- DButton, DToggle ----

TEST_F(InputTest, DButtonClicksInTheLoginWorldAndRefusesElsewhereWithoutTheConnection) {
  auto* b = On<DButton>("B", {50, 50}, {200, 100});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Offline();
  WorldManager::curWorldEnum = WorldEnum::LoginWorld;
  // In the login world the click goes through although both the connection and the network are
  // missing.
  es->InjectClick({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(NoNetShown());

  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  // The network is back but the game connection is still down, so the refusal below is due to the
  // connection alone.
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  es->InjectClick({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(NoNetShown());
  EXPECT_TRUE(log.Contains("DButton onPointDown===================="));

  GameConnectionState::SetConnected(true);
  // Hides the earlier toast, so the check after the next click can only find a new one.
  ToastManager::Current()->HideToast();
  es->InjectClick({100, 100});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(NoNetShown());
  b->SetInteractable(false);
  es->InjectClick({100, 100});
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, ARefusedDToggleKeepsItsValueEvenInTheLoginWorld) {
  auto* t = On<DToggle>("T", {50, 50}, {200, 100});
  t->needCheckNetWork = true;
  int changes = 0;
  t->onValueChanged.AddListener([&](bool) { ++changes; });
  // The connection is still up, so this click switches the toggle on and is the one change counted
  // at the end.
  es->InjectClick({100, 100});
  EXPECT_TRUE(t->isOn());
  // Both worlds must refuse: unlike DButton, the toggle makes no exception for the login world.
  for (WorldEnum w : {WorldEnum::HallWorld, WorldEnum::LoginWorld}) {
    WorldManager::curWorldEnum = w;
    GameConnectionState::SetConnected(false);
    es->InjectClick({100, 100});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(NoNetShown());
    // Otherwise the toast of the first world would satisfy the check for the second.
    ToastManager::Current()->HideToast();
  }
  // A refused click must not raise onValueChanged either, not even as a change and a change back.
  EXPECT_EQ(changes, 1);
  // Without the check the toggle changes.
  t->needCheckNetWork = false;
  // The loop left the connection down, so only the cleared flag lets this click through.
  es->InjectClick({100, 100});
  EXPECT_FALSE(t->isOn());
}

// ---- DTouch ----

TEST_F(InputTest, DTouchRaisesOnlyTheAxisThatMovedFarEnough) {
  auto* t = On<DTouch>("T", {50, 50}, {300, 200});
  std::vector<float> xs, ys;
  t->onMoveX.AddListener([&](float d) { xs.push_back(d); });
  t->onMoveY.AddListener([&](float d) { ys.push_back(d); });
  // The value is start minus end: 100 - 130 = -30 for a move to the right. The 5 units in y are
  // too few to raise onMoveY.
  es->InjectDrag({100, 100}, {130, 105});
  ASSERT_EQ(xs.size(), 1u);
  EXPECT_FLOAT_EQ(xs[0], -30.0f);
  EXPECT_TRUE(ys.empty());
  // Both axes past the length: both fire, once.
  es->InjectDrag({200, 200}, {150, 150});
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_FLOAT_EQ(xs[1], 50.0f);
  ASSERT_EQ(ys.size(), 1u);
  EXPECT_FLOAT_EQ(ys[0], 50.0f);
}

// ---- pass-through ----

TEST_F(InputTest, TouchIgnoreWithSingleReachesExactlyOneObjectBelow) {
  for (bool single : {true, false}) {
    SCOPED_TRACE(single);
    auto* low = On<ClickCounter>("Low", {50, 50}, {200, 100});
    auto* mid = On<ClickCounter>("Mid", {50, 50}, {200, 100});
    auto* top = On<TouchIgnore>("Top", {50, 50}, {200, 100});
    top->single = single;
    // Both passes use the name "Mid", so the log is emptied to count only the messages of this
    // pass.
    log.Clear();
    es->InjectClick({100, 100});
    EXPECT_EQ(mid->clicks, 1);
    // The click lands on the object directly below in both modes; with single off it goes on to
    // the lowest one as well.
    EXPECT_EQ(low->clicks, single ? 0 : 1);
    EXPECT_EQ(log.Count("single:Mid"), single ? 1u : 0u);
    // The flag must be down again after the click, ready for the next one.
    EXPECT_FALSE(top->mPassing);
    // Gone immediately, so that the second pass doesn't find the first pass's boxes at the same
    // spot.
    for (engine::Component* c : std::vector<engine::Component*>{low, mid, top})
      engine::Object::DestroyImmediate(c->gameObject());
  }
}

// ---- listeners ----

TEST_F(InputTest, GetAddsOneListenerAndReturnsItAgain) {
  auto* go = Box("A", {0, 0}, {10, 10})->gameObject();
  auto* v = VantEventListener::Get(go);
  EXPECT_EQ(VantEventListener::Get(go->transform()), v);
  // Asking through the object and then through its transform must not add a second component.
  EXPECT_EQ(go->GetComponents<VantEventListener>().size(), 1u);
  auto* e = EventTriggerListener::Get(go);
  EXPECT_EQ(EventTriggerListener::Get(go), e);
  EXPECT_EQ(go->GetComponents<EventTriggerListener>().size(), 1u);
  // SetPass returns the listener itself, which lets the tests below set a handler in the same
  // expression.
  EXPECT_EQ(e->SetPass(true), e);
  EXPECT_TRUE(e->mIsPass);
  // The cast picks the overload: Get takes an object or a transform, and a bare nullptr would fit
  // both.
  EXPECT_EQ(VantEventListener::Get(static_cast<engine::GameObject*>(nullptr)), nullptr);
}

TEST_F(InputTest, AClickPassesBelowOnlyWhenTheListenerHandledIt) {
  auto* below = On<ClickCounter>("Below", {50, 50}, {200, 100});
  auto* over = Box("Over", {50, 50}, {200, 100})->gameObject();
  auto* l = EventTriggerListener::Get(over)->SetPass(true);
  // Passing is on, but no handler is set yet, so the listener keeps the click and the object below
  // gets nothing.
  es->InjectClick({100, 100});
  EXPECT_EQ(below->clicks, 0);
  int handled = 0;
  l->onClick = [&](engine::GameObject* go) {
    EXPECT_EQ(go, over);
    ++handled;
  };
  es->InjectClick({100, 100});
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(below->clicks, 1);
  // Without pass-through the handler alone runs.
  l->SetPass(false);
  es->InjectClick({100, 100});
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(below->clicks, 1);
}

TEST_F(InputTest, StackedPassThroughListenersEnd) {
  auto* low = Box("Low", {50, 50}, {200, 100})->gameObject();
  auto* high = Box("High", {50, 50}, {200, 100})->gameObject();
  int lowClicks = 0, highClicks = 0;
  EventTriggerListener::Get(low)->SetPass(true)->onClick = [&](engine::GameObject*) { ++lowClicks; };
  EventTriggerListener::Get(high)->SetPass(true)->onClick = [&](engine::GameObject*) { ++highClicks; };
  // Both listeners pass clicks on at the same spot. The test has to return at all, and counts of
  // one show that the click is not handed back and forth between them.
  es->InjectClick({100, 100});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 1);
}

// Layers over a counting object, listed bottom up: "P" a pass-through listener, "I" a
// TouchIgnore. Every layer and the object below take one press, one release and one click.
TEST_F(InputTest, StackedPassThroughLayersDeliverEachEventOnceToEveryLayer) {
  const char* stacks[] = {"PPP", "PPPP", "PI", "PPI", "IPP"};
  for (const char* stack : stacks) {
    SCOPED_TRACE(stack);
    std::vector<engine::GameObject*> made;
    auto* bottom = On<ClickCounter>("Bottom", {50, 50}, {200, 100});
    made.push_back(bottom->gameObject());
    std::vector<int> clicks, downs, ups;
    const size_t layers = std::string(stack).size();
    clicks.assign(layers, 0);
    downs.assign(layers, 0);
    ups.assign(layers, 0);
    // Index 0 is the lowest layer: boxes made later lie above earlier ones, so the string reads
    // from bottom to top.
    for (size_t i = 0; i < layers; ++i) {
      if (stack[i] == 'I') {
        made.push_back(On<TouchIgnore>("Ignore" + std::to_string(i), {50, 50}, {200, 100})->gameObject());
        clicks[i] = downs[i] = ups[i] = -1;  // a TouchIgnore counts nothing itself
        continue;
      }
      auto* go = Box("Layer" + std::to_string(i), {50, 50}, {200, 100})->gameObject();
      made.push_back(go);
      auto* l = EventTriggerListener::Get(go)->SetPass(true);
      // The index is captured by value because the handler runs after the loop has moved on; the
      // counters are captured by reference so the checks below see them.
      l->onClick = [&clicks, i](engine::GameObject*) { ++clicks[i]; };
      l->onDown = [&downs, i](engine::GameObject*) { ++downs[i]; };
      l->onUp = [&ups, i](engine::GameObject*) { ++ups[i]; };
    }
    es->InjectClick({100, 100});
    EXPECT_EQ(bottom->clicks, 1);
    for (size_t i = 0; i < layers; ++i) {
      // The -1 marks are skipped and so never compared.
      if (stack[i] == 'I') continue;
      EXPECT_EQ(clicks[i], 1) << "layer " << i;
      // A TouchIgnore hands on clicks only: presses stop at it.
      const bool under = std::string(stack).find('I', i) != std::string::npos;
      // The search starts at the layer itself and so finds a TouchIgnore above it. In "PPI" both
      // listeners lie under one and expect no press; in "IPP" the two listeners lie above it and
      // expect one each.
      EXPECT_EQ(downs[i], under ? 0 : 1) << "layer " << i;
      EXPECT_EQ(ups[i], under ? 0 : 1) << "layer " << i;
    }
    // Clears the whole stack before the next one is built in the same place.
    for (engine::GameObject* go : made) engine::Object::DestroyImmediate(go);
  }
}

TEST_F(InputTest, ASecondOnDownReplacesTheFirst) {
  auto* go = Box("A", {50, 50}, {200, 100})->gameObject();
  auto* l = EventTriggerListener::Get(go);
  int first = 0, second = 0;
  // onDown is a single slot set by assignment, unlike the events of VantEventListener, where
  // handlers are added.
  l->onDown = [&](engine::GameObject*) { ++first; };
  l->onDown = [&](engine::GameObject*) { ++second; };
  es->InjectPointerDown({100, 100});
  es->InjectPointerUp({100, 100});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(InputTest, VantListenerRaisesEachPointerEventWithTheObjectAndDropIsNoDrag) {
  auto* source = Box("Source", {50, 50}, {100, 100})->gameObject();
  auto* target = Box("Target", {400, 50}, {100, 100})->gameObject();
  std::vector<std::string> seen;
  // Builds a handler that notes the object's name and the kind of event. Missing event data adds
  // "(no data)" to the entry, so the comparison with the expected list fails in that case too.
  auto record = [&](const char* what) {
    return VantEventListener::VoidDelegate([&seen, what](engine::GameObject* go, engine::PointerEventData* e) {
      seen.push_back(go->name() + ":" + what + (e ? "" : "(no data)"));
    });
  };
  // Both objects listen for all six events, so one sent to the wrong object or raised twice shows
  // up as an extra entry.
  for (auto* go : {source, target}) {
    auto* v = VantEventListener::Get(go);
    v->onPointerDown.Add(record("down"));
    v->onDrag.Add(record("drag"));
    v->onDrop.Add(record("drop"));
    v->onBeginDrag.Add(record("begin"));
    v->onEndDrag.Add(record("end"));
    v->onPointerClick.Add(record("click"));
  }
  int dropCallBacks = 0;
  VantEventListener::Get(target)->onDropCallBack.Add([&] { ++dropCallBacks; });
  // The four steps give four drag entries on the source. The target gets only the drop, before the
  // source's end, and the drop is not reported as a drag. No click follows, as the release is on
  // another object than the press.
  es->InjectDrag({100, 100}, {450, 100}, 4);
  const std::vector<std::string> expected = {"Source:down", "Source:begin", "Source:drag", "Source:drag",
                                             "Source:drag", "Source:drag", "Target:drop", "Source:end"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(dropCallBacks, 1);
  seen.clear();
  es->InjectClick({450, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"Target:down", "Target:click"}));
}

// Four threads each add and remove a handler 2000 times while a fifth keeps raising the event. How
// often a handler runs depends on timing, so calls is not checked; it is atomic because the
// raising thread changes it while handlers come and go.
TEST_F(InputTest, VantListenerHandlersChangeFromOtherThreadsWhileRaised) {
  auto* v = VantEventListener::Get(Box("A", {50, 50}, {200, 100})->gameObject());
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        // Kept in a variable so that Remove gets the same handler that Add was given.
        VantEventListener::CallBackEvent::Handler h([&] { ++calls; });
        v->onClickCallBack.Add(h);
        v->onClickCallBack.Remove(h);
      }
    });
  std::thread raiser([&] {
    while (!stop) v->onClickCallBack.Invoke();
  });
  // The adding threads are joined before stop is set, so the event is being raised for as long as
  // they work.
  for (auto& t : threads) t.join();
  stop = true;
  raiser.join();
  // Every Add had its Remove, so a leftover means that a change was lost. The click below then
  // shows that the event still works.
  EXPECT_EQ(v->onClickCallBack.Count(), 0u);
  int mine = 0;
  v->onClickCallBack.Add([&] { ++mine; });
  es->InjectClick({100, 100});
  EXPECT_EQ(mine, 1);
}

TEST_F(InputTest, TriggerEntriesRunForTheEventsTheListenerLeavesToThem) {
  auto* go = Box("A", {50, 50}, {200, 100})->gameObject();
  auto* l = EventTriggerListener::Get(go);
  int beginEntries = 0, clickEntries = 0, clicks = 0;
  l->EntryFor(engine::EventTriggerType::BeginDrag).callback.AddListener([&](engine::BaseEventData&) { ++beginEntries; });
  l->EntryFor(engine::EventTriggerType::PointerClick).callback.AddListener([&](engine::BaseEventData&) { ++clickEntries; });
  // The listener handles clicks itself, so the click entry above must not run, while BeginDrag is
  // left to its entry.
  l->onClick = [&](engine::GameObject*) { ++clicks; };
  es->InjectClick({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clickEntries, 0);
  es->InjectDrag({100, 100}, {200, 100});
  EXPECT_EQ(beginEntries, 1);
}

TEST_F(InputTest, BtnScalerScalesItsButtonWhilePressed) {
  auto* b = On<engine::Button>("B", {50, 50}, {200, 100});
  auto* s = b->gameObject()->AddComponent<BtnScaler>();
  es->InjectPointerDown({100, 100});
  EXPECT_EQ(b->transform()->localScale(), s->MaxScaleVector3);
  es->InjectPointerUp({100, 100});
  EXPECT_EQ(b->transform()->localScale(), s->NormalScaleVector3);
  // A button that isn't interactable keeps its normal scale on a press.
  b->SetInteractable(false);
  es->InjectPointerDown({100, 100});
  EXPECT_EQ(b->transform()->localScale(), engine::Vector3(1, 1, 1));
}

// ---- screenshot ----

// The red pixels' bounding box.
engine::RectInt RedBox(const engine::FrameBuffer& fb) {
  // Starts with an inverted box, so the first red pixel sets all four edges. Without a red pixel
  // the sizes come out negative: an image 100 wide gives -1 - 100 + 1 = -100.
  int x0 = fb.width(), y0 = fb.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x) {
      const auto c = fb.GetPixel(x, y);
      // The limits leave room for slightly blended pixels, but leave out a clearly tinted red.
      if (c.r > 200 && c.g < 60 && c.b < 60) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  // The edges are inclusive, hence the + 1: columns 380 to 579 make a width of 200.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(InputTest, APressedButtonProIsDrawnATenthLargerScreenshot) {
  auto* img = Box("B", {380, 220}, {200, 100});
  img->SetColor(engine::Color(1, 0, 0, 1));
  // Without a transition the press doesn't tint the image, so its colour stays within RedBox's
  // limits and only the size changes.
  img->gameObject()->AddComponent<ButtonPro>()->transition = engine::Selectable::Transition::None;
  const auto released = RedBox(Render());
  // The middle of the button: 380 + 100 and 220 + 50.
  es->InjectPointerDown({480, 270});
  std::filesystem::create_directories("ui_screenshots");
  // Taken while the button is still held, so the saved picture shows the enlarged state.
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/button_pro_pressed.png"));
  const auto pressed = RedBox(Render());
  es->InjectPointerUp({480, 270});
  EXPECT_EQ(released.width, 200);
  EXPECT_EQ(released.height, 100);
  // 200 * 1.1 = 220 and 100 * 1.1 = 110; one pixel of tolerance covers rounding at the scaled
  // edges.
  EXPECT_NEAR(pressed.width, 220, 1);
  EXPECT_NEAR(pressed.height, 110, 1);
  // After the release the button has to be drawn at its original width again.
  EXPECT_EQ(RedBox(Render()).width, 200);
}

}  // namespace
