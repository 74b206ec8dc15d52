// The inline items on the fake clock: GIF frames, the video's zoom on a tap, button captions
// and link taps reaching the URL opener.
#include <gmock/gmock.h>

#include "emoji_fixture.h"
#include "engine/anim/video.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace chattest;

// Tests get a typed item from a parsed text and then drive it in one of two ways: through the
// event system with Tap, or by calling OnFixedTick themselves, which moves an animation by a known
// number of steps without running a frame.
class EmojiItemsTest : public EmojiTest {
 protected:
  // Returns null both when the text has no items and when the first one is of another type. A
  // wrong count is recorded without stopping the test, so callers assert on the pointer before
  // using it.
  template <class T>
  std::shared_ptr<T> OnlyItem(Trelm_EmojiTextPro* t) {
    EXPECT_EQ(t->items().size(), 1u);
    return t->items().empty() ? nullptr : std::dynamic_pointer_cast<T>(t->items()[0]);
  }
  // The screen point at the middle of an item's rectangle.
  engine::Vector2 Middle(Trelm_EmojiTextPro* t, const Trelm_BaseItem& item) {
    auto* r = item.mRect.Get();
    auto* tr = t->rectTransform();
    // Item positions count from the text's lower-left corner, and the text lies directly on the
    // canvas, so the two offsets add up. A text at (100, 300) with a 30 x 20 item at (0, 60) gives
    // (115, 370).
    return {tr->anchoredPosition.x + r->anchoredPosition.x + r->sizeDelta.x * 0.5f,
            tr->anchoredPosition.y + r->anchoredPosition.y + r->sizeDelta.y * 0.5f};
  }
  // Press and release each get a frame of their own, so the event system handles the press before
  // the release arrives.
  void Tap(engine::Vector2 p) {
    es->InjectPointerDown(p);
    Frame();
    es->InjectPointerUp(p);
    Frame();
  }
};

TEST_F(EmojiItemsTest, AGifRunsAtTenFramesASecondAndLoops) {
  auto* t = MakeText({100, 300}, {400, 100});
  t->SetText("{Emoji_0GIF}");
  Settle();
  auto gif = OnlyItem<Trelm_GIFEmojiItem>(t);
  ASSERT_NE(gif, nullptr);
  ASSERT_NE(gif->mGifData, nullptr);
  const auto& frames = gif->mGifData->emojiLsit;
  ASSERT_EQ(frames.size(), 3u);
  // Fresh from the pool: the elapsed time starts again.
  gif->mElapsed = 0;
  // Each call stands for one step of 0.02 s. Thirteen steps are 2.6 GIF frames, which shows index
  // 2; three more make 3.2, past the third picture, so the index wraps to 0.
  for (int i = 0; i < 13; ++i) gif->OnFixedTick();  // 0.26 s
  EXPECT_EQ(gif->mFrameIndex, 2);
  EXPECT_EQ(gif->mImage.Get()->sprite(), frames[2]);
  for (int i = 0; i < 3; ++i) gif->OnFixedTick();  // 0.32 s
  EXPECT_EQ(gif->mFrameIndex, 0);
  EXPECT_EQ(gif->mImage.Get()->sprite(), frames[0]);
  // The engine's fixed steps drive it.
  const float before = gif->mElapsed;
  Frames(10, 0.02f);
  // mElapsed counts GIF frames, not seconds: ten steps of 0.02 s are 0.2 s, or about 2. The bound
  // of 1.5 leaves room for a step or two fewer.
  EXPECT_GT(gif->mElapsed, before + 1.5f);
}

TEST_F(EmojiItemsTest, ATappedVideoZoomsInWithSoundAndBackOut) {
  auto* t = MakeText({100, 300}, {400, 100});
  t->SetText("{Video#v1}");
  Settle();
  auto video = OnlyItem<Trelm_VideoEmojiItem>(t);
  ASSERT_NE(video, nullptr);
  auto* player = video->mVideoPlayer.Get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->clip(), nullptr);
  EXPECT_EQ(player->clip()->name, "v1");
  EXPECT_FLOAT_EQ(player->GetDirectAudioVolume(0), 0.0f);
  // Taken before the tap, while the item still has its resting place and size.
  const engine::Vector2 at = Middle(t, *video);

  Tap(at);
  EXPECT_FALSE(video->mIdle);
  EXPECT_TRUE(video->mZoomingIn);
  for (int i = 0; i < 20; ++i) video->OnFixedTick();  // 0.4 s
  EXPECT_TRUE(video->mIdle);
  // Full zoom is 7 wide and 6 high with a z scale of 0; the way back must end at 1 on all three
  // axes.
  EXPECT_EQ(player->transform()->localScale(), engine::Vector3(7, 6, 0));
  EXPECT_NEAR(player->GetDirectAudioVolume(0), 1.0f, 1e-5);
  EXPECT_NEAR(player->GetDirectAudioVolume(1), 1.0f, 1e-5);

  // Calling the handler directly lets no frame pass, so only the ticks below move the zoom.
  video->OnVideoClick();
  EXPECT_FALSE(video->mZoomingIn);
  for (int i = 0; i < 20; ++i) video->OnFixedTick();
  EXPECT_TRUE(video->mIdle);
  EXPECT_EQ(player->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_NEAR(player->GetDirectAudioVolume(0), 0.0f, 1e-5);

  // A tap in the middle of a zoom starts the shrink from full zoom.
  video->OnVideoClick();
  // Five steps are 0.1 s, too short to finish the zoom, so the next click comes while mIdle is
  // still false.
  for (int i = 0; i < 5; ++i) video->OnFixedTick();
  EXPECT_FALSE(video->mIdle);
  video->OnVideoClick();
  EXPECT_FALSE(video->mZoomingIn);
  video->OnFixedTick();
  EXPECT_GT(player->transform()->localScale().x, 6.5f);
  EXPECT_GT(player->GetDirectAudioVolume(0), 0.9f);  // and fades out from full volume
}

