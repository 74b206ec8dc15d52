#pragma once
// Captures the whole screen, or the part that one picture element of a window covers, into a
// PNG file in the persistent data folder, and hands the path and a readable copy of the
// picture back. Each capture waits for the end of the frame, so the frame is fully drawn.
#include <functional>
#include <memory>
#include <string>

#include "core/mono_singleton.h"
#include "engine/coroutine.h"
#include "engine/math.h"

namespace engine {
class Graphic;
class Texture2D;
}  // namespace engine

class ScreenShotMgr : public MonoSingleton<ScreenShotMgr> {
 public:
  // (saved path, captured picture); the caller owns the picture.
  using Callback = std::function<void(const std::string& path, std::shared_ptr<engine::Texture2D> picture)>;

  void Init() override;

  void ScreenShotFull(const std::string& name, Callback callback);
  // The screen rectangle covered by `picture`, seen through the window manager's UI camera.
  void ScreenShotArea(const engine::Graphic* picture, const std::string& name, Callback callback);
  // The rectangle is clipped to the screen; nothing is captured when nothing is left of it.
  engine::Coroutine CaptureRect(engine::Rect rect, std::string savePath, Callback callback);
  // The capture itself, once the frame is drawn: the picture, or null (logged) when nothing of
  // the rectangle is on screen or the file cannot be written.
  static std::shared_ptr<engine::Texture2D> CaptureNow(const engine::Rect& rect, const std::string& savePath);

  // A name that is a plain file name: [A-Za-z0-9._-]+, not "." or "..".
  static bool IsPlainName(const std::string& name);
  // Persistent data folder + name + ".png"; empty (logged) for a name that is not plain.
  static std::string SavePathFor(const std::string& name);

  float areaMaxX = 0, areaMaxY = 0, areaMinX = 0, areaMinY = 0;
};
