/*
 * Drives the tween shortcuts for transforms, rect transforms and UI-like components through the
 * engine's own frame loop and the shared main manager. Each test starts tweens on live objects,
 * runs frames, and compares the properties with hand-computed midpoints and ends, mostly under
 * linear ease. Later tests cover lifetime: targets destroyed at once or at the end of a frame,
 * null targets, and quitting the engine. Since the manager is shared between tests, the fixture
 * empties it after each one.
 */
#include "engine/tween/shortcuts.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// UI elements of the two shapes the shortcuts accept: colour accessors (a graphic), a
// public alpha field (a canvas group), fill accessors (a filled image).
class FakeGraphic : public MonoBehaviour {
 public:
  Color color() const { return color_; }
  void SetColor(const Color& c) {
    // Counts instead of failing here, so a test can destroy the component first and check for
    // stray writes afterwards.
    if (destroyed()) ++writesWhileDestroyed;
    color_ = c;
  }
  float fillAmount() const { return fill_; }
  void SetFillAmount(float f) { fill_ = f; }
  // Static, so it can still be read once the component is gone. It is shared by every instance and
  // must be reset by the test that uses it.
  static inline int writesWhileDestroyed = 0;

 private:
  // White and completely filled at the start, so a linear fade or fill to 0 reads 0.5 at half
  // time.
  Color color_ = Color::white();
  float fill_ = 1;
};

class FakeGroup : public MonoBehaviour {
 public:
  float alpha = 1;
};

class TweenShortcutTest : public testsupport::EngineTest {
 protected:
  // Endless or unfinished tweens would otherwise stay in the main manager and carry over into the
  // next test.
  void TearDown() override { TweenManager::Main().Clear(); }
  // Frames of 1/64 s through the engine's own loop.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }

  // These initializers run after the EngineTest constructor but before SetUp, so creating objects
  // must already work by then.
  GameObject* go = GameObject::Create("Piece");
  Transform* t = go->transform();
};

TEST_F(TweenShortcutTest, MovesScalesAndPerAxisMovesRunOnTheEngineFrame) {
  GameObject* parent = GameObject::Create("Board");
  parent->transform()->SetPosition(Vector3(100, 0, 0));
  t->SetParent(parent->transform(), false);
  t->SetLocalPosition(Vector3(1, 2, 3));
  TweenLocalMoveY(t, 10, 1.0f).SetEase(Ease::Linear);
  TweenScale(t, 2.0f, 1.0f).SetEase(Ease::Linear);
  GameObject* other = GameObject::Create("Other");
  TweenMove(other->transform(), Vector3(4, 8, 0), 1.0f).SetEase(Ease::Linear);
  // Half way, y is 2 + (10 - 2) * 0.5 = 6 and scale is 1.5. The other object moves from the origin
  // to (2, 4, 0).
  Run(0.5);
  EXPECT_EQ(t->localPosition(), Vector3(1, 6, 3)) << "only y moves";
  EXPECT_EQ(t->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(other->transform()->position(), Vector3(2, 4, 0));
  Run(0.5);
  // World position: the parent's x of 100 plus the local (1, 10, 3), which shows that the y move
  // worked in local space.
  EXPECT_EQ(t->position(), Vector3(101, 10, 3));
  EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenShortcutTest, EngineTimeScaleSlowsTweensButNotUnscaledOnes) {
  GameObject* other = GameObject::Create("Other");
  TweenLocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear);
  TweenLocalMoveX(other->transform(), 1, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Time::timeScale = 0.5f;
  Run(0.5);
  // timeScale is static, so it is put back before the checks. By then 0.5 s of real time has given
  // the scaled tween 0.25 s.
  Time::timeScale = 1;
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 0.5f);
}

