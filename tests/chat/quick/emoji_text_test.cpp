// The first emoji text: what a text parses to (placeholders and their quad keys, with markup,
// blanks, unknown tags, codes, broken brackets and bad characters), parsing once per text and
// size, images laid over the placeholders and shared through the pools, and how it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/transform.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/ui/image.h"
#include "ui/image/image_pro.h"
#include "emoji_text_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace {

using namespace Trelm::Chat;
using Trelm::Chat::EmojiText;
using quickchattest::EmojiTextTest;

// Stands in the shown text for a picture at font size 24. The parse cases rely on their text being
// made at MakeText's default size of 24; another size would change the Size value and fail every
// case that replaces a tag.
const std::string kQ24 = "<quad Size=24 Width=1>";

// One parse case: the raw text given to SetText, the markup that text() must then return, and the
// tags expected, with an empty map where nothing is replaced.
struct ParseCase {
  const char* what;
  std::string text;
  std::string shown;
  // A key counts the drawn quads before the placeholder, not bytes or characters. In "a b{1f600}"
  // the blank draws none, so a and b are quads 0 and 1 and the picture gets key 2. Markup, tabs
  // and line breaks are not counted either, but literal braces are: "{}{1f600}" also gives key 2.
  std::map<int, std::string> tags;  // key -> sprite name
};

// Bad bytes collapse into a single U+FFFD, which counts as one quad, so the tag after a three-byte
// lone surrogate and the tag after a two-byte fragment both get key 1. A code that has no sprite
// still changes its brackets ("[A8]" becomes "{A8}"), while "[A]" and "[B7]" stay as typed.
TEST_F(EmojiTextTest, TextsParseToPlaceholdersKeyedByTheirQuad) {
  const std::vector<ParseCase> cases = {
      {"between letters", "ab{1f600}c", "ab" + kQ24 + "c", {{2, "1f600"}}},
      {"after a blank", "a b{1f600}", "a b" + kQ24, {{2, "1f600"}}},
      {"white colour before", "<color=#FFFFFFFF>ab{1f600}", "<color=#FFFFFFFF>ab" + kQ24, {{2, "1f600"}}},
      {"white colour after", "ab{1f600}<color=#FFFFFFFF>c</color>", "ab" + kQ24 + "<color=#FFFFFFFF>c</color>", {{2, "1f600"}}},
      {"closed colour before", "<color=#FF0000FF>a</color>b{1f600}", "<color=#FF0000FF>a</color>b" + kQ24, {{2, "1f600"}}},
      {"white colour closed before", "<color=#FFFFFFFF>a</color>{1f600}", "<color=#FFFFFFFF>a</color>" + kQ24, {{1, "1f600"}}},
      {"colour between two tags", "{1f600}<color=#FFFFFFFF>x</color> {A7}",
       kQ24 + "<color=#FFFFFFFF>x</color> " + kQ24, {{0, "1f600"}, {2, "A7"}}},
      {"unknown tag", "{nosuch}ab", "{nosuch}ab", {}},
      {"code with a sprite", "[A7]x", kQ24 + "x", {{0, "A7"}}},
      {"code without a sprite", "x[A8]", "x{A8}", {}},
      {"not a code", "[A]x[B7]", "[A]x[B7]", {}},
      {"tail after an unknown tag", "{1f600}{zz}tail", kQ24 + "{zz}tail", {{0, "1f600"}}},
      {"picture emoji", "hi\xF0\x9F\x98\xAC!", "hi" + kQ24 + "!", {{2, "1f62c"}}},
      {"picture emoji with a variation selector", "\xE2\x9C\x88\xEF\xB8\x8F{A7}", kQ24 + kQ24, {{0, "2708-fe0f"}, {1, "A7"}}},
      {"lone closing bracket first", "}{1f600}}x{", "}" + kQ24 + "}x{", {{1, "1f600"}}},
      {"nested opening bracket", "{{1f600}", "{" + kQ24, {{1, "1f600"}}},
      {"only brackets", "a}b{c", "a}b{c", {}},
      {"empty braces", "{}{1f600}", "{}" + kQ24, {{2, "1f600"}}},
      {"lone surrogate bytes", "\xED\xA0\x80{1f600}", "\xEF\xBF\xBD" + kQ24, {{1, "1f600"}}},
      {"cut four-byte character", "\xF0\x9F{1f600}", "\xEF\xBF\xBD" + kQ24, {{1, "1f600"}}},
      {"character outside the tables", "\xF0\x9F\xA6\x84{1f600}", "\xF0\x9F\xA6\x84" + kQ24, {{1, "1f600"}}},
      {"tabs and line breaks", "a\tb\nc\r\n{1f600}", "a\tb\nc\r\n" + kQ24, {{3, "1f600"}}},
  };
  // One text object takes the cases in turn, so a tag left over from the case before would show up
  // as an extra entry in the map comparison.
  EmojiText* t = MakeText({20, 300}, {600, 80});
  for (const auto& c : cases) {
    t->SetText(c.text);
    EXPECT_EQ(t->text(), c.shown) << c.what;
    std::map<int, std::string> got;
    for (const auto& [key, tag] : t->tags()) {
      got[key] = tag->name;
      EXPECT_EQ(tag->startIndex, key) << c.what;
      EXPECT_EQ(tag->quadText, kQ24) << c.what;
      EXPECT_EQ(tag->size, 24) << c.what;
      // The tag's width is the quad's Width factor times the font size: 1 x 24 = 24.
      EXPECT_FLOAT_EQ(tag->width, 24) << c.what;
    }
    EXPECT_EQ(got, c.tags) << c.what;
  }
}

