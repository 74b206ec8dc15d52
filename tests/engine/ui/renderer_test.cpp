#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>

#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "loopback/temp_dir.h"
#include "support/drawn_text.h"
#include "ui_fixture.h"

namespace {

using namespace engine;
using uitest::UITest;

class RendererTest : public UITest {};

TEST_F(RendererTest, HalfTransparentRedImageOverWhite) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* white = Add<Image>("White", canvas->transform(), {0, 0}, {200, 100});
  white->SetColor(Color::white());
  auto* red = Add<Image>("Red", canvas->transform(), {20, 10}, {40, 30});
  red->SetColor(Color(1, 0, 0, 0.5f));  // alpha 127.5 rounds (half to even) to 128
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  ASSERT_EQ(fb.width(), 200);
  ASSERT_EQ(fb.height(), 100);
  EXPECT_EQ(red->mesh().vertices[0].color, Color32(255, 0, 0, 128));
  EXPECT_EQ(fb.GetPixel(20, 10), Color32(255, 127, 127, 255));
  EXPECT_EQ(fb.GetPixel(59, 39), Color32(255, 127, 127, 255));
  EXPECT_EQ(fb.GetPixel(60, 39), Color32(255, 255, 255, 255));
  EXPECT_EQ(fb.GetPixel(19, 10), Color32(255, 255, 255, 255));
  EXPECT_EQ(fb.GetPixel(20, 40), Color32(255, 255, 255, 255));
  // A canvas group halves what is below it; the drawing colour multiplies in too.
  auto* group = red->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(fb.GetPixel(30, 20), Color32(255, 191, 191, 255));
  group->alpha = 0.0f;
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(fb.GetPixel(30, 20), Color32(255, 255, 255, 255));
}

TEST_F(RendererTest, LabelDrawsInkInsideItsRectangleOnly) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* bg = Add<Image>("Bg", canvas->transform(), {0, 0}, {200, 100});
  bg->SetColor(Color::black());
  auto* label = Add<Text>("Label", canvas->transform(), {10, 20}, {120, 40});
  label->SetText("Hello");
  label->SetFontSize(24);
  label->SetColor(Color::white());
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  int inside = 0, outside = 0;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x) {
      bool lit = fb.GetPixel(x, y).r > 128;
      bool in = x >= 10 && x < 130 && y >= 20 && y < 60;
      (in ? inside : outside) += lit;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  // The text is laid out from the top-left corner: ink in the top half of the rectangle.
  int top = 0;
  for (int y = 40; y < 60; ++y)
    for (int x = 10; x < 130; ++x) top += fb.GetPixel(x, y).r > 128;
  EXPECT_GT(top, inside / 2);
  // And the ink is the word's, glyph by glyph.
  EXPECT_TRUE(testsupport::DrawsText(label, "Hello", testsupport::Ink::LighterThan(128)));
  for (const char* wrong : {"Hallo", "Hel1o", "hello"})
    EXPECT_FALSE(testsupport::DrawsText(label, wrong, testsupport::Ink::LighterThan(128))) << wrong;
}

TEST_F(RendererTest, MasksAndClipRectanglesLimitChildren) {
  Canvas* canvas = MakeCanvas("Canvas");
  // A stencil mask over the left half of a full-screen child; its own graphic hidden.
  auto* maskImage = Add<Image>("Mask", canvas->transform(), {0, 0}, {100, 100});
  auto* mask = maskImage->gameObject()->AddComponent<Mask>();
  mask->SetShowMaskGraphic(false);
  auto* child = Add<Image>("Child", maskImage->transform(), {0, 0}, {200, 100});
  child->SetColor(Color::green());
  // A clip rectangle over the right quarter.
  auto* clipper = Place("Clip", canvas->transform(), {150, 0}, {50, 100});
  clipper->AddComponent<RectMask2D>();
  auto* clipped = Add<Image>("Clipped", clipper->transform(), {-150, 0}, {200, 100});
  clipped->SetColor(Color::blue());
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(fb.GetPixel(50, 50), Color32(0, 255, 0, 255));
  EXPECT_EQ(fb.GetPixel(120, 50), Color32(0, 0, 0, 255));   // outside the mask, outside the clip
  EXPECT_EQ(fb.GetPixel(175, 50), Color32(0, 0, 255, 255));
  EXPECT_EQ(fb.GetPixel(149, 50), Color32(0, 0, 0, 255));
}

