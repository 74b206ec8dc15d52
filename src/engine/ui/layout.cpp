/*
 * Works out sizes and positions for a tree of UI rectangles. A rebuild finishes the horizontal
 * axis before the vertical one; on each, sizes are calculated from the children up and then
 * applied from the parent down. Groups collect their children in the horizontal calculation and
 * keep totals per axis, which the row and column groups read back when placing, so the passes must
 * run in that order. Sizes of children are asked for through LayoutUtility, which merges the
 * answers of the components on an object. Setters do no layout themselves but mark the rectangle
 * through CanvasUpdateRegistry.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/ui/canvas_update.h"

namespace engine {

namespace {

// Throughout, axis 0 is horizontal and 1 vertical.
float Axis2(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis2(Vector2& v, int axis, float f) { (axis == 0 ? v.x : v.y) = f; }
float Axis3(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }

// A component that is not a Behaviour has no enabled state to ask for, so it counts until it is
// destroyed.
bool Usable(Component* c) {
  if (c->destroyed()) return false;
  if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
  return true;
}

// Collects the usable components that implement I, in component order. The pointers are borrowed
// from the object and are meant for immediate use.
template <class I>
std::vector<I*> Enabled(const GameObject* go) {
  std::vector<I*> out;
  for (size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (auto* x = dynamic_cast<I*>(c); x && Usable(c)) out.push_back(x);
  }
  return out;
}

using Getter = float (ILayoutElement::*)() const;

// The highest priority that has an opinion wins, and equal priorities give the larger value. With
// 50 at priority 0, and -1 and 30 at priority 1, the result is 30. The default is returned when no
// component has an opinion, but a null rectangle gives 0.
float GetLayoutProperty(const RectTransform* rect, Getter property, float defaultValue) {
  if (!rect) return 0;
  float value = defaultValue;
  int32_t maxPriority = std::numeric_limits<int32_t>::min();
  for (ILayoutElement* e : Enabled<ILayoutElement>(rect->gameObject())) {
    int32_t priority = e->layoutPriority();
    if (priority < maxPriority) continue;
    float prop = (e->*property)();
    // Skipped before maxPriority is raised, so a high-priority component without an opinion does
    // not silence the lower ones.
    if (prop < 0) continue;  // no opinion
    if (priority > maxPriority) {
      value = prop;
      maxPriority = priority;
    } else if (prop > value) {
      value = prop;
    }
  }
  return value;
}

// Direct children only, leaving out inactive ones and those without a rectangle, so a hidden child
// takes up no space.
std::vector<RectTransform*> RectChildren(const RectTransform* rect) {
  std::vector<RectTransform*> out;
  for (int i = 0; i < rect->childCount(); ++i) {
    auto* child = rect->GetChild(i) ? rect->GetChild(i)->AsRect() : nullptr;
    if (child && child->gameObject()->activeInHierarchy()) out.push_back(child);
  }
  return out;
}

void Calculate(RectTransform* rect, bool horizontal) {
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  auto elements = Enabled<ILayoutElement>(go);
  // An object with neither an element nor a group ends the descent, so nothing below it is
  // calculated from here.
  if (elements.empty() && Enabled<ILayoutGroup>(go).empty()) return;
  // Children first: a group's sizes come from its children's.
  for (RectTransform* child : RectChildren(rect)) Calculate(child, horizontal);
  for (ILayoutElement* e : elements) {
    if (horizontal)
      e->CalculateLayoutInputHorizontal();
    else
      e->CalculateLayoutInputVertical();
  }
}

// Runs from the parent down, opposite to Calculate: a group has to size its children before they
// can divide that size among their own. An object without a controller ends the descent.
void Control(RectTransform* rect, bool horizontal) {
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  auto controllers = Enabled<ILayoutController>(go);
  if (controllers.empty()) return;
  // Self-sizing first, so that groups place children in the final size.
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
  for (RectTransform* child : RectChildren(rect)) Control(child, horizontal);
}

bool HasEnabledGroup(const RectTransform* rect) {
  return rect && !Enabled<ILayoutGroup>(rect->gameObject()).empty();
}

}  // namespace

namespace detail {

// Heights can depend on widths, so the vertical calculation must follow the horizontal control
// pass: a flexible grid counts its rows from the width just applied. Swapping the two would size
// it from the width of the previous layout.
void RebuildLayoutNow(RectTransform* root) {
  if (!root || !root->gameObject()->activeInHierarchy()) return;
  Calculate(root, true);
  Control(root, true);
  Calculate(root, false);
  Control(root, false);
}

// Climbs as long as the direct parent has an enabled group, since a change in a child can alter
// the size of each group around it. A parent without a group ends the climb even if there is
// another group higher up.
RectTransform* FindLayoutRoot(RectTransform* rect) {
  if (!rect || !rect->gameObject()->activeInHierarchy()) return nullptr;
  RectTransform* root = rect;
  while (true) {
    auto* parent = root->parent() ? root->parent()->AsRect() : nullptr;
    if (!HasEnabledGroup(parent)) break;
    root = parent;
  }
  // With no group above and no controller on the object itself, a rebuild would have nothing to
  // place.
  if (root == rect && Enabled<ILayoutController>(rect->gameObject()).empty()) return nullptr;
  return root;
}

}  // namespace detail

// ---- utility ----

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

// Never below the minimum: a minimum of 80 with a preferred size of 50 gives 80.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  return std::max(GetMinSize(rect, axis),
                  GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

// Lays out within the call and takes the given rectangle as the root; it does not look for groups
// above it.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) { detail::RebuildLayoutNow(rect); }
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) { CanvasUpdateRegistry::MarkLayoutForRebuild(rect); }

// ---- layout element ----

void LayoutElement::SetDirty() {
  if (!gameObject()) return;
  if (auto* rt = gameObject()->rectTransform()) CanvasUpdateRegistry::MarkLayoutForRebuild(rt);
}

// ---- groups ----

void LayoutGroup::SetDirty() {
  if (!gameObject()) return;
  if (auto* rt = rectTransform()) CanvasUpdateRegistry::MarkLayoutForRebuild(rt);
}

void LayoutGroup::SetPadding(const RectOffset& p) {
  // An equal value returns early, which spares a rebuild when a setter is called repeatedly with
  // the same setting.
  if (padding_ == p) return;
  padding_ = p;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
  if (childAlignment_ == a) return;
  childAlignment_ = a;
  SetDirty();
}

// Refills rectChildren_, which the vertical calculation and both placing passes reuse, so this
// must run first. A single enabled ignorer that says yes keeps a child out of the layout.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (RectTransform* child : RectChildren(rectTransform())) {
    bool ignored = false;
    for (ILayoutIgnorer* ig : Enabled<ILayoutIgnorer>(child->gameObject()))
      if (ig->ignoreLayout()) ignored = true;
    if (!ignored) rectChildren_.push_back(child);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

// The anchors count row by row, three to a row, so the remainder gives the column and the quotient
// the row. Value 5 yields 1 on the horizontal axis (right) and 0.5 on the vertical one (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Shares out the free space by the alignment. With a width of 200, a padding of 10 on both sides
// and content of 100, the surplus is 80, so centred content starts at 10 + 40 = 50. Content that
// is too large makes the surplus negative and, when centred, sticks out equally on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = Axis2(rectTransform()->rect().size(), axis);
  float surplus = available - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves the child and leaves its size alone; the overload with `size` sets that too.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) const {
  if (!child) return;
  // Both anchors sit on the parent's top left corner, so positions are measured from there and do
  // not shift with the parent's size.
  child->anchorMin = {0, 1};
  child->anchorMax = {0, 1};
  Vector2 p = child->anchoredPosition;
  float size = Axis2(child->sizeDelta, axis);
  // `pos` is the child's near edge, while anchoredPosition locates its pivot. For pos 10, size 40,
  // pivot 0.5 and scale 1, x becomes 30. Vertical positions count down from the top while y points
  // up, hence -30 there.
  SetAxis2(p, axis, axis == 0 ? pos + size * child->pivot.x * scaleFactor
                              : -pos - size * (1 - child->pivot.y) * scaleFactor);
  child->anchoredPosition = p;
  child->ApplyLayout(true);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) const {
  if (!child) return;
  child->anchorMin = {0, 1};
  child->anchorMax = {0, 1};
  Vector2 sd = child->sizeDelta;
  SetAxis2(sd, axis, size);
  // With both anchors on one point, sizeDelta is the size itself.
  child->sizeDelta = sd;
  Vector2 p = child->anchoredPosition;
  SetAxis2(p, axis, axis == 0 ? pos + size * child->pivot.x * scaleFactor
                              : -pos - size * (1 - child->pivot.y) * scaleFactor);
  child->anchoredPosition = p;
  child->ApplyLayout(true);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float v) {
  if (spacing_ == v) return;
  spacing_ = v;
  SetDirty();
}

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// it is not asked to shrink.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (controlSize) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    min = preferred = Axis2(child->sizeDelta, axis);
    flexible = 0;
  }
  // Applies to children that are not controlled as well: they receive a share of the spare space
  // and are aligned in it without being resized.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Adds the children up along the layout direction and takes the largest across it. Children
// preferring 50 and 70, with a spacing of 10 and a total padding of 20, need 150 along and 90
// across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True for the axis that crosses the direction: the height of a row or the width of a column.
  bool alongOtherAxis = isVertical != (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      float s = Axis3(child->localScale(), axis);
      min *= s;
      preferred *= s;
      flexible *= s;
    }
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop added a spacing after each child, and the last one has none. The check on empty keeps
  // a group without children at its bare padding.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = Axis2(rectTransform()->rect().size(), axis);
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignmentOnAxis = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  const int n = static_cast<int>(rectChildren_.size());
  // Reversal only changes the order of reading; rectChildren_ stays in sibling order.
  auto childAt = [&](int i) { return rectChildren_[static_cast<size_t>(reverseArrangement ? n - 1 - i : i)]; };
  if (alongOtherAxis) {
    float innerSize = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
    for (int i = 0; i < n; ++i) {
      RectTransform* child = childAt(i);
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      float scale = useScale ? Axis3(child->localScale(), axis) : 1.0f;
      // Across the direction, a flexible child fills the inner size and others stop at their
      // preferred one, but neither goes below its minimum. With an inner size of 100, a minimum of
      // 30 and a preferred size of 60, the result is 60, or 100 if flexible.
      float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required, scale);
      } else {
        // The child keeps its own size and is aligned within the space reserved for it.
        float offsetInCell = (required - Axis2(child->sizeDelta, axis)) * alignmentOnAxis;
        SetChildAlongAxis(child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding_.left : padding_.top;
  float itemFlexibleMultiplier = 0;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Without a flexible child the whole block moves by the alignment; GetStartOffset adds the
    // padding itself, so it is taken off the total first. Otherwise the children absorb the
    // surplus by weight: 300 available, 200 preferred and weights 1 and 3 give 25 per unit, so
    // they gain 25 and 75.
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
    else if (GetTotalFlexibleSize(axis) > 0)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // When space is short, all children give way by the same fraction: totals of 100 minimum and 200
  // preferred in a size of 150 give 0.5, so a child ranging from 20 to 60 gets 40. Below the total
  // minimum the fraction stays 0 and the children overflow. Equal totals are left out because the
  // division would be by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (int i = 0; i < n; ++i) {
    RectTransform* child = childAt(i);
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float scale = useScale ? Axis3(child->localScale(), axis) : 1.0f;
    float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize, scale);
    } else {
      float offsetInCell = (childSize - Axis2(child->sizeDelta, axis)) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
    }
    // The step uses the scaled size, as that is the room the child takes up in the group.
    pos += childSize * scale + spacing_;
  }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  // Must come first, as the count below is taken from the list it fills.
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren_.size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount;
  } else if (constraint == Constraint::FixedRowCount) {
    // Enough columns for the fixed rows: 7 children in 3 rows need 3. The small subtraction keeps
    // a rounding error from adding a column to an exact division.
    minColumns = preferredColumns =
        static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else {
    // The grid can shrink to one column but prefers a roughly square shape: 10 children ask for 4
    // columns.
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float pad = padding_.horizontal();
  // Each column brings its spacing, so one is taken off for the last. The -1 states no opinion on
  // flexible size, which GetLayoutProperty skips.
  SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren_.size());
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = constraintCount;
  } else {
    float width = rectTransform()->rect().width;
    // One spacing is added to the width because n cells have only n - 1 gaps: a width of 320 with
    // cells of 100 and gaps of 10 fits 330 / 110 = 3 columns. The 0.001 keeps rounding from
    // dropping that to 2.
    int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing.x + 0.001f) /
                                                             (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  float minSpace = padding_.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(rectChildren_.size());
  if (axis == 0) {
    // The horizontal pass sizes the cells; the vertical one places them.
    for (RectTransform* child : rectChildren_) {
      child->anchorMin = {0, 1};
      child->anchorMax = {0, 1};
      child->sizeDelta = cellSize;
      child->ApplyLayout(true);
    }
    return;
  }
  Vector2 size = rectTransform()->rect().size();
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = std::max(1, constraintCount);
    cellCountY = count > cellCountX ? static_cast<int>(std::ceil(count / static_cast<float>(cellCountX) - 0.001f)) : 1;
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = std::max(1, constraintCount);
    cellCountX = count > cellCountY ? static_cast<int>(std::ceil(count / static_cast<float>(cellCountY) - 0.001f)) : 1;
  } else {
    // Cells that take up no room would divide by zero or give a negative count, so the number is
    // left unbounded here and cut to the children below.
    cellCountX = cellSize.x + spacing.x <= 0
                     ? std::numeric_limits<int>::max()
                     : std::max(1, static_cast<int>(std::floor((size.x - padding_.horizontal() + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? std::numeric_limits<int>::max()
                     : std::max(1, static_cast<int>(std::floor((size.y - padding_.vertical() + spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
  }
  // Corner value 1 mirrors the columns, 2 the rows and 3 both.
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Cuts the capacity to the cells in use, so that alignment centres the visible block: room for
    // 5 columns with 3 children counts as 3.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY = std::clamp(cellCountY, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX = std::clamp(cellCountX, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
  }
  Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
  Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    int px, py;
    // The main axis fills first. With 3 cells per line, child 5 lands in column 2, row 1 when
    // running horizontally, and in column 1, row 2 when running vertically.
    if (startAxis == Axis::Horizontal) {
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors within the columns in use, not the full capacity, so the block stays where `start`
    // put it.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    RectTransform* child = rectChildren_[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x, 1.0f);
    SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y, 1.0f);
  }
}

// ---- fitter ----

void ContentSizeFitter::SetDirty() {
  if (!gameObject()) return;
  if (auto* rt = gameObject()->rectTransform()) CanvasUpdateRegistry::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  if (fit_[0] == m) return;
  fit_[0] = m;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (fit_[1] == m) return;
  fit_[1] = m;
  SetDirty();
}

// Resizes the object's own rectangle to what the components on it ask for. An unconstrained axis
// keeps its size, and fit_ uses the same axis numbers as LayoutUtility.
void ContentSizeFitter::Fit(int axis) {
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt || fit_[axis] == FitMode::Unconstrained) return;
  float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
