// The scene-object extensions, the network watcher and the node helpers on a live engine.
#include "core/util/scene_extensions.h"

#include <gtest/gtest.h>

#include "core/util/helper_context.h"
#include "core/util/intel.h"
#include "core/util/vant_helper.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testsupport::LogCapture;

namespace {

// The value tells a fresh component, which has 0, from one that a test has marked.
class Marker : public engine::MonoBehaviour {
 public:
  int value = 0;
};

// A second component type, used to run routines and to be added where only a Marker exists.
class Host : public engine::MonoBehaviour {};

class SceneExtTest : public testsupport::EngineTest {
 protected:
  // The hooks are shared by the whole program and the tests set them to lambdas that refer to
  // their own local variables. They are replaced with empty ones here, so that a later call does
  // not reach into a finished test.
  void TearDown() override {
    core::HelperContext::networkLost = [] {};
    core::HelperContext::networkTypeChanged = [] {};
    core::HelperContext::networkBack = [] {};
    core::HelperContext::showHotFixWindow = [] {};
    core::HelperContext::adoptAnalytics = [](Transform*) {};
  }
};

}  // namespace

TEST_F(SceneExtTest, SceneObjectExtensionToleratesMissingObjectsAndRectangles) {
  GameObject* ui = GameObject::CreateUI("Panel");
  GameObject* plain = GameObject::Create("Plain");
  GameObject* gone = GameObject::Create("Gone");
  // Destroyed at once, but the pointer is kept: the helpers have to treat a destroyed object like
  // a null one.
  engine::Object::DestroyImmediate(gone);
  {
    // Hiding or showing a missing object is silent, unlike the size and position setters further
    // down, which log an error.
    LogCapture log;
    SceneObjectExtension::Hide(nullptr);
    SceneObjectExtension::Show(nullptr);
    SceneObjectExtension::Hide(gone);
    EXPECT_TRUE(log.Lines().empty());
  }
  SceneObjectExtension::Hide(ui);
  EXPECT_FALSE(ui->activeSelf());
  SceneObjectExtension::Show(ui);
  EXPECT_TRUE(ui->activeSelf());

  auto* rt = ui->rectTransform();
  rt->SetSizeDelta({100, 50});
  rt->SetAnchoredPosition({3, 4});
  // Each setter changes one axis and keeps the other, so the starting values 100, 50 and 3, 4 all
  // differ from the new ones.
  SceneObjectExtension::SetWidth(ui, 320);
  SceneObjectExtension::SetHeight(ui, 48);
  SceneObjectExtension::SetAnchoredX(ui, -7);
  EXPECT_EQ(rt->sizeDelta, engine::Vector2(320, 48));
  EXPECT_EQ(rt->anchoredPosition, engine::Vector2(-7, 4));
  SceneObjectExtension::SetAnchoredY(ui, 9);
  EXPECT_EQ(rt->anchoredPosition, engine::Vector2(-7, 9));
  SceneObjectExtension::SetAnchoredPosition(ui, 1, 2);
  EXPECT_EQ(rt->anchoredPosition, engine::Vector2(1, 2));

  LogCapture log;
  SceneObjectExtension::SetWidth(nullptr, 10);
  SceneObjectExtension::SetHeight(plain, 10);
  SceneObjectExtension::SetAnchoredX(gone, 10);
  // The destroyed object is reported as "null", as a null pointer is, while an object that has
  // only a plain transform is reported by its name.
  EXPECT_EQ(log.Of(engine::LogType::Error),
            (std::vector<std::string>{"null has no RectTransform component", "Plain has no RectTransform component",
                                      "null has no RectTransform component"}));
}