TEST_F(RendererTest, SortingOrdersDecideWhatIsOnTop) {
  Canvas* low = MakeCanvas("Low", 5);
  Canvas* high = MakeCanvas("High", 10);
  // Created last but lower in order.
  Canvas* nestedTop = MakeCanvas("NestedTop", 20, low->transform());
  nestedTop->overrideSorting = true;
  Add<Image>("A", high->transform(), {0, 0}, {100, 100})->SetColor(Color::red());
  Add<Image>("B", low->transform(), {0, 0}, {200, 100})->SetColor(Color::green());
  // NestedTop keeps the default 100 x 100 rectangle centred in Low: x from 50 to 150.
  Add<Image>("C", nestedTop->transform(), {0, 0}, {20, 100})->SetColor(Color::blue());
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(fb.GetPixel(10, 10), Color32(255, 0, 0, 255));   // high over low
  EXPECT_EQ(fb.GetPixel(150, 10), Color32(0, 255, 0, 255));  // only low
  EXPECT_EQ(fb.GetPixel(60, 10), Color32(0, 0, 255, 255));   // the nested override is above both
  EXPECT_EQ(low->renderOrder(), 0);
  EXPECT_EQ(high->renderOrder(), 1);
}

TEST_F(RendererTest, RawImageDrawsTheTexturePartItsCoordinateRectangleNames) {
  Canvas* canvas = MakeCanvas("Canvas");
  // A 4 x 2 texture: left half red, right half blue (row 0 is the bottom row).
  auto tex = std::make_shared<Texture2D>(4, 2, TextureFormat::RGBA32, false);
  std::vector<Color32> px(8);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      px[static_cast<size_t>(y * 4 + x)] = x < 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
  tex->SetPixels32(px);
  tex->Apply(false);
  tex->filterMode = FilterMode::Point;
  auto* raw = Add<RawImage>("Raw", canvas->transform(), {0, 0}, {200, 100});
  raw->SetTexture(tex);
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(fb.GetPixel(50, 50), Color32(255, 0, 0, 255));
  EXPECT_EQ(fb.GetPixel(150, 50), Color32(0, 0, 255, 255));
  // Only the right half of the texture: blue everywhere.
  raw->SetUVRect(Rect(0.5f, 0, 0.5f, 1));
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(fb.GetPixel(10, 50), Color32(0, 0, 255, 255));
  EXPECT_EQ(fb.GetPixel(190, 50), Color32(0, 0, 255, 255));
  // The native size is the texture's size times the rectangle's, rounded.
  raw->SetNativeSize();
  EXPECT_EQ(raw->rectTransform()->sizeDelta, Vector2(2, 2));
  // The vertex colour tints the texture.
  raw->SetUVRect(Rect(0, 0, 1, 1));
  raw->SetColor(Color(1, 1, 1, 0.5f));
  raw->rectTransform()->SetSizeDelta({200, 100});
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(raw->mesh().vertices[0].color, Color32(255, 255, 255, 128));
}

