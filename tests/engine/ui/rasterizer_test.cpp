/*
 * Draws small meshes into in-memory frame buffers and checks the resulting pixels, from blending
 * and texture sampling to clipping, stencil masks and PNG output. A Rasterizer writes into the
 * FrameBuffer it was built on, and a DrawState passed with each mesh selects the texture, clip,
 * limit and stencil behaviour. Row 0 is the bottom of both the buffer and the textures, while an
 * encoded PNG starts at the top. Expected colours are mostly worked out from pixel centres, which
 * lie at half-integer positions. The limit test compares a partial redraw with a full one instead.
 */
#include "engine/render/rasterizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

using namespace engine;

// Draws an axis-aligned rectangle as two triangles that share the diagonal from (x0, y0) to (x1,
// y1). The uv argument holds the texture coordinates of the first corner in x, y and of the
// opposite corner in z, w.
void Quad(Rasterizer& r, float x0, float y0, float x1, float y1, Color c, const DrawState& st = {},
          Vector4 uv = {0, 0, 1, 1}) {
  ScreenVertex v[4] = {{x0, y0, c, uv.x, uv.y}, {x0, y1, c, uv.x, uv.w}, {x1, y1, c, uv.z, uv.w},
                       {x1, y0, c, uv.z, uv.y}};
  int32_t idx[6] = {0, 1, 2, 2, 3, 0};
  r.DrawMesh(v, idx, st);
}

// Alpha 128 over white leaves 255 x (1 - 128 / 255) = 127 in green and blue. A pixel on the shared
// diagonal that was blended twice would drop to about 63.
TEST(Rasterizer, HalfTransparentRedOverWhite) {
  FrameBuffer fb(8, 8);
  fb.Clear(Color32(255, 255, 255, 255));
  Rasterizer r(fb);
  Quad(r, 2, 2, 6, 6, Color(Color32(255, 0, 0, 128)));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
      // Every inner pixel is blended exactly once, also along the quad's diagonal.
      EXPECT_EQ(fb.GetPixel(x, y), inside ? Color32(255, 127, 127, 255) : Color32(255, 255, 255, 255));
    }
  }
  // The quad covers 4 x 4 pixel centres; a higher count would mean that some pixel was written
  // more than once.
  EXPECT_EQ(r.pixelsWritten(), 16u);
}

