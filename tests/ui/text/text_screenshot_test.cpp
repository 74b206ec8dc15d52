// One label per effect, drawn by the software renderer and checked by its pixels; the PNGs go
// to "ui_screenshots/" in the build folder so they can be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/render/frame_buffer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "support/engine_fixture.h"
#include "support/ui_builders.h"
#include "ui/text/text_effect.h"
#include "ui/text/text_pro.h"
#include "ui/ui_shaders.h"

namespace {

using namespace Trelm::UGUIPro;
using engine::Color;
using engine::Color32;

constexpr int kW = 360, kH = 130;

class TextScreenshotTest : public testsupport::EngineTest {
 protected:
  TextScreenshotTest() : savedW_(engine::Screen::width), savedH_(engine::Screen::height) {
    Trelm::UIFramwork::UIShaders::Register();  // as the window framework does at start
    engine::Screen::width = kW;
    engine::Screen::height = kH;
    auto* root = engine::GameObject::CreateUI("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
    auto* bg = testsupport::PlaceUI("Background", root->transform(), {0, 0}, {kW, kH});
    bg->AddComponent<engine::Image>()->SetColor(Color::white());
    auto* go = testsupport::PlaceUI("Label", root->transform(), {20, 15}, {320, 100});
    go->SetActive(false);
    label = go->AddComponent<TextPro>();
    label->SetFontSize(80);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetColor(Color::black());
    label->SetText("HgW");
  }
  ~TextScreenshotTest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }

  TextEffect* Effect(GradientType type) {
    auto* e = label->gameObject()->AddComponent<TextEffect>();
    e->m_UseTextEffect = true;
    e->m_GradientType = type;
    e->m_TopColor = {230, 0, 0, 255};
    e->m_MiddleColor = {0, 200, 0, 255};
    e->m_BottomColor = {0, 0, 230, 255};
    e->m_OutLineColor = {0, 200, 0, 255};
    label->textEffectExtend().m_UseTextEffect = true;
    label->textEffectExtend().m_TextEffect = e;
    label->textEffectExtend().m_GradientType = type;
    return e;
  }

  // Renders the screen and writes it as ui_screenshots/<name>.png.
  const engine::FrameBuffer& Shoot(const std::string& name) {
    label->gameObject()->SetActive(true);
    engine::UIRenderer::RenderScreen(fb);
    std::filesystem::create_directories("ui_screenshots");
    EXPECT_TRUE(fb.WritePNG("ui_screenshots/text_" + name + ".png"));
    return fb;
  }

  // Pixels for which `pick` holds, with their rows.
  std::vector<std::pair<int, int>> Where(const std::function<bool(Color32)>& pick) const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (pick(fb.GetPixel(x, y))) out.emplace_back(x, y);
    return out;
  }
  static bool Ink(Color32 c) { return c.r < 200 || c.g < 200 || c.b < 200; }
  static bool Near(Color32 c, Color32 want, int tol = 60) {
    return std::abs(c.r - want.r) < tol && std::abs(c.g - want.g) < tol && std::abs(c.b - want.b) < tol;
  }
  // The average colour of the ink rows in [from, to) of the ink's height (0 top, 1 bottom).
  Color InkBand(float from, float to) const {
    auto ink = Where(Ink);
    int top = 0, bottom = kH;
    for (auto [x, y] : ink) top = std::max(top, y), bottom = std::min(bottom, y);
    Color sum;
    int n = 0;
    for (auto [x, y] : ink) {
      const float t = static_cast<float>(top - y) / std::max(1, top - bottom);
      if (t < from || t >= to) continue;
      const Color32 c = fb.GetPixel(x, y);
      if (c.r > 150 && c.g > 150 && c.b > 150) continue;  // antialiased edge
      sum = sum + c.ToColor();
      ++n;
    }
    return n ? sum / static_cast<float>(n) : Color();
  }
  // How many of the `colour` pixels have a pixel of `other` within `reach`.
  int Beside(Color32 colour, const std::function<bool(Color32)>& other, int reach) const {
    int count = 0;
    for (auto [x, y] : Where([&](Color32 c) { return Near(c, colour, 40); })) {
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const int px = x + dx, py = y + dy;
          if (px >= 0 && py >= 0 && px < kW && py < kH && other(fb.GetPixel(px, py))) found = true;
        }
      count += found;
    }
    return count;
  }

  engine::Canvas* canvas = nullptr;
  TextPro* label = nullptr;
  engine::FrameBuffer fb;

 private:
  int savedW_, savedH_;
};

