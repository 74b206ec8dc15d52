#pragma once
// Screen adaptation of single elements, once, when they come alive (child paths given by a
// template are looked up when the component wakes; ResolvePaths does it for one that woke
// before its paths were given): the layout is landscape
// on a 1920 x 1080 reference canvas. AdaptationBangs keeps an element clear of the notch on
// both long sides, BGAdaptation enlarges a background so that no edge shows on screens that
// are not 16:9, SpineBGAdaptation scales a skeletal background up on very large screens and
// CopperAdaptation moves a title down by the top of the safe screen area. None of them reacts
// to later changes of the screen.
#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/framework/child_path.h"

class AdaptationBangs : public engine::MonoBehaviour {
 public:
  // The notch height in screen pixels; the app entry sets it at start-up (0 without a notch).
  static inline float statusBarHeight = 0;
  void GeneratorAdaptation();

 protected:
  void Awake() override { GeneratorAdaptation(); }
};

class BGAdaptation : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::RectTransform> bgRectTrans;
  // From a template: the background's child path, looked up when the component wakes.
  Trelm::UIFramwork::ChildPath bgRectTransPath;
  void ResolvePaths() { bgRectTransPath.Resolve(bgRectTrans, *this, "BGAdaptation", "bgRectTrans"); }
  void AutomaticAdaptation();
  void DeclareReferences(engine::References& refs) override {
    engine::MonoBehaviour::DeclareReferences(refs);
    refs(bgRectTrans);
  }

 protected:
  void Awake() override { ResolvePaths(); }
  void Start() override { AutomaticAdaptation(); }
};

class SpineBGAdaptation : public engine::MonoBehaviour {
 public:
  static constexpr float kReferenceWidth = 2536;
  static constexpr float kReferenceHeight = 1360;
  void Adapt();

 protected:
  void Start() override { Adapt(); }
};

class CopperAdaptation : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::RectTransform> mTitleRect;
  // From a template: the title's child path, looked up when the component wakes.
  Trelm::UIFramwork::ChildPath mTitleRectPath;
  void ResolvePaths() { mTitleRectPath.Resolve(mTitleRect, *this, "CopperAdaptation", "mTitleRect"); }
  void DeclareReferences(engine::References& refs) override {
    engine::MonoBehaviour::DeclareReferences(refs);
    refs(mTitleRect);
  }
  // The safe screen rectangle (x, y, width, height) as the device reports it. The device
  // layer installs its bridge here; until then the engine's safe area answers.
  static inline std::function<engine::Rect()> safeRectSource;
  static engine::Rect SafeRect();
  void Adapt();

 protected:
  void Awake() override { ResolvePaths(); }
  void Start() override { Adapt(); }
};

namespace UIWidgets {
// False (with a log line naming `who`) on a screen of zero width or height.
bool ScreenUsable(const char* who);
}  // namespace UIWidgets