// Frames are drawn again only where their draws changed: after every kind of change the
// frame equals a whole draw of the same canvases, and unchanged parts cost nothing.
TEST_F(RendererTest, EachFrameEqualsAWholeDrawWhateverChangedSinceTheLast) {
  Canvas* canvas = MakeCanvas("Canvas");
  // A stretched bilinear texture (its pixels vary across the screen), under a label, a box,
  // a masked child and a clipped image that overlap it and each other.
  auto tex = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
  tex->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 200}});
  tex->Apply(false);
  tex->filterMode = FilterMode::Bilinear;
  auto* raw = Add<RawImage>("Raw", canvas->transform(), {0, 0}, {110, 100});
  raw->SetTexture(tex);
  auto* box = Add<Image>("Box", canvas->transform(), {120, 20}, {40, 40});
  box->SetColor(Color(0, 1, 0, 0.8f));
  auto* label = Add<Text>("Label", canvas->transform(), {30, 30}, {150, 30});
  label->SetText("Score 10");
  label->SetFontSize(20);
  auto* maskImage = Add<Image>("Mask", canvas->transform(), {5, 55}, {60, 40});
  maskImage->gameObject()->AddComponent<Mask>();
  maskImage->SetColor(Color(1, 1, 1, 0.3f));
  auto* masked = Add<Image>("Masked", maskImage->transform(), {30, -10}, {60, 30});
  masked->SetColor(Color(1, 0, 1, 0.7f));
  auto* clipper = Place("Clip", canvas->transform(), {150, 50}, {40, 40});
  clipper->AddComponent<RectMask2D>();
  auto* clipped = Add<Image>("Clipped", clipper->transform(), {-20, -20}, {50, 50});
  clipped->SetColor(Color(0, 0.5f, 1, 0.9f));

  FrameBuffer fb;
  auto whole = [&] {
    FrameBuffer ref(fb.width(), fb.height());
    ref.Clear(Color32(0, 0, 0, 255));
    UIRenderer::DrawCanvases(ref);
    return ref;
  };
  UIRenderer::RenderScreen(fb);
  const uint64_t fullFrame = UIRenderer::lastPixelCount();
  ASSERT_TRUE(fb.pixels() == whole().pixels());
  const std::vector<Color32> first = fb.pixels();

  struct Row {
    const char* what;
    std::function<void()> change;
    int x, y;
    std::function<bool(Color32)> shows;
    bool small;  // drawn again over a small part of the frame only
  };
  auto is = [](Color32 want) { return [want](Color32 c) { return c == want; }; };
  auto any = [](Color32) { return true; };
  auto grey = [](Color32 c) { return c.r == c.g && c.g == c.b && c.r > 0; };
  const Row rows[] = {
      {"meshes rebuilt the same, target scribbled on",
       [&] {
         for (Graphic* g : std::initializer_list<Graphic*>{raw, box, label, maskImage, masked, clipped})
           g->SetVerticesDirty();
         fb.SetPixel(5, 5, Color32(1, 2, 3, 255));
       },
       5, 5, [&](Color32 c) { return c == Color32(first[5 * 200 + 5]); }, true},
      {"texture pixels uploaded again",
       [&] {
         tex->SetPixels32(std::vector<Color32>(4, Color32(0, 0, 255, 255)));
         tex->Apply(false);
       },
       5, 5, is(Color32(0, 0, 255, 255)), false},
      {"drawing colour", [&] { box->SetColor(Color(1, 1, 0, 1)); }, 125, 25, is(Color32(255, 255, 0, 255)), true},
      {"moved", [&] { box->rectTransform()->SetAnchoredPosition({125, 5}); }, 121, 22, is(Color32(0, 0, 0, 255)), true},
      {"grey material", [&] { box->SetMaterial(std::make_shared<Material>(Shader::Find(Shader::kUIGrey))); }, 158, 8,
       grey, true},
      {"text changed", [&] { label->SetText("Score 11"); }, 0, 0, any, true},
      {"masked child changed", [&] { masked->SetColor(Color(0, 1, 1, 0.7f)); }, 0, 0, any, true},
      {"mask moved", [&] { maskImage->rectTransform()->SetAnchoredPosition({8, 52}); }, 0, 0, any, false},
      {"clipped image moved", [&] { clipped->rectTransform()->SetAnchoredPosition({-5, -25}); }, 0, 0, any, true},
      {"a draw gone", [&] { box->SetColor(Color(1, 1, 0, 0)); }, 140, 10, is(Color32(0, 0, 0, 255)), false},
      {"the draw back", [&] { box->SetColor(Color(1, 1, 0, 1)); }, 0, 0, any, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    row.change();
    UIRenderer::RenderScreen(fb);
    if (row.small) EXPECT_LT(UIRenderer::lastPixelCount(), fullFrame / 2);
    const Color32 c = fb.GetPixel(row.x, row.y);
    EXPECT_TRUE(row.shows(c)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_TRUE(fb.pixels() == whole().pixels());
  }
  // Back to the first frame's content: the first frame's pixels.
  tex->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 200}});
  tex->Apply(false);
  box->SetMaterial(nullptr);
  box->SetColor(Color(0, 1, 0, 0.8f));
  box->rectTransform()->SetAnchoredPosition({120, 20});
  label->SetText("Score 10");
  masked->SetColor(Color(1, 0, 1, 0.7f));
  maskImage->rectTransform()->SetAnchoredPosition({5, 55});
  clipped->rectTransform()->SetAnchoredPosition({-20, -20});
  UIRenderer::RenderScreen(fb);
  EXPECT_TRUE(fb.pixels() == first);
}