TEST_F(SceneExtTest, TransExtTargetsThePathOrTheTransformItself) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  Marker* onRoot = root->AddComponent<Marker>();
  Marker* onChild = child->AddComponent<Marker>();
  using SF::Core::TransExt;
  // Without a path the transform itself is searched.
  EXPECT_EQ(TransExt::FindComponent<Marker>(root->transform()), onRoot);
  EXPECT_EQ(TransExt::FindComponent<Marker>(root->transform(), "Child"), onChild);
  EXPECT_EQ(TransExt::GetOrAddComponent<Marker>(root->transform(), "Child"), onChild);
  // Child has no Host yet, so this takes the adding branch, while the call before it returned the
  // Marker already there.
  Host* added = TransExt::GetOrAddComponent<Host>(root->transform(), "Child");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(child->GetComponent<Host>(), added);
  // AddComponent does not look for an existing component, so Child now has two Markers.
  EXPECT_NE(TransExt::AddComponent<Marker>(root->transform(), "Child"), onChild);
  EXPECT_EQ(child->GetComponents<Marker>().size(), 2u);

  LogCapture log;
  // The error gives the whole path asked for, not just the part that was not found.
  EXPECT_EQ(TransExt::FindComponent<Marker>(root->transform(), "Nope/Deeper"), nullptr);
  // A missing node is not created for the new component; the result is null.
  EXPECT_EQ(TransExt::AddComponent<Marker>(root->transform(), "Nope"), nullptr);
  EXPECT_EQ(log.Of(engine::LogType::Error), (std::vector<std::string>{"Nope/Deeper节点未找到!", "Nope节点未找到!"}));

  root->transform()->SetPosition({10, 0, 0});
  child->transform()->SetLocalPosition({1, 2, 3});
  // Sets the world position: with the parent at x = 10, a world x of 5 makes the local x 5 - 10 =
  // -5, while y and z stay.
  TransExt::SetPosX(child->transform(), 5);
  EXPECT_EQ(child->transform()->position(), Vector3(5, 2, 3));
  EXPECT_EQ(child->transform()->localPosition(), Vector3(-5, 2, 3));
}

TEST_F(SceneExtTest, TransformAgentFindsAndReparents) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root->transform());
  GameObject* b = GameObject::Create("B", a->transform());
  Marker* m1 = a->AddComponent<Marker>();
  Marker* m2 = b->AddComponent<Marker>();
  EXPECT_EQ(TransformAgent::FindChild(root->transform(), "A/B"), b->transform());
  EXPECT_EQ(TransformAgent::FindSceneObject(root->transform(), "A/B"), b);
  EXPECT_EQ(TransformAgent::FindSceneObject(root->transform(), "A/C"), nullptr);
  EXPECT_EQ(TransformAgent::FindComponent<Marker>(a->transform()), m1);
  EXPECT_EQ(TransformAgent::FindComponent<Marker>(root->transform(), "A/B"), m2);
  // The parent's component comes before the child's.
  EXPECT_EQ(TransformAgent::FindComponentsInChildren<Marker>(root->transform()), (std::vector<Marker*>{m1, m2}));
  EXPECT_NE(TransformAgent::AddComponent<Host>(b), nullptr);
  // Given a component, the helper switches the object it sits on; the next call does the same
  // through a transform.
  TransformAgent::Hide(m2);
  EXPECT_FALSE(b->activeSelf());
  TransformAgent::Show(b->transform());
  EXPECT_TRUE(b->activeSelf());
  // The cast gives the null a type, so that the component overload is chosen.
  TransformAgent::SetActive(static_cast<engine::Component*>(nullptr), true);  // nothing happens

  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({5, 5, 0});
  // The parent is turned so that keeping the world rotation and resetting it give different
  // results below.
  parent->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
  GameObject* moved = GameObject::Create("Moved");
  moved->transform()->SetRotation(Quaternion::Euler(0, 0, 70));
  moved->transform()->SetLocalScale({2, 2, 2});
  // The transform overload resets local position and scale but keeps the world rotation: still 70
  // degrees under a parent turned by 30.
  TransformAgent::SetParentReset(moved->transform(), parent->transform());
  EXPECT_EQ(moved->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(moved->transform()->localScale(), Vector3::one());
  EXPECT_NEAR(Quaternion::Angle(moved->transform()->rotation(), Quaternion::Euler(0, 0, 70)), 0, 1e-3);
  GameObject* moved2 = GameObject::Create("Moved2");
  moved2->transform()->SetRotation(Quaternion::Euler(0, 0, 70));
  // The object overload resets the world rotation as well: it ends at 0 degrees, not at the
  // parent's 30.
  TransformAgent::SetParentReset(moved2, parent->transform());
  EXPECT_NEAR(Quaternion::Angle(moved2->transform()->rotation(), Quaternion::identity()), 0, 1e-3);
  EXPECT_EQ(moved2->transform()->position(), Vector3(5, 5, 0));

  // Angles count positive to the left of straight up: the direction (1, 1) leans right and gives
  // -45, (-1, 1) gives 45.
  EXPECT_NEAR(TransformAgent::AngleFromUp({0, 0}, {1, 1}), -45, 1e-3);
  EXPECT_NEAR(TransformAgent::AngleFromUp({0, 0}, {-1, 1}), 45, 1e-3);
  // Straight down could be either sign; 180 is the one expected.
  EXPECT_NEAR(TransformAgent::AngleFromUp({2, 2}, {2, 0}), 180, 1e-3);
}

