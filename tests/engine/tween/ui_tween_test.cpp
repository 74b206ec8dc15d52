// Tween shortcuts on the engine's own UI elements: canvas groups, images, skeleton graphics.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/skeleton_graphic.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Counts mesh invalidations that reach an image after it was destroyed: every colour and
// fill change ends there.
class WatchedImage : public Image {
 public:
  // The base call still runs, so a live image behaves like any other Image; the override only adds
  // the count.
  void SetVerticesDirty() override {
    if (destroyed()) ++touchedWhileDestroyed;
    Image::SetVerticesDirty();
  }
  // Static, so it can still be read once the images are gone. It outlives a test too, which is why
  // the test that uses it sets it to zero first.
  static inline int touchedWhileDestroyed = 0;
};

// Destroys its victim from Update, before the tweens of that frame move.
class Destroyer : public MonoBehaviour {
 public:
  Object* victim = nullptr;
  void Update() override {
    // DestroyImmediate rather than Destroy, so the victim is gone before the tween step of the
    // same frame. The pointer is then cleared, or the next Update would destroy the same object
    // again.
    if (victim) Object::DestroyImmediate(victim);
    victim = nullptr;
  }
};

class UiTweenTest : public uitest::UITest {
 protected:
  // The manager is shared by the tests of the process. A tween may still be running when a test
  // ends, as the skeleton fade is at half its second, and would otherwise carry over into the next
  // one.
  void TearDown() override { TweenManager::Main().Clear(); }
  // Frames of 1/64 s through the engine's own loop.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }

  // Expected value of the ease, worked out apart from the engine. For t = 0.5 the shifted t is
  // -0.5, so 0.25 * (2.70158 * -0.5 + 1.70158) + 1 = 1.088; for t = 0.25 it gives about 0.817.
  static float OutBack(float t) {
    const float s = 1.70158f;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
  }

  Canvas* canvas = MakeCanvas("Canvas");
};

TEST_F(UiTweenTest, CanvasGroupFadesInWithOutBackAndStaysWithinZeroAndOne) {
  GameObject* window = Place("Window", canvas->transform(), {0, 0}, {200, 100});
  auto* group = window->AddComponent<CanvasGroup>();
  group->alpha = 0;
  auto* content = Add<Image>("Content", window->transform(), {0, 0}, {50, 50});
  bool done = false;
  TweenFade(group, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { done = true; });

  Run(0.125);  // a quarter of the way: still below 1
  EXPECT_NEAR(group->alpha, OutBack(0.25f), 1e-5f);
  // The image has no group of its own, so it inherits exactly the alpha of the window's group.
  EXPECT_NEAR(CanvasGroup::GetInheritedAlpha(content->gameObject()), OutBack(0.25f), 1e-5f);
  Run(0.125);  // the curve overshoots (about 1.088) but the group is full, no more
  ASSERT_GT(OutBack(0.5f), 1.0f);
  EXPECT_EQ(group->alpha, 1.0f);
  Run(0.25);
  EXPECT_TRUE(done);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_FALSE(Tweens::IsTweening(group));

  // Fading out overshoots below 0 the same way.
  float lowest = 1;
  // Sampled after each step, because the end value of 0 alone would not show whether the alpha had
  // dipped below it on the way.
  TweenFade(group, 0.0f, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] { lowest = std::min(lowest, group->alpha); });
  Run(0.5);
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(UiTweenTest, ImageFillTweenRebuildsTheFilledMesh) {
  auto* image = Add<Image>("Bar", canvas->transform(), {0, 0}, {200, 100});
  image->SetSprite(SolidSprite(4, 4, Color32(255, 255, 255, 255)));
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillOrigin(static_cast<int32_t>(OriginHorizontal::Left));
  // The mesh is rebuilt by the canvas update, so that is forced before measuring. An empty mesh
  // counts as width 0, since minmax_element would return end iterators that must not be read.
  auto width = [&] {
    Canvas::ForceUpdateCanvases();
    const auto& v = image->mesh().vertices;
    if (v.empty()) return 0.0f;
    auto [lo, hi] = std::minmax_element(v.begin(), v.end(),
                                        [](const UIVertex& a, const UIVertex& b) { return a.position.x < b.position.x; });
    return hi->position.x - lo->position.x;
  };
  ASSERT_NEAR(width(), 200, 1e-3f);

  // The fill starts full, as the width of 200 has just shown. Halfway it is 1 - 0.75 * 0.5 =
  // 0.625, which is 125 of 200 units; at the end 0.25 leaves 50.
  TweenFillAmount(image, 0.25f, 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.625f);
  EXPECT_NEAR(width(), 125, 1e-3f);
  Run(0.5);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_NEAR(width(), 50, 1e-3f);
}

