#include "engine/ui/ui_renderer.h"

#include <cmath>

#include <algorithm>

#include "engine/application.h"
#include "engine/detail/run_state.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/rasterizer.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

RectInt PixelRect(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
  int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// One mesh as the rasterizer takes it. A frame is the list of these in drawing order; two
// frames with equal lists (and background) give equal pixels.
struct PlannedDraw {
  std::vector<ScreenVertex> vertices;
  std::vector<int32_t> indices;
  TextureView texture;
  // Which texture (held, so its address is not reused while compared) and which of its
  // uploads: a view's pixel pointer alone does not tell that the pixels changed.
  std::shared_ptr<const void> textureOwner;
  uint64_t textureUpdate = 0;
  DrawState state;  // state.texture is set when drawn
  bool newBatch = false;  // the stencil starts empty here
  // The outlined-text shader: each vertex's extra channels beside it.
  bool outlined = false;
  std::vector<OutlineChannels> channels;
};

bool DrawsOutline(const Graphic& g) {
  auto mat = g.material();
  return mat && mat->shader() && mat->shader()->drawnAs() == Shader::kUIOutlinedText;
}

// The outlined-text shader's extra channels of each vertex, when the canvas passes them on
// (zeros otherwise, which draw the plain glyph): rectangle uv1..uv2, width normal.z (turned
// into screen pixels), outline colour uv3.xy + tangent.zw.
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

// Turns one step into a planned draw; false when it draws nothing.
bool PlanStep(const DrawBatch& batch, const DrawStep& step, PlannedDraw& out) {
  Graphic* g = step.graphic;
  if (!Object::IsAlive(g, step.graphicId)) return false;
  const UIMesh& mesh = g->mesh();
  if (mesh.vertices.empty() || mesh.indices.empty() || g->canvasRenderer().cull) return false;
  const Color tint = g->canvasRenderer().GetColor();
  const float alpha = step.alpha * tint.a;
  if (step.kind == DrawStep::Kind::Draw && alpha <= 0.0f) return false;
  Matrix4x4 m = g->transform()->localToWorldMatrix();
  auto mat = g->material();
  // The head material's rule: red 0 in the graphic's colour stands for "grey", not for a tint.
  const bool greyByRed = mat && mat->IsGreyOnZeroRed() && g->color().r <= 0.0f;
  out.vertices.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UIVertex& v = mesh.vertices[i];
    Vector3 w = m.MultiplyPoint3x4(v.position);
    Vector3 s = batch.camera ? batch.camera->WorldToScreenPoint(w) : w;
    Color c = v.color.ToColor();
    if (greyByRed) c.r = 1;
    out.vertices[i] = {s.x, s.y, Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * alpha), v.uv0.x, v.uv0.y};
  }
  out.indices.assign(mesh.indices.begin(), mesh.indices.end());
  out.texture = g->mainTextureView();
  out.textureOwner.reset();
  out.textureUpdate = 0;
  if (auto tex = g->mainTexture()) {
    out.textureUpdate = tex->updateCount();
    out.textureOwner = std::move(tex);
  } else if (auto* text = dynamic_cast<const Text*>(g); text && text->font()) {
    out.textureUpdate = text->font()->atlas().version;
    out.textureOwner = text->font();
  }
  DrawState st;
  if (step.hasClip) {
    st.hasClip = true;
    st.clip = PixelRect(step.clipScreen);
  }
  st.greyscale = (mat && mat->IsGrey()) || greyByRed;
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
  out.state = st;
  out.outlined = step.kind == DrawStep::Kind::Draw && DrawsOutline(*g);
  if (out.outlined) OutlineChannelsOf(*g, m, batch, alpha, out.channels);
  else out.channels.clear();
  return true;
}

