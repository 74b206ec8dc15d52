#pragma once
// Cameras: where world space shows on the screen. Camera space has x right, y up and z
// forward (the view direction); screen points are pixels from the bottom-left with z the
// distance along the view direction. Orthographic cameras show a box of 2 x orthographicSize
// units in height; perspective ones a frustum of fieldOfView degrees (vertical).
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
// Which textures a camera renders for its shaders (flags). Nothing renders them here; the
// mode is kept for the effects that ask for it.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

class Camera : public MonoBehaviour {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Drawing order among cameras: lower depth draws first.
  float depth = 0.0f;
  // The part of the screen drawn into, in 0..1.
  Rect rect{0, 0, 1, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
  int32_t cullingMask = -1;
  // Stands for the "MainCamera" tag: Camera::main() is the first enabled camera that has it.
  bool isMainCamera = false;
  DepthTextureMode depthTextureMode = DepthTextureMode::None;

  // The first enabled camera marked main; null when there is none.
  static Camera* main();
  // Enabled cameras in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // The ray from the near plane through a screen point.
  Ray ScreenPointToRay(const Vector3& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
