/*
 * Creates scene objects, answers lookups among them and changes their set of components. A new
 * object is handed to the core, which owns it; its transform becomes component 0 and is linked
 * under the parent or listed among a scene's roots. Activation and the attaching or removing of
 * components go on to detail::Lifecycle, which raises the callbacks. The header's templates reach
 * the searches here through a plain match function.
 */
#include "engine/game_object.h"

#include "engine/detail/core.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) { return CreateWith(std::move(name), parent, false); }

GameObject* GameObject::CreateUI(std::string name, Transform* parent) { return CreateWith(std::move(name), parent, true); }

// The transform goes into components_ directly, ahead of anything else. AddTransformComponent and
// Lifecycle::Instantiate count on finding it at index 0.
GameObject* GameObject::CreateWith(std::string name, Transform* parent, bool rect) {
  auto* core = detail::RequireCore("GameObject::Create");
  if (!core) return nullptr;
  if (parent && (!IsAlive(parent) || parent->gameObject_->destroying_)) {
    Debug::LogError("GameObject::Create: the parent of '" + name + "' is destroyed; it goes to the scene root");
    parent = nullptr;
  }
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  core->Adopt(std::move(owned));

  std::unique_ptr<Transform> t;
  if (rect) {
    t = std::make_unique<RectTransform>();
    t->cloner_ = detail::ClonerFor<RectTransform>();
  } else {
    t = std::make_unique<Transform>();
    t->cloner_ = detail::ClonerFor<Transform>();
  }
  t->gameObject_ = go;
  go->transform_ = t.get();
  core->Register(t.get());
  go->components_.push_back(std::move(t));

  if (parent) {
    go->sceneHandle_ = parent->gameObject_->sceneHandle_;
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    // activeSelf_ starts out true, so the parent's state is the new object's too. It is set before
    // the notification, whose callbacks may look at the child.
    go->activeInHierarchy_ = parent->gameObject_->activeInHierarchy_;
    detail::Lifecycle::NotifyChildrenChanged(parent);
  } else {
    detail::SceneData* s = core->ActiveScene();
    if (!s) {  // everything was unloaded (while quitting)
      s = core->NewScene("Untitled", -1);
      core->activeScene = s->handle;
    }
    go->sceneHandle_ = s->handle;
    s->roots.push_back(go);
    go->activeInHierarchy_ = true;
  }
  if (rect) static_cast<RectTransform*>(go->transform_)->ApplyLayout(false);
  return go;
}

// A name without a slash is searched for among the loaded objects, while a path starts at a root:
// "GameMain/UIRoot" splits into the root GameMain and the rest UIRoot. "/GameMain" loses its slash
// first and so counts as a plain name.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  auto* core = detail::Core();
  if (!core) return nullptr;
  std::string_view path = nameOrPath;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) {
    Debug::LogWarning("GameObject.Find: empty name");
    return nullptr;
  }
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    GameObject* found = nullptr;
    detail::WalkLoadedObjects(*core, false, [&](GameObject* go) {
      if (go->name() != path) return false;
      found = go;
      return true;
    });
    return found;
  }
  std::string_view rootName = path.substr(0, slash), rest = path.substr(slash + 1);
  if (rootName.empty() || detail::PathMalformed(rest)) {
    Debug::LogWarning("GameObject.Find('" + std::string(nameOrPath) + "'): the path has an empty segment");
    return nullptr;
  }
  // Roots may share a name, so one whose subtree has no active match does not end the search.
  auto tryScene = [&](detail::SceneData& s) -> GameObject* {
    for (GameObject* root : s.roots) {
      if (root->name() != rootName || !root->activeInHierarchy_ || root->destroyed()) continue;
      Transform* t = detail::FindPath(root->transform_, rest, nullptr);
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  };
  for (size_t i = 0; i < core->scenes.size(); ++i)
    if (GameObject* found = tryScene(*core->scenes[i])) return found;
  return core->keepScene ? tryScene(*core->keepScene) : nullptr;
}

RectTransform* GameObject::rectTransform() const { return transform_ ? transform_->AsRect() : nullptr; }

// Under an inactive parent only the flag changes: RefreshActive finds the hierarchy state as it
// was and raises nothing until the parent turns active.
void GameObject::SetActive(bool value) {
  if (destroyed() || destroying_ || activeSelf_ == value) return;
  activeSelf_ = value;
  detail::Lifecycle::RefreshActive(this);
  // The frame's layout pass leaves inactive subtrees as they are; this one catches up now.
  if (activeInHierarchy_ && transform_ && transform_->layoutSkipped_) RectTransform::LayOutAfterActivation(transform_);
}

bool GameObject::CanAddComponent(const std::type_info& type) const {
  if (!detail::RequireCore("AddComponent")) return false;
  // Refused from the moment destruction starts, so an OnDisable or OnDestroy cannot add to an
  // object being torn down.
  if (destroyed() || destroying_) {
    Debug::LogError("AddComponent: cannot add " + detail::ShortTypeName(type) + " to '" + name() +
                    "', which is destroyed");
    return false;
  }
  return true;
}

