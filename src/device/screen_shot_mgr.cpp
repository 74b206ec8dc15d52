/*
 * Turns a screen rectangle into a PNG file and a readable texture. Both entry points check the
 * name, delete the old file at that path and start CaptureRect, which waits for the end of the
 * frame and lets CaptureNow clip, read and write. The area version first projects the element's
 * corners to screen pixels. The callback runs only after the file is written; on each failure it
 * is dropped uncalled and the reason is logged.
 */
#include "device/screen_shot_mgr.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "assets/files/texture_extension_method.h"
#include "core/format.h"
#include "core/log/debuger.h"
#include "core/util/utils.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/frame_buffer.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_renderer.h"
#include "ui/framework/ui_manager.h"

namespace fs = std::filesystem;

void ScreenShotMgr::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }

bool ScreenShotMgr::IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // No separator is in the set, so a name such as "a/b" is refused and the file stays directly in
  // the data folder.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

std::string ScreenShotMgr::SavePathFor(const std::string& name) {
  if (!IsPlainName(name)) {
    Debuger::Error("Screenshot refused: \"{0}\" is not a plain file name", name);
    return {};
  }
  return (fs::path(engine::Application::persistentDataPath) / core::Format("{0}.png", name)).string();
}

void ScreenShotMgr::ScreenShotFull(const std::string& name, Callback callback) {
  const std::string path = SavePathFor(name);
  if (path.empty()) return;
  std::error_code ec;
  // Without this, a failed capture could leave an older picture under the same path and pass for
  // the new one. The error code is ignored, since a missing file is the normal case.
  fs::remove(path, ec);
  StartCoroutine(CaptureRect(engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width),
                                          static_cast<float>(engine::Screen::height)),
                             path, std::move(callback)));
}

void ScreenShotMgr::ScreenShotArea(const engine::Graphic* picture, const std::string& name, Callback callback) {
  const std::string path = SavePathFor(name);
  if (path.empty()) return;
  std::error_code ec;
  fs::remove(path, ec);
  const auto* rect = picture ? dynamic_cast<const engine::RectTransform*>(picture->transform()) : nullptr;
  if (!rect) {
    Debuger::Error("Screenshot of \"{0}\": no picture element to capture", name);
    return;
  }
  // Windows are drawn through the UI camera; an overlay canvas has its corners in screen
  // pixels already.
  const engine::Canvas* canvas = picture->gameObject()->GetComponentInParent<engine::Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  const bool overlay = canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay;
  // The camera stays null for an overlay canvas, and null is what the projection below gets in
  // that case. Without any canvas the UI camera is used.
  engine::Camera* camera = overlay ? nullptr : Trelm::UIFramwork::UIManager::Instance().UICamera();
  if (!overlay && !camera) {
    Debuger::Error("Screenshot of \"{0}\": the window manager has no UI camera", name);
    return;
  }
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  for (int i = 0; i < 4; ++i) {
    const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
    // The fields keep their values from the last capture, so the first corner must reset them. All
    // four corners are compared because a rotated or mirrored element changes which one is
    // leftmost or lowest. Corners from (100, 200) to (500, 800) give the rectangle (100, 200, 400,
    // 600).
    if (i == 0) {
      areaMaxX = areaMinX = p.x;
      areaMaxY = areaMinY = p.y;
    }
    areaMaxX = std::max(areaMaxX, p.x);
    areaMaxY = std::max(areaMaxY, p.y);
    areaMinX = std::min(areaMinX, p.x);
    areaMinY = std::min(areaMinY, p.y);
  }
  // The rectangle is passed by value, so another call may overwrite the area fields while this
  // capture still waits.
  StartCoroutine(CaptureRect(engine::Rect(areaMinX, areaMinY, areaMaxX - areaMinX, areaMaxY - areaMinY), path,
                             std::move(callback)));
}

// The parameters are values, not references, because they must outlive the caller's stack while
// the coroutine is suspended.
engine::Coroutine ScreenShotMgr::CaptureRect(engine::Rect rect, std::string savePath, Callback callback) {
  // The callback (and whatever it holds) goes when the capture ends, called or not.
  Callback then = std::move(callback);
  co_await engine::WaitForEndOfFrame();
  auto picture = CaptureNow(rect, savePath);
  if (picture && then) then(savePath, picture);
}

std::shared_ptr<engine::Texture2D> ScreenShotMgr::CaptureNow(const engine::Rect& rect, const std::string& savePath) {
  // Whole pixels: the corner as floor, the size truncated, then cut to the screen.
  const int x0 = static_cast<int>(std::floor(rect.x));
  const int y0 = static_cast<int>(std::floor(rect.y));
  // The far edge is counted from the corner before clipping, so a part cut off at the left also
  // shortens the width. On a screen 1080 wide, x -20.5 and width 300.7 give x0 -21 and x1 279,
  // hence a clipped x of 0 and a width of 279.
  const int x1 = std::min(x0 + static_cast<int>(rect.width), engine::Screen::width);
  const int y1 = std::min(y0 + static_cast<int>(rect.height), engine::Screen::height);
  engine::RectInt clipped{std::max(x0, 0), std::max(y0, 0), 0, 0};
  clipped.width = x1 - clipped.x;
  clipped.height = y1 - clipped.y;
  // A rectangle past the edge gives a negative size: x0 1100 on a width of 1080 leaves -20.
  if (clipped.width <= 0 || clipped.height <= 0) {
    Debuger::Error("Screenshot {0}: the area ({1}, {2}, {3}, {4}) lies outside the screen; nothing captured",
                   savePath, rect.x, rect.y, rect.width, rect.height);
    return nullptr;
  }
  auto captured = std::make_shared<engine::Texture2D>(clipped.width, clipped.height, engine::TextureFormat::ARGB32,
                                                      false);
  captured->SetPixels32(engine::ScreenCapture::ReadScreenPixels(clipped));
  captured->Apply();
  // The copy must be made before the captured texture is destroyed; only the copy is encoded and
  // handed out.
  auto copy = TextureExtensionMethod::ToReadable(captured.get());
  captured->Destroy();
  try {
    const fs::path path(savePath);
    // Encoding and writing are both inside the try, so an exception from either gives null and the
    // callback is not called.
    Utils::WriteBytesFile(path.parent_path().string() + "/", path.filename().string(), copy->EncodeToPNG());
  } catch (const std::exception& e) {
    Debuger::Error("Screenshot could not be written: {0}: {1}", savePath, std::string(e.what()));
    return nullptr;
  }
  Debuger::Log("Screenshot SavePath: {0}", savePath);
  return copy;
}