// The draws of every canvas in the order of the last canvas update. Planned draws are reused
// from frame to frame, so their buffers keep their capacity.
size_t PlanFrame(std::vector<PlannedDraw>& plan) {
  size_t n = 0;
  for (const DrawBatch& batch : CanvasUpdateRegistry::drawOrder()) {
    // The order is from the last update: skip what was destroyed since.
    if (!Object::IsAlive(batch.canvas, batch.canvasId) || (batch.camera && !Object::IsAlive(batch.camera, batch.cameraId)))
      continue;
    bool first = true;
    for (const DrawStep& step : batch.steps) {
      if (n == plan.size()) plan.emplace_back();
      if (!PlanStep(batch, step, plan[n])) continue;
      plan[n].newBatch = first;
      first = false;
      ++n;
    }
  }
  for (size_t i = n; i < plan.size(); ++i) plan[i].textureOwner.reset();  // let go of what is no longer drawn
  return n;
}

// With a limit, only the pixels inside it are drawn (as a whole draw would have them).
uint64_t RasterPlan(FrameBuffer& target, std::vector<PlannedDraw>& plan, size_t count, const RectInt* limit = nullptr) {
  Rasterizer raster(target);
  for (size_t i = 0; i < count; ++i) {
    PlannedDraw& d = plan[i];
    if (d.newBatch) target.ClearStencil();
    d.state.texture = d.texture.valid() ? &d.texture : nullptr;
    d.state.hasLimit = limit != nullptr;
    if (limit) d.state.limit = *limit;
    if (d.outlined) raster.DrawOutlinedMesh(d.vertices, d.channels, d.indices, d.state);
    else raster.DrawMesh(d.vertices, d.indices, d.state);
  }
  return raster.pixelsWritten();
}

bool Empty(const RectInt& r) { return r.width <= 0 || r.height <= 0; }

