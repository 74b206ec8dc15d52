// The head bubble and the chat-message emoji: built-in emojis on their skeleton, bought ones
// from the pool or, when their bundle comes later, once it is there.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/spine_ctrl.h"
#include "engine/transform.h"
#include "quick_fixture.h"

namespace {

using namespace Trelm::Chat;

class EmojiBubblesTest : public quickchattest::QuickChatTest {
 protected:
  void SetUp() override { StartChat(); }

  // A head's bubble from its template: "BG" holding the emoji player and "BG/Root" for bought
  // emojis; it starts hidden.
  EmojiBubble* MakeBubble() {
    auto* go = Instantiate("Prefabs/Chat/EmojiBubble");
    graphic = go->transform()->Find("BG/Spine")->gameObject()->GetComponent<engine::SkeletonGraphic>();
    root = go->transform()->Find("BG/Root")->gameObject();
    EXPECT_FALSE(go->activeSelf());
    return go->GetComponent<EmojiBubble>();
  }
  // A chat message's emoji: "Img" (the skeleton) and "Root".
  EmojiChat* MakeChatEmoji() {
    auto* go = engine::GameObject::CreateUI("Emoji", uiRoot->transform());
    graphic = AddEmojiSkeleton(engine::GameObject::CreateUI("Img", go->transform()));
    root = engine::GameObject::CreateUI("Root", go->transform());
    return go->AddComponent<EmojiChat>();
  }
  std::string Playing() const {
    auto e = graphic->animationState()->GetCurrent(0);
    return e ? e->AnimationName() + (e->loop ? " loop" : "") : std::string();
  }

  engine::SkeletonGraphic* graphic = nullptr;
  engine::GameObject* root = nullptr;
};

TEST_F(EmojiBubblesTest, BubblePlaysBuiltInAndBoughtEmojisAndSetsItsHide) {
  EmojiBubble* bubble = MakeBubble();
  engine::GameObject* player = graphic->gameObject();

  // No emoji: the bubble still shows and hides after its time; its emoji parts stay as they are.
  bubble->ShowEmoji("hello", 5);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(Playing(), "");
  Run(4.9f);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());

  bubble->ShowEmoji("common_phiz_like", 3);
  EXPECT_EQ(Playing(), "xihuan loop");
  EXPECT_TRUE(player->activeSelf());
  EXPECT_FALSE(root->activeSelf());

  bubble->ShowEmoji("common_phiz_30001", 3);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_FALSE(player->activeSelf());
  engine::GameObject* bought = bubble->goods.goodsEmojiObj.Get();
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->transform()->parent(), root->transform());
  EXPECT_TRUE(bought->activeSelf());
  // Each show starts its own time: a show 2 s into the last one's 3 s keeps the bubble 3 s more.
  Run(2.0f);
  bubble->ShowEmoji("common_phiz_30001", 3);
  Run(2.0f);
  EXPECT_TRUE(bubble->gameObject()->activeSelf()) << "the earlier show's hide was replaced";
  Run(1.1f);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());

  // Closing an active bubble hides it at once, cancels its pending hide and gives the emoji
  // back to the pool, which hands the same object out again.
  bubble->ShowEmoji("common_phiz_30001", 3);
  bought = bubble->goods.goodsEmojiObj.Get();
  ASSERT_NE(bought, nullptr);
  Run(1.0f);
  bubble->Close();
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(bubble->goods.goodsEmojiObj.Get(), nullptr);
  EXPECT_FALSE(bought->activeSelf());
  bubble->ShowEmoji("common_phiz_30001", 3);
  EXPECT_EQ(bubble->goods.goodsEmojiObj.Get(), bought);
  // The closed show's hide does not cut the new one short.
  Run(2.5f);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  Run(0.6f);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

TEST_F(EmojiBubblesTest, BoughtEmojiShowsWhenItsBundleArrives) {
  EmojiBubble* bubble = MakeBubble();
  TakeBundleAway("30001");
  bubble->ShowEmoji("common_phiz_30001", 3);
  EXPECT_EQ(bubble->goods.goodsEmojiObj.Get(), nullptr);
  EXPECT_TRUE(bubble->goods.waiting());
  BringBundlesBack();
  for (const char* other : {"30002", "common", "", "99999999999"}) Finish(other);
  EXPECT_EQ(bubble->goods.goodsEmojiObj.Get(), nullptr);
  Finish("30001");
  ASSERT_NE(bubble->goods.goodsEmojiObj.Get(), nullptr);
  EXPECT_EQ(bubble->goods.goodsEmojiObj->transform()->parent(), root->transform());
  EXPECT_FALSE(bubble->goods.waiting());
}

TEST_F(EmojiBubblesTest, AViewGoneWhileWaitingStopsWaiting) {
  TakeBundleAway("30001");
  EmojiBubble* bubble = MakeBubble();
  bubble->ShowEmoji("common_phiz_30001", 3);
  EmojiChat* chat = MakeChatEmoji();
  chat->SetEmoji("common_phiz_30001");
  ASSERT_TRUE(chat->goods.waiting());
  engine::Object::DestroyImmediate(bubble->gameObject());
  engine::Object::DestroyImmediate(chat->gameObject());
  BringBundlesBack();
  Finish("30001");  // nobody is left to place it
  EXPECT_EQ(log.Count("InstansObj"), 0u);
}

TEST_F(EmojiBubblesTest, ChatEmojiShowsBuiltInOrBoughtAndNothingForOtherText) {
  EmojiChat* chat = MakeChatEmoji();
  engine::GameObject* img = graphic->gameObject();
  chat->SetEmoji("common_phiz_cry");
  EXPECT_EQ(Playing(), "kuaiku loop");
  EXPECT_TRUE(img->activeSelf());
  EXPECT_FALSE(root->activeSelf());

  chat->SetEmoji("common_phiz_30001");
  EXPECT_FALSE(img->activeSelf());
  EXPECT_TRUE(root->activeSelf());
  engine::GameObject* bought = chat->goods.goodsEmojiObj.Get();
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->transform()->parent(), root->transform());

  // Other text, an id of no quick emoji and one with no item row: the emoji goes back, nothing new.
  for (const char* text : {"hello", "common_phiz_30002", "common_phiz_99999", "common_phiz_"}) {
    chat->SetEmoji(text);
    EXPECT_EQ(chat->goods.goodsEmojiObj.Get(), nullptr) << text;
    EXPECT_FALSE(chat->goods.waiting()) << text;
  }
  EXPECT_FALSE(bought->activeSelf());
}

}  // namespace
