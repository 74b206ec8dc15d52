#pragma once
// Draws the UI in software: every canvas, in the order the canvas update worked out, into an
// RGBA frame buffer of the screen's size. Graphics draw their meshes with their textures,
// vertex colours times their drawing colour and canvas-group alpha, masks through the stencil
// and RectMask2D rectangles as clip rectangles. ScreenCapture turns that into PNG files,
// textures and pixel reads.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/frame_buffer.h"

namespace engine {

class Texture2D;

class UIRenderer {
 public:
  // Runs the canvas update, clears the target to the background (the lowest camera's colour
  // when it clears to one, else opaque black) and draws every canvas. The target is resized
  // to the screen. The pixels are those of a whole draw, but only the region whose draws
  // changed since the last call is rasterised; the rest is copied from the last frame.
  static void RenderScreen(FrameBuffer& target);
  // Draws every canvas over what the target holds, in the order of the last canvas update (no
  // update, no clearing).
  static void DrawCanvases(FrameBuffer& target);
  // Pixels blended by the last DrawCanvases or RenderScreen (for figures).
  static uint64_t lastPixelCount();
  // Forgets the copy of the last frame RenderScreen keeps (a screen's worth of pixels), for a
  // program that renders once and then idles. The next frame is drawn in full.
  static void ReleaseFrameCache();
};

class ScreenCapture {
 public:
  // Renders the screen and writes it as a PNG file; false (logged) when it cannot be written.
  static bool CaptureScreenshot(const std::string& path);
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
  // The pixels of a screen rectangle, bottom row first.
  static std::vector<Color32> ReadScreenPixels(const RectInt& rect);
};

}  // namespace engine