TEST_F(SceneExtTest, SiblingOrderAndActiveStateThroughComponents) {
  GameObject* parent = GameObject::Create("P");
  GameObject* x = GameObject::Create("X", parent->transform());
  GameObject* y = GameObject::Create("Y", parent->transform());
  Marker* my = y->AddComponent<Marker>();
  // Returns the component it was given, so calls can be chained.
  EXPECT_EQ(SF::Core::CompHelp::SetAsFirstSibling(my), my);
  EXPECT_EQ(parent->transform()->GetChild(0), y->transform());
  SF::Core::CompHelp::SetAsLastSibling(my);
  EXPECT_EQ(parent->transform()->GetChild(0), x->transform());
  SF::Core::CompHelp::SetActive(my, false);
  EXPECT_FALSE(y->activeSelf());
}

TEST_F(SceneExtTest, FindOrCreatePathReusesObjectsByName) {
  // Stands at the top level before the call. The path must use this object by its name and move it
  // under the new GameMain, not create a second Managers.
  GameObject* existing = GameObject::Create("Managers");
  GameObject* leaf = SF::Core::GOExt::FindOrCreatePath("GameMain/Managers/TimerManager");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->name(), "TimerManager");
  EXPECT_EQ(leaf->transform()->parent(), existing->transform());
  ASSERT_NE(existing->transform()->parent(), nullptr);
  EXPECT_EQ(existing->transform()->parent()->gameObject()->name(), "GameMain");
  // With the whole path in place, the same leaf comes back.
  EXPECT_EQ(SF::Core::GOExt::FindOrCreatePath("GameMain/Managers/TimerManager"), leaf);
  // Slashes at either end do not count as empty names.
  GameObject* single = SF::Core::GOExt::FindOrCreatePath("/Single/");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single, GameObject::Find("Single"));
}

TEST_F(SceneExtTest, RoutinesThatWaitThenCall) {
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  int seconds = 0, endOfFrame = 0;
  EXPECT_EQ(SF::Core::BehavExt::RunRoutine(host, SF::Core::BehavExt::WaitThenCall(0.5f, [&] { ++seconds; })), host);
  SF::Core::BehavExt::RunRoutine(host, SF::Core::BehavExt::WaitEndOfFrameThenCall([&] { ++endOfFrame; }));
  // A null callback is allowed: the wait ends and nothing is called.
  SF::Core::BehavExt::RunRoutine(host, SF::Core::BehavExt::WaitThenCall(0.1f, nullptr));
  { auto notStarted = SF::Core::BehavExt::WaitThenCall(0.0f, [&] { seconds += 100; }); }
  // The end-of-frame routine is done after this one frame, while the 0.5 s wait goes on.
  Frame(0.1f);
  EXPECT_EQ(endOfFrame, 1);
  // Four frames of 0.1 s make 0.4 s, still short of 0.5 s; the two after them make 0.6 s.
  Frames(3, 0.1f);
  EXPECT_EQ(seconds, 0);
  Frames(2, 0.1f);
  EXPECT_EQ(seconds, 1);
  // Another second shows that each routine calls its callback once and does not repeat.
  Frames(10, 0.1f);
  EXPECT_EQ(seconds, 1);
  EXPECT_EQ(endOfFrame, 1);
}