// Tag identity is the probe here. Setting the same text must leave the very same tag in the map,
// while a new font size must put a different one there although the raw text has not changed.
TEST_F(EmojiTextTest, ATextIsParsedOnceAndAgainForANewSize) {
  EmojiText* t = MakeText({20, 300}, {600, 80});
  t->SetText("ab{1f600}c");
  ASSERT_EQ(t->tags().size(), 1u);
  const auto first = t->tags().at(2);
  t->SetText("ab{1f600}c");
  ASSERT_EQ(t->tags().size(), 1u);
  EXPECT_EQ(t->tags().at(2), first);  // the same tag: not parsed again
  EXPECT_EQ(t->rawText(), "ab{1f600}c");

  t->SetFontSize(30);
  Frame();  // the frame update sees the new size
  // The text was not set again, so the new tag has to come from the raw text the object keeps. Its
  // key is still 2, because the size does not change how many quads come before it.
  ASSERT_EQ(t->tags().size(), 1u);
  EXPECT_NE(t->tags().at(2), first);
  EXPECT_EQ(t->tags().at(2)->size, 30);
  EXPECT_EQ(t->text(), "ab<quad Size=30 Width=1>c");

  // Another text and back parses each time; the empty text clears.
  t->SetText("{A7}");
  EXPECT_EQ(t->tags().begin()->second->name, "A7");
  t->SetText("");
  EXPECT_EQ(t->text(), "");
}

