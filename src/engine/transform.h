#pragma once
// Placement of a scene object and its place in the tree: parent, ordered children, local
// position/rotation/scale, and the world values derived from the parents.
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);  // local placement only; not the parent or children

  // --- tree ---
  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (null: to the root of its scene), last among the
  // siblings. With worldPositionStays the world placement is kept, otherwise the local one.
  // A parent inside this object's own subtree is refused (logged).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null (and an error logged) when the index is out of range.
  Transform* GetChild(int index) const;
  // The descendant at a relative path of child names ("GameMain/UIRoot"), first match per
  // name in sibling order. Null, with a warning logged, for an empty path, a path with an
  // empty segment, or a name that is not there.
  Transform* Find(std::string_view path) const;
  // True when this is `parent` or lies under it.
  bool IsChildOf(const Transform* parent) const;
  // Position among the siblings (or among the scene's roots for a root object).
  int GetSiblingIndex() const;
  // Clamped to the valid range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // --- local placement ---
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& v);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& v);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  // --- world placement ---
  Vector3 position() const;
  void SetPosition(const Vector3& v);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  // Product of the scales up the tree (exact without rotated non-uniform scales).
  Vector3 lossyScale() const;
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);

 protected:
  // Local placement or the parent changed; RectTransform marks its layout dirty.
  virtual void OnPlacementChanged() {}

 private:
  friend class GameObject;
  friend class detail::Lifecycle;
  friend class detail::EngineCore;

  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// A transform laid out in its parent's rectangle. Fields are plain; the layout that turns
// them into the local position comes with the UI. Until then anchoredPosition is kept as
// given and the local position is independent of it. Setters mark the layout dirty.
class RectTransform : public Transform {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other) = default;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  // Set by the setters and by placement changes; cleared by whoever lays the rectangle out.
  bool layoutDirty = true;

  void SetAnchorMin(Vector2 v) { anchorMin = v; layoutDirty = true; }
  void SetAnchorMax(Vector2 v) { anchorMax = v; layoutDirty = true; }
  void SetPivot(Vector2 v) { pivot = v; layoutDirty = true; }
  void SetSizeDelta(Vector2 v) { sizeDelta = v; layoutDirty = true; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition = v; layoutDirty = true; }
  // anchoredPosition with the local z.
  Vector3 anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, localPosition().z}; }
  void SetAnchoredPosition3D(const Vector3& v);

 protected:
  void OnPlacementChanged() override { layoutDirty = true; }
};

}  // namespace engine
