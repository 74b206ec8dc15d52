// Activation, enabling, destruction and copying of scene objects and components.
#include <algorithm>

#include "engine/detail/core.h"

namespace engine::detail {

namespace {

// Callbacks may add or remove components, which would invalidate iterators into the live list, so
// callers walk this copy instead; components added meanwhile are not in it.
std::vector<Component*> SnapshotComponents(GameObject* go, std::vector<std::unique_ptr<Component>>& list) {
  std::vector<Component*> out;
  out.reserve(list.size());
  for (auto& c : list) out.push_back(c.get());
  (void)go;
  return out;
}

}  // namespace

void Lifecycle::CallOnDestroy(MonoBehaviour* b) {
  // Set before the call, so destroying the component again from inside OnDestroy returns early
  // instead of calling it twice.
  b->destroyCalled_ = true;
  SafeCall([&] { b->OnDestroy(); });
}

void Lifecycle::Attach(GameObject* go, std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = go;
  if (auto* core = Core()) core->Register(raw);
  go->components_.push_back(std::move(c));
  // Awake may already look the component up, so it is registered and listed first. On an inactive
  // object nothing runs until RefreshActive activates it.
  if (go->activeInHierarchy_) ActivateComponent(raw);
}

// Awake runs once, at the first activation, even for a behaviour that is not enabled; OnEnable
// follows only if it is enabled.
void Lifecycle::ActivateComponent(Component* c) {
  auto* b = dynamic_cast<MonoBehaviour*>(c);
  if (!b || b->destroyCalled_ || b->destroyed()) return;
  GameObject* go = b->gameObject_;
  if (!b->awakeCalled_) {
    b->awakeCalled_ = true;
    SafeCall([&] { b->Awake(); });
  }
  // Awake may have destroyed the behaviour or deactivated its object, in which case OnEnable must
  // not follow.
  if (b->destroyed() || go->destroying_ || !go->activeInHierarchy_) return;
  if (b->enabled_ && !b->enabledState_) EnableBehaviour(b);
}

void Lifecycle::DeactivateComponent(Component* c) {
  auto* b = dynamic_cast<MonoBehaviour*>(c);
  if (!b) return;
  DisableBehaviour(b);
  // Deactivation stops the routines, while EnabledChanged, which only disables, does not touch
  // them.
  if (b->routineCount_ > 0)
    if (auto* core = Core()) core->StopRoutinesOf(b);
}

// enabledState_ tells whether OnEnable was raised and not yet undone, while enabled_ is the wanted
// state. The flag and the frame lists are settled before the callback, so an OnEnable that
// disables the behaviour again can be undone properly.
void Lifecycle::EnableBehaviour(MonoBehaviour* b) {
  if (b->enabledState_) return;
  b->enabledState_ = true;
  if (auto* core = Core()) core->AddToFrameLists(b);
  SafeCall([&] { b->OnEnable(); });
}

void Lifecycle::DisableBehaviour(MonoBehaviour* b) {
  if (!b->enabledState_) return;
  b->enabledState_ = false;
  if (auto* core = Core()) core->RemoveFromFrameLists(b);
  SafeCall([&] { b->OnDisable(); });
}

void Lifecycle::EnabledChanged(Behaviour* behaviour) {
  auto* b = dynamic_cast<MonoBehaviour*>(behaviour);
  GameObject* go = behaviour->gameObject_;
  if (!b || b->destroyed() || !go || go->destroying_ || b->destroyCalled_) return;
  // With the object inactive or Awake still to come, the new enabled_ value just waits for
  // ActivateComponent to read it.
  if (!go->activeInHierarchy_ || !b->awakeCalled_) return;
  if (b->enabled_)
    EnableBehaviour(b);
  else
    DisableBehaviour(b);
}

void Lifecycle::RefreshActive(GameObject* root) {
  // First settle the flags of the whole subtree, so callbacks see a consistent tree; then
  // raise the callbacks of each object whose state changed, parents first.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    Transform* p = go->transform_->parent_;
    bool want = go->activeSelf_ && !go->destroying_ && (p ? p->gameObject_->activeInHierarchy_ : true);
    // An object whose state stays the same ends its branch, since the states below it depend on
    // nothing further up. When a root is activated, a child switched off by its own activeSelf_
    // keeps its whole subtree untouched.
    if (want == go->activeInHierarchy_) continue;
    go->activeInHierarchy_ = want;
    changed.push_back(go);
    auto& kids = go->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject_);
  }
  for (GameObject* go : changed) {
    if (go->destroyed()) continue;
    for (Component* c : SnapshotComponents(go, go->components_)) {
      if (c->destroyed() || c->gameObject_ != go) continue;
      // Reads the flag as it is now: an earlier callback may have switched the object again. The
      // nested refresh has then done the work, and repeating it raises nothing twice.
      if (go->activeInHierarchy_)
        ActivateComponent(c);
      else
        DeactivateComponent(c);
    }
  }
}

void Lifecycle::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    out.push_back(g);
    auto& kids = g->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject_);
  }
}