// Follows the image objects through a whole cycle: laid out by one text, given back when it is
// emptied, then shared by two others. The free count is 2 after the first text lets go and 0 once
// the others hold three images between them. Settle() must follow a SetText that should show
// images, because they appear on a later frame than the setter; giving images back is checked
// straight after SetText.
TEST_F(EmojiTextTest, ImagesSitOnThePlaceholdersAndMoveThroughThePools) {
  EmojiText* a = MakeText({20, 300}, {600, 80}, 24, "TextA");
  a->SetText("ab{1f600}c{A7}d");
  Settle();
  auto images = a->images();
  ASSERT_EQ(images.size(), 2u);
  // Each image has its tag's sprite, size and place: the placeholder quad's lower-left corner
  // (from the text's lower-left corner) less a sixth of the size.
  a->cachedTextGenerator().Populate(a->text(), a->GetGenerationSettings(a->rectTransform()->rect().size()));
  const auto& verts = a->cachedTextGenerator().verts();
  const auto pivot = a->rectTransform()->pivot;
  const auto rect = a->rectTransform()->rect();
  std::vector<std::string> sprites;
  for (size_t k = 0; k < images.size(); ++k) {
    const auto& item = *images[k];
    ASSERT_NE(item.image.Get(), nullptr);
    ASSERT_NE(item.image.Get()->sprite(), nullptr);
    sprites.push_back(item.image.Get()->sprite()->name());
    EXPECT_EQ(item.obj.Get()->transform()->parent(), a->transform());
    EXPECT_TRUE(item.inUse);
    // The quads of "ab{1f600}c{A7}d" are a 0, b 1, the first picture 2, c 3 and the second picture
    // 4. With four vertices to a quad, the second picture's corners are verts 16 to 19.
    const int key = k == 0 ? 2 : 4;
    // Taking the minimum over the four corners finds the lower-left one without relying on the
    // order in which the generator writes them.
    float minX = 1e9f, minY = 1e9f;
    for (int c = 0; c < 4; ++c) {
      minX = std::min(minX, verts[key * 4 + c].position.x);
      minY = std::min(minY, verts[key * 4 + c].position.y);
    }
    const auto* r = item.rect.Get();
    // Vertex positions are measured from the text's pivot and the image's position from the text's
    // lower-left corner, so width times pivot is added: a pivot of 0.5 on the 600 wide text would
    // add 300. Vertically 4 is taken off, which is 24 / 6.
    EXPECT_FLOAT_EQ(r->anchoredPosition.x, minX + rect.width * pivot.x) << k;
    EXPECT_FLOAT_EQ(r->anchoredPosition.y, minY + rect.height * pivot.y - 4) << k;
    EXPECT_EQ(r->sizeDelta, engine::Vector2(24, 24));
  }
  EXPECT_EQ(sprites, (std::vector<std::string>{"1f600", "A7"}));

  // Emptied, the text gives its images back: they wait under their pool root.
  std::vector<engine::GameObject*> objects;
  // Collected before the text is emptied, so that the same objects can be recognised later under
  // the pool root and in the other texts.
  for (auto& i : images) objects.push_back(i->obj.Get());
  a->SetText("");
  EXPECT_TRUE(a->images().empty());
  EXPECT_EQ(EmojiText::FreeImageCount(), 2u);
  engine::GameObject* root = engine::GameObject::Find("EmojiTextPool/Image");
  ASSERT_NE(root, nullptr);
  for (auto* o : objects) {
    EXPECT_EQ(o->transform()->parent(), root->transform());
    EXPECT_EQ(o->rectTransform()->anchoredPosition, engine::Vector2(0, 0));
  }

  // Another text takes one of them; a third needs a new one only when the pool is empty.
  EmojiText* b = MakeText({20, 200}, {600, 80}, 24, "TextB");
  b->SetText("{1f600}");
  EmojiText* c = MakeText({20, 100}, {600, 80}, 24, "TextC");
  c->SetText("x{A7}y{1f600}");
  Settle();
  ASSERT_EQ(b->images().size(), 1u);
  ASSERT_EQ(c->images().size(), 2u);
  std::vector<engine::GameObject*> used = {b->images()[0]->obj.Get(), c->images()[0]->obj.Get(), c->images()[1]->obj.Get()};
  // The pool held 2 objects and the two texts need 1 + 2 = 3, so exactly two of those in use must
  // be old ones, whichever text they went to.
  EXPECT_EQ(std::count_if(used.begin(), used.end(),
                          [&](engine::GameObject* o) { return std::find(objects.begin(), objects.end(), o) != objects.end(); }),
            2);
  EXPECT_EQ(b->images()[0]->obj.Get()->transform()->parent(), b->transform());
  EXPECT_EQ(EmojiText::FreeImageCount(), 0u);

  // A changed text lays its images out again from the pool: the same objects come back.
  const std::vector<engine::GameObject*> before = {c->images()[0]->obj.Get(), c->images()[1]->obj.Get()};
  // The pictures move from keys 1 and 3 to keys 2 and 4, so both have to be placed again. The two
  // objects may swap places on their way through the pool, which is why both lists are sorted
  // before they are compared.
  c->SetText("xx{A7}y{1f600}z");
  Settle();
  ASSERT_EQ(c->images().size(), 2u);
  std::vector<engine::GameObject*> after = {c->images()[0]->obj.Get(), c->images()[1]->obj.Get()};
  std::sort(after.begin(), after.end());
  auto sortedBefore = before;
  std::sort(sortedBefore.begin(), sortedBefore.end());
  EXPECT_EQ(after, sortedBefore);
  EXPECT_EQ(EmojiText::FreeImageCount(), 0u);
}