TEST_F(UiTweenTest, TweensOnADestroyedGraphicStopAndTouchNothing) {
  WatchedImage::touchedWhileDestroyed = 0;
  auto* now = Add<WatchedImage>("DestroyedNow", canvas->transform(), {0, 0}, {10, 10});
  auto* later = Add<WatchedImage>("DestroyedAtFrameEnd", canvas->transform(), {20, 0}, {10, 10});
  // On the same object as the tinted image, so one Destroy takes away the targets of two tweens: a
  // graphic and a group.
  auto* group = later->gameObject()->AddComponent<CanvasGroup>();
  int finished = 0;
  auto count = [&] { ++finished; };
  Tween fade = TweenFade(now, 0.0f, 1.0f).OnComplete(count).OnKill(count);
  Tween fill = TweenFillAmount(now, 0.0f, 1.0f).OnComplete(count).OnKill(count);
  Tween tint = TweenColor(later, Color::black(), 1.0f).OnComplete(count).OnKill(count);
  Tween groupFade = TweenFade(group, 0.0f, 1.0f).OnComplete(count).OnKill(count);
  Run(0.25);
  // All four must be running here, or finding them inactive later would say nothing about the
  // destruction.
  ASSERT_TRUE(fade.IsPlaying() && fill.IsPlaying() && tint.IsPlaying() && groupFade.IsPlaying());

  auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
  destroyer->victim = now;  // in Update: the tween step of the same frame must leave it alone
  Object::Destroy(later->gameObject());
  Frame();
  // Longer than the 0.75 s the tweens had left, so one that survived its target would have
  // completed and been counted.
  Run(1);
  EXPECT_EQ(WatchedImage::touchedWhileDestroyed, 0);
  EXPECT_FALSE(fade.IsActive() || fill.IsActive() || tint.IsActive() || groupFade.IsActive());
  EXPECT_EQ(finished, 0) << "neither completed nor reported killed";
  EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(UiTweenTest, SkeletonGraphicFadesAndIsHitLikeAnyGraphic) {
  canvas->gameObject()->AddComponent<GraphicRaycaster>();
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  auto* skeleton = Add<SkeletonGraphic>("Dealer", canvas->transform(), {100, 20}, {60, 60});
  Canvas::ForceUpdateCanvases();
  PointerEventData data(es);
  std::vector<RaycastResult> hits;
  // The centre of the rectangle, which spans 100..160 by 20..80. The hit goes by that rectangle
  // and not by the mesh, which is still empty.
  data.position = {130, 50};
  es->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject.Get(), skeleton->gameObject());
  EXPECT_TRUE(skeleton->mesh().vertices.empty()) << "no bones posed, nothing drawn";
  skeleton->raycastTarget = false;
  // The list still holds the earlier hit, so an empty result also shows that RaycastAll replaces
  // its contents.
  es->RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty());

  TweenFade(skeleton, 0.0f, 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_EQ(skeleton->color(), Color(1, 1, 1, 0.5f));
}

}  // namespace
}  // namespace engine