TEST_F(SceneExtTest, IntelRaisesNetworkEventsOnChanges) {
  std::vector<std::string> events;
  core::HelperContext::networkLost = [&] { events.push_back("lost"); };
  core::HelperContext::networkTypeChanged = [&] { events.push_back("changed"); };
  core::HelperContext::networkBack = [&] { events.push_back("back"); };
  using R = engine::NetworkReachability;
  // Set before the component is added, so that its starting state is known and the first check has
  // something to compare with.
  engine::Application::internetReachability = R::ReachableViaLocalAreaNetwork;
  Intel* intel = GameObject::Create("Intel")->AddComponent<Intel>();
  // The state is 1 for a local network, 2 for a carrier network and 0 for none.
  EXPECT_EQ(intel->state, 1);
  // Frames of 0.1 s: game time advances by at most a third of a second per frame.
  auto run = [&](int tenths) { Frames(tenths, 0.1f); };
  Frame(0.001f);  // starts: the first check comes 1 s later, then every 2 s
  engine::Application::internetReachability = R::ReachableViaCarrierDataNetwork;
  run(9);  // 0.9 s: no check yet
  EXPECT_TRUE(events.empty());
  run(2);  // 1.1 s: first check
  EXPECT_EQ(events, std::vector<std::string>{"changed"});
  EXPECT_EQ(intel->state, 2);
  engine::Application::internetReachability = R::NotReachable;
  // The connection is already lost, but no check falls between 1.1 s and 2.1 s, so no event may
  // come yet.
  run(10);  // 2.1 s
  EXPECT_EQ(events.size(), 1u);
  run(10);  // 3.1 s: second check
  EXPECT_EQ(events, (std::vector<std::string>{"changed", "lost"}));
  EXPECT_EQ(intel->state, 0);
  // Two seconds take in one more check, which finds the state unchanged.
  run(20);  // no repeat while nothing changes
  EXPECT_EQ(events.size(), 2u);
  engine::Application::internetReachability = R::ReachableViaLocalAreaNetwork;
  run(20);
  // Going from no network to any network raises only "back", although the type also differs from
  // the one before the loss.
  EXPECT_EQ(events, (std::vector<std::string>{"changed", "lost", "back"}));
  // Disabled: the checks stop.
  intel->SetEnabled(false);
  engine::Application::internetReachability = R::NotReachable;
  // Four seconds would hold two checks if the component were still enabled.
  run(40);
  EXPECT_EQ(events.size(), 3u);
  // The reachability is shared by the whole program, so the local network is put back for the
  // tests that follow.
  engine::Application::internetReachability = R::ReachableViaLocalAreaNetwork;
}

TEST_F(SceneExtTest, VantHelperNodesAndStart) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root->transform());
  GameObject* a1 = GameObject::Create("Icon", a->transform());
  GameObject* b = GameObject::Create("B", root->transform());
  GameObject* b1 = GameObject::Create("Icon", b->transform());
  GameObject* deep = GameObject::Create("Deep", b1->transform());
  EXPECT_EQ(VantHelper::FindTheChildNode(root, "A"), a);
  EXPECT_EQ(VantHelper::FindTheChildNode(root, "B/Icon"), b1);
  EXPECT_EQ(VantHelper::FindTheChildNode(root, "Icon"), a1);  // first in depth-first order
  EXPECT_EQ(VantHelper::FindTheChildNode(root, "Deep"), deep);
  // The first Icon, under A, has no child named Deep, so the search has to go on to the Icon under
  // B.
  EXPECT_EQ(VantHelper::FindTheChildNode(root, "Icon/Deep"), deep);  // path below a descendant
  EXPECT_EQ(VantHelper::FindTheChildNode(root, "None"), nullptr);
  EXPECT_EQ(VantHelper::FindTheChildNode(nullptr, "A"), nullptr);

  Marker* old = b->AddComponent<Marker>();
  // Marks the old component, so that a fresh one can be told by its 0.
  old->value = 7;
  EXPECT_EQ(VantHelper::GetTheChildNodeComponetScripts<Marker>(root, "B"), old);
  EXPECT_EQ(VantHelper::GetTheChildNodeComponetScripts<Marker>(root, "A"), nullptr);
  // Adding through this helper replaces: the Marker that B already has is removed.
  Marker* fresh = VantHelper::AddChildNodeCompnent<Marker>(root, "B");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->value, 0);
  // The old Marker is gone only after a frame, so the components are counted after it.
  Frame();
  EXPECT_EQ(b->GetComponents<Marker>(), std::vector<Marker*>{fresh});
  EXPECT_EQ(VantHelper::AddChildNodeCompnent<Marker>(root, "None"), nullptr);

  GameObject* item = GameObject::Create("Item");
  // Position, scale and rotation all start off their defaults, so each reset by the helper can be
  // seen.
  item->transform()->SetPosition({4, 4, 4});
  item->transform()->SetLocalScale({3, 3, 3});
  item->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
  VantHelper::AddChildNodeToParentNode(a->transform(), item->transform());
  EXPECT_EQ(item->transform()->parent(), a->transform());
  EXPECT_EQ(item->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(item->transform()->localScale(), Vector3::one());
  EXPECT_NEAR(Quaternion::Angle(item->transform()->localRotation(), Quaternion::identity()), 0, 1e-3);

  using R = engine::NetworkReachability;
  for (auto [r, text] : {std::pair{R::ReachableViaCarrierDataNetwork, "4G"},
                         std::pair{R::ReachableViaLocalAreaNetwork, "Wifi"}, std::pair{R::NotReachable, ""}}) {
    engine::Application::internetReachability = r;
    EXPECT_EQ(VantHelper::GetNetStates(), text);
  }
  engine::Application::internetReachability = R::ReachableViaLocalAreaNetwork;

  // On its first frame the component asks for the window and hands over its own transform; the
  // three frames later show that this happens once.
  int shown = 0;
  Transform* adopted = nullptr;
  core::HelperContext::showHotFixWindow = [&] { ++shown; };
  core::HelperContext::adoptAnalytics = [&](Transform* t) { adopted = t; };
  VantHelper* helper = GameObject::Create("Helper")->AddComponent<VantHelper>();
  Frame();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(adopted, helper->transform());
  Frames(3);
  EXPECT_EQ(shown, 1);
}