void Lifecycle::SetSceneRecursive(GameObject* go, int32_t handle) {
  std::vector<GameObject*> all;
  CollectSubtree(go, all);
  for (auto* g : all) g->sceneHandle_ = handle;
}

void Lifecycle::NotifyParentChanged(GameObject* go) {
  std::vector<GameObject*> all;
  CollectSubtree(go, all);
  for (auto* g : all)
    for (Component* c : SnapshotComponents(g, g->components_))
      if (auto* b = dynamic_cast<MonoBehaviour*>(c); b && b->awakeCalled_ && !b->destroyCalled_ && !b->destroyed())
        SafeCall([&] { b->OnTransformParentChanged(); });
}

void Lifecycle::NotifyChildrenChanged(Transform* t) {
  GameObject* go = t->gameObject_;
  if (!go || go->destroying_) return;
  for (Component* c : SnapshotComponents(go, go->components_))
    if (auto* b = dynamic_cast<MonoBehaviour*>(c); b && b->awakeCalled_ && !b->destroyCalled_ && !b->destroyed())
      SafeCall([&] { b->OnTransformChildrenChanged(); });
}

// Works in phases: mark, disable, OnDestroy, unlink, expire. The first round of callbacks thus
// runs while the subtree is still linked and weak references to it still resolve.
bool Lifecycle::DestroyGameObjectNow(GameObject* go) {
  auto* core = Core();
  if (!core || go->destroying_) return false;  // already on its way out
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  // Marking everything before the first callback makes a nested destroy of a descendant return
  // false, AddComponent refuse, and Create under it fall back to the scene root.
  for (auto* g : subtree) g->destroying_ = true;
  // OnDisable for the whole subtree, then OnDestroy, parents first.
  for (auto* g : subtree)
    for (Component* c : SnapshotComponents(g, g->components_))
      if (auto* b = dynamic_cast<MonoBehaviour*>(c)) {
        DisableBehaviour(b);
        core->StopRoutinesOf(b);
      }
  for (auto* g : subtree)
    for (Component* c : SnapshotComponents(g, g->components_))
      if (auto* b = dynamic_cast<MonoBehaviour*>(c); b && b->awakeCalled_ && !b->destroyCalled_) CallOnDestroy(b);

  // Only the top is unlinked; the objects below stay linked to each other, so the second
  // collection still finds them.
  Transform* t = go->transform_;
  if (Transform* p = t->parent_) {
    std::erase(p->children_, t);
    t->parent_ = nullptr;
    NotifyChildrenChanged(p);
  } else if (auto* s = core->FindScene(go->sceneHandle_)) {
    std::erase(s->roots, go);
  }
  // Again: the callbacks may have added children.
  subtree.clear();
  CollectSubtree(go, subtree);
  for (auto* g : subtree) {
    // The state flags keep behaviours handled in the first round from being called twice; only
    // newcomers still have callbacks due.
    g->destroying_ = true;
    for (auto& c : g->components_) {
      if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) {
        DisableBehaviour(b);
        core->StopRoutinesOf(b);
        if (b->awakeCalled_ && !b->destroyCalled_) CallOnDestroy(b);
      }
    }
    for (auto& c : g->components_) {
      c->Expire();
      core->Unregister(c.get());
    }
    g->activeInHierarchy_ = false;
    g->Expire();
    core->Unregister(g);
    core->Bury(g);
  }
  return true;
}

bool Lifecycle::DestroyComponentNow(Component* c) {
  auto* core = Core();
  if (!core) return false;
  if (dynamic_cast<Transform*>(c)) {
    Debug::LogError("Destroying the transform component of '" + c->name() +
                    "' is not allowed; destroy the game object instead");
    return false;
  }
  GameObject* go = c->gameObject_;
  if (!go) return false;
  if (auto* b = dynamic_cast<MonoBehaviour*>(c)) {
    if (b->destroyCalled_) return false;  // already on its way out
    DisableBehaviour(b);
    core->StopRoutinesOf(b);
    // One that never woke is just marked, which keeps ActivateComponent from waking it later.
    if (b->awakeCalled_) CallOnDestroy(b);
    else b->destroyCalled_ = true;
  }
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() != c) continue;
    // Ownership moves out first; erasing the filled slot would free the component before Expire
    // and Unregister use it.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    c->Expire();
    core->Unregister(c);
    core->Bury(std::move(owned));
    return true;
  }
  return false;
}