TEST_F(RendererTest, AShadowDrawsAShiftedCopyUnderTheGraphic) {
  Canvas* canvas = MakeCanvas("Canvas");
  Add<Image>("White", canvas->transform(), {0, 0}, {200, 100})->SetColor(Color::white());
  auto* img = Add<Image>("Red", canvas->transform(), {20, 20}, {40, 30});
  img->SetColor(Color::red());
  auto* shadow = img->gameObject()->AddComponent<Shadow>();
  shadow->SetEffectColor(Color::black());
  shadow->SetEffectDistance({5, -5});
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(fb.GetPixel(30, 30), Color32(255, 0, 0, 255));    // the original on top
  EXPECT_EQ(fb.GetPixel(62, 17), Color32(0, 0, 0, 255));      // the copy, right and below
  EXPECT_EQ(fb.GetPixel(22, 17), Color32(255, 255, 255, 255));  // left of the copy
  EXPECT_EQ(fb.GetPixel(62, 48), Color32(255, 255, 255, 255));  // above the copy
  // The copy takes the graphic's alpha: a half-transparent graphic casts a half shadow.
  img->SetColor(Color(1, 0, 0, 0.5f));
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(fb.GetPixel(62, 17), Color32(127, 127, 127, 255));
  shadow->SetUseGraphicAlpha(false);
  UIRenderer::RenderScreen(fb);
  EXPECT_EQ(fb.GetPixel(62, 17), Color32(0, 0, 0, 255));
  shadow->SetEffectDistance({1000, -1000});
  EXPECT_EQ(shadow->effectDistance(), Vector2(600, -600));
}