RectInt Intersect(const RectInt& a, const RectInt& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

RectInt Union(const RectInt& a, const RectInt& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// The pixels a draw can touch (colour or stencil), within the screen.
RectInt Bounds(const PlannedDraw& d, const RectInt& screen) {
  if (d.vertices.empty()) return {};
  float x0 = d.vertices[0].x, x1 = x0, y0 = d.vertices[0].y, y1 = y0;
  for (const ScreenVertex& v : d.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return screen;
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  // Pixels are covered at their centres, so a pixel past the outermost vertex is never
  // touched; a pixel's margin keeps the bound safe whatever the rounding. Coordinates beyond
  // the screen are clamped before they become ints.
  auto clampX = [&](float v) { return std::clamp(v, -1.0f, static_cast<float>(screen.xMax()) + 1.0f); };
  auto clampY = [&](float v) { return std::clamp(v, -1.0f, static_cast<float>(screen.yMax()) + 1.0f); };
  const int px0 = static_cast<int>(std::floor(clampX(x0))) - 1, px1 = static_cast<int>(std::ceil(clampX(x1))) + 1;
  const int py0 = static_cast<int>(std::floor(clampY(y0))) - 1, py1 = static_cast<int>(std::ceil(clampY(y1))) + 1;
  RectInt r = Intersect({px0, py0, px1 - px0, py1 - py0}, screen);
  if (d.state.hasClip) r = Intersect(r, d.state.clip);
  return r;
}

void Fill(FrameBuffer& fb, const RectInt& r, Color32 c) {
  for (int y = r.y; y < r.yMax(); ++y)
    std::fill_n(fb.data() + static_cast<size_t>(y) * fb.width() + r.x, r.width, c);
}

// Both the same size; `r` inside them.
void CopyRect(const FrameBuffer& from, FrameBuffer& to, const RectInt& r) {
  for (int y = r.y; y < r.yMax(); ++y) {
    const size_t at = static_cast<size_t>(y) * from.width() + r.x;
    std::copy_n(from.data() + at, r.width, to.data() + at);
  }
}

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameDraw(const PlannedDraw& a, const PlannedDraw& b) {
  if (a.newBatch != b.newBatch || a.indices != b.indices || a.vertices.size() != b.vertices.size()) return false;
  if (a.textureOwner != b.textureOwner || a.textureUpdate != b.textureUpdate || a.texture.pixels != b.texture.pixels ||
      a.texture.width != b.texture.width || a.texture.height != b.texture.height ||
      a.texture.repeat != b.texture.repeat || a.texture.bilinear != b.texture.bilinear)
    return false;
  const DrawState &x = a.state, &y = b.state;
  if (x.hasClip != y.hasClip || x.stencil != y.stencil || x.stencilRef != y.stencilRef ||
      x.colorWrite != y.colorWrite || x.greyscale != y.greyscale || a.outlined != b.outlined)
    return false;
  if (x.hasClip && (x.clip.x != y.clip.x || x.clip.y != y.clip.y || x.clip.width != y.clip.width ||
                    x.clip.height != y.clip.height))
    return false;
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    const ScreenVertex &p = a.vertices[i], &q = b.vertices[i];
    if (p.x != q.x || p.y != q.y || p.u != q.u || p.v != q.v || !SameColor(p.color, q.color)) return false;
  }
  for (size_t i = 0; a.outlined && i < a.channels.size(); ++i) {
    const OutlineChannels &p = a.channels[i], &q = b.channels[i];
    if (p.rectMinU != q.rectMinU || p.rectMinV != q.rectMinV || p.rectMaxU != q.rectMaxU ||
        p.rectMaxV != q.rectMaxV || p.width != q.width || !SameColor(p.outline, q.outline))
      return false;
  }
  return true;
}

uint64_t gLastPixels = 0;

// The last frame RenderScreen drew, with the draws that made it.
struct FrameCache {
  std::vector<PlannedDraw> plan[2];  // the last frame's and the one being planned
  size_t count[2] = {0, 0};
  int last = 0;
  bool valid = false;
  Color32 background;
  FrameBuffer pixels;
};

FrameCache& Cache() {
  static FrameCache c;
  return c;
}

}  // namespace

uint64_t UIRenderer::lastPixelCount() { return gLastPixels; }

void UIRenderer::ReleaseFrameCache() { Cache() = FrameCache(); }

void UIRenderer::DrawCanvases(FrameBuffer& target) {
  std::vector<PlannedDraw> plan;
  const size_t n = PlanFrame(plan);
  gLastPixels = RasterPlan(target, plan, n);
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
  // The last frame is kept with the draws that made it. Where this frame's draws are the
  // same, so are its pixels: only the region where draws differ (where the changed ones were
  // and are now) is drawn again, every draw limited to it; the rest is copied. A frame whose
  // list of draws changed shape is drawn whole.
  FrameCache& cache = Cache();
  const int next = 1 - cache.last;
  auto& plan = cache.plan[next];
  const auto& last = cache.plan[cache.last];
  const size_t n = PlanFrame(plan);
  const RectInt screen{0, 0, target.width(), target.height()};
  bool reuse = cache.valid && n == cache.count[cache.last] && cache.pixels.width() == target.width() &&
               cache.pixels.height() == target.height() && background == cache.background;
  RectInt dirty;
  for (size_t i = 0; reuse && i < n; ++i) {
    if (plan[i].newBatch != last[i].newBatch) reuse = false;  // the stencil clears elsewhere
    else if (!SameDraw(plan[i], last[i])) dirty = Union(dirty, Union(Bounds(plan[i], screen), Bounds(last[i], screen)));
  }
  if (!reuse) dirty = screen;
  else std::copy_n(cache.pixels.data(), static_cast<size_t>(screen.width) * screen.height, target.data());
  gLastPixels = 0;
  if (Empty(dirty)) return;
  Fill(target, dirty, background);
  gLastPixels = RasterPlan(target, plan, n, reuse ? &dirty : nullptr);
  cache.last = next;
  cache.count[next] = n;
  cache.background = background;
  if (cache.pixels.width() != target.width() || cache.pixels.height() != target.height())
    cache.pixels.Resize(target.width(), target.height());
  CopyRect(target, cache.pixels, dirty);
  cache.valid = true;
}

void detail::ResetRenderCache() { Cache() = FrameCache{}; }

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
