/*
 * Keeps a list of the enabled cameras and converts points between world, viewport and screen
 * space. The conversions meet in viewport space, where (0.5, 0.5) is the centre of the camera's
 * area and z is the distance along its view axis. Camera settings and screen size are read at each
 * call, so nothing has to be refreshed when they change.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/transform.h"

namespace engine {

namespace {
// Raw pointers in the order of enabling. main() returns the first flagged one, so disabling and
// enabling a camera again moves it behind the others.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->isMainCamera) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

void Camera::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }
float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Transform* t = transform();
  Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  if (orthographic) {
    // With orthographicSize 5 and aspect 2 the view is 20 wide, so local.x = 5 gives 5 / 20 + 0.5
    // = 0.75.
    float h = 2.0f * orthographicSize, w = h * aspect();
    return {local.x / w + 0.5f, local.y / h + 0.5f, local.z};
  }
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // In the camera's own plane the divisions below would be by zero, so the centre is returned.
  if (local.z == 0.0f) return {0.5f, 0.5f, 0.0f};
  // fieldOfView is vertical: at 90 degrees tanHalf is 1 and local (0, 2, 4) gives y = 2 / 4 * 0.5
  // + 0.5 = 0.75. Behind the camera z is negative and x and y come out mirrored, so callers need
  // to look at z.
  return {local.x / (local.z * tanHalf * aspect()) * 0.5f + 0.5f, local.y / (local.z * tanHalf) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  Vector3 local;
  if (orthographic) {
    float h = 2.0f * orthographicSize, w = h * aspect();
    local = {(v.x - 0.5f) * w, (v.y - 0.5f) * h, v.z};
  } else {
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    local = {(v.x - 0.5f) * 2.0f * v.z * tanHalf * aspect(), (v.y - 0.5f) * 2.0f * v.z * tanHalf, v.z};
  }
  Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  Vector3 v = ScreenToViewportPoint(screen);
  // The input's z is replaced by nearClipPlane, so the ray starts on the near plane. In
  // perspective that distance must not be 0, or the point is the camera position and gives no
  // direction.
  Vector3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  Transform* t = transform();
  if (orthographic) return {onNear, t->rotation() * Vector3::forward()};
  return {onNear, (onNear - t->position()).normalized()};
}

}  // namespace engine