TEST_F(TextScreenshotTest, Plain) {
  Shoot("plain");
  const auto ink = Where([](Color32 c) { return c.r < 60 && c.g < 60 && c.b < 60; });
  EXPECT_GT(ink.size(), 2000u);
  for (auto [x, y] : ink) {
    EXPECT_GE(x, 20);
    EXPECT_LT(x, 340);
  }
}

TEST_F(TextScreenshotTest, TwoColourGradient) {
  Effect(GradientType::TwoColor);
  Shoot("two_colour");
  const Color top = InkBand(0, 0.2f), bottom = InkBand(0.8f, 1.01f);
  EXPECT_GT(top.r, 0.6f);
  EXPECT_LT(top.b, 0.35f);
  EXPECT_GT(bottom.b, 0.6f);
  EXPECT_LT(bottom.r, 0.35f);
}

TEST_F(TextScreenshotTest, ThreeColourGradient) {
  Effect(GradientType::ThreeColor);
  Shoot("three_colour");
  const Color top = InkBand(0, 0.15f), middle = InkBand(0.45f, 0.55f), bottom = InkBand(0.85f, 1.01f);
  EXPECT_GT(top.r, 0.45f);
  EXPECT_GT(middle.g, 0.5f);
  EXPECT_LT(middle.r, 0.3f);
  EXPECT_LT(middle.b, 0.3f);
  EXPECT_GT(bottom.b, 0.45f);
}

TEST_F(TextScreenshotTest, VertexOutline) {
  auto* e = Effect(GradientType::OneColor);
  e->m_EnableOutLine = true;
  e->m_OutLineWidth = 3;
  Shoot("vertex_outline");
  const Color32 green(0, 200, 0, 255);
  const int ring = static_cast<int>(Where([&](Color32 c) { return Near(c, green, 40); }).size());
  EXPECT_GT(ring, 400);
  // Every outline pixel lies beside the black glyph.
  EXPECT_GT(Beside(green, [](Color32 c) { return c.r < 60 && c.g < 60 && c.b < 60; }, 5), ring * 9 / 10);
}

TEST_F(TextScreenshotTest, ShaderOutline) {
  auto* e = Effect(GradientType::OneColor);
  e->m_EnableOutLine = true;
  e->m_OutLineWidth = 3;
  label->gameObject()->SetActive(true);
  e->SetShaderOutLine(true);
  ASSERT_EQ(label->material()->shader()->name(), "TextPro/Text");
  Shoot("shader_outline");
  const Color32 green(0, 200, 0, 255);
  const int ring = static_cast<int>(Where([&](Color32 c) { return Near(c, green, 40); }).size());
  EXPECT_GT(ring, 400);
  EXPECT_GT(Beside(green, [](Color32 c) { return c.r < 60 && c.g < 60 && c.b < 60; }, 5), ring * 9 / 10);
  // The glyphs are still drawn, not swallowed by the ring.
  EXPECT_GT(Where([](Color32 c) { return c.r < 60 && c.g < 60 && c.b < 60; }).size(), 1500u);

  // A new outline colour changes only the extra channels, not the vertices: the next frame
  // still draws the ring anew in that colour.
  e->SetOutLineColor(Color(0, 0, 0.9f, 1));
  engine::UIRenderer::RenderScreen(fb);
  EXPECT_EQ(Where([&](Color32 c) { return Near(c, green, 40); }).size(), 0u);
  EXPECT_GT(static_cast<int>(Where([](Color32 c) { return Near(c, Color32(0, 0, 230, 255), 40); }).size()),
            ring * 9 / 10);
}

// The box and centre of the pixels `pick` holds.
struct InkBox {
  int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
  double cx = 0, cy = 0;
  int count = 0;
};