// The images are children of the text, so they go with it while the shared pools live on. The
// second text asks for the same two sprites in the other order; a pool that handed out entries of
// the gone text would fail the alive() check.
TEST_F(EmojiTextTest, ADestroyedTextTakesItsImagesAndThePoolsGoOn) {
  EmojiText* a = MakeText({20, 300}, {600, 80}, 24, "TextA");
  a->SetText("{1f600}{A7}");
  Settle();
  ASSERT_EQ(a->images().size(), 2u);
  engine::Object::Destroy(a->gameObject());
  Frame();
  // A second text (a window opened again) gets live images, not the gone ones.
  EmojiText* b = MakeText({20, 300}, {600, 80}, 24, "TextB");
  b->SetText("{A7}{1f600}");
  Settle();
  ASSERT_EQ(b->images().size(), 2u);
  for (const auto& item : b->images()) {
    // Asserted before the object is used, because the next lines dereference what obj.Get()
    // returns.
    ASSERT_TRUE(item->alive());
    EXPECT_EQ(item->obj.Get()->transform()->parent(), b->transform());
    EXPECT_TRUE(item->obj.Get()->activeInHierarchy());
  }
}

TEST_F(EmojiTextTest, LooksLikeLettersWithEmojiPicturesBetweenThem) {
  EmojiText* t = MakeText({100, 300}, {700, 60}, 24, "Shot");
  t->SetText("ab{1f600}cd [A7] ef");
  Settle();
  auto png = testsupport::Screenshot("emoji_text");
  ASSERT_NE(png, nullptr);
  const engine::RectInt area = testsupport::ScreenRectOf(t);
  const auto px = engine::ScreenCapture::ReadScreenPixels(area);
  // Pixels lie row by row, so column x of row y is at y * width + x, counted from the corner of
  // the text's area and not of the screen.
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * area.width + x]; };
  // The three colour tests cannot overlap: red needs r above 200, blue needs r below 60 with b
  // above 200, and ink needs every channel below 90. The text colour of 0.1 comes out near 26 a
  // channel, well inside the ink limit.
  auto isRed = [](engine::Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; };
  auto isBlue = [](engine::Color32 c) { return c.b > 200 && c.r < 60 && c.g < 80; };
  auto isInk = [](engine::Color32 c) { return c.r < 90 && c.g < 90 && c.b < 90; };
  // The bounding boxes of the two pictures and of the letters' ink in columns.
  struct Box {
    // The box starts inside out, so the first Add sets all four sides. A colour that is not found
    // leaves a width of -1 - 2^30 + 1, a large negative number that fails the check for 24.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void Add(int x, int y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y); }
  } red, blue;
  std::vector<int> inkColumns;
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) {
      if (isRed(at(x, y))) red.Add(x, y);
      if (isBlue(at(x, y))) blue.Add(x, y);
      // One entry for each ink pixel, so a column crossed by a tall stroke is listed many times
      // and the counts below are in pixels, not columns.
      if (isInk(at(x, y))) inkColumns.push_back(x);
    }
  // Each picture is a full 24 x 24 square.
  EXPECT_EQ(red.x1 - red.x0 + 1, 24);
  EXPECT_EQ(red.y1 - red.y0 + 1, 24);
  EXPECT_EQ(blue.x1 - blue.x0 + 1, 24);
  EXPECT_EQ(blue.y1 - blue.y0 + 1, 24);
  ASSERT_FALSE(inkColumns.empty());
  // Letters before the red picture, between the two, and after the blue one; none under them.
  auto inkIn = [&](int from, int to) {
    return std::count_if(inkColumns.begin(), inkColumns.end(), [&](int x) { return x >= from && x <= to; });
  };
  EXPECT_GT(inkIn(0, red.x0 - 1), 20);
  EXPECT_GT(inkIn(red.x1 + 1, blue.x0 - 1), 20);
  EXPECT_GT(inkIn(blue.x1 + 1, area.width - 1), 20);
  // These ranges cover the full height of the area, so ink above or below a picture counts as
  // well.
  EXPECT_EQ(inkIn(red.x0, red.x1), 0);
  EXPECT_EQ(inkIn(blue.x0, blue.x1), 0);
  EXPECT_LT(red.x1, blue.x0);
  // Both on the one line, level with each other.
  EXPECT_EQ(red.y0, blue.y0);
}

