#include "support/screenshot.h"

#include <filesystem>

#include "engine/resources/texture2d.h"
#include "engine/ui/ui_renderer.h"
#include "support/packed_content.h"

namespace testsupport {

std::shared_ptr<engine::Texture2D> Screenshot(const std::string& name) {
  std::filesystem::create_directories("ui_screenshots");
  const std::string file = "ui_screenshots/" + name + ".png";
  if (!engine::ScreenCapture::CaptureScreenshot(file)) return nullptr;
  return engine::Texture2D::Decode("shot", ReadFileBytes(file));
}

}  // namespace testsupport