// The shader outline enlarges each glyph's quad by the width and draws the ring in the added
// margin: the glyph itself keeps its size and place at every font size, the ring lies around it.
TEST_F(TextScreenshotTest, ShaderOutlineKeepsEachGlyphsSizeAndPlace) {
  struct Case {
    int fontSize;
    float width;
  };
  const Case cases[] = {{14, 2}, {20, 2}, {40, 2}, {80, 2}, {80, 3}};
  auto box = [this](const std::function<bool(Color32)>& pick) {
    InkBox b;
    for (auto [x, y] : Where(pick)) {
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.bottom = std::min(b.bottom, y), b.top = std::max(b.top, y);
      b.cx += x, b.cy += y;
      ++b.count;
    }
    if (b.count) b.cx /= b.count, b.cy /= b.count;
    return b;
  };
  auto dark = [](Color32 c) { return c.r < 110 && c.g < 110 && c.b < 110; };
  const Color32 green(0, 200, 0, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.fontSize) + " width " + std::to_string(c.width));
    auto* go = testsupport::PlaceUI("Sized", canvas->transform(), {20, 15}, {320, 100});
    go->SetActive(false);
    auto* t = go->AddComponent<TextPro>();
    t->SetFontSize(c.fontSize);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetColor(Color::black());
    // Letters apart from each other, so that each glyph's own box shows at the ends.
    t->SetText("H  I  W");
    label->gameObject()->SetActive(false);
    go->SetActive(true);
    engine::UIRenderer::RenderScreen(fb);
    const InkBox plain = box(dark);
    ASSERT_GT(plain.count, 20);

    auto* e = go->AddComponent<TextEffect>();
    e->m_UseTextEffect = true;
    e->m_GradientType = GradientType::OneColor;
    e->m_TopColor = {0, 0, 0, 255};
    e->m_OutLineColor = green;
    e->m_EnableOutLine = true;
    e->m_OutLineWidth = c.width;
    t->textEffectExtend().m_UseTextEffect = true;
    t->textEffectExtend().m_TextEffect = e;
    t->textEffectExtend().m_GradientType = GradientType::OneColor;
    e->SetShaderOutLine(true);
    ASSERT_EQ(t->material()->shader()->name(), "TextPro/Text");
    engine::UIRenderer::RenderScreen(fb);
    if (c.fontSize == 80 && c.width == 2) {
      std::filesystem::create_directories("ui_screenshots");
      EXPECT_TRUE(fb.WritePNG("ui_screenshots/text_shader_outline_sizes.png"));
    }
    const InkBox outlined = box(dark);
    // The glyphs: as wide, as high and where they were without the outline.
    EXPECT_NEAR(outlined.left, plain.left, 1);
    EXPECT_NEAR(outlined.right, plain.right, 1);
    EXPECT_NEAR(outlined.bottom, plain.bottom, 1);
    EXPECT_NEAR(outlined.top, plain.top, 1);
    EXPECT_NEAR(outlined.cx, plain.cx, 1.0);
    EXPECT_NEAR(outlined.cy, plain.cy, 1.0);
    // The ring: outside the glyphs, reaching about the width beyond them.
    const InkBox ring = box([&](Color32 px) { return Near(px, green, 60); });
    ASSERT_GT(ring.count, 0);
    EXPECT_LE(ring.left, plain.left - static_cast<int>(c.width) + 1);
    EXPECT_GE(ring.right, plain.right + static_cast<int>(c.width) - 1);
    EXPECT_LE(ring.right, plain.right + static_cast<int>(c.width) + 1);
    EXPECT_GE(ring.left, plain.left - static_cast<int>(c.width) - 1);
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(TextScreenshotTest, CopyShadow) {
  auto& shadow = label->TextShadowHandler();
  shadow.m_UseShadow = true;
  shadow.m_EffectDistance = {6, -6};
  shadow.m_ShadowColorTopLeft = shadow.m_ShadowColorTopRight = shadow.m_ShadowColorBottomLeft =
      shadow.m_ShadowColorBottomRight = Color(0.9f, 0.5f, 0, 1);
  Shoot("copy_shadow");
  const Color32 orange(230, 128, 0, 255);
  const auto shade = Where([&](Color32 c) { return Near(c, orange, 40); });
  EXPECT_GT(shade.size(), 500u);
  // Shifted right and down: more shadow to the lower right of the ink than to its upper left.
  int lowerRight = 0, upperLeft = 0;
  for (auto [x, y] : shade) {
    auto dark = [&](int px, int py) {
      Color32 c = fb.GetPixel(px, py);
      return c.r < 60 && c.g < 60 && c.b < 60;
    };
    if (x >= 6 && y + 6 < kH && dark(x - 6, y + 6)) ++lowerRight;
    if (x + 6 < kW && y >= 6 && dark(x + 6, y - 6)) ++upperLeft;
  }
  EXPECT_GT(lowerRight, 3 * std::max(upperLeft, 1));
}

TEST_F(TextScreenshotTest, FourCopyOutline) {
  auto& outline = label->TextOutlineHandler();
  outline.m_UseOutline = true;
  outline.m_EffectDistance = {3, 3};
  outline.m_EffectColor = Color(0, 0.8f, 0, 1);
  Shoot("four_copy_outline");
  const Color32 green(0, 204, 0, 255);
  const int ring = static_cast<int>(Where([&](Color32 c) { return Near(c, green, 40); }).size());
  EXPECT_GT(ring, 400);
  EXPECT_GT(Beside(green, [](Color32 c) { return c.r < 60 && c.g < 60 && c.b < 60; }, 5), ring * 9 / 10);
}

}  // namespace