TEST_F(TweenShortcutTest, RotationsTurnTheShortWayOrBeyondAFullTurn) {
  GameObject* coin = GameObject::Create("Coin");
  GameObject* spinner = GameObject::Create("Spinner");
  t->SetLocalEulerAngles(Vector3(0, 0, 350));
  TweenLocalRotate(t, Vector3(0, 0, 10), 1.0f).SetEase(Ease::Linear);  // +20 through 0
  coin->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
  // 90 and 450 degrees are the same orientation, so the short way would not turn at all.
  // FastBeyond360 keeps the full 360: 180 at 0.25 s and 360 at 0.75 s.
  TweenLocalRotate(coin->transform(), Vector3(0, 450, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Tween spin = TweenLocalRotate(spinner->transform(), Vector3(0, 0, -360), 1.0f, RotateMode::FastBeyond360)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Incremental);
  Run(0.25);
  // Angles are compared through DeltaAngle because equal rotations may read as different numbers,
  // such as -90 and 270.
  EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().z, 355), 0, 1e-3f);
  EXPECT_NEAR(Mathf::DeltaAngle(coin->transform()->localEulerAngles().y, 180), 0, 1e-3f);
  EXPECT_NEAR(Mathf::DeltaAngle(spinner->transform()->localEulerAngles().z, -90), 0, 1e-3f);
  Run(0.5);
  EXPECT_NEAR(Mathf::DeltaAngle(coin->transform()->localEulerAngles().y, 360), 0, 1e-3f)
      << "half way through a full turn and a half";
  Run(2.0);
  EXPECT_NEAR(Mathf::DeltaAngle(spinner->transform()->localEulerAngles().z, -990), 0, 1e-2f)
      << "2.75 s at -360 degrees a second, still spinning";
  EXPECT_TRUE(spin.IsPlaying());
  // The spin has endless loops, so it stays active until it is killed through its transform, the
  // target the shortcut gave it.
  Tweens::Kill(spinner->transform());
  EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenShortcutTest, QuaternionAndAddedRotations) {
  GameObject* other = GameObject::Create("Other");
  TweenRotateQuaternion(t, Quaternion::Euler(0, 0, 90), 1.0f).SetEase(Ease::Linear);
  other->transform()->SetLocalEulerAngles(Vector3(0, 0, 30));
  // LocalAxisAdd treats 60 as an amount to add: half way is 30 + 30 = 60. A tween towards 60 would
  // be at 45 by then.
  TweenLocalRotate(other->transform(), Vector3(0, 0, 60), 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_EQ(t->rotation(), Quaternion::Euler(0, 0, 45));
  EXPECT_EQ(other->transform()->localRotation(), Quaternion::Euler(0, 0, 60));
}

TEST_F(TweenShortcutTest, AnchoredPositionAndPathsOfTransforms) {
  GameObject* banner = GameObject::CreateUI("Banner");
  RectTransform* rect = banner->rectTransform();
  rect->SetAnchoredPosition(Vector2(30, 200));
  TweenAnchorPosY(rect, 0, 1.0f).SetEase(Ease::Linear);
  std::vector<int> waypoints;
  // Two legs of length 1 starting at the origin, so half time is exactly the corner (1, 0, 0).
  // Waypoint 0 is the starting point, hence three notifications for two given points.
  TweenLocalPath(t, {{1, 0, 0}, {1, 1, 0}}, 1.0f, PathType::Linear)
      .SetEase(Ease::Linear)
      .OnWaypointChange([&](int i) { waypoints.push_back(i); });
  Run(0.5);
  EXPECT_EQ(rect->anchoredPosition, Vector2(30, 100));
  EXPECT_EQ(t->localPosition(), Vector3(1, 0, 0));
  Run(0.5);
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(t->localPosition(), Vector3(1, 1, 0));
}

TEST_F(TweenShortcutTest, FadesColoursAndFillsOfUiElements) {
  auto* image = go->AddComponent<FakeGraphic>();
  auto* group = go->AddComponent<FakeGroup>();
  auto* tinted = GameObject::Create("Tinted")->AddComponent<FakeGraphic>();
  TweenFade(image, 0, 1.0f).SetEase(Ease::Linear);
  TweenFade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
  TweenColor(tinted, Color::black(), 1.0f).SetEase(Ease::Linear);
  TweenFillAmount(image, 0, 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_EQ(image->color(), Color(1, 1, 1, 0.5f)) << "a graphic's fade keeps its hue";
  EXPECT_FLOAT_EQ(group->alpha, 0.75f);
  EXPECT_EQ(tinted->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  EXPECT_TRUE(Tweens::IsTweening(image));
  // Two tweens have the image as target, its fade and its fill. The group's fade is not counted
  // although it sits on the same game object, as the target is the component.
  EXPECT_EQ(Tweens::Kill(image, true), 2);
  EXPECT_EQ(image->color().a, 0);
  EXPECT_EQ(image->fillAmount(), 0);
}

// Destroys its victim from Update, before the tweens of that frame move.
class Destroyer : public MonoBehaviour {
 public:
  Object* victim = nullptr;
  bool now = false;
  void Update() override {
    if (victim && now) {
      Object::DestroyImmediate(victim);
      // The flag stays set for later frames, so the pointer is cleared to avoid destroying the
      // same object twice.
      victim = nullptr;
    }
  }
};

TEST_F(TweenShortcutTest, ATweenOnADestroyedObjectStopsAndTouchesNothing) {
  FakeGraphic::writesWhileDestroyed = 0;
  auto* image = GameObject::Create("Doomed")->AddComponent<FakeGraphic>();
  bool completed = false, killed = false;
  Tween fade = TweenFade(image, 0, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
  destroyer->victim = image->gameObject();
  // Lets the fade get under way first, so the destroy hits a tween that is already writing.
  Run(0.25);
  EXPECT_TRUE(fade.IsPlaying());
  destroyer->now = true;
  Frame();  // destroyed in Update; the tween step of the same frame must leave it alone
  EXPECT_EQ(FakeGraphic::writesWhileDestroyed, 0);
  EXPECT_FALSE(fade.IsActive());
  // Runs past the time at which the fade would have ended, so a late completion or kill callback
  // would show up.
  Run(1);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(killed);

  // A deferred destroy: the object goes at the end of the frame, the tween with it.
  GameObject* piece = GameObject::Create("Piece2");
  Tween move = TweenLocalMoveX(piece->transform(), 5, 1.0f);
  // Destroy leaves the object alive for the rest of the frame. The 1 s move must be gone by 0.5 s,
  // well before its own end.
  Object::Destroy(piece);
  Run(0.5);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(TweenManager::Main().TotalActive(), 0);
}

TEST_F(TweenShortcutTest, NullTargetsGiveEmptyHandles) {
  Tween a = TweenMove(nullptr, Vector3::one(), 1);
  // A bare nullptr has no component type, so the cast selects the alpha-field form of TweenFade.
  Tween b = TweenFade(static_cast<FakeGroup*>(nullptr), 0, 1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  // Setters on an empty handle must chain as usual and do nothing, so callers need no null check.
  a.SetEase(Ease::OutBack).OnComplete([] {}).Kill(true);
  EXPECT_EQ(TweenManager::Main().TotalActive(), 0);
}

TEST_F(TweenShortcutTest, QuittingTheEngineDropsEveryTweenSilently) {
  bool called = false;
  TweenLocalMoveX(t, 5, 1.0f).OnKill([&] { called = true; }).OnComplete([&] { called = true; });
  // A delayed call sits in the same manager as the tweens, so quitting has to drop it as well.
  Tweens::DelayedCall(0.1f, [&] { called = true; });
  runtime->Quit();
  EXPECT_EQ(TweenManager::Main().TotalActive(), 0);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