TEST_F(EmojiItemsTest, AButtonShowsItsCaptionInItsRecordsColour) {
  auto* t = MakeText({100, 300}, {400, 100});
  t->SetText("{Button#b1}");
  Settle();
  auto b1 = OnlyItem<Trelm_ButtonEmojiItem>(t);
  ASSERT_NE(b1, nullptr);
  ASSERT_NE(b1->mText.Get(), nullptr);
  // The tag carries only the key #b1. The caption and its colour come from the record behind that
  // key.
  EXPECT_EQ(b1->mText.Get()->text(), "Go");
  EXPECT_EQ(b1->mText.Get()->color(), engine::Color(1, 0.8f, 0, 1));
  EXPECT_NE(b1->mImage.Get()->sprite(), nullptr);
  t->SetText("{Button#b2}");
  Settle();
  auto b2 = OnlyItem<Trelm_ButtonEmojiItem>(t);
  ASSERT_NE(b2, nullptr);
  EXPECT_EQ(b2->mText.Get()->text(), "Plain");
  EXPECT_EQ(b2->mText.Get()->color(), engine::Color::white());
}

TEST_F(EmojiItemsTest, TappedLinksReachTheOpenerAndOnlyTheSurveyHostGetsTheUserId) {
  // signedInUserId is shared beyond this fixture, so the replacement would outlive the test; the
  // last line swaps in one that returns 0.
  signedInUserId = [] { return 4242LL; };
  auto* t = MakeText({100, 300}, {700, 100});
  t->SetText("{Urlhttps://survey-host.example/q}");
  Settle();
  auto survey = OnlyItem<Trelm_HyperlinkItem>(t);
  ASSERT_NE(survey, nullptr);
  Tap(Middle(t, *survey));
  EXPECT_THAT(platform::UrlOpener::opened(), ::testing::ElementsAre("https://survey-host.example/q?sojumpparm=4242"));

  t->SetText("{Urlhttps://www.korvel-link.example/news}");
  Settle();
  auto news = OnlyItem<Trelm_HyperlinkItem>(t);
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->mImage.Get()->color(), engine::Color(0, 0.6f, 0, 1));
  Tap(Middle(t, *news));
  // The opener's list keeps growing, so the first address is expected again. The second must
  // arrive unchanged, without the user id parameter.
  EXPECT_THAT(platform::UrlOpener::opened(), ::testing::ElementsAre("https://survey-host.example/q?sojumpparm=4242",
                                                                    "https://www.korvel-link.example/news"));

  // Look-alikes of the survey host get no link item, and a link item given one by hand
  // refuses to open it.
  for (const std::string bad : {"https://survey-host.evil.example/q", "https://survey-host.example@evil.example/",
                                "https://evil.example/?survey-host.example"}) {
    // The first address shares only a label with the survey host, the second has the whole name
    // before an "@", where it is user information and not the host, and the third has it in the
    // query. Searching the string for the survey host's name would accept the last two.
    SCOPED_TRACE(bad);
    t->SetText("{Url" + bad + "}");
    Settle();
    EXPECT_TRUE(t->items().empty());
    // Filling the data by hand goes round the text parser, which gave these addresses no item, so
    // the click reaches the item's own check.
    auto data = std::make_shared<Trelm_EmojiData>();
    data->emojiType = EmojiType::hyperlink;
    data->key = bad;
    data->ownerText = t;
    auto item = ClassPooledManager<Trelm_HyperlinkItem>::Get(data);
    item->OnLinkClick();
    ClassPooledManager<Trelm_HyperlinkItem>::Recycle(item);
  }
  // Still the two addresses from the taps: a refused link leaves no entry.
  EXPECT_EQ(platform::UrlOpener::opened().size(), 2u);
  signedInUserId = [] { return 0LL; };
}

}  // namespace
