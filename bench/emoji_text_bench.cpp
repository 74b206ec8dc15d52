// A chat line with 10 emoji tags (device emoji, GIF, still emoji, links) set on a
// Trelm_EmojiTextPro and turned into its mesh and inline items, against the engine's plain
// Text laying out and meshing the same line with its tags taken out (BM_PlainTextLine, the
// yardstick). Target: at most twice the yardstick's time. For reference: BM_PlainTextShownWords
// (the line as a reader sees its words: tags out, each link's address kept, since the emoji
// text draws every letter of it) and BM_PlainTextShownForm (the plain Text on the emoji text's
// own markup: the floor under the emoji text's time).
#include <benchmark/benchmark.h>

#include <string>

#include "chat/emojipro/emoji_text_pro.h"
#include "core/util/utf16.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "support/ui_builders.h"

namespace {

using namespace Trelm_EmojiFramework;

const std::string kGrin = "\xF0\x9F\x98\xAC";  // U+1F62C, found by the device emoji table

const std::string kPieces[] = {kGrin, "{Emoji_0GIF}", "{CoustemEmoji_05Static}",
                               "{Urlhttps://www.korvel-link.example/news}", kGrin, "{Emoji_0GIF}",
                               "{CoustemEmoji_05Static}", kGrin, "{Emoji_0GIF}",
                               "{Urlhttps://www.korvel-link.example/news}"};

std::string ShownWords(std::string line);

// Words and the ten tags in turn, padded to 200 UTF-16 units of shown words.
std::string Line(char variant) {
  std::string out(1, variant);
  for (const auto& p : kPieces) out += " chat words " + p;
  while (core::Utf16Length(ShownWords(out)) < 200) out += " pad";
  return out;
}

// The same line with its tags taken out.
std::string WithoutTags(std::string line) {
  for (const auto& p : kPieces)
    if (auto at = line.find(p); at != std::string::npos) line.erase(at, p.size());
  return line;
}

// The same line as a reader sees its words: the tags taken out, a link's address kept as the
// words it shows (the emoji text draws every letter of it).
std::string ShownWords(std::string line) {
  constexpr std::string_view kUrl = "{Url";
  for (const auto& p : kPieces)
    if (auto at = line.find(p); at != std::string::npos) {
      if (p.rfind(kUrl, 0) == 0) line.replace(at, p.size(), p.substr(kUrl.size(), p.size() - kUrl.size() - 1));
      else line.erase(at, p.size());
    }
  return line;
}

struct Scene {
  testsupport::LogCapture quiet;
  testsupport::FakeClock clock;
  engine::Runtime runtime{engine::RuntimeOptions{&clock, &clock}};
  engine::Canvas* canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
  template <class T>
  T* Make() {
    auto* go = testsupport::PlaceUI("Line", canvas->transform(), {20, 100}, {700, 300});
    auto* t = go->AddComponent<T>();
    t->SetFontSize(24);
    return t;
  }
};

void BM_EmojiTextProLine(benchmark::State& state) {
  Scene s;
  Trelm_EmojiManager::Instance();
  auto* t = s.Make<Trelm_EmojiTextPro>();
  const std::string a = Line('a'), b = Line('b');
  bool flip = false;
  for (auto _ : state) {
    t->SetText((flip = !flip) ? a : b);
    t->Rebuild();
    t->RebuildItems();
    benchmark::DoNotOptimize(t->items().size());
  }
  if (t->items().size() < 10) state.SkipWithError("the line's items were not made");
  Trelm_EmojiManager::ResetForTests();
}
BENCHMARK(BM_EmojiTextProLine)->Unit(benchmark::kMicrosecond);

void BM_PlainTextLine(benchmark::State& state) {
  Scene s;
  auto* t = s.Make<engine::Text>();
  const std::string a = WithoutTags(Line('a')), b = WithoutTags(Line('b'));
  bool flip = false;
  for (auto _ : state) {
    t->SetText((flip = !flip) ? a : b);
    t->Rebuild();
    benchmark::DoNotOptimize(t->mesh());
  }
}
BENCHMARK(BM_PlainTextLine)->Unit(benchmark::kMicrosecond);

void BM_PlainTextShownWords(benchmark::State& state) {
  Scene s;
  auto* t = s.Make<engine::Text>();
  const std::string a = ShownWords(Line('a')), b = ShownWords(Line('b'));
  bool flip = false;
  for (auto _ : state) {
    t->SetText((flip = !flip) ? a : b);
    t->Rebuild();
    benchmark::DoNotOptimize(t->mesh());
  }
}
BENCHMARK(BM_PlainTextShownWords)->Unit(benchmark::kMicrosecond);

// For reference: the plain Text meshing the emoji text's shown form (placeholders and link
// colours are markup the generator must read), the floor under the emoji text's time.
void BM_PlainTextShownForm(benchmark::State& state) {
  Scene s;
  Trelm_EmojiManager::Instance();
  auto* probe = s.Make<Trelm_EmojiTextPro>();
  probe->SetText(Line('a'));
  const std::string a = probe->text();
  probe->SetText(Line('b'));
  const std::string b = probe->text();
  auto* t = s.Make<engine::Text>();
  bool flip = false;
  for (auto _ : state) {
    t->SetText((flip = !flip) ? a : b);
    t->Rebuild();
    benchmark::DoNotOptimize(t->mesh());
  }
  Trelm_EmojiManager::ResetForTests();
}
BENCHMARK(BM_PlainTextShownForm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
