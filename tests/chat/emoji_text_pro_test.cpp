// The emoji text renderer: what it shows for a text, on which glyph each tag lands, and where
// its items go, checked against the engine generator's own placeholder quads.
#include <gmock/gmock.h>

#include <optional>
#include <set>

#include "emoji_fixture.h"
#include "engine/resources/resources.h"
#include "engine/ui/text_generator.h"
#include "loopback/temp_dir.h"
#include "support/log_capture.h"

namespace {

using namespace chattest;

// The lower-left corner of glyph quad `g` as the engine lays the shown text out, in the
// rectangle's lower-left frame; nullopt when there is no such quad.
struct Quad {
  engine::Vector2 lowerLeft, size;
};
std::optional<Quad> EngineQuad(Trelm_EmojiTextPro* t, int g) {
  engine::TextGenerator gen;
  auto* rt = t->rectTransform();
  gen.Populate(t->text(), t->GetGenerationSettings(rt->rect().size()));
  const auto& v = gen.verts();
  if (static_cast<size_t>(g * 4 + 3) >= v.size()) return std::nullopt;
  const auto& tl = v[static_cast<size_t>(g * 4)];
  const auto& br = v[static_cast<size_t>(g * 4 + 2)];
  Quad q;
  q.lowerLeft = {tl.position.x + rt->rect().width * rt->pivot.x, br.position.y + rt->rect().height * rt->pivot.y};
  q.size = {br.position.x - tl.position.x, tl.position.y - br.position.y};
  return q;
}

class EmojiTextProTest : public EmojiTest {};

TEST_F(EmojiTextProTest, TagsBecomePlaceholdersOnTheirGlyphsAndItemsSitOnThem) {
  struct Tag {
    int index;
    EmojiType type;
    float w, h;
  };
  struct Case {
    std::string text;
    bool player;
    std::string shown;
    std::vector<Tag> tags;
  };
  const Case cases[] = {
      {"ab{Emoji_0GIF}c", true, "ab<quad Size=20 Width=1.2>c", {{2, EmojiType::GIFEmoji, 24, 24}}},
      {"a b{1f62c}", true, "a b<quad Size=20 Width=1.2>", {{2, EmojiType::MobileEmoji, 24, 24}}},
      {"<color=#ff0000>x</color>{1f62c}", false, "<color=#ff0000>x</color><quad Size=20 Width=1.2>",
       {{1, EmojiType::MobileEmoji, 24, 24}}},
      // Markup other than colours takes no glyph either (operator texts).
      {"<b>ok</b> <size=30>x</size>{CoustemEmoji_05Static}", false,
       "<b>ok</b> <size=30>x</size><quad Size=20 Width=1.2>", {{3, EmojiType::StaticEmoji, 24, 24}}},
      {"{abc}", true, "{abc}", {}},
      {"{Emoji_0GIF}x{abc}", true, "<quad Size=20 Width=1.2>x{abc}", {{0, EmojiType::GIFEmoji, 24, 24}}},
      {"{Emoji_0GIF}}", true, "<quad Size=20 Width=1.2>}", {{0, EmojiType::GIFEmoji, 24, 24}}},
      {"a}b{", true, "a}b{", {}},
      {"x{Button#b1}y{Video#v1}", true, "x<quad Size=20 Width=3>y<quad Size=20 Width=1.5>",
       {{1, EmojiType::Button, 60, 60}, {3, EmojiType::Video, 30, 20}}},
      {"\xE2\x9C\x88\xEF\xB8\x8F!", true, "<quad Size=20 Width=1.2>\xEF\xB8\x8F!", {{0, EmojiType::MobileEmoji, 24, 24}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto* t = MakeText({100, 300}, {400, 100});
    t->SetPlayerText(c.player);
    t->SetText(c.text);
    Settle();
    EXPECT_EQ(t->text(), c.shown);
    ASSERT_EQ(t->emojiData().size(), c.tags.size());
    ASSERT_EQ(t->items().size(), c.tags.size());
    size_t k = 0;
    for (const auto& [index, data] : t->emojiData()) {
      const Tag& want = c.tags[k];
      EXPECT_EQ(index, want.index);
      EXPECT_EQ(data->emojiType, want.type);
      auto q = EngineQuad(t, want.index);
      ASSERT_TRUE(q.has_value());
      // The engine's quad at that index is the placeholder: font size high, ratio wide.
      EXPECT_FLOAT_EQ(q->size.y, 20.0f);
      EXPECT_FLOAT_EQ(q->size.x, want.type == EmojiType::Button ? 60.0f : want.type == EmojiType::Video ? 30.0f : 24.0f);
      auto* view = t->items()[k]->mRect.Get();
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->transform()->parent(), t->transform());
      EXPECT_FLOAT_EQ(view->sizeDelta.x, want.w);
      EXPECT_FLOAT_EQ(view->sizeDelta.y, want.h);
      EXPECT_FLOAT_EQ(view->anchoredPosition.x, q->lowerLeft.x);
      EXPECT_FLOAT_EQ(view->anchoredPosition.y, q->lowerLeft.y - (7 + (want.h - 20) * 0.5f));
      ++k;
    }
    engine::Object::Destroy(t->gameObject());
    Frame();
  }
}

TEST_F(EmojiTextProTest, PlayerTextCannotOpenMarkupAndKeepsTheGlyphIndex) {
  auto* t = MakeText({100, 300}, {400, 100});
  t->SetText("<b>x</b>{1f62c}<color=red>y");
  Settle();
  ASSERT_EQ(t->emojiData().size(), 1u);
  // "<b>x</b>" shows as typed: eight glyphs before the emoji.
  EXPECT_EQ(t->emojiData().begin()->first, 8);
  auto q = EngineQuad(t, 8);
  ASSERT_TRUE(q.has_value());
  EXPECT_FLOAT_EQ(q->size.x, 24.0f);
  // Every typed character makes a glyph; none is bold or coloured.
  engine::TextGenerator gen;
  gen.Populate(t->text(), t->GetGenerationSettings(t->rectTransform()->rect().size()));
  EXPECT_EQ(gen.vertexCount() / 4, 8 + 1 + 12);
  for (const auto& v : gen.verts()) EXPECT_EQ(engine::Color32(v.color), engine::Color32(t->color()));
}

TEST_F(EmojiTextProTest, TheSameTextIsParsedOnceUnlessItIsAnInputText) {
  auto* t = MakeText({100, 300}, {400, 100});
  t->SetText("a{1f62c}");
  Settle();
  auto first = t->emojiData().begin()->second;
  t->SetText("a{1f62c}");
  EXPECT_EQ(t->emojiData().begin()->second, first);
  t->SetRect(t->rectTransform());
  t->SetText("a{1f62c}");
  EXPECT_NE(t->emojiData().begin()->second, first);
}

TEST_F(EmojiTextProTest, AFontSizeChangeResizesTheItemsAndThePlaceholders) {
  auto* t = MakeText({100, 300}, {400, 100});
  t->SetText("ab{Emoji_0GIF}");
  Settle();
  t->SetFontSize(30);
  Settle();
  EXPECT_EQ(t->text(), "ab<quad Size=30 Width=1.2>");
  ASSERT_EQ(t->items().size(), 1u);
  auto* view = t->items()[0]->mRect.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->sizeDelta.x, 36.0f);
  auto q = EngineQuad(t, 2);
  ASSERT_TRUE(q.has_value());
  EXPECT_FLOAT_EQ(q->size.x, 36.0f);
  EXPECT_FLOAT_EQ(view->anchoredPosition.x, q->lowerLeft.x);
}

TEST_F(EmojiTextProTest, AnEmptyTextClearsTheItemsAndReturnsTheirViews) {
  auto* t = MakeText({100, 300}, {400, 100});
  t->SetText("{1f62c}{Emoji_0GIF}");
  Settle();
  ASSERT_EQ(t->items().size(), 2u);
  ASSERT_NE(t->items()[0]->mView.Get(), nullptr);
  ASSERT_NE(Trelm_ObjPooledObject::root(), nullptr);
  t->SetText("");
  EXPECT_EQ(Trelm_ObjPooledObject::PooledCount(EmojiType::MobileEmoji), 1u);
  Settle();
  EXPECT_TRUE(t->items().empty());
  EXPECT_EQ(t->text(), "");
  EXPECT_EQ(Trelm_ObjPooledObject::PooledCount(EmojiType::MobileEmoji), 1u);
  EXPECT_EQ(Trelm_ObjPooledObject::PooledCount(EmojiType::GIFEmoji), 1u);
  // Given out again, a pooled view is reused.
  t->SetText("{1f62c}");
  Settle();
  EXPECT_EQ(Trelm_ObjPooledObject::PooledCount(EmojiType::MobileEmoji), 0u);
  // Destroying the text recycles its items; their views go with the text's hierarchy and
  // the pool hands out a fresh one afterwards.
  auto item = t->items()[0];
  engine::Object::Destroy(t->gameObject());
  Frames(2);
  EXPECT_TRUE(item->isRecycled);
  EXPECT_EQ(item->mView.Get(), nullptr);
  EXPECT_EQ(Trelm_ObjPooledObject::PooledCount(EmojiType::MobileEmoji), 0u);
  EXPECT_NE(Trelm_ObjPooledObject::GetObject(EmojiType::MobileEmoji), nullptr);
}

TEST_F(EmojiTextProTest, CullingCutsWholeTagsAndShowsTheCutTextOneFrameLater) {
  // One line of 20 points fits; the text needs several.
  auto* t = MakeText({100, 300}, {120, 26});
  t->isFoceCullText = true;
  Frame();  // started: its own rectangle is the cull rectangle
  t->isFoceCullText = true;
  t->SetText("one two {1f62c} three four five six {Emoji_0GIF} seven");
  EXPECT_EQ(t->text(), "");
  EXPECT_TRUE(t->culled());
  Frame();
  const std::string cut = t->text();
  EXPECT_FALSE(cut.empty());
  EXPECT_LE(t->preferredHeight(), 26.0f);
  // No half tag: every "<" is closed, and the text is the start of the full one.
  EXPECT_EQ(std::count(cut.begin(), cut.end(), '<'), std::count(cut.begin(), cut.end(), '>'));
  EXPECT_EQ(std::string("one two <quad Size=20 Width=1.2> three four five six <quad Size=20 Width=1.2> seven").rfind(cut, 0), 0u);

  // A text that cannot fit in 300 cuts is shown whole.
  auto* tiny = MakeText({100, 100}, {5, 2}, 20, "Tiny");
  Frame();
  tiny->isFoceCullText = true;
  std::string longText(400, 'w');
  tiny->SetText(longText);
  EXPECT_FALSE(tiny->culled());
  EXPECT_EQ(tiny->text(), longText);
}

TEST_F(EmojiTextProTest, AHyperlinkOverTwoLinesGetsTwoRectanglesAndTwoItems) {
  auto* t = MakeText({100, 300}, {300, 100});
  t->SetText("see {Urlhttps://www.korvel-link.example/news} now");
  Settle();
  {
    // The engine wraps the link's glyphs (3 to 38) over exactly two lines.
    std::set<float> lineTops;
    for (int g = 3; g < 39; ++g) lineTops.insert(EngineQuad(t, g)->lowerLeft.y + EngineQuad(t, g)->size.y);
    ASSERT_GE(lineTops.size(), 2u);
  }
  ASSERT_EQ(t->emojiData().size(), 1u);
  const auto& link = *t->emojiData().begin()->second;
  EXPECT_EQ(link.index, 3);
  EXPECT_EQ(link.glyphCount, 36);
  EXPECT_THAT(t->text(), ::testing::HasSubstr("<color=#009900FF>https://www.korvel-link.example/news</color>"));
  ASSERT_EQ(link.linkRects.size(), 2u);
  ASSERT_EQ(t->items().size(), 2u);
  EXPECT_GT(link.linkRects[0][1], link.linkRects[1][3] - 1);  // the second line is below the first
  for (size_t i = 0; i < 2; ++i) {
    auto* r = t->items()[i]->mRect.Get();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->anchoredPosition.x, link.linkRects[i][0]);
    EXPECT_FLOAT_EQ(r->sizeDelta.x, link.linkRects[i][2] - link.linkRects[i][0]);
  }
}

