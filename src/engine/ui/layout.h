/*
 * Splits layout into types that report sizes (ILayoutElement) and types that apply them
 * (ILayoutController). LayoutGroup is both, so a nested group can be measured by its parent and
 * then place its own children. Its getters return totals stored per axis, so they mean something
 * once the Calculate calls have run, and the horizontal one comes first. LayoutElement and
 * ContentSizeFitter hold plain settings, and enabling or disabling any of the three component
 * kinds calls its SetDirty.
 */
#pragma once
// Automatic layout: elements report min, preferred and flexible sizes; layout groups place
// their children from them; size fitters size their own rectangle. A rebuild runs in two
// passes per axis, horizontal first: sizes are gathered bottom-up, then set top-down.
// Rebuilds are queued (and run in the canvas update) or forced with
// LayoutRebuilder::ForceRebuildLayoutImmediate.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/ui/text_generator.h"

namespace engine {

// Call the Calculate method of an axis before reading the sizes of that axis. LayoutGroup depends
// on this because its getters return stored totals; LayoutElement just returns its fields.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  // Negative: no opinion.
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  // LayoutGroup reports 0 and a LayoutElement starts at 1, so the two have different ranks when
  // they sit on the same object.
  virtual int32_t layoutPriority() const = 0;
};

// Widths are applied before heights because a height may depend on the width, as it does for
// wrapped text.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// Places its children.
class ILayoutGroup : public ILayoutController {};
// Sizes its own rectangle.
class ILayoutSelfController : public ILayoutController {};
// Separate from ILayoutElement, so a component can take its object out of the layout without
// reporting any sizes.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

// Insets of the four sides in whole units. Nothing clamps them, so a side can be negative. With
// left 10 and right 5, horizontal() is 15.
struct RectOffset {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t horizontal() const { return left + right; }
  int32_t vertical() const { return top + bottom; }
  // Compares side by side, not by sums: left 10, right 5 differs from left 5, right 10 although
  // both add up to 15.
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// The width and height helpers just fix the axis argument, so a change to one of the three axis
// functions reaches both forms.
class LayoutUtility {
 public:
  // 0 horizontal, 1 vertical.
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
};

// The two calls start from different places: the immediate one from the given rectangle downwards,
// the queued one from the layout around it. After a queued call, rectangles keep their old values
// until the canvas update, so code that reads a size straight away needs the immediate one.
class LayoutRebuilder {
 public:
  // Lays out the rectangle's layout now (its own groups, fitters and those below).
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Queues the layout containing the rectangle for the next canvas update.
  static void MarkLayoutForRebuild(RectTransform* rect);
};

// Overrides the sizes an object reports, or takes it out of its parent's layout.
class LayoutElement : public MonoBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int32_t layoutPriority() const override { return layoutPriority_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  void SetLayoutPriority(int32_t v) { Set(layoutPriority_, v); }
  // Nothing to compute: the setters store the values, so they can be read at any time.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}

 protected:
  // An element that appears, vanishes or moves to another parent changes the sizes seen by the
  // layout, so these events mark it dirty just as the setters do.
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnTransformParentChanged() override { SetDirty(); }

 private:
  template <class T>
  void Set(T& field, T v) {
    // Exact comparison, so writing the same value again causes no rebuild. A NaN never equals
    // itself and would mark the element dirty on every write.
    if (field == v) return;
    field = v;
    SetDirty();
  }
  void SetDirty();
  bool ignoreLayout_ = false;
  // -1 stands for no opinion, so a new element overrides nothing. 0 is a real size and is not the
  // same as leaving the value unset.
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int32_t layoutPriority_ = 1;
};

// Base of the row, column and grid groups. The totals are private, so a derived group hands over
// its results through SetLayoutInputForAxis and places children through SetChildAlongAxis.
class LayoutGroup : public MonoBehaviour,
                    public ILayoutElement,
                    public ILayoutGroup,
                    public RectTransformDimensionsListener {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& p);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a);

  void CalculateLayoutInputHorizontal() override;
  // Index 0 is the width and 1 the height. The totals are 0 until the first calculation and
  // afterwards keep the result of the last one.
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  int32_t layoutPriority() const override { return 0; }

  // A resized group has a different amount of space to share among its children, so they have to
  // be placed again.
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  // The children it lays out (active, not ignoring layout), from the last calculation.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

 protected:
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
  void SetDirty();
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnTransformChildrenChanged() override { SetDirty(); }

  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // Where content of that size starts on the axis, given the padding and the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Anchors the child to the top-left corner and places it `pos` in from it (sizing it on
  // the axis when a size is given).
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1.0f) const;
  // Mind the argument order: with four arguments the last is a scale, not a size.
  // SetChildAlongAxis(c, 0, 10, 50) means scale 50; to give a size of 50, pass the scale as well.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;

 private:
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// The axis says which dimension is being worked on, isVertical which way the children run. Axis 1
// with isVertical true is therefore the stacking direction, and axis 0 with isVertical true is the
// direction across the stack.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float v);
  // Plain public fields: writing one runs no code and so queues no rebuild by itself.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
  float spacing_ = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    // The base step comes first, ahead of the size calculation. The vertical pass has no base
    // step, so it works with what the horizontal pass left behind.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// Differs from the row in isVertical alone; axis 0 still means width.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  // The values act as two flags: value % 2 is 1 for the right corners and value / 2 is 1 for the
  // lower ones. LowerLeft, 2, gives 0 and 1.
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int32_t constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
};

// Each axis has its own mode, so a text box can keep its width (Unconstrained) while its height
// follows the content (PreferredSize).
class ContentSizeFitter : public MonoBehaviour, public ILayoutSelfController, public RectTransformDimensionsListener {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  void Fit(int axis);
  void SetDirty();
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
