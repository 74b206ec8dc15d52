// The head bubble and the chat-message emoji: built-in emojis on their skeleton, bought ones
// from the pool or, when their bundle comes later, once it is there.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/quick_hooks.h"
#include "chat/quick/spine_ctrl.h"
#include "engine/transform.h"
#include "quick_fixture.h"

namespace {

using namespace Trelm::Chat;

class EmojiBubblesTest : public quickchattest::QuickChatTest {
 protected:
  void SetUp() override {
    StartChat();
    savedAfter_ = QuickChatHooks::hideAfter;
    savedNow_ = QuickChatHooks::hideNow;
    QuickChatHooks::hideAfter = [this](engine::GameObject* o, float s) { hides.emplace_back(o, s); };
    QuickChatHooks::hideNow = [this](engine::GameObject* o) { closed.push_back(o); };
  }
  void TearDown() override {
    QuickChatHooks::hideAfter = savedAfter_;
    QuickChatHooks::hideNow = savedNow_;
  }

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
  std::vector<std::pair<engine::GameObject*, float>> hides;
  std::vector<engine::GameObject*> closed;

 private:
  decltype(QuickChatHooks::hideAfter) savedAfter_;
  decltype(QuickChatHooks::hideNow) savedNow_;
};

TEST_F(EmojiBubblesTest, BubblePlaysBuiltInAndBoughtEmojisAndSetsItsHide) {
  EmojiBubble* bubble = MakeBubble();
  engine::GameObject* player = graphic->gameObject();

  // No emoji: the bubble still shows and gets its hide; its emoji parts stay as they are.
  bubble->ShowEmoji("hello", 5);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  ASSERT_EQ(hides.size(), 1u);
  EXPECT_EQ(hides[0], std::make_pair(bubble->gameObject(), 5.0f));
  EXPECT_EQ(Playing(), "");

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
  // Each show hands the hider a new time; the hider replaces what was pending.
  ASSERT_EQ(hides.size(), 3u);
  EXPECT_EQ(hides[2], std::make_pair(bubble->gameObject(), 3.0f));

  // Closing an active bubble hides it at once and gives the emoji back to the pool, which
  // hands the same object out again.
  bubble->Close();
  EXPECT_EQ(closed, std::vector<engine::GameObject*>{bubble->gameObject()});
  EXPECT_EQ(bubble->goods.goodsEmojiObj.Get(), nullptr);
  EXPECT_FALSE(bought->activeSelf());
  bubble->ShowEmoji("common_phiz_30001", 3);
  EXPECT_EQ(bubble->goods.goodsEmojiObj.Get(), bought);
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
