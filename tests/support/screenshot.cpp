#include "support/screenshot.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/resources/texture2d.h"
#include "engine/ui/ui_renderer.h"
#include "support/packed_content.h"

namespace testsupport {

std::shared_ptr<engine::Texture2D> Screenshot(const std::string& name) {
  std::filesystem::create_directories("ui_screenshots");
  const std::string file = "ui_screenshots/" + name + ".png";
  // Written under a name of this process and then moved: a run of the same test in another
  // process at the same time never reads this one's half-written picture, nor this one its.
  const std::string own = file + "." + std::to_string(::getpid());
  if (!engine::ScreenCapture::CaptureScreenshot(own)) return nullptr;
  auto picture = engine::Texture2D::Decode("shot", ReadFileBytes(own));
  std::error_code ec;
  std::filesystem::rename(own, file, ec);
  if (ec) std::filesystem::remove(own, ec);
  return picture;
}

}  // namespace testsupport