TEST(Rasterizer, BlendsOverTransparentAndInterpolatesVertexColours) {
  FrameBuffer fb(4, 1);
  Rasterizer r(fb);
  ScreenVertex v[4] = {{0, 0, Color::black()}, {0, 1, Color::black()}, {4, 1, Color::white()}, {4, 0, Color::white()}};
  int32_t idx[6] = {0, 1, 2, 2, 3, 0};
  // Black to white across four pixels gives 255 / 8 = 31.9, stored as 32, at the first centre and
  // 255 x 7 / 8 = 223.1, stored as 223, at the last.
  r.DrawMesh(v, idx, {});
  // Pixel centres at 0.5 .. 3.5 of 4: 1/8, 3/8, 5/8, 7/8 of the way.
  EXPECT_EQ(fb.GetPixel(0, 0), Color32(32, 32, 32, 255));
  EXPECT_EQ(fb.GetPixel(3, 0), Color32(223, 223, 223, 255));
  FrameBuffer clear(2, 2);
  Rasterizer r2(clear);
  // Over an empty buffer the stored blue is already scaled by its alpha: 0.5 x 255 rounds to 128,
  // and the alpha becomes 128 as well.
  Quad(r2, 0, 0, 2, 2, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(clear.GetPixel(1, 1), Color32(0, 0, 128, 128));
}

TEST(Rasterizer, TexturesAreSampledWithTheirCoordinatesAndWrapMode) {
  // 2 x 2 texture: bottom row red, green; top row blue, white.
  Color32 px[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  TextureView tex{2, 2, px, false, false};
  FrameBuffer fb(4, 4);
  Rasterizer r(fb);
  DrawState st;
  // The state keeps a pointer to the view, so the later changes to the wrap and filter flags take
  // effect without setting up the state again.
  st.texture = &tex;
  Quad(r, 0, 0, 4, 4, Color::white(), st);
  EXPECT_EQ(fb.GetPixel(0, 0), px[0]);
  EXPECT_EQ(fb.GetPixel(3, 0), px[1]);
  EXPECT_EQ(fb.GetPixel(0, 3), px[2]);
  EXPECT_EQ(fb.GetPixel(3, 3), px[3]);
  // Vertex colour multiplies the texture.
  Quad(r, 0, 0, 4, 4, Color(0.5f, 0.5f, 0.5f, 1), st);
  EXPECT_EQ(fb.GetPixel(3, 3), Color32(128, 128, 128, 255));
  // Coordinates 0..2 repeat the texture twice across.
  tex.repeat = true;
  // The pixel centres now sample u = 0.25, 0.75, 1.25 and 1.75; the third wraps back to 0.25 and
  // reads red again.
  Quad(r, 0, 0, 4, 4, Color::white(), st, {0, 0, 2, 2});
  EXPECT_EQ(fb.GetPixel(0, 0), px[0]);
  EXPECT_EQ(fb.GetPixel(1, 0), px[1]);
  EXPECT_EQ(fb.GetPixel(2, 0), px[0]);
  // Bilinear halfway between red and green.
  tex.repeat = false;
  tex.bilinear = true;
  // Texel centres lie at u = 0.25 and 0.75, so 0.5 weighs both equally. v = 0.25 is the centre of
  // the bottom row and mixes in nothing from the top row.
  EXPECT_NEAR(tex.Sample(0.5f, 0.25f).r, 0.5f, 1e-5);
  EXPECT_NEAR(tex.Sample(0.5f, 0.25f).g, 0.5f, 1e-5);
}

TEST(Rasterizer, AQuadOverTexelsOfOneColourDrawsAsThatColourTimesTheVertexColour) {
  // The middle of a 3 x 3 texture is grey; a large quad samples only it.
  std::vector<Color32> px(9, Color32(255, 0, 0, 255));
  // Index 4 is row 1, column 1, whose centre is at (0.5, 0.5). Sampling exactly there gives the
  // neighbours no weight, even with bilinear filtering.
  px[4] = Color32(100, 100, 100, 255);
  TextureView tex{3, 3, px.data(), false, true};
  FrameBuffer fb(40, 40), ref(40, 40);
  fb.Clear(Color32(0, 0, 0, 255));
  ref.Clear(Color32(0, 0, 0, 255));
  DrawState st;
  st.texture = &tex;
  Rasterizer r(fb), rr(ref);
  Quad(r, 0, 0, 40, 40, Color(1, 0.5f, 1, 0.5f), st, {0.5f, 0.5f, 0.5f, 0.5f});
  // The reference quad has no texture and carries the product directly: grey 100 times the vertex
  // green of 0.5 is 50.
  Quad(rr, 0, 0, 40, 40, Color(100 / 255.0f, 50 / 255.0f, 100 / 255.0f, 0.5f));
  for (int y = 0; y < 40; y += 7)
    for (int x = 0; x < 40; x += 7) EXPECT_EQ(fb.GetPixel(x, y), ref.GetPixel(x, y)) << x << "," << y;
  // Coordinates that reach the red ring sample it: no shortcut there.
  tex.bilinear = false;
  // With nearest sampling, pixel (20, 20) reads u = 20.5 / 40 = 0.5125, inside the middle texel.
  // Bilinear filtering would mix some red into it, as that point is slightly off the texel's
  // centre.
  Quad(r, 0, 0, 40, 40, Color::white(), st, {0, 0, 1, 1});
  EXPECT_EQ(fb.GetPixel(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(fb.GetPixel(20, 20), Color32(100, 100, 100, 255));
}

TEST(Rasterizer, ClipRectAndStencilLimitWhatIsDrawn) {
  FrameBuffer fb(10, 10);
  fb.Clear(Color32(0, 0, 0, 255));
  Rasterizer r(fb);
  DrawState clip;
  clip.hasClip = true;
  // The rectangle is x, y, width and height, so columns and rows 2 to 4 are drawn, nine pixels in
  // all, and column 5 is the first one left dark.
  clip.clip = {2, 2, 3, 3};
  Quad(r, 0, 0, 10, 10, Color::white(), clip);
  int lit = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) lit += fb.GetPixel(x, y).r == 255;
  EXPECT_EQ(lit, 9);
  EXPECT_EQ(fb.GetPixel(4, 4).r, 255);
  EXPECT_EQ(fb.GetPixel(5, 4).r, 0);

  // A mask over the left half (not drawn itself), a child over everything, then the mask closes.
  fb.Clear(Color32(0, 0, 0, 255));
  DrawState push;
  push.stencil = StencilMode::Push;
  push.colorWrite = false;
  // Raises the stencil from 0 to 1 in columns 0 to 4, which is the value the tested draw below
  // asks for.
  Quad(r, 0, 0, 5, 10, Color::white(), push);
  DrawState test;
  test.stencil = StencilMode::Test;
  test.stencilRef = 1;
  Quad(r, 0, 0, 10, 10, Color::red(), test);
  EXPECT_EQ(fb.GetPixel(4, 5), Color32(255, 0, 0, 255));
  EXPECT_EQ(fb.GetPixel(5, 5), Color32(0, 0, 0, 255));
  // Copying the push state keeps colour writes off, so closing the mask changes the stencil alone.
  // It has to cover the same quad, or some pixels would keep their raised value.
  DrawState pop = push;
  pop.stencil = StencilMode::Pop;
  Quad(r, 0, 0, 5, 10, Color::white(), pop);
  // The stencil is indexed by row times width plus column, so this is pixel (4, 5), inside the
  // former mask.
  EXPECT_EQ(fb.stencil()[5 * 10 + 4], 0);
  // After closing, a draw at the outer level is not limited any more.
  Quad(r, 0, 0, 10, 10, Color::green(), DrawState{});
  EXPECT_EQ(fb.GetPixel(9, 9), Color32(0, 255, 0, 255));
}

// A region drawn again under a limit matches the whole draw pixel for pixel, rounding
// included, and nothing outside it changes.
TEST(Rasterizer, ALimitLeavesPixelsOutsideAndDrawsThoseInsideAsTheWholeDrawDoes) {
  constexpr int W = 240, H = 180;
  std::vector<Color32> px(7 * 5);
  // The casts wrap modulo 256, so texel 7 has a red of 259 - 256 = 3. Neighbouring texels differ
  // clearly, which makes a slightly shifted sampling position visible.
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = Color32(static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i * 11), static_cast<uint8_t>(i * 5), 200);
  TextureView tex{7, 5, px.data(), true, true};
  // Slanted triangles, so row starts fall between pixel centres, with graded colours and a
  // stretched, repeating bilinear texture; a mask under part of them.
  auto drawAll = [&](FrameBuffer& fb, const RectInt* limit) {
    Rasterizer r(fb);
    // Takes the state by value, so adding the limit leaves the caller's copy alone. Each draw goes
    // through it, the mask included.
    auto with = [&](DrawState st) {
      if (limit) st.hasLimit = true, st.limit = *limit;
      return st;
    };
    DrawState push;
    push.stencil = StencilMode::Push;
    push.colorWrite = false;
    ScreenVertex mask[3] = {{3.3f, 1.7f, Color::white()}, {231.9f, 28.2f, Color::white()}, {80.4f, 177.6f, Color::white()}};
    int32_t tri[3] = {0, 1, 2};
    r.DrawMesh(mask, tri, with(push));
    DrawState textured;
    textured.texture = &tex;
    ScreenVertex a[3] = {{0.4f, 0.6f, Color(1, 0.2f, 0.1f, 0.9f), 0.03f, 0.1f},
                         {239.2f, 70.7f, Color(0.1f, 1, 0.4f, 0.6f), 9.71f, 0.4f},
                         {42.9f, 179.3f, Color(0.3f, 0.5f, 1, 1), 0.6f, 6.93f}};
    r.DrawMesh(a, tri, with(textured));
    DrawState test;
    test.stencil = StencilMode::Test;
    test.stencilRef = 1;
    test.greyscale = true;
    ScreenVertex b[3] = {{5.5f, 175.1f, Color(1, 1, 0, 0.7f)}, {228.3f, 2.2f, Color(0, 1, 1, 0.4f)},
                         {230.8f, 164.4f, Color(1, 0, 1, 0.8f)}};
    r.DrawMesh(b, tri, with(test));
    // The outlined-text draw: a glyph rectangle inside the texture and a ring around it.
    ScreenVertex g[3] = {{20.2f, 30.7f, Color(0.2f, 0.2f, 0.2f, 1), 0.1f, 0.1f},
                         {200.6f, 60.3f, Color(0.2f, 0.2f, 0.2f, 1), 0.9f, 0.2f},
                         {90.1f, 150.9f, Color(0.2f, 0.2f, 0.2f, 1), 0.5f, 0.9f}};
    OutlineChannels ch;
    // The vertices' coordinates run from 0.1 to 0.9, beyond the 0.3 to 0.7 rectangle, so the
    // triangle covers both the glyph area and its surroundings.
    ch.rectMinU = 0.3f, ch.rectMinV = 0.3f, ch.rectMaxU = 0.7f, ch.rectMaxV = 0.7f;
    ch.width = 4;
    ch.outline = Color(0, 0.8f, 0, 1);
    const OutlineChannels channels[3] = {ch, ch, ch};
    r.DrawOutlinedMesh(g, channels, tri, with(textured));
  };
  FrameBuffer whole(W, H);
  whole.Clear(Color32(10, 20, 30, 255));
  drawAll(whole, nullptr);
  // The three limits are a block in the interior, a strip of full height along the left edge, and
  // a rectangle that runs past the buffer on the right and at the top.
  for (const RectInt limit : {RectInt{117, 39, 93, 84}, RectInt{0, 0, 5, H}, RectInt{140, 100, 500, 500}}) {
    SCOPED_TRACE(testing::Message() << limit.x << "," << limit.y << " " << limit.width << "x" << limit.height);
    FrameBuffer part(W, H);
    // Differs from the background, so pixels outside the limit can be told from ones the draw has
    // touched.
    const Color32 marker(1, 2, 3, 4);
    part.Clear(marker);
    // Inside the limit the background the whole draw started from.
    for (int y = limit.y; y < std::min(H, limit.yMax()); ++y)
      for (int x = limit.x; x < std::min(W, limit.xMax()); ++x) part.SetPixel(x, y, Color32(10, 20, 30, 255));
    // Blending reads what is already there, so the limited draw can match only because the area
    // inside was first reset to the same background.
    drawAll(part, &limit);
    // Counting gives one failure per limit instead of one for each of the 240 x 180 pixels.
    int differing = 0, touchedOutside = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool in = x >= limit.x && x < limit.xMax() && y >= limit.y && y < limit.yMax();
        if (in) differing += part.GetPixel(x, y) != whole.GetPixel(x, y);
        else touchedOutside += part.GetPixel(x, y) != marker;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(touchedOutside, 0);
  }
}

TEST(FrameBuffer, PngHasTheTopRowFirstAndReadPixelsTakesAScreenRectangle) {
  FrameBuffer fb(3, 2);
  fb.SetPixel(0, 0, Color32(255, 0, 0, 255));  // bottom-left
  fb.SetPixel(2, 1, Color32(0, 0, 255, 200));  // top-right
  auto png = fb.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  int w = 0, h = 0, n = 0;
  // Asking for four channels fixes the layout at four bytes per pixel, so a channel lies at (row x
  // 3 + column) x 4 + channel.
  unsigned char* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
  ASSERT_TRUE(data);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(data[(1 * 3 + 0) * 4 + 0], 255);  // PNG row 1 is the bottom row
  EXPECT_EQ(data[(0 * 3 + 2) * 4 + 2], 255);
  EXPECT_EQ(data[(0 * 3 + 2) * 4 + 3], 200);
  stbi_image_free(data);

  // Columns 1 to 3 of a buffer three wide: the last one lies outside and reads as zero. Rows come
  // bottom first, so element 4 is row 1, column 1 of the result.
  auto part = fb.ReadPixels({1, 0, 3, 2});
  ASSERT_EQ(part.size(), 6u);
  EXPECT_EQ(part[4], Color32(0, 0, 255, 200));      // (2, 1)
  EXPECT_EQ(part[2], Color32(0, 0, 0, 0));          // (3, 0): outside
  // The process id keeps test processes running at the same time from writing to the same file.
  auto path = std::filesystem::temp_directory_path() / ("fb_test_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(fb.WritePNG(path.string()));
  EXPECT_EQ(std::filesystem::file_size(path), png.size());
  std::filesystem::remove(path);
  EXPECT_FALSE(fb.WritePNG("/nonexistent-dir/x.png"));
}

}  // namespace