TEST_F(SceneExtTest, SkeletonWidgetsRestartFreezeAtTheMiddleAndPlayTheirFullRange) {
  auto data = std::make_shared<engine::SkeletonData>();
  // The animation is 2 s long with events at 0.5 s and 1.5 s, on either side of the time at which
  // a restart begins.
  data->AddAnimation("idle", 2.0f, {{0.5f, "blink"}, {1.5f, "wave"}});
  data->AddAnimation("win", 1.0f);
  auto* dealer = GameObject::CreateUI("Dealer")->AddComponent<engine::SkeletonGraphic>();
  dealer->skeletonDataAsset = data;
  dealer->startingAnimation = "idle";
  dealer->Initialize(true);
  engine::AnimationState* state = dealer->animationState();
  ASSERT_NE(state, nullptr);
  std::vector<std::string> keyed;
  state->EventRaised += [&](engine::TrackEntry*, const engine::SkeletonEvent& e) { keyed.push_back(e.name); };
  // Another animation is playing and the widget is frozen, so the restart has to change both to
  // pass.
  state->SetAnimation(0, "win", false);
  dealer->freeze = true;

  // Goes back to the starting animation, takes the loop flag from the argument and begins 1.3 s
  // in. The event at 0.5 s is raised on the way; the one at 1.5 s is still ahead.
  TransformAgent::RestartAnimation(dealer, true);
  EXPECT_FALSE(dealer->freeze);
  auto entry = state->GetCurrent(0);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->AnimationName(), "idle");
  EXPECT_TRUE(entry->loop);
  EXPECT_FLOAT_EQ(entry->trackTime, 1.3f);
  EXPECT_EQ(keyed, std::vector<std::string>{"blink"}) << "1.3 s in: past the first key, not the second";

  // Start and end are both set to half the length, 2.0 / 2 = 1.0, so the animation stands still
  // while frames go on.
  TransformAgent::FreezeAtMiddle(dealer);
  EXPECT_FLOAT_EQ(entry->animationStart, 1.0f);
  EXPECT_FLOAT_EQ(entry->animationEnd, 1.0f);
  Frames(40);
  EXPECT_FLOAT_EQ(entry->AnimationTime(), 1.0f) << "a still middle frame";
  // Opens the range to the whole animation again, 0 to 2 s, after which its time moves on.
  TransformAgent::SetFullTrackRange(dealer);
  EXPECT_FLOAT_EQ(entry->animationStart, 0.0f);
  EXPECT_FLOAT_EQ(entry->animationEnd, 2.0f);
  Frames(32);
  EXPECT_NE(entry->AnimationTime(), 1.0f);

  // Without skeleton data there is no state: only the freeze is lifted.
  auto* bare = GameObject::CreateUI("Bare")->AddComponent<engine::SkeletonGraphic>();
  bare->freeze = true;
  TransformAgent::RestartAnimation(bare, false);
  TransformAgent::FreezeAtMiddle(bare);
  TransformAgent::SetFullTrackRange(bare);
  EXPECT_FALSE(bare->freeze);
  EXPECT_EQ(bare->animationState(), nullptr);
  // A null widget is accepted and nothing happens.
  TransformAgent::RestartAnimation(nullptr, true);
  TransformAgent::FreezeAtMiddle(nullptr);
}

