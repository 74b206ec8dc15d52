#include "engine/ui/ui_renderer.h"

#include <cmath>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/rasterizer.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

RectInt PixelRect(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
  int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool DrawsOutline(const Graphic& g) {
  auto mat = g.material();
  return mat && mat->shader() && mat->shader()->name() == Shader::kTextPro;
}

// The text shader's extra channels of each vertex, when the canvas passes them on (zeros
// otherwise, which draw the plain glyph): rectangle uv1..uv2, width normal.z (turned into
// screen pixels), outline colour uv3.xy + tangent.zw.
void OutlineChannelsOf(Graphic& g, const Matrix4x4& m, const DrawBatch& batch, float alpha,
                       std::vector<OutlineChannels>& out) {
  const UIMesh& mesh = g.mesh();
  out.assign(mesh.vertices.size(), OutlineChannels{});
  const uint32_t needed = kShaderChannelTexCoord1 | kShaderChannelTexCoord2 | kShaderChannelTexCoord3 |
                          kShaderChannelNormal | kShaderChannelTangent;
  Canvas* canvas = g.canvas();
  if (!canvas || (canvas->additionalShaderChannels & needed) != needed) return;
  auto toScreen = [&](const Vector3& p) {
    Vector3 w = m.MultiplyPoint3x4(p);
    return batch.camera ? batch.camera->WorldToScreenPoint(w) : w;
  };
  const Vector3 o = toScreen(Vector3(0, 0, 0)), x = toScreen(Vector3(1, 0, 0));
  const float pxPerUnit = Vector2::Distance(Vector2(o), Vector2(x));
  const Color tint = g.canvasRenderer().GetColor();
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UIVertex& v = mesh.vertices[i];
    OutlineChannels& c = out[i];
    c.rectMinU = v.uv1.x, c.rectMinV = v.uv1.y, c.rectMaxU = v.uv2.x, c.rectMaxV = v.uv2.y;
    c.width = v.normal.z * pxPerUnit;
    c.outline = Color(v.uv3.x * tint.r, v.uv3.y * tint.g, v.tangent.z * tint.b, v.tangent.w * alpha);
  }
}

void DrawStepInto(Rasterizer& raster, const DrawBatch& batch, const DrawStep& step,
                  std::vector<ScreenVertex>& scratch, std::vector<OutlineChannels>& channels) {
  Graphic* g = step.graphic;
  if (!Object::IsAlive(g)) return;
  const UIMesh& mesh = g->mesh();
  if (mesh.vertices.empty() || mesh.indices.empty() || g->canvasRenderer().cull) return;
  const Color tint = g->canvasRenderer().GetColor();
  const float alpha = step.alpha * tint.a;
  if (step.kind == DrawStep::Kind::Draw && alpha <= 0.0f) return;
  Matrix4x4 m = g->transform()->localToWorldMatrix();
  scratch.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UIVertex& v = mesh.vertices[i];
    Vector3 w = m.MultiplyPoint3x4(v.position);
    Vector3 s = batch.camera ? batch.camera->WorldToScreenPoint(w) : w;
    Color c = v.color.ToColor();
    scratch[i] = {s.x, s.y, Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * alpha), v.uv0.x, v.uv0.y};
  }
  TextureView tex = g->mainTextureView();
  DrawState st;
  st.texture = tex.valid() ? &tex : nullptr;
  if (step.hasClip) {
    st.hasClip = true;
    st.clip = PixelRect(step.clipScreen);
  }
  auto mat = g->material();
  // The engine's grey shader, or the game's own grey shader of that purpose.
  st.greyscale = mat && (mat->IsGrey() || (mat->shader() && mat->shader()->name() == "UI/UIGrey"));
  st.stencilRef = static_cast<uint8_t>(step.maskDepth);
  switch (step.kind) {
    case DrawStep::Kind::Draw:
      st.stencil = step.maskDepth > 0 ? StencilMode::Test : StencilMode::Off;
      break;
    case DrawStep::Kind::MaskOpen:
      st.stencil = StencilMode::Push;
      st.colorWrite = step.showMaskGraphic && alpha > 0.0f;
      break;
    case DrawStep::Kind::MaskClose:
      st.stencil = StencilMode::Pop;
      st.colorWrite = false;
      break;
  }
  if (step.kind == DrawStep::Kind::Draw && DrawsOutline(*g)) {
    OutlineChannelsOf(*g, m, batch, alpha, channels);
    raster.DrawOutlinedMesh(scratch, channels, mesh.indices, st);
    return;
  }
  raster.DrawMesh(scratch, mesh.indices, st);
}

}  // namespace

namespace {
uint64_t gLastPixels = 0;
}

uint64_t UIRenderer::lastPixelCount() { return gLastPixels; }

void UIRenderer::DrawCanvases(FrameBuffer& target) {
  Rasterizer raster(target);
  std::vector<ScreenVertex> scratch;
  std::vector<OutlineChannels> channels;
  for (const DrawBatch& batch : CanvasUpdateRegistry::drawOrder()) {
    // The order is from the last update: skip what was destroyed since.
    if (!Object::IsAlive(batch.canvas) || (batch.camera && !Object::IsAlive(batch.camera))) continue;
    target.ClearStencil();
    for (const DrawStep& step : batch.steps) DrawStepInto(raster, batch, step, scratch, channels);
  }
  gLastPixels = raster.pixelsWritten();
}

void UIRenderer::RenderScreen(FrameBuffer& target) {
  CanvasUpdateRegistry::PerformUpdate();
  if (target.width() != Screen::width || target.height() != Screen::height) target.Resize(Screen::width, Screen::height);
  Color32 background(0, 0, 0, 255);
  const Camera* lowest = nullptr;
  for (Camera* c : Camera::allCameras())
    if (!lowest || c->depth < lowest->depth) lowest = c;
  if (lowest && lowest->clearFlags == CameraClearFlags::SolidColor) {
    background = Color32(lowest->backgroundColor);
    background.a = 255;
  }
  target.Clear(background);
  DrawCanvases(target);
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  return fb.WritePNG(path);
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  auto tex = std::make_shared<Texture2D>(fb.width(), fb.height(), TextureFormat::RGBA32, false);
  tex->SetPixels32(fb.pixels());
  tex->Apply(false);
  return tex;
}

std::vector<Color32> ScreenCapture::ReadScreenPixels(const RectInt& rect) {
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  return fb.ReadPixels(rect);
}

}  // namespace engine
