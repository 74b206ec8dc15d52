#pragma once
// Canvases: the roots of 2D UI drawing. A root canvas lays out its rectangle over the screen
// (overlay, or in front of its camera) at its scale factor; a nested canvas draws in place
// with its parent unless it overrides sorting, in which case it sorts on its own among all
// canvases by sorting layer and order. Canvas groups fade and gate input for their subtree.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Extra vertex channels a canvas passes to shaders (flags).
enum AdditionalCanvasShaderChannels : uint32_t {
  kShaderChannelNone = 0,
  kShaderChannelTexCoord1 = 1,
  kShaderChannelTexCoord2 = 2,
  kShaderChannelTexCoord3 = 4,
  kShaderChannelNormal = 8,
  kShaderChannelTangent = 16,
};

// Asks whether a screen point counts as a hit on this object (masks, groups, shaped images).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

// Named sorting layers; layers later in the list draw above earlier ones. "Default" (id 0)
// and "UI" exist from the start.
class SortingLayer {
 public:
  struct Layer {
    int32_t id;
    std::string name;
  };
  // Adds a layer above the others; returns its id (the existing id when the name is known).
  static int32_t Add(const std::string& name);
  // 0 (the default layer) for an unknown name.
  static int32_t NameToID(const std::string& name);
  // Empty for an unknown id.
  static std::string IDToName(int32_t id);
  // The layer's place in the drawing order; 0 for an unknown id.
  static int32_t GetLayerValueFromID(int32_t id);
  static std::vector<Layer> layers();
};

class Canvas : public MonoBehaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Canvas units per screen pixel on a root canvas (set by its CanvasScaler); nested canvases
  // take their root's.
  float scaleFactor = 1.0f;
  float referencePixelsPerUnit = 100.0f;
  bool overrideSorting = false;
  int32_t sortingOrder = 0;
  int32_t sortingLayerID = 0;
  // The camera of a ScreenSpaceCamera canvas (without one it draws as an overlay) and the
  // event camera of a WorldSpace one.
  Weak<Camera> worldCamera;
  float planeDistance = 100.0f;
  bool pixelPerfect = false;
  uint32_t additionalShaderChannels = kShaderChannelNone;
  int32_t targetDisplay = 0;

  std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
  void SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose sorting this one draws with: itself when root or overriding, else the
  // parent canvas's.
  Canvas* sortingCanvas() const;
  // The camera screen points of this canvas are seen through (null for overlays).
  Camera* eventCamera() const;
  // The root canvas's place in the last drawing order (0 first); -1 before the first update.
  int32_t renderOrder() const { return renderOrder_; }
  // The place of this canvas's sorting canvas among all drawn batches (later: on top); -1
  // before the first update.
  int32_t sortingBatchIndex() const { return sortingCanvas()->batchIndex_; }
  // The enabled canvas above this object (itself excluded), or null.
  static Canvas* ParentCanvasOf(const Component* c);
  // The nearest enabled canvas on the object or above it.
  static Canvas* CanvasOf(const GameObject* go);

  // Runs the canvas update now: layout, graphic rebuilds and drawing order.
  static void ForceUpdateCanvases();
  // Raised at the start of every canvas update.
  static Event<>& willRenderCanvases();
  // Enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& allCanvases();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnTransformParentChanged() override;

 private:
  friend class CanvasUpdateRegistry;
  int32_t renderOrder_ = -1;
  int32_t batchIndex_ = -1;
};

class CanvasScaler : public MonoBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  float referencePixelsPerUnit = 100.0f;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0: match the width, 1: match the height, between: a logarithmic blend.
  float matchWidthOrHeight = 0.0f;
  Unit physicalUnit = Unit::Points;
  float fallbackScreenDPI = 96.0f;
  float defaultSpriteDPI = 96.0f;
  float dynamicPixelsPerUnit = 1.0f;

  // The scale factor for a screen of the given size (by the mode above).
  float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
  // Applies the mode to the canvas on the same object (root canvases only).
  void Handle();

 protected:
  void OnEnable() override { Handle(); }
};

class CanvasGroup : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  bool IsRaycastLocationValid(Vector2, Camera*) override { return blocksRaycasts; }

  // Product of the alphas of the enabled groups on the object and above it, up to and
  // including the first that ignores its parents.
  static float GetInheritedAlpha(const GameObject* go);
  // False when an enabled group on the way up (to the first that ignores its parents) is
  // not interactable.
  static bool AllowsInteraction(const GameObject* go);
};

}  // namespace engine