TEST_F(EmojiTextProTest, LinksOffTheAllowListShowAsColouredTextWithoutItems) {
  auto* t = MakeText({100, 300}, {600, 100});
  t->SetText("{Urlhttps://survey-host.evil.example/x} {Urlhttp://www.korvel-link.example/news} {Urljavascript:alert(1)}");
  Settle();
  EXPECT_TRUE(t->emojiData().empty());
  EXPECT_TRUE(t->items().empty());
  EXPECT_THAT(t->text(), ::testing::HasSubstr("<color=#0000ffff>https://survey-host.evil.example/x</color>"));
}

TEST_F(EmojiTextProTest, BadInputShowsPlainTextAndNeverCrashes) {
  testsupport::LogCapture log;
  auto* t = MakeText({100, 300}, {400, 100});
  const std::string lone = "\xED\xA0\xBD x";  // a lone high surrogate in UTF-8 form
  for (const std::string& s : {std::string("{Emoji_99GIF} x"), std::string("{ab<c"), std::string("<<<{{{"),
                              std::string("{Button#nope}{Video#nope}"), lone}) {
    t->SetText(s);
    Settle();
  }
  EXPECT_EQ(log.Count("该GIF表情不存在 emojikey：Emoji_99"), 1u);
  EXPECT_EQ(t->text(), "\xEF\xBF\xBD x");  // the lone half became U+FFFD
  t->SetText("{Button#nope}{Video#nope}");
  Settle();
  EXPECT_EQ(t->items().size(), 2u);  // the unknown button and video still hold their places
  Frames(10);
}