// Takes each kind through the life of a pooled item: Init puts the object under the text,
// SetActive(true) marks it used, and SetActive(false) sends it to the root that PoolRootName()
// names. The two lists run in parallel, so index 3 is the emoji item in the last check of the
// loop.
TEST_F(EmojiTextTest, EveryItemKindWaitsUnderItsOwnPoolRoot) {
  EmojiText* t = MakeText({20, 300}, {600, 80});
  auto tpl = engine::Resources::Load<engine::Template>(TagData::kItemTemplate);
  ASSERT_NE(tpl, nullptr);
  std::vector<std::shared_ptr<CacheItem>> kinds = {std::make_shared<CacheImage>(), std::make_shared<CacheButton>(),
                                                   std::make_shared<CacheDummyImage>(), std::make_shared<CacheEmoji>()};
  const std::vector<std::string> roots = {"EmojiTextPool/Image", "EmojiTextPool/Button", "EmojiTextPool/DummyImage",
                                          "EmojiTextPool/Emoji"};
  for (size_t k = 0; k < kinds.size(); ++k) {
    auto& item = *kinds[k];
    EXPECT_EQ(item.PoolRootName(), roots[k]);
    engine::GameObject* go = tpl->Instantiate(nullptr);
    // Pivot and scale get values that Init has to undo, so the checks after it cannot pass on the
    // template's own settings.
    go->rectTransform()->SetPivot({0.5f, 0.5f});
    go->transform()->SetLocalScale({2, 2, 2});
    item.Init(go, t->transform());
    EXPECT_EQ(go->transform()->parent(), t->transform()) << k;
    // Placed from the text's lower-left corner: pivot and anchors at (0, 0), scale one.
    EXPECT_EQ(go->rectTransform()->pivot, engine::Vector2(0, 0)) << k;
    EXPECT_EQ(go->rectTransform()->anchorMin, engine::Vector2(0, 0)) << k;
    EXPECT_EQ(go->rectTransform()->anchorMax, engine::Vector2(0, 0)) << k;
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3::one()) << k;
    // An offset other than zero, so that the return to (0, 0) on release can be seen.
    go->rectTransform()->SetAnchoredPosition({40, 12});
    item.SetActive(true);
    EXPECT_TRUE(item.inUse);
    item.SetActive(false);
    EXPECT_FALSE(item.inUse);
    engine::GameObject* root = engine::GameObject::Find(roots[k]);
    ASSERT_NE(root, nullptr) << roots[k];
    EXPECT_EQ(go->transform()->parent(), root->transform()) << k;
    EXPECT_EQ(go->rectTransform()->anchoredPosition, engine::Vector2(0, 0)) << k;
    // Only the emoji item hides its object as well.
    EXPECT_EQ(go->activeSelf(), k != 3) << k;
  }
  // The items have been released by now, and their component handles must still be there for the
  // next use.
  auto* button = dynamic_cast<CacheButton*>(kinds[1].get());
  EXPECT_NE(button->button.Get(), nullptr);
  EXPECT_NE(button->image.Get(), nullptr);
  EXPECT_NE(dynamic_cast<CacheDummyImage*>(kinds[2].get())->button.Get(), nullptr);
}

TEST_F(EmojiTextTest, GifHooksTellGifPathsAndKeyImagesByTheirId) {
  struct PathCase {
    const char* path;
    bool gif;
  };
  // What counts is a lower-case ".gif" at the very end: "a.GIF" and "a.gif.png" do not match, nor
  // does "gif" without its dot.
  for (const PathCase& c : std::vector<PathCase>{{"Emoji/a.gif", true}, {"a.GIF", false}, {"a.gif.png", false},
                                                 {"gif", false}, {"", false}, {"dir.gif/a", false}})
    EXPECT_EQ(GIFExtensionMethod::IsGifPath(c.path), c.gif) << c.path;
  auto* go = engine::GameObject::CreateUI("Gif", canvas->transform());
  auto* image = go->AddComponent<Trelm::UGUIPro::ImagePro>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(GIFExtensionMethod::GetGifKey(image), std::to_string(image->GetInstanceID()));
  EXPECT_EQ(GIFExtensionMethod::GetGifKey(nullptr), "");
  // Stopping a picture that plays nothing leaves it as it was.
  image->SetSprite(Trelm::Chat::EmojiHelper::GetSprite("A7"));
  GIFExtensionMethod::StopGif(image);
  // The null beside the image has to be passed over.
  GIFExtensionMethod::StopGifs({image, nullptr});
  EXPECT_EQ(image->sprite(), Trelm::Chat::EmojiHelper::GetSprite("A7"));
}

}  // namespace
