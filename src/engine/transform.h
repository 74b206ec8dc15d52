#pragma once
// Placement of a scene object and its place in the tree: parent, ordered children, local
// position/rotation/scale, and the world values derived from the parents.
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class RectTransform;

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);  // local placement only; not the parent or children

  // This transform as a rectangle, null for a plain one. The layout asks it of every object of
  // a canvas each frame, where a dynamic_cast would be most of the layout's cost.
  RectTransform* AsRect();
  const RectTransform* AsRect() const;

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
  friend class RectTransform;
  friend class detail::Lifecycle;
  friend class detail::EngineCore;

  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

 protected:
  bool isRect_ = false;
  // The frame's layout pass left this inactive subtree as it was (see ApplyActiveLayout).
  bool layoutSkipped_ = false;
};

// Told when the rectangle of its object's RectTransform changes size, pivot or anchors'
// effect (implemented by UI components: graphics rebuild, layouts re-run).
class RectTransformDimensionsListener {
 public:
  virtual ~RectTransformDimensionsListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

// A transform laid out in its parent's rectangle. The rectangle's size is the parent's size
// between the anchors plus sizeDelta; the pivot sits at anchoredPosition from the anchors'
// reference point (the anchors lerped by the pivot). The local position follows from these:
// the setters apply it at once (for the whole subtree when the size changes), and a local or
// world position set through the Transform moves anchoredPosition along. A rectangle under a
// plain transform (or none) lays out in a zero-sized parent at the origin.
//
// Fields are plain so that they read cheaply; write them through the setters. A direct write
// takes effect at the next layout pass (ForceUpdateRectTransforms, or the canvas update of
// the frame, which runs before rendering and raycasts).
class RectTransform : public Transform {
 public:
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() { isRect_ = true; }
  RectTransform(const RectTransform& other) = default;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  // Set by direct changes the layout has not applied yet; cleared by ApplyLayout.
  bool layoutDirty = true;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // anchoredPosition with the local z.
  Vector3 anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, localPosition().z}; }
  void SetAnchoredPosition3D(const Vector3& v);
  // Corner offsets from the anchors: lower-left and upper-right.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space (the pivot at the origin).
  Rect rect() const { return RectIn(parentRect()); }
  // The rectangle this one would have in a parent of the given rectangle.
  Rect RectIn(const Rect& parent) const;
  // The parent's rectangle in the parent's local space; zero when the parent is not a
  // RectTransform.
  Rect parentRect() const;
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;
  // Sizes the rectangle on one axis, keeping the anchors (sizeDelta changes).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one parent edge, `inset` away from it, `size` long on that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Applies the layout fields to this rectangle and its subtree now.
  void ForceUpdateRectTransforms() { ApplyLayout(true); }
  // Applies the layout fields to the local position; with `recursive` also to every
  // rectangle below. Listeners hear of rectangles whose size or pivot changed.
  void ApplyLayout(bool recursive);
  // The frame's pass: as ApplyLayout(true), but an inactive subtree is left as it is until
  // its object is activated again (GameObject::SetActive lays it out then).
  void ApplyActiveLayout();

 protected:
  void OnPlacementChanged() override;

 private:
  friend class GameObject;
  Vector2 AnchorReference(const Rect& parent) const;
  void NotifyIfResized(const Rect& r);
  // ApplyLayout in a parent of the given rectangle (passed down, so that no rectangle is
  // worked out from the root again for every object).
  void ApplyLayoutIn(const Rect& parentRect, bool recursive, bool activeOnly);
  static void ApplyLayoutBelow(Transform* t, const Rect& rect, bool activeOnly);
  // Lays out a subtree that the frame's pass skipped while it was inactive.
  static void LayOutAfterActivation(Transform* t);

  Transform* layoutParent_ = nullptr;  // the parent the local position was derived in
  Vector3 appliedLocal_;
  Rect appliedRect_;
  bool hasApplied_ = false;
  bool applying_ = false;
};

inline RectTransform* Transform::AsRect() { return isRect_ ? static_cast<RectTransform*>(this) : nullptr; }
inline const RectTransform* Transform::AsRect() const {
  return isRect_ ? static_cast<const RectTransform*>(this) : nullptr;
}

}  // namespace engine
