/*
 * Exercises the engine's object model: lifecycle callbacks, destruction, weak references,
 * transforms, lookups and copying. Small MonoBehaviour classes act as probes that append to the
 * shared gCalls list or keep what they saw in fields. Tests change the scene, advance time by hand
 * with Frame and Frames, and then read the probes, because Start, the updates and deferred
 * destruction wait for a frame. The engine owns the objects, so the raw pointers held here are
 * valid until the frame that releases them. The last test runs without the fixture to see what
 * happens when no Runtime exists.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::MonoBehaviour;
using engine::Object;
using engine::Transform;
using engine::Vector3;
using engine::Weak;
using testsupport::EngineTest;
using testsupport::LogCapture;

// Shared by the Recorders, which AddComponent creates by type with no arguments and so with no
// place to pass a list in.
std::vector<std::string> gCalls;

// Records every callback as "<object name>.<callback>".
class Recorder : public MonoBehaviour {
 public:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  // The name is read at the time of the call, so OnDestroy entries rely on the object still having
  // its name then.
  void Log(const char* what) { gCalls.push_back(name() + "." + what); }
};

using Calls = std::vector<std::string>;

class ObjectTest : public EngineTest {
 protected:
  // Drops whatever an earlier test left in the global list, so that it is not counted here.
  ObjectTest() { gCalls.clear(); }
  // Hands over the calls since the last Take and leaves the list empty, so a check sees just what
  // its own step caused.
  Calls Take() { return std::exchange(gCalls, {}); }
};

// One frame of exactly one fixed step.
constexpr float kStep = 0.02f;

TEST_F(ObjectTest, CallbackOrderOnCreationActivationDeactivationAndDestroy) {
  GameObject* a = nullptr;
  GameObject* p = nullptr;
  GameObject* c = nullptr;
  // The steps form one story and share a, p and c, so they can be neither reordered nor run alone.
  // The actions capture the pointers by reference because earlier steps assign them.
  struct Step {
    const char* what;
    std::function<void()> action;
    Calls expected;
  };
  std::vector<Step> steps = {
      {"add to an active object", [&] { a = GameObject::Create("A"); a->AddComponent<Recorder>(); },
       {"A.Awake", "A.OnEnable"}},
      {"first frame", [&] { Frame(kStep); }, {"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
      {"deactivate", [&] { a->SetActive(false); }, {"A.OnDisable"}},
      {"frame while inactive", [&] { Frame(kStep); }, {}},
      {"reactivate: no second Awake or Start", [&] { a->SetActive(true); }, {"A.OnEnable"}},
      {"disable the component", [&] { a->GetComponent<Recorder>()->SetEnabled(false); }, {"A.OnDisable"}},
      {"frame while disabled", [&] { Frame(kStep); }, {}},
      {"enable the component", [&] { a->GetComponent<Recorder>()->SetEnabled(true); }, {"A.OnEnable"}},
      {"add to an inactive child", [&] {
         p = GameObject::Create("P");
         // Deactivated before the Recorder is added, so Awake is held back. C below is active
         // itself but inactive through P, which holds its Awake back too.
         p->SetActive(false);
         p->AddComponent<Recorder>();
         c = GameObject::Create("C", p->transform());
         c->AddComponent<Recorder>();
       },
       {}},
      {"activate the parent: parents first", [&] { p->SetActive(true); },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
      {"deferred destroy waits for the end of the frame", [&] { Object::Destroy(a); }, {}},
      {"the frame of the destroy", [&] { Frame(kStep); },
       {"P.Start", "C.Start", "A.FixedUpdate", "P.FixedUpdate", "C.FixedUpdate", "A.Update", "P.Update",
        "C.Update", "A.LateUpdate", "P.LateUpdate", "C.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
      {"destroy a hierarchy at once: all OnDisable, then all OnDestroy", [&] { Object::DestroyImmediate(p); },
       {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
      {"a component that never woke gets no OnDestroy", [&] {
         // Inactive from before the component was added, so Awake has not run. OnDisable and
         // OnDestroy pair with OnEnable and Awake, and so neither is due.
         GameObject* d = GameObject::Create("D");
         d->SetActive(false);
         d->AddComponent<Recorder>();
         Object::DestroyImmediate(d);
       },
       {}},
  };
  for (auto& s : steps) {
    s.action();
    // An EXPECT, so a wrong step is reported by name and the later ones still run. The list is
    // taken either way and the next step starts empty.
    EXPECT_EQ(Take(), s.expected) << s.what;
  }
}

TEST_F(ObjectTest, StartRunsOnceBeforeTheFirstUpdateAndWaitsForActivation) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("B");
  b->SetActive(false);
  b->AddComponent<Recorder>();
  Take();
  // 1/64 is 0.015625 s, below the 0.02 s step; the second frame brings the sum to 0.03125 and so
  // contains one fixed step. Start has to come before that one too.
  Frames(3, 1.0f / 64);  // no fixed step in the first frame
  Calls afterThree = Take();
  EXPECT_EQ(std::count(afterThree.begin(), afterThree.end(), "A.Start"), 1);
  EXPECT_EQ(afterThree.front(), "A.Start");
  EXPECT_EQ(std::count(afterThree.begin(), afterThree.end(), "B.Start"), 0);
  b->SetActive(true);
  // Discards the Awake and OnEnable that activation just produced, leaving only the frame's calls
  // for the search below.
  Take();
  Frame(1.0f / 64);
  Calls next = Take();
  ASSERT_FALSE(next.empty());
  auto start = std::find(next.begin(), next.end(), "B.Start");
  auto update = std::find(next.begin(), next.end(), "B.Update");
  // Needed before the comparison: a missing Start would leave an end iterator, which says nothing
  // about order.
  ASSERT_NE(start, next.end());
  EXPECT_LT(start, update);
}

// Adds a Recorder to a new object from its own Update, once.
class Spawner : public MonoBehaviour {
 public:
  void Update() override {
    // Without this flag every frame would create another N, and the second frame's list would
    // contain a fresh Awake and OnEnable.
    if (done) return;
    done = true;
    GameObject::Create("N")->AddComponent<Recorder>();
  }
  bool done = false;
};

TEST_F(ObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject::Create("S")->AddComponent<Spawner>();
  Frame(1.0f / 128);  // two such frames make no fixed step
  // Awake and OnEnable run inside AddComponent, in the middle of S's Update. Even LateUpdate,
  // which comes later in this same frame, leaves the new component out until it has started.
  EXPECT_EQ(Take(), (Calls{"N.Awake", "N.OnEnable"}));
  Frame(1.0f / 128);
  // No FixedUpdate is expected: 2/128 is 0.015625 s, still short of the 0.02 s step.
  EXPECT_EQ(Take(), (Calls{"N.Start", "N.Update", "N.LateUpdate"}));
}

// Looks for "A" from LateUpdate, after A's Destroy was requested in Update.
class Witness : public MonoBehaviour {
 public:
  void LateUpdate() override {
    // LateUpdate comes after the Updates of the frame, so this looks between the Destroy request
    // and the release at the end of the frame.
    seenByName = GameObject::Find("A") != nullptr;
    seenByWeak = static_cast<bool>(target);
  }
  // A weak reference, so that reading it after the release gives false instead of following a
  // stale pointer.
  Weak<GameObject> target;
  bool seenByName = false, seenByWeak = false;
};

class DestroyTarget : public MonoBehaviour {
 public:
  // The release is deferred to the end of the frame, so a component can ask for its own object's
  // destruction and still return from its Update.
  void Update() override { Destroy(gameObject()); }
};

TEST_F(ObjectTest, DeferredDestroyAnswersUntilTheEndOfTheFrame) {
  GameObject* a = GameObject::Create("A");
  Weak<GameObject> weakA(a);
  // Tracks a component of A separately, to show that destroying the object ends references to its
  // parts as well.
  Weak<Transform> weakT(a->transform());
  auto* w = GameObject::Create("W")->AddComponent<Witness>();
  w->target = a;
  Frame();
  // Added between frames, so its Update, and with it the Destroy request, falls into the next
  // frame.
  a->AddComponent<DestroyTarget>();
  Frame();
  EXPECT_TRUE(w->seenByName);
  EXPECT_TRUE(w->seenByWeak);
  EXPECT_FALSE(weakA);
  EXPECT_FALSE(weakT);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  // seenByWeak still holds the value written before the release; another LateUpdate is needed to
  // refresh it.
  Frame();
  EXPECT_FALSE(w->seenByWeak);
}

TEST_F(ObjectTest, DestroyWithDelayUsesGameTime) {
  GameObject* a = GameObject::Create("A");
  Weak<GameObject> weak(a);
  Object::Destroy(a, 0.5f);
  // Three frames make 0.375 s. The fourth reaches exactly 0.5, with no rounding because 0.125 is
  // exact in binary, so the test shows that a delay is over when its time is reached, not just
  // passed.
  Frames(3, 0.125f);
  EXPECT_TRUE(weak);
  Frame(0.125f);  // game time reaches 0.5
  EXPECT_FALSE(weak);
}

TEST_F(ObjectTest, BadDestroysAndAddsAreLoggedAndRefused) {
  LogCapture log;
  GameObject* a = GameObject::Create("A");
  // An object cannot be without its transform, so the request is refused and the object stays as
  // it was.
  EXPECT_FALSE(Object::Destroy(a->transform()));
  EXPECT_TRUE(log.Contains("transform component of 'A'"));
  EXPECT_TRUE(Object::DestroyImmediate(a));
  // The pointer stays valid until the end of the frame: these are safe and refused.
  EXPECT_FALSE(Object::DestroyImmediate(a));
  EXPECT_FALSE(Object::Destroy(a));
  // One warning for each of the two refused calls; the DestroyImmediate that succeeded adds none.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "already destroyed"), 2u);
  // Adding to a destroyed object gives null, so callers that may hold such an object have to check
  // the result.
  EXPECT_EQ(a->AddComponent<Recorder>(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "cannot add Recorder to 'A'"), 1u);
  EXPECT_FALSE(Object::Destroy(nullptr));
  Frame();
  // Released now; IsAlive never dereferences a stale pointer.
  EXPECT_FALSE(Object::IsAlive(a));
  // Passes a pointer to released memory, so Destroy has to recognise a dead object before reading
  // through it. Creating an object before this line could reuse the address and change the answer.
  EXPECT_FALSE(Object::Destroy(a));
}

TEST_F(ObjectTest, WeakReferencesAndOwnedHandlersEndWithTheirComponent) {
  GameObject* a = GameObject::Create("A");
  auto* r = a->AddComponent<Recorder>();
  Weak<Recorder> weak(r);
  // Made from another weak reference and to a base class: it has to follow the same component and
  // end together with the first one.
  Weak<MonoBehaviour> base(weak);
  EXPECT_EQ(weak, r);
  EXPECT_EQ(base.Get(), r);
  int calls = 0;
  engine::Event<> ev;
  // Ties the handler's life to r without an explicit unsubscribe. The second Invoke has to skip
  // it, which is why calls ends at 1.
  ev.Add(engine::Delegate<void()>::Owned(r, [&] { ++calls; }));
  ev.Invoke();
  a->RemoveComponent(r);
  // No frame lies between the removal and this check: RemoveComponent ends weak references at
  // once.
  EXPECT_EQ(weak, nullptr);
  EXPECT_EQ(base, nullptr);
  ev.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

TEST_F(ObjectTest, SetParentKeepsWorldOrLocalPlacement) {
  GameObject* parent = GameObject::Create("P");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* a = GameObject::Create("A");
  a->transform()->SetLocalPosition({1, 2, 3});
  // Keeping the world placement means computing a new local one. The offset from the parent is
  // (-9, 2, 3); undoing the 90 degree turn gives (-3, 2, -9), and halving for the scale gives a
  // local position of (-1.5, 1, -4.5). The local scale becomes 0.5, so that the world scale stays
  // 1.
  a->transform()->SetParent(parent->transform(), true);
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(a->transform()->lossyScale(), Vector3(1, 1, 1));
  EXPECT_EQ(parent->transform()->InverseTransformPoint(a->transform()->position()), a->transform()->localPosition());

  GameObject* b = GameObject::Create("B");
  b->transform()->SetLocalPosition({1, 0, 0});
  // With false the local values stay and the object moves in the world instead.
  b->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(b->transform()->localPosition(), Vector3(1, 0, 0));
  // Rotated 90 degrees around y and scaled by 2: local +x lands at world -z * 2.
  EXPECT_EQ(b->transform()->position(), Vector3(10, 0, -2));
  b->transform()->SetPosition({0, 0, 0});
  EXPECT_EQ(b->transform()->position(), Vector3(0, 0, 0));
  // A null parent makes B a root. Its local position was (0, 0, -5) under the turned and scaled
  // parent and has to become (0, 0, 0) for the world position to stay.
  b->transform()->SetParent(nullptr, true);
  EXPECT_EQ(b->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(b->scene(), parent->scene());
}

TEST_F(ObjectTest, SetParentRefusesCyclesAndUpdatesActivity) {
  LogCapture log;
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  child->AddComponent<Recorder>();
  // Would close a loop between Root and its own child. The call is refused with a log line and
  // leaves the parent as it was.
  root->transform()->SetParent(child->transform());
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_TRUE(log.Contains("cannot become its parent"));
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  Take();
  // The move itself changes the activity: Child keeps its own active flag, but its new parent is
  // inactive, so OnDisable runs inside SetParent without waiting for a frame.
  child->transform()->SetParent(off->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (Calls{"Child.OnDisable"}));
}

TEST_F(ObjectTest, FindByPathAndNameWithBadInput) {
  LogCapture log;
  GameObject* main = GameObject::Create("GameMain");
  GameObject* ui = GameObject::Create("UIRoot", main->transform());
  GameObject* panel = GameObject::Create("ChatPanel", ui->transform());
  GameObject* hidden = GameObject::Create("Hidden", ui->transform());
  hidden->SetActive(false);

  EXPECT_EQ(main->transform()->Find("UIRoot/ChatPanel"), panel->transform());
  EXPECT_EQ(main->transform()->Find("UIRoot/Hidden"), hidden->transform());  // inactive children count
  EXPECT_EQ(GameObject::Find("GameMain/UIRoot/ChatPanel"), panel);
  EXPECT_EQ(GameObject::Find("/GameMain/UIRoot"), ui);
  // A name without a slash is matched at any depth, while a path is followed from a root of the
  // scene.
  EXPECT_EQ(GameObject::Find("ChatPanel"), panel);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // only active objects
  // Also covers the miss on Hidden just above: GameObject::Find returns null for a well-formed
  // name without logging, unlike Transform::Find below.
  EXPECT_EQ(log.lines().size(), 0u);

  // The first four have an empty segment and the last two name no child. A leading slash counts as
  // bad here although GameObject::Find accepts it, since this path starts at the transform it is
  // called on.
  const char* bad[] = {"", "UIRoot//ChatPanel", "UIRoot/", "/UIRoot", "UIRoot/Nope", "Nope"};
  for (const char* path : bad) {
    log.Clear();
    EXPECT_EQ(main->transform()->Find(path), nullptr) << path;
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Transform.Find"), 1u) << path;
  }
  log.Clear();
  EXPECT_EQ(GameObject::Find("GameMain//UIRoot"), nullptr);
  EXPECT_EQ(GameObject::Find(""), nullptr);
  // Two malformed searches, two warnings: the doubled slash and the empty name.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
}

TEST_F(ObjectTest, SiblingOrder) {
  GameObject* p = GameObject::Create("P");
  Transform* t = p->transform();
  GameObject* a = GameObject::Create("a", t);
  GameObject* b = GameObject::Create("b", t);
  GameObject* c = GameObject::Create("c", t);
  // Joins the child names in sibling order, so an arrangement can be compared as one short string.
  auto names = [&] {
    std::string s;
    for (int i = 0; i < t->childCount(); ++i) s += t->GetChild(i)->name();
    return s;
  };
  EXPECT_EQ(names(), "abc");
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(names(), "cab");
  c->transform()->SetAsLastSibling();
  EXPECT_EQ(names(), "abc");
  a->transform()->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(names(), "bca");
  // Clamped at the other end, to index 0.
  a->transform()->SetSiblingIndex(-5);
  EXPECT_EQ(names(), "abc");
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  LogCapture log;
  // The three children have the indices 0 to 2, so 3 is the first one out of range. Unlike
  // SetSiblingIndex, GetChild does not clamp but returns null and logs.
  EXPECT_EQ(t->GetChild(3), nullptr);
  EXPECT_TRUE(log.Contains("out of bounds"));
  GameObject* r2 = GameObject::Create("R2");
  EXPECT_EQ(r2->transform()->GetSiblingIndex(), 1);  // roots of the scene: P, R2
  r2->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->scene().GetRootGameObjects().front(), r2);
}

class Marker : public MonoBehaviour {
 public:
  int value = 0;
};
// Adds nothing to Marker; it exists so that a lookup by the base type has a derived component to
// find.
class OtherMarker : public Marker {};

TEST_F(ObjectTest, ComponentLookupsByDynamicType) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  GameObject* off = GameObject::Create("Off", child->transform());
  off->SetActive(false);
  // The markers are added from the bottom of the tree upwards, so the expected order of root,
  // child, off shows that results follow the hierarchy and not the order of creation.
  auto* offMarker = off->AddComponent<Marker>();
  auto* childMarker = child->AddComponent<OtherMarker>();
  auto* rootMarker = root->AddComponent<Marker>();

  EXPECT_EQ(root->GetComponent<Marker>(), rootMarker);
  EXPECT_EQ(root->GetComponent<OtherMarker>(), nullptr);
  EXPECT_EQ(child->GetComponent<Marker>(), childMarker);  // found through its base class
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{rootMarker, childMarker}));
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true),
            (std::vector<Marker*>{rootMarker, childMarker, offMarker}));
  EXPECT_EQ(child->GetComponentInChildren<OtherMarker>(), childMarker);
  // The search skips inactive objects, including the one it starts from, unless asked to include
  // them.
  EXPECT_EQ(off->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(off->GetComponentInChildren<Marker>(true), offMarker);
  EXPECT_EQ(off->GetComponentInParent<OtherMarker>(), childMarker);
  // The search upwards begins with the component's own object, so it finds itself before the
  // marker on Root.
  EXPECT_EQ(childMarker->GetComponentInParent<Marker>(), childMarker);
  EXPECT_EQ(root->GetComponent<Transform>(), root->transform());
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), rootMarker);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 3u);
  root->SetActive(false);
  // Child and its marker are still active themselves, but the inactive root above takes them out
  // of the search as well.
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(true), rootMarker);
}

// Holds a reference into its own hierarchy, to check that copies get remapped.
class Holder : public MonoBehaviour {
 public:
  int setting = 0;
  Weak<Transform> part;
  Weak<Transform> outside;
  bool awoke = false;
  void Awake() override { awoke = true; }
  void DeclareReferences(engine::References& refs) override {
    MonoBehaviour::DeclareReferences(refs);
    // outside is listed too: declaring a field offers it for mapping, and whether it changes
    // depends on where its target lies.
    refs(part, outside);
  }
};

// An interface that a component implements beside its engine base, as UI targets do.
class Target {
 public:
  virtual ~Target() = default;
  // Gives weak references to the interface something to follow, since Target itself does not
  // derive from an engine class.
  virtual std::weak_ptr<const void> LifeToken() const = 0;
};
class TargetPart : public MonoBehaviour, public Target {
 public:
  // Both bases have a LifeToken, so the call names the engine's explicitly; without the qualifier
  // this function would call itself without end.
  std::weak_ptr<const void> LifeToken() const override { return MonoBehaviour::LifeToken(); }
};

// Every form a declared reference takes, and a derived class adding its own to its base's.
class Wired : public MonoBehaviour {
 public:
  Weak<GameObject> object;
  Weak<Component> component;
  Weak<Wired> self;
  Weak<Transform> root;
  Weak<Target> target;
  // Mapped like the weak references but without tracking life: it is not cleared when its target
  // is destroyed.
  Transform* raw = nullptr;
  std::vector<Weak<Transform>> list;
  std::array<Weak<GameObject>, 2> pair;
  Weak<GameObject> undeclared;  // not listed: copies keep the original's
  void DeclareReferences(engine::References& refs) override {
    MonoBehaviour::DeclareReferences(refs);
    refs(object, component, self, root, target, raw, list, pair);
  }
};
class MoreWired : public Wired {
 public:
  Weak<TargetPart> more;
  void DeclareReferences(engine::References& refs) override {
    // Must be passed on to the base. Without this call a copy would have just more mapped, and the
    // fields of Wired would still point into the original.
    Wired::DeclareReferences(refs);
    refs(more);
  }
};

TEST_F(ObjectTest, ACopysDeclaredReferencesIntoItsTreePointAtTheCopyAndTheRestStay) {
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  auto* outsidePart = elsewhere->AddComponent<TargetPart>();
  GameObject* tpl = GameObject::Create("Row");
  GameObject* a = GameObject::Create("A", tpl->transform());
  GameObject* b = GameObject::Create("B", a->transform());
  b->SetActive(false);  // inactive parts are copied and mapped alike
  auto* bPart = b->AddComponent<TargetPart>();
  // Sits in the middle of Row > A > B, so its fields can point up, down, at itself and out of the
  // tree.
  auto* w = a->AddComponent<MoreWired>();
  w->object = b;
  w->component = bPart;
  w->self = w;
  w->root = tpl->transform();
  w->target = bPart;
  w->raw = b->transform();
  // Mixes targets inside the tree, one outside and a null, so elements have to be mapped one by
  // one with their order and the gap kept.
  w->list = {a->transform(), elsewhere->transform(), nullptr, b->transform()};
  w->pair = {elsewhere, tpl};
  w->undeclared = b;
  w->more = outsidePart;

  GameObject* copy = Object::Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  // The parts can be found by their old names, because the suffix for copies goes on the top
  // object alone.
  Transform* ca = copy->transform()->Find("A");
  ASSERT_NE(ca, nullptr);
  Transform* cb = ca->Find("B");
  ASSERT_NE(cb, nullptr);
  auto* cw = ca->GetComponent<MoreWired>();
  ASSERT_NE(cw, nullptr);
  auto* cbPart = cb->GetComponent<TargetPart>();
  ASSERT_NE(cbPart, nullptr);
  EXPECT_EQ(cw->object.Get(), cb->gameObject());
  EXPECT_EQ(cw->component.Get(), cbPart);
  EXPECT_EQ(cw->self.Get(), cw);
  EXPECT_EQ(cw->root.Get(), copy->transform());
  // The Target part of a component can lie at another address than the component itself, so the
  // mapping has to arrive at the right base; the cast yields that address for comparison.
  EXPECT_EQ(cw->target.Get(), static_cast<Target*>(cbPart));
  EXPECT_EQ(cw->raw, cb);
  EXPECT_EQ(cw->list, (std::vector<Weak<Transform>>{ca, elsewhere->transform(), nullptr, cb}));
  EXPECT_EQ(cw->pair[0].Get(), elsewhere);
  EXPECT_EQ(cw->pair[1].Get(), copy);
  EXPECT_EQ(cw->more.Get(), outsidePart) << "outside the copied tree: kept";
  EXPECT_EQ(cw->undeclared.Get(), b) << "what is not declared is not walked";
  // The original is untouched.
  EXPECT_EQ(w->object.Get(), b);
  // Checks that mapping worked on the copy's fields and did not write through to the original's.
  EXPECT_EQ(w->self.Get(), w);
  EXPECT_EQ(w->raw, b->transform());

  // Copying a part of the tree: references to what lies above it stay on the original.
  GameObject* partCopy = Object::Instantiate(a);
  ASSERT_NE(partCopy, nullptr);
  auto* pw = partCopy->GetComponent<MoreWired>();
  ASSERT_NE(pw, nullptr);
  // Row was inside the tree in the first copy and was mapped. Here the copied tree starts at A, so
  // Row lies outside it and the reference stays.
  EXPECT_EQ(pw->root.Get(), tpl->transform());
  EXPECT_EQ(pw->pair[1].Get(), tpl);
  EXPECT_EQ(pw->object.Get(), partCopy->transform()->Find("B")->gameObject());
  EXPECT_EQ(pw->self.Get(), pw);
}

TEST_F(ObjectTest, InstantiateCopiesTheHierarchyAndRemapsReferences) {
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  GameObject* tpl = GameObject::Create("Item");
  GameObject* icon = GameObject::Create("Icon", tpl->transform());
  GameObject* badge = GameObject::Create("Badge", tpl->transform());
  badge->SetActive(false);
  icon->transform()->SetLocalPosition({5, 6, 7});
  auto* h = tpl->AddComponent<Holder>();
  h->setting = 42;
  // AddComponent on an active object has already run Awake and set this. Fields are copied, so it
  // is cleared here to make a true in the copy prove that the copy's own Awake ran.
  h->awoke = false;
  h->part = icon->transform();
  h->outside = elsewhere->transform();

  GameObject* parent = GameObject::Create("List");
  GameObject* copy = Object::Instantiate(tpl, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Item(Clone)");
  EXPECT_NE(copy->InstanceId(), tpl->InstanceId());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  ASSERT_EQ(copy->transform()->childCount(), 2);
  Transform* copyIcon = copy->transform()->GetChild(0);
  EXPECT_EQ(copyIcon->name(), "Icon");
  EXPECT_EQ(copyIcon->localPosition(), Vector3(5, 6, 7));
  EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->activeSelf());
  auto* ch = copy->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_NE(ch, h);
  EXPECT_EQ(ch->setting, 42);
  EXPECT_TRUE(ch->awoke);
  EXPECT_EQ(ch->part.Get(), copyIcon);
  EXPECT_EQ(ch->outside.Get(), elsewhere->transform());

  // Given a component, Instantiate copies the whole object it sits on and returns the matching
  // component of the copy. With no parent given, the copy becomes a root.
  Holder* second = Object::Instantiate(h);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->name(), "Item(Clone)");
  EXPECT_EQ(second->setting, 42);
  EXPECT_EQ(second->gameObject()->transform()->parent(), nullptr);
}

TEST_F(ObjectTest, InstantiateIntoTheOriginalsOwnSubtreeCopiesOnce) {
  GameObject* a = GameObject::Create("A");
  GameObject::Create("Child", a->transform());
  // Directly under the original, and deeper inside it.
  GameObject* copy = Object::Instantiate(a, a->transform());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(a->transform()->childCount(), 2);
  EXPECT_EQ(a->transform()->GetChild(1)->gameObject(), copy);
  ASSERT_EQ(copy->transform()->childCount(), 1) << "the copy holds the original's one child, not itself";
  EXPECT_EQ(copy->transform()->GetChild(0)->name(), "Child");
  EXPECT_EQ(copy->transform()->GetChild(0)->childCount(), 0);

  // A now holds Child and the first copy, and the new copy goes into Child itself.
  GameObject* deeper = Object::Instantiate(a, a->transform()->GetChild(0));
  ASSERT_NE(deeper, nullptr);
  // What a held before this copy: Child and the first copy (with its Child).
  ASSERT_EQ(deeper->transform()->childCount(), 2);
  // The copied Child is empty although the original one now holds the new copy: its content was
  // taken before the attachment.
  EXPECT_EQ(deeper->transform()->GetChild(0)->childCount(), 0);
  EXPECT_EQ(deeper->transform()->GetChild(1)->childCount(), 1);
  EXPECT_EQ(a->transform()->GetChild(0)->childCount(), 1);
}

TEST_F(ObjectTest, IsAliveByInstanceIdIsNotFooledByAReusedAddress) {
  GameObject* old = GameObject::Create("Old");
  // Saved now, because the object cannot be asked for its id once it is released.
  const int32_t oldId = old->InstanceId();
  EXPECT_TRUE(Object::IsAlive(old, oldId));
  EXPECT_FALSE(Object::IsAlive(old, oldId + 1)) << "an id that is not the object's own";
  Object::Destroy(old);
  Frame();  // the memory is released here
  // Allocators hand a freed block of the same size straight back; make objects until one
  // lands where the old one was (a sanitiser's quarantine may never do so).
  GameObject* reused = nullptr;
  for (int i = 0; i < 64 && !reused; ++i) {
    GameObject* fresh = GameObject::Create("New");
    // Compares the two addresses without reading through old, whose memory is already released.
    if (static_cast<const void*>(fresh) == static_cast<const void*>(old)) reused = fresh;
  }
#ifndef __SANITIZE_ADDRESS__
  ASSERT_NE(reused, nullptr) << "the case needs the address reused";
#endif
  // Holds whether or not the address was reused: either no object lives there, or the one that
  // does has another id.
  EXPECT_FALSE(Object::IsAlive(old, oldId));
  if (reused) {
    // Shows why the id is needed: the check by address accepts the stale pointer as soon as a new
    // object lives there.
    EXPECT_TRUE(Object::IsAlive(old)) << "the address alone is taken for the new object";
    EXPECT_TRUE(Object::IsAlive(reused, reused->InstanceId()));
    EXPECT_NE(reused->InstanceId(), oldId);
  }
}

TEST_F(ObjectTest, RectTransformObjectsAndConversion) {
  GameObject* ui = GameObject::CreateUI("Panel");
  ASSERT_NE(ui->rectTransform(), nullptr);
  ui->rectTransform()->SetSizeDelta({300, 200});
  GameObject* child = GameObject::Create("Label", ui->transform());
  EXPECT_EQ(child->rectTransform(), nullptr);
  Weak<Transform> old(child->transform());
  child->transform()->SetLocalPosition({1, 2, 3});
  // Replaces the plain transform instead of adding a second one. Position, parent and place among
  // the siblings are carried over, but the old transform is gone, so pointers to it must be
  // fetched again.
  auto* rt = child->AddComponent<engine::RectTransform>();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(child->transform(), rt);
  EXPECT_FALSE(old);
  EXPECT_EQ(rt->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(rt->parent(), ui->transform());
  EXPECT_EQ(ui->transform()->GetChild(0), rt);
  // Copies a tree with both kinds of origin, an object created with a RectTransform and one
  // converted later; the copies have to get a RectTransform in either case.
  GameObject* copy = Object::Instantiate(ui);
  ASSERT_NE(copy->rectTransform(), nullptr);
  EXPECT_EQ(copy->rectTransform()->sizeDelta, engine::Vector2(300, 200));
  EXPECT_NE(copy->transform()->GetChild(0)->gameObject()->rectTransform(), nullptr);
}

class Receiver : public MonoBehaviour {
 public:
  Receiver() {
    // Registered in the constructor, so an instance answers to these names from the start.
    // SendMessage finds a method through this name, not through its C++ name.
    RegisterMethod("Ping", &Receiver::Ping);
    RegisterMethod("Say", &Receiver::Say);
  }
  void Ping() { ++pings; }
  void Say(const std::string& s) { said = s; }
  int pings = 0;
  std::string said;
};

TEST_F(ObjectTest, SendMessageByMethodName) {
  GameObject* go = GameObject::Create("Bridge");
  auto* r = go->AddComponent<Receiver>();
  EXPECT_TRUE(go->SendMessage("Ping"));
  // The text is handed to Say as its std::string argument; Ping above is called without one.
  EXPECT_TRUE(go->SendMessage("Say", "granted"));
  EXPECT_EQ(r->pings, 1);
  EXPECT_EQ(r->said, "granted");
  LogCapture log;
  // A name without a registered method gives false and a log line, and the object is left as it
  // is.
  EXPECT_FALSE(go->SendMessage("Nothing"));
  EXPECT_TRUE(log.Contains("SendMessage Nothing has no receiver!"));
}

// Uses plain TEST, because the engine fixture would provide the Runtime whose absence is the point
// here. Create then has to log and return null, so callers must be ready for a null object.
TEST(ObjectWithoutRuntime, CreationIsRefusedAndLogged) {
  LogCapture log;
  EXPECT_EQ(GameObject::Create("X"), nullptr);
  EXPECT_TRUE(log.Contains("no engine Runtime exists"));
}

}  // namespace