// Plans the copy, builds it inactive, redirects its references and then activates it. `mapOut`, if
// given, receives the pairs of original and copy, by which Object::Instantiate<T> finds the
// counterpart of a component.
GameObject* Lifecycle::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                                   CloneMap* mapOut) {
  auto* core = RequireCore("Instantiate");
  if (!core) return nullptr;
  if (!Object::IsAlive(original)) {
    Debug::LogError("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  if (parent && (!Object::IsAlive(parent) || parent->gameObject_->destroying_)) {
    Debug::LogError("Instantiate: the parent is destroyed; the copy goes to the scene root");
    parent = nullptr;
  }
  CloneMap localMap;
  CloneMap& map = mapOut ? *mapOut : localMap;

  // The copy is built with its root held inactive, so no callback sees a half-built tree,
  // and then activated in one step. Objects are visited parents first, children in order.
  // The source tree is listed before anything is made: a copy placed inside its own
  // original (or a callback adding children) must not become part of what is copied.
  struct Item {
    const GameObject* from;
    size_t parentIndex;  // in `plan`; unused for the root
  };
  std::vector<Item> plan;
  {
    // For a root R with children A and B, and C under A, the plan is R, A, C, B with parent
    // indices 0, 0, 1, 0. A parent always precedes its children, so `made` holds its transform by
    // the time a child needs it.
    std::vector<Item> stack{{original, 0}};
    while (!stack.empty()) {
      Item item = stack.back();
      stack.pop_back();
      const size_t self = plan.size();
      plan.push_back(item);
      const auto& kids = item.from->transform_->children_;
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({(*it)->gameObject_, self});
    }
  }
  std::vector<std::pair<const Component*, Component*>> copies;
  std::vector<Transform*> made(plan.size(), nullptr);
  GameObject* rootCopy = nullptr;
  for (size_t index = 0; index < plan.size(); ++index) {
    const GameObject* src = plan[index].from;
    const bool isRoot = index == 0;
    const Transform* st = src->transform_;
    const RectTransform* srcRect = st ? st->AsRect() : nullptr;
    GameObject* dst = GameObject::CreateWith(isRoot ? src->name() + "(Clone)" : src->name(),
                                             isRoot ? parent : made[plan[index].parentIndex], srcRect != nullptr);
    if (!dst) return nullptr;
    made[index] = dst->transform_;
    if (isRoot) {
      rootCopy = dst;
      dst->activeSelf_ = false;
    } else {
      dst->activeSelf_ = src->activeSelf_;
    }
    // CreateWith took this state from the parent, or set it to true at the scene root. Clearing it
    // keeps Attach from raising callbacks and lets the final RefreshActive see a change.
    dst->activeInHierarchy_ = false;
    Transform* dt = dst->transform_;
    dt->localPosition_ = st->localPosition_;
    dt->localRotation_ = st->localRotation_;
    dt->localScale_ = st->localScale_;
    if (srcRect) {
      auto* r = static_cast<RectTransform*>(dt);
      r->anchorMin = srcRect->anchorMin;
      r->anchorMax = srcRect->anchorMax;
      r->pivot = srcRect->pivot;
      r->sizeDelta = srcRect->sizeDelta;
      r->anchoredPosition = srcRect->anchoredPosition;
      r->ApplyLayout(false);
    }
    map.Add(src, dst);
    map.Add(st, dt);
    for (size_t i = 1; i < src->components_.size(); ++i) {
      const Component* c = src->components_[i].get();
      if (c->destroyed()) continue;
      if (!c->cloner_) {
        Debug::LogError("Instantiate: component " + ShortTypeName(typeid(*c)) + " of '" + src->name() +
                        "' cannot be copied; the copy goes without it");
        continue;
      }
      std::unique_ptr<Component> copy = c->cloner_(*c);
      // Copies bypass PrepareComponent, so the cloner and the frame callback mask are handed over
      // here.
      copy->cloner_ = c->cloner_;
      if (auto* mb = dynamic_cast<const MonoBehaviour*>(c))
        static_cast<MonoBehaviour*>(copy.get())->frameCallbacks_ = mb->frameCallbacks_;
      map.Add(c, copy.get());
      copies.emplace_back(c, copy.get());
      Attach(dst, std::move(copy));  // inactive: no callbacks yet
    }
  }
  // Keeps the world position and rotation, but not the world scale. With an unrotated, unscaled
  // parent at (10, 0, 0) and the original at (12, 0, 0), the local position becomes (2, 0, 0).
  // Otherwise the local values stay as copied.
  if (parent && worldPositionStays) {
    const Transform* ot = original->transform_;
    rootCopy->transform_->localPosition_ = parent->InverseTransformPoint(ot->position());
    rootCopy->transform_->localRotation_ = Quaternion::Inverse(parent->rotation()) * ot->rotation();
  }
  // Every reference a copied component declares that points into the source tree now points
  // at the counterpart in the copy; references to anything else stay as they were.
  class IntoCopy final : public References {
   public:
    explicit IntoCopy(const CloneMap& m) : map_(m) {}

   protected:
    Object* Visit(Object* current) override {
      Object* copy = map_.Find(current);
      return copy ? copy : current;
    }

   private:
    const CloneMap& map_;
  } intoCopy(map);
  // Waits until every copy exists, since a component may refer to an object later in the plan, and
  // comes before activation, so Awake already sees the redirected references.
  for (auto& [from, to] : copies) SafeCall([&, to = to] { to->DeclareReferences(intoCopy); });
  // If the original was switched off or the parent is inactive, RefreshActive changes nothing and
  // Awake waits for a later activation.
  rootCopy->activeSelf_ = original->activeSelf_;
  RefreshActive(rootCopy);
  return rootCopy;
}

}  // namespace engine::detail