TEST_F(SceneExtTest, RawImageTakesTheSizeThatFitsItsTexture) {
  auto* picture = GameObject::CreateUI("Picture")->AddComponent<engine::RawImage>();
  // A size that no later result matches, so an unwanted change would show.
  picture->rectTransform()->SetSizeDelta({10, 10});
  {
    LogCapture log;
    EXPECT_EQ(VantHelper::ScaleRawImageWithSize(picture, 600), engine::Vector2::zero());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  }
  EXPECT_EQ(picture->rectTransform()->sizeDelta, engine::Vector2(10, 10)) << "no texture: the size stays";
  picture->SetTexture(std::make_shared<engine::Texture2D>(400, 800));
  // The longer side is fitted to the limit and the other follows in proportion: 350 / 800 =
  // 0.4375, and 400 * 0.4375 = 175.
  EXPECT_EQ(VantHelper::ScaleRawImageWithSize(picture, 350), engine::Vector2(175, 350));
  EXPECT_EQ(picture->rectTransform()->sizeDelta, engine::Vector2(175, 350));
  // Keeps the output of the null call out of the test log; only the zero result is checked.
  LogCapture log;
  EXPECT_EQ(VantHelper::ScaleRawImageWithSize(static_cast<engine::RawImage*>(nullptr), 350), engine::Vector2::zero());
}

TEST_F(SceneExtTest, PointerInAWindowsRootRectangleThroughItsCamera) {
  // The screen size is shared by the whole program, so it is saved here and put back at the end.
  const int savedW = engine::Screen::width, savedH = engine::Screen::height;
  engine::Screen::width = 1920;
  engine::Screen::height = 1080;
  auto* cameraObject = GameObject::Create("UICamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* uiCamera = cameraObject->AddComponent<engine::Camera>();
  uiCamera->orthographic = true;
  // Half the visible height in world units: 10.8 units for 1080 pixels, so 100 pixels to a unit.
  uiCamera->orthographicSize = 5.4f;
  auto* es = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  // Windows of half-size canvas units (scale 2), on the UI camera or drawn as overlays; the
  // root's pivot is its centre, the screen's centre.
  struct Case {
    bool onCamera;
    // The expected point is the pointer's distance from the screen centre divided by the scale:
    // (1160 - 960) / 2 = 100 and (440 - 540) / 2 = -50. The corner at 0, 0 gives -480, -270.
    engine::Vector2 pointer, local;
  } cases[] = {{true, {960, 540}, {0, 0}},
               {true, {1160, 440}, {100, -50}},
               {false, {1160, 440}, {100, -50}},
               {false, {0, 0}, {-480, -270}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.onCamera ? "camera " : "overlay ") << c.pointer.x << "," << c.pointer.y);
    GameObject* window = GameObject::CreateUI("Window");
    auto* canvas = window->AddComponent<engine::Canvas>();
    // Without a camera the canvas keeps its default mode, which stands for the overlay case; both
    // modes must give the same local point.
    if (c.onCamera) {
      canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
      canvas->worldCamera = uiCamera;
    }
    auto* scaler = window->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Half the screen size in both directions, so the scale is 1920 / 960 = 2 whichever side it is
    // taken from.
    scaler->referenceResolution = {960, 540};
    // Brings the canvas up to date with its new scaler before the pointer is converted; no frame
    // runs in this loop to do it.
    engine::Canvas::ForceUpdateCanvases();
    es->InjectPointerMove(c.pointer);
    engine::Vector2 local = VantHelper::ScreenPosToUGUIAnChorPos(window);
    EXPECT_NEAR(local.x, c.local.x, 0.01f);
    EXPECT_NEAR(local.y, c.local.y, 0.01f);
    // Removed at once, so the next case starts without this window.
    engine::Object::DestroyImmediate(window);
  }
  // A missing window and an object without a rectangle or canvas both give zero.
  EXPECT_EQ(VantHelper::ScreenPosToUGUIAnChorPos(nullptr), engine::Vector2::zero());
  EXPECT_EQ(VantHelper::ScreenPosToUGUIAnChorPos(GameObject::Create("Plain")), engine::Vector2::zero());
  engine::Screen::width = savedW;
  engine::Screen::height = savedH;
}