TEST_F(RendererTest, WritesAPngOfACanvasWithTextAndImages) {
  Screen::width = 320;
  Screen::height = 180;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* bg = Add<Image>("Background", canvas->transform(), {0, 0}, {320, 180});
  bg->SetColor(Color(0.15f, 0.2f, 0.35f, 1));
  // A nine-sliced panel: white border, grey centre.
  auto tex = std::make_shared<Texture2D>(16, 16, TextureFormat::RGBA32, false);
  std::vector<Color32> px(256);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      px[static_cast<size_t>(y * 16 + x)] = (x < 4 || x >= 12 || y < 4 || y >= 12) ? Color32(255, 255, 255, 255)
                                                                                   : Color32(90, 90, 90, 255);
  tex->SetPixels32(px);
  tex->Apply(false);
  tex->filterMode = FilterMode::Point;
  auto panelSprite = Sprite::Create(tex, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 100.0f, 0, SpriteMeshType::FullRect,
                                    Vector4(4, 4, 4, 4));
  auto* panel = Add<Image>("Panel", canvas->transform(), {20, 20}, {180, 110});
  panel->SetSprite(panelSprite);
  panel->SetType(Image::Type::Sliced);
  auto* title = Add<Text>("Title", panel->transform(), {12, 60}, {160, 40});
  title->SetText("Korvel <color=#FFCC00>UI</color>");
  title->SetFontSize(26);
  title->SetColor(Color::white());
  auto* body = Add<Text>("Body", panel->transform(), {12, 10}, {160, 50});
  body->SetText("Sliced panel, text and a radial fill");
  body->SetFontSize(14);
  body->SetColor(Color(0.9f, 0.9f, 0.9f, 1));
  auto* fill = Add<Image>("Fill", canvas->transform(), {220, 50}, {80, 80});
  fill->SetColor(Color(1, 0.4f, 0.1f, 1));
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(FillMethod::Radial360);
  fill->SetFillAmount(0.7f);

  testsupport::TempDir dir;
  auto path = (std::filesystem::path(dir.path()) / "canvas.png").string();
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
  ASSERT_TRUE(std::filesystem::exists(path));
  auto bytes = std::filesystem::file_size(path);
  EXPECT_GT(bytes, 1000u);
  if (const char* keep = std::getenv("KORVEL_SNAPSHOT_DIR"))
    std::filesystem::copy_file(path, std::filesystem::path(keep) / "ui_canvas.png",
                               std::filesystem::copy_options::overwrite_existing);
  // What the file shows: the border, the grey centre, the title's ink, the fill.
  auto shot = ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->GetPixel32(21, 21), Color32(255, 255, 255, 255));
  EXPECT_EQ(shot->GetPixel32(100, 50), Color32(90, 90, 90, 255));
  int ink = 0;
  for (int y = 80; y < 120; ++y)
    for (int x = 32; x < 192; ++x) ink += shot->GetPixel32(x, y).r > 200 && shot->GetPixel32(x, y).b > 200;
  EXPECT_GT(ink, 60);
  EXPECT_TRUE(testsupport::DrawsText(title, "Korvel <color=#FFCC00>UI</color>", testsupport::Ink::LighterThan(150)));
  EXPECT_TRUE(testsupport::DrawsText(body, "Sliced panel, text and a radial fill", testsupport::Ink::LighterThan(150)));
  EXPECT_EQ(shot->GetPixel32(250, 80), Color32(255, 102, 26, 255));  // lower left of the fill's centre
  auto row = ScreenCapture::ReadScreenPixels({0, 0, 4, 1});
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0], Color32(Color(0.15f, 0.2f, 0.35f, 1)));
}

}  // namespace

namespace {

// The head material's rule: red 0 in the colour draws the picture's luminance, any other colour
// tints as the default material does; the default material keeps treating red 0 as a tint, and
// a change of colour alone redraws.
TEST_F(RendererTest, GreyOnZeroRedDrawsLuminanceOnlyForAZeroRedChannel) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto tex = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
  tex->SetPixels32(std::vector<Color32>{{200, 100, 50, 255}});
  tex->Apply(false);
  auto* head = Add<RawImage>("Head", canvas->transform(), {10, 10}, {40, 40});
  head->SetTexture(tex);
  const auto headMaterial = std::make_shared<Material>(Shader::Find(Shader::kUIGreyOnZeroRed));
  // (200·77 + 100·150 + 50·29 + 128) >> 8
  constexpr uint8_t kLuma = 124;
  struct Row {
    const char* what;
    bool headShader;
    Color color;
    Color32 want;
  };
  const Row rows[] = {
      {"white", true, Color(1, 1, 1, 1), Color32(200, 100, 50, 255)},
      {"red zero: grey", true, Color(0, 1, 1, 1), Color32(kLuma, kLuma, kLuma, 255)},
      {"half red: a tint", true, Color(0.5f, 1, 1, 1), Color32(100, 100, 50, 255)},
      {"back to white", true, Color(1, 1, 1, 1), Color32(200, 100, 50, 255)},
      {"default material, red zero: a tint", false, Color(0, 1, 1, 1), Color32(0, 100, 50, 255)},
  };
  FrameBuffer fb;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    head->SetMaterial(row.headShader ? headMaterial : nullptr);
    head->SetColor(row.color);
    UIRenderer::RenderScreen(fb);
    EXPECT_EQ(fb.GetPixel(30, 30), row.want);
  }
}

}  // namespace
