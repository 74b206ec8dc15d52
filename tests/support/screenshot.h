#pragma once
// Captures the screen to ui_screenshots/<name>.png, where a developer can look at it, and
// reads the file back, so the pixels checked are the ones written.
//
//   auto shot = testsupport::Screenshot("hall_window");
//   ASSERT_NE(shot, nullptr);
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}  // namespace engine

namespace testsupport {

// The decoded picture, or null when the capture or the file fails.
std::shared_ptr<engine::Texture2D> Screenshot(const std::string& name);

}  // namespace testsupport
