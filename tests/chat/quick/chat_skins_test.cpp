// Chat bubbles with their skins from packed bundles, the tail mirroring, and the world-chosen
// text colour and sprite.
#include <gtest/gtest.h>

#include "chat/quick/chat_skins.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "quick_fixture.h"

namespace {

using namespace Trelm::Chat;

// Drives BubbleCtrl and the two world-dependent skin components on hand-built UI objects instead
// of templates. A bubble test builds the object tree, calls LoadBubble, then runs frames until the
// asynchronous answer has come, because a skin is not there when the call returns. It then
// compares the default image and arrow with what hangs under skinNode. The last test needs no
// request: it sets the static current world first and reads the result once the object has woken.
class ChatSkinsTest : public quickchattest::QuickChatTest {
 protected:
  void SetUp() override { StartChat(); }

  // A chat line's bubble: the default bubble "Image" with its tail "Arrow", and "Skin".
  BubbleCtrl* MakeBubble(ArrowPosition pos = ArrowPosition::Left_Bottom) {
    auto* go = engine::GameObject::CreateUI("Bubble", uiRoot->transform());
    auto* image = engine::GameObject::CreateUI("Image", go->transform());
    image->AddComponent<engine::Image>();
    static_cast<engine::RectTransform*>(image->transform())->SetSizeDelta({220, 90});
    engine::GameObject::CreateUI("Arrow", go->transform())->AddComponent<engine::Image>();
    engine::GameObject::CreateUI("Skin", go->transform());
    // Added last, so "Image", "Arrow" and "Skin" already exist when the component starts up.
    // arrowPosition is set only afterwards, so its value has to take effect when a skin is placed.
    auto* b = go->AddComponent<BubbleCtrl>();
    b->arrowPosition = pos;
    return b;
  }
  // Frames until the asynchronous skin request is answered.
  void Settle() {
    // A fixed count rather than a wait on a condition: a skin needing more than ten frames would
    // look like one that never came.
    for (int i = 0; i < 10; ++i) Step();
  }
  // Null until a skin has been placed, so tests also use it to show that nothing arrived.
  static engine::GameObject* Skin(BubbleCtrl* b) { return b->skinObj.Get(); }
};

TEST_F(ChatSkinsTest, ASkinIsPlacedFittedAndMirrored) {
  auto* b = MakeBubble(ArrowPosition::Right_Bottom);
  b->flipX = true;
  b->LoadBubble(30002);
  // Counted as soon as LoadBubble returns, before any frame has run.
  EXPECT_EQ(b->requests(), 1);
  Settle();
  engine::GameObject* skin = Skin(b);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->transform()->parent(), b->skinNode->transform());
  // The size comes from the default "Image" that MakeBubble made 220 by 90.
  EXPECT_EQ(static_cast<engine::RectTransform*>(skin->transform())->sizeDelta, engine::Vector2(220, 90));
  EXPECT_TRUE(b->skinNode->activeSelf());
  EXPECT_FALSE(b->defaultImage->enabled());
  EXPECT_FALSE(b->originalArrow->gameObject()->activeSelf());
  auto* arrow = skin->transform()->Find("Arrow");
  EXPECT_EQ(arrow->localScale(), engine::Vector3(-1, 1, 1));
  EXPECT_FALSE(arrow->Find("v")->gameObject()->activeSelf());
  EXPECT_TRUE(arrow->Find("h")->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(skin->transform()->Find("Bg")->localScale().x, -1);

  // The same id again does no work; off and on again needs no reload.
  b->LoadBubble(30002);
  EXPECT_EQ(b->requests(), 1);
  b->UseSkin(false);
  EXPECT_FALSE(b->skinNode->activeSelf());
  EXPECT_TRUE(b->defaultImage->enabled());
  EXPECT_TRUE(b->originalArrow->gameObject()->activeSelf());
  b->UseSkin(true);
  EXPECT_TRUE(b->skinNode->activeSelf());
  // The same pointer shows that switching off only hid the node and kept the loaded object.
  EXPECT_EQ(Skin(b), skin);
  EXPECT_EQ(b->requests(), 1);
}

TEST_F(ChatSkinsTest, TailScales) {
  const engine::Vector3 one(1, 1, 1);
  // The tail is drawn for Left_Bottom: a right position negates x, a top one negates y, so
  // Right_Top turns (1, 1, 1) into (-1, -1, 1).
  EXPECT_EQ(BubbleCtrl::TailScale(ArrowPosition::Right_Bottom, one), engine::Vector3(-1, 1, 1));
  EXPECT_EQ(BubbleCtrl::TailScale(ArrowPosition::Left_Top, one), engine::Vector3(1, -1, 1));
  EXPECT_EQ(BubbleCtrl::TailScale(ArrowPosition::Right_Top, one), engine::Vector3(-1, -1, 1));
  EXPECT_EQ(BubbleCtrl::TailScale(ArrowPosition::Left_Bottom, one), one);
}

TEST_F(ChatSkinsTest, DefaultItemsAndMissingRows) {
  auto* b = MakeBubble();
  b->LoadBubble(2100);  // a default bubble
  Settle();
  EXPECT_EQ(b->requests(), 0);
  EXPECT_EQ(Skin(b), nullptr);
  EXPECT_TRUE(b->defaultImage->enabled());

  // No item row: the default bubble shows until a bundle of that id arrives.
  b->LoadBubble(30003);
  Settle();
  EXPECT_EQ(b->requests(), 0);
  // A bundle of another name must leave the bubble waiting for its own id.
  Finish("skins");
  Settle();
  EXPECT_EQ(Skin(b), nullptr);
  Finish("30003");
  Settle();
  ASSERT_NE(Skin(b), nullptr);
  // rfind from position 0 can match only at the start, so this is a prefix test and the name may
  // go on after the id.
  EXPECT_EQ(Skin(b)->name().rfind("30003", 0), 0u);
  EXPECT_TRUE(b->skinNode->activeSelf());
}

TEST_F(ChatSkinsTest, OnlyTheLatestRequestIsPlaced) {
  auto* b = MakeBubble();
  b->LoadBubble(30002);
  // No frame runs between the two calls, so the first answer is still outstanding when the second
  // id replaces it.
  b->LoadBubble(1002);  // asked before 30002's object arrives
  Settle();
  ASSERT_NE(Skin(b), nullptr);
  EXPECT_EQ(Skin(b)->name().rfind("1002", 0), 0u);
  // One child means that the overtaken 30002 object was not left under the node beside 1002.
  EXPECT_EQ(b->skinNode->transform()->childCount(), 1);
}

TEST_F(ChatSkinsTest, ASkinArrivingAfterItsNodeIsGoneGoesBackToThePool) {
  auto* b = MakeBubble();
  b->LoadBubble(30002);
  // Destroyed at once, so the node is already gone when Settle runs the frames that bring the
  // answer.
  engine::Object::DestroyImmediate(b->skinNode.Get());
  Settle();
  EXPECT_EQ(Skin(b), nullptr);
  // Handed back: a new request gets the pooled object rather than a new one.
  EXPECT_EQ(log.Count("气泡对象加成功"), 0u);
  auto* other = MakeBubble();
  other->LoadBubble(30002);
  Settle();
  ASSERT_NE(Skin(other), nullptr);
  EXPECT_EQ(Skin(other)->transform()->parent(), other->skinNode->transform());
}

TEST_F(ChatSkinsTest, WorldChosenColourAndSprite) {
  struct Case {
    WorldEnum world;
    engine::Color expected;
  };
  const engine::Color colours[] = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)};
  // The worlds pick indices 0, 1, 2 and 2: Domino and the hall share the last colour.
  const Case cases[] = {{WorldEnum::QiuQiuWorld, colours[0]}, {WorldEnum::LudoWorld, colours[1]},
                        {WorldEnum::DominoWorld, colours[2]}, {WorldEnum::HallWorld, colours[2]}};
  for (const auto& c : cases) {
    WorldManager::curWorldEnum = c.world;
    auto* go = engine::GameObject::CreateUI("Label", uiRoot->transform());
    // Inactive while it is built, so that the component wakes only after Texts is filled.
    go->SetActive(false);
    go->AddComponent<engine::Text>();
    auto* skin = go->AddComponent<ChatFontSkin>();
    skin->Texts.assign(std::begin(colours), std::end(colours));
    go->SetActive(true);  // wakes
    EXPECT_EQ(skin->text()->color(), c.expected) << static_cast<int>(c.world);
    const engine::Color before = skin->text()->color();
    // With three colours the valid indices are 0 to 2; -1 and 3 lie just outside and must change
    // nothing.
    skin->SetIndex(-1);
    skin->SetIndex(3);
    EXPECT_EQ(skin->text()->color(), before);
  }
  // In the hall the chat image keeps the sprite it was made with.
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  auto* go = engine::GameObject::CreateUI("Pic", uiRoot->transform());
  go->SetActive(false);
  auto* img = go->AddComponent<engine::Image>();
  auto made = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false),
                                     engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
  ASSERT_NE(made, nullptr);
  img->SetSprite(made);
  // The list is filled, so the kept sprite is not merely the result of having no names to choose
  // from.
  go->AddComponent<ChatUISkin>()->Nameds = {"a", "b", "c"};
  go->SetActive(true);
  EXPECT_EQ(img->sprite(), made);
}

}  // namespace