TEST_F(EmojiTextProTest, WithoutTheAssetTagsStayTextAndNothingBreaks) {
  testsupport::LogCapture log;
  const auto saved = engine::Resources::Root();
  testsupport::TempDir empty;
  engine::Resources::SetRoot(empty.path());
  Trelm_EmojiManager::ResetForTests();
  EXPECT_FALSE(Trelm_EmojiManager::Instance()->hasAsset());
  EXPECT_EQ(log.Count("Trelm_EmojiAssetData"), 1u);
  auto* t = MakeText({100, 300}, {400, 100});
  t->SetText("a {1f62c} \xF0\x9F\x98\xAC {Emoji_0GIF}");
  Settle();
  // No device emoji are known; the GIF keeps its place but has neither frames nor a view.
  EXPECT_EQ(t->text(), "a {1f62c} \xF0\x9F\x98\xAC <quad Size=20 Width=1.2>");
  ASSERT_EQ(t->items().size(), 1u);
  EXPECT_EQ(t->items()[0]->mView.Get(), nullptr);
  engine::Resources::SetRoot(saved);
  Trelm_EmojiManager::ResetForTests();
}

TEST_F(EmojiTextProTest, AMissingTemplateLeavesTheItemWithoutAView) {
  testsupport::LogCapture log;
  EXPECT_EQ(Trelm_ObjPooledObject::CreateObject(static_cast<EmojiType>(9)), nullptr);
  EXPECT_EQ(log.Count("Prefab not find ！ 预制体路径不存在  Path:"), 1u);
}

