/*
 * Keeps the scene tree and converts between local and world placement. Only local values are
 * stored; world position, rotation, scale and matrix are worked out on each call by recursing
 * through the parents, so their cost grows with depth. World setters convert into the parent's
 * space and end in the local setters, which call OnPlacementChanged. An object is listed either in
 * its parent's children or, without a parent, in its scene's roots, and SetParent keeps the link
 * and these lists in step. Sibling order is simply the order of those lists.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/detail/core.h"

namespace engine {

namespace detail {

// An empty segment shows up as a slash, or the end of the path, right where a segment starts. For
// "a//b" the second segment starts at 2 and ends at 2; for "a/" the last one starts at the path's
// end.
bool PathMalformed(std::string_view path) {
  if (path.empty()) return true;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end == start) return true;
    if (slash == std::string_view::npos) return false;
    start = slash + 1;
  }
}

// Walks down one level per segment and stops at the first that has no match. `problem` may be
// null; it is written only on failure.
Transform* FindPath(const Transform* from, std::string_view path, std::string* problem) {
  if (PathMalformed(path)) {
    if (problem) *problem = path.empty() ? "the path is empty" : "the path has an empty segment";
    return nullptr;
  }
  const Transform* cur = from;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const Transform* next = nullptr;
    // The first child with the name is final, with no backtracking: if two children are called A
    // and only the second holds B, "A/B" is not found.
    for (int i = 0; i < cur->childCount() && !next; ++i) {
      Transform* child = cur->GetChild(i);
      if (child->gameObject()->name() == segment) next = child;
    }
    if (!next) {
      if (problem) *problem = "no child named '" + std::string(segment) + "'";
      return nullptr;
    }
    cur = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

}  // namespace detail

// parent_ and children_ keep their null and empty defaults, so the copy is not linked into a tree
// until someone attaches it.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      isRect_(other.isRect_) {}

void Transform::SetLocalPosition(const Vector3& v) {
  localPosition_ = v;
  OnPlacementChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q;
  OnPlacementChanged();
}

void Transform::SetLocalScale(const Vector3& v) {
  localScale_ = v;
  OnPlacementChanged();
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& v) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(v) : v); }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the local one is the parent's inverse applied on the
  // left.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes; on the left of the world rotation,
  // about the world's axes.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError("Transform child out of bounds: index " + std::to_string(index) + " of " +
                    std::to_string(childCount()) + " under '" + name() + "'");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  std::string problem;
  Transform* t = detail::FindPath(this, path, &problem);
  if (!t) Debug::LogWarning("Transform.Find('" + std::string(path) + "') under '" + name() + "': " + problem);
  return t;
}

// The walk starts at this transform itself, which is how SetParent also refuses to make an object
// its own parent.
bool Transform::IsChildOf(const Transform* parent) const {
  if (!parent) return false;
  for (const Transform* t = this; t; t = t->parent_)
    if (t == parent) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
  }
  auto* core = detail::Core();
  GameObject* go = gameObject();
  auto* s = core && go ? core->FindScene(go->scene().handle()) : nullptr;
  // A root whose scene cannot be found reports index 0.
  if (!s) return 0;
  return static_cast<int>(std::find(s->roots.begin(), s->roots.end(), go) - s->roots.begin());
}

namespace {
template <class T>
bool MoveWithin(std::vector<T>& list, T item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  int from = static_cast<int>(it - list.begin());
  // The list holds at least the item here, so the upper bound is never below 0.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return false;
  list.erase(it);
  // `to` is the final index, counted after the removal. Moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  list.insert(list.begin() + to, item);
  return true;
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (!go || destroyed()) return;
  if (parent_) {
    // Listeners hear only of a real move; reordering scene roots sends no notification.
    if (MoveWithin(parent_->children_, this, index)) detail::Lifecycle::NotifyChildrenChanged(parent_);
    return;
  }
  auto* core = detail::Core();
  if (auto* s = core ? core->FindScene(go->scene().handle()) : nullptr) MoveWithin(s->roots, go, index);
}

void Transform::SetAsLastSibling() {
  int count = parent_ ? parent_->childCount() : std::max(gameObject() ? gameObject()->scene().rootCount() : 1, 1);
  SetSiblingIndex(count - 1);
}

void Transform::DetachChildren() {
  // Iterates over a copy because each SetParent call erases the child from children_.
  std::vector<Transform*> kids = children_;
  for (Transform* child : kids) child->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  auto* core = detail::RequireCore("Transform::SetParent");
  GameObject* go = gameObject();
  if (!core || !go || destroyed() || detail::Lifecycle::BeingDestroyed(go)) return;
  // Returning here leaves the sibling order alone: setting the same parent again does not move the
  // object to the end.
  if (parent == parent_) return;
  if (parent && (!Object::IsAlive(parent) || detail::Lifecycle::BeingDestroyed(parent->gameObject()))) {
    Debug::LogError("Transform::SetParent: the new parent of '" + name() + "' is destroyed");
    return;
  }
  if (parent && parent->IsChildOf(this)) {
    Debug::LogError("Transform::SetParent: '" + parent->name() + "' lies under '" + name() +
                    "' and cannot become its parent");
    return;
  }
  Vector3 worldPos;
  Quaternion worldRot;
  Vector3 worldScale;
  // Read before relinking, since these values are computed through parent_ and would otherwise use
  // the new parent.
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  Transform* old = parent_;
  if (old) {
    std::erase(old->children_, this);
  } else if (auto* s = core->FindScene(go->scene().handle())) {
    std::erase(s->roots, go);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    // A subtree has to belong to its parent's scene, so crossing scenes moves all of it.
    if (parent->gameObject()->scene() != go->scene())
      detail::Lifecycle::SetSceneRecursive(go, parent->gameObject()->scene().handle());
  } else if (auto* s = core->FindScene(go->scene().handle())) {
    s->roots.push_back(go);
  } else if (auto* active = core->ActiveScene()) {
    active->roots.push_back(go);
    detail::Lifecycle::SetSceneRecursive(go, active->handle);
  }
  // Writes the fields directly instead of using the setters, so OnPlacementChanged runs once,
  // below, with all three values final.
  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(worldPos);
      localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRot;
      Vector3 ps = parent->lossyScale();
      // World scale 3 under a parent scale of 2 gives 1.5. On an axis where the parent's scale is
      // 0 nothing can restore the world scale, so the value is kept undivided.
      auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
      localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Runs even when the local values are unchanged, because a new parent alone alters the world
  // placement. The notifications follow only once links, lists and placement are final, so
  // handlers see the finished tree.
  OnPlacementChanged();
  detail::Lifecycle::NotifyParentChanged(go);
  if (old) detail::Lifecycle::NotifyChildrenChanged(old);
  if (parent) detail::Lifecycle::NotifyChildrenChanged(parent);
  detail::Lifecycle::RefreshActive(go);
}

}  // namespace engine