// Must come before Attach, which may enable the behaviour and put it on the frame lists within the
// same call.
void GameObject::PrepareComponent(Component& c, detail::ComponentCloner cloner, uint32_t frameCallbacks) {
  c.cloner_ = cloner;
  if (auto* b = dynamic_cast<MonoBehaviour*>(&c)) b->frameCallbacks_ = frameCallbacks;
}

void GameObject::Attach(std::unique_ptr<Component> c) { detail::Lifecycle::Attach(this, std::move(c)); }

// Swaps a plain Transform for a RectTransform in place, carrying over the local values, parent and
// children. `rect` is false only for AddComponent<Transform>(), which logs an error and returns
// the transform already there.
Component* GameObject::AddTransformComponent(bool rect) {
  if (!rect) {
    Debug::LogError("AddComponent: '" + name() + "' already has a Transform");
    return transform_;
  }
  if (RectTransform* existing = transform_ ? transform_->AsRect() : nullptr) return existing;
  if (!CanAddComponent(typeid(RectTransform))) return nullptr;
  auto* core = detail::Core();
  auto rt = std::make_unique<RectTransform>();
  Transform* old = transform_;
  rt->localPosition_ = old->localPosition_;
  rt->localRotation_ = old->localRotation_;
  rt->localScale_ = old->localScale_;
  rt->parent_ = old->parent_;
  rt->children_ = std::move(old->children_);
  old->children_.clear();
  for (Transform* child : rt->children_) child->parent_ = rt.get();
  // Replacing the entry where it stands keeps the sibling order.
  if (rt->parent_)
    for (auto& sibling : rt->parent_->children_)
      if (sibling == old) sibling = rt.get();
  rt->gameObject_ = this;
  rt->cloner_ = detail::ClonerFor<RectTransform>();
  core->Register(rt.get());
  // Holds the old transform alive while slot 0 is refilled; it is still to be expired and
  // unregistered before Bury takes it.
  std::unique_ptr<Component> oldOwned = std::move(components_[0]);
  transform_ = rt.get();
  components_[0] = std::move(rt);
  old->parent_ = nullptr;
  old->Expire();
  core->Unregister(old);
  core->Bury(std::move(oldOwned));
  return transform_;
}

template <class Visit>
bool GameObject::VisitInChildren(bool includeInactive, Visit visit) const {
  // Children are pushed in reverse so that the first is popped first: with children A and B, A's
  // whole subtree is visited before B.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    // Skipping an inactive object drops its subtree too, which loses nothing, as no descendant can
    // be active in the hierarchy.
    if (go->destroyed() || (!includeInactive && !go->activeInHierarchy_)) continue;
    for (const auto& c : go->components_)
      if (!c->destroyed() && visit(c.get())) return true;
    auto& kids = go->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject_);
  }
  return false;
}

Component* GameObject::FindInChildren(bool includeInactive, detail::ComponentMatch match) const {
  Component* found = nullptr;
  VisitInChildren(includeInactive, [&](Component* c) {
    if (!match(c)) return false;
    found = c;
    return true;
  });
  return found;
}

void GameObject::CollectInChildren(bool includeInactive, detail::ComponentMatch match,
                                   std::vector<Component*>& out) const {
  VisitInChildren(includeInactive, [&](Component* c) {
    if (match(c)) out.push_back(c);
    return false;
  });
}

Component* GameObject::FindInParent(bool includeInactive, detail::ComponentMatch match) const {
  for (const Transform* t = transform_; t; t = t->parent_) {
    const GameObject* go = t->gameObject_;
    // An inactive object is passed over without ending the climb, so an active parent further up
    // can still answer.
    if (!includeInactive && !go->activeInHierarchy_) continue;
    for (const auto& c : go->components_)
      if (!c->destroyed() && match(c.get())) return c.get();
  }
  return nullptr;
}

bool GameObject::RemoveComponent(Component* component) {
  if (!component || component->gameObject() != this || component->destroyed()) {
    Debug::LogWarning("RemoveComponent: the component is not on '" + name() + "'");
    return false;
  }
  return detail::Lifecycle::DestroyComponentNow(component);
}

bool GameObject::SendMessage(const std::string& method) { return SendMessageImpl(method, nullptr); }
bool GameObject::SendMessage(const std::string& method, const std::string& argument) {
  return SendMessageImpl(method, &argument);
}

bool GameObject::SendMessageImpl(const std::string& method, const std::string* argument) {
  // Weak references are gathered first, because a called method may add or destroy components; a
  // target destroyed meanwhile reads null and is skipped.
  std::vector<Weak<MonoBehaviour>> targets;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) targets.emplace_back(b);
  bool any = false;
  // The call stands before `|| any`, so one success does not short-circuit the remaining
  // receivers.
  for (auto& w : targets)
    if (auto* b = w.Get()) any = b->CallMethod(method, argument) || any;
  if (!any) Debug::LogError("SendMessage " + method + " has no receiver! ('" + name() + "')");
  return any;
}

}  // namespace engine
