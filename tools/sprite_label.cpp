// Content tooling: writes a label onto a sprite picture, centred, in the stock UI font, for
// sprites whose picture carries its own text (the hall's quick-start tips). The text is laid
// out by the engine's text generator and its glyphs are blended from the font's atlas, as the
// client draws a label.
//
//   sprite_label IN.png OUT.png TEXT SIZE [R G B]     (colour 0..255, default white)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/frame_buffer.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/font.h"
#include "engine/ui/text_generator.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: sprite_label IN.png OUT.png TEXT SIZE [R G B]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 8) return Usage();
  const std::string in = argv[1], out = argv[2], text = argv[3];
  const int size = std::atoi(argv[4]);
  if (size < 4 || size > 200) return Usage();
  engine::Color32 colour(255, 255, 255, 255);
  if (argc == 8)
    colour = engine::Color32(static_cast<uint8_t>(std::clamp(std::atoi(argv[5]), 0, 255)),
                             static_cast<uint8_t>(std::clamp(std::atoi(argv[6]), 0, 255)),
                             static_cast<uint8_t>(std::clamp(std::atoi(argv[7]), 0, 255)), 255);

  std::ifstream file(in, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto picture = engine::Texture2D::Decode(in, bytes);
  if (!picture) {
    std::fprintf(stderr, "sprite_label: %s is not a picture\n", in.c_str());
    return 1;
  }
  auto font = engine::Font::GetDefault();
  if (!font) return 1;

  const int w = picture->width(), h = picture->height();
  engine::TextGenerationSettings settings;
  settings.font = font;
  settings.fontSize = size;
  settings.richText = false;
  settings.textAnchor = engine::TextAnchor::MiddleCenter;
  settings.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
  settings.generationExtents = {static_cast<float>(w), static_cast<float>(h)};
  settings.pivot = {0.5f, 0.5f};
  engine::TextGenerator generator;
  generator.Populate(text, settings);
  const auto& verts = generator.verts();

  // The glyphs' coverage alone (white on black), on whole pixels, then blended in the colour.
  engine::FrameBuffer cover(w, h);
  cover.Clear({0, 0, 0, 255});
  engine::DrawGlyphCoverage(cover, verts, *font, {std::round(w / 2.0f), std::round(h / 2.0f)});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int k = cover.GetPixel(x, y).r;
      if (k == 0) continue;
      const engine::Color32 p = picture->GetPixel32(x, y);
      auto mix = [k](int from, int to) { return static_cast<uint8_t>((from * (255 - k) + to * k) / 255); };
      picture->SetPixel32(x, y, engine::Color32(mix(p.r, colour.r), mix(p.g, colour.g), mix(p.b, colour.b), p.a));
    }
  picture->Apply(false);
  const auto png = picture->EncodeToPNG();
  std::ofstream o(out, std::ios::binary);
  o.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!o) {
    std::fprintf(stderr, "sprite_label: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