TEST_F(EmojiTextProTest, PoolsMakeNewObjectsAfterClearingAndDestroyWithoutARoot) {
  Trelm_EmojiManager::Instance();
  engine::GameObject* a = Trelm_ObjPooledObject::GetObject(EmojiType::MobileEmoji);
  ASSERT_NE(a, nullptr);
  engine::Weak<engine::GameObject> wa = a;
  Trelm_ObjPooledObject::RecycleObject(a, EmojiType::MobileEmoji);
  Trelm_ObjPooledObject::ClearPool();
  Frame();
  EXPECT_EQ(wa.Get(), nullptr);
  engine::GameObject* b = Trelm_ObjPooledObject::GetObject(EmojiType::MobileEmoji);
  ASSERT_NE(b, nullptr);
  engine::Weak<engine::GameObject> wb = b;
  engine::Object::Destroy(Trelm_ObjPooledObject::root()->gameObject());
  Frame();
  ASSERT_EQ(Trelm_ObjPooledObject::root(), nullptr);
  Trelm_ObjPooledObject::RecycleObject(b, EmojiType::MobileEmoji);
  Frame();
  EXPECT_EQ(wb.Get(), nullptr);
  EXPECT_EQ(Trelm_ObjPooledObject::PooledCount(EmojiType::MobileEmoji), 0u);
}

}  // namespace
