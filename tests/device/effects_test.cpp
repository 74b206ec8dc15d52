// The visual-effect components on the fake clock: clipping and scaling particles, timed hides
// with and without animation, the rising pop-up, seeded firework bursts, masking, the seat
// head's coin light, the camera switches, spinning, resets, event relays and the template
// readers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/event_manager.h"
#include "core/log_to_engine.h"
#include "core/pref_keys.h"
#include "device/effects/camera_effects.h"
#include "device/effects/effect_templates.h"
#include "device/effects/particle_effects.h"
#include "device/effects/timed_effects.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/anim/renderer.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/material_asset.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "ui/framework/ui_depth.h"

namespace devicetest {
namespace {

using engine::GameObject;
using engine::Vector3;

// A seat head that counts its coin lights.
class CoinHead : public engine::MonoBehaviour, public device::ICoinLight {
 public:
  int lights = 0;
  void PlayCoinLight() override { ++lights; }
};

class EffectsTest : public testsupport::EngineTest {
 protected:
  // The screen size is static and some tests change it, so it is saved here and put back by the
  // destructor. The resource root has to be set before a test loads materials by path.
  EffectsTest() : savedW_(engine::Screen::width), savedH_(engine::Screen::height) {
    coretest::LogToEngine();
    engine::Resources::SetRoot(engine::Resources::DefaultPackagedFolder() / "Resources");
  }
  ~EffectsTest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }
  // Rounds up to whole frames, so the time may run over by part of a frame: 0.9 s at 1/64 is 57.6,
  // which gives 58 frames or about 0.906 s. The small subtraction keeps a rounding error from
  // adding a frame, and a negative time runs none.
  void Run(float seconds, float dt = 1.0f / 64.0f) {
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    for (int i = 0; i < frames; ++i) Frame(dt);
  }
  // Makes a particle object that stays quiet until something plays it. Each one gets a material of
  // its own, and the active state is set last, after the components are in place.
  static GameObject* Particle(const std::string& name, engine::Transform* parent, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
    go->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kParticles)));
    go->SetActive(active);
    return go;
  }

  testsupport::LogCapture log;

 private:
  int savedW_, savedH_;
};

TEST_F(EffectsTest, PartcleScalerShrinksParticlesOnScreensNarrowerThanSixteenByNine) {
  // The factor is the screen's aspect divided by 16:9, and at most 1. 1080 / 2340 is 0.4615, times
  // 9 / 16 gives 0.2596; 1440 x 1080 gives 0.75; 2400 x 1080 would give 1.25 and stays at 1.
  struct Case {
    int width, height;
    float factor;
  } cases[] = {{1080, 2340, 0.2596f}, {1920, 1080, 1.0f}, {2400, 1080, 1.0f}, {1440, 1080, 0.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    GameObject* root = GameObject::Create("Effect");
    // The root is inactive while it is built, so the scaler wakes up with all its children already
    // there.
    root->SetActive(false);
    std::vector<engine::Transform*> systems;
    for (int i = 0; i < 5; ++i) {
      // The fourth system is inactive and still has to be found: the list below must hold five.
      GameObject* p = Particle("P" + std::to_string(i), root->transform(), i != 3);
      // The scales differ between systems and between axes, so a scaler that set one common value
      // instead of multiplying would be caught.
      p->transform()->SetLocalScale(Vector3(1.0f + i, 2.0f, 0.5f));
      systems.push_back(p->transform());
    }
    auto* scaler = root->AddComponent<PartcleScaler>();
    root->SetActive(true);
    Frame();
    ASSERT_EQ(scaler->scaleItems.size(), 5u);
    // The mirrored list keeps the same base scale with x negated. System 1 starts at x = 2, so its
    // entry has -2.
    EXPECT_EQ(scaler->mirroredItems[1].baseScale, Vector3(-2.0f, 2.0f, 0.5f));
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(systems[i]->localScale().x, (1.0f + i) * c.factor, 1e-4f) << i;
      EXPECT_NEAR(systems[i]->localScale().y, 2.0f * c.factor, 1e-4f) << i;
    }
    engine::Object::DestroyImmediate(root);
  }
  // The scale follows the screen every frame.
  engine::Screen::width = 1080;
  engine::Screen::height = 2340;
  GameObject* root = GameObject::Create("Effect");
  Particle("P", root->transform());
  root->AddComponent<PartcleScaler>();
  Frame();
  engine::Screen::width = 1920;
  engine::Screen::height = 1080;
  Frame();
  // Back at 16:9 the factor is 1 and the scale must be exactly its first value. That holds because
  // the factor is applied to the stored base scale; multiplying the current scale would leave it
  // at 0.2596.
  EXPECT_EQ(root->transform()->GetChild(0)->localScale(), Vector3::one());
}

TEST_F(EffectsTest, AutoDestoryHidesOnItsTimerThroughItsAnimationOrAtOnce) {
  // Each case acts on a fresh object and is then checked at two times. The action may itself let
  // time pass, so the times count from before it.
  struct Case {
    const char* what;
    std::function<void(AutoDestory&)> act;
    float activeUntil;  // still active at this time (s from the first call)
    float hiddenAt;     // inactive at this time; negative: never within 6 s
  };
  // In the first case the second call replaces the first timer: 1 s + 3 s puts the hide at 4 s,
  // between 3.9 and 4.05. If the first timer survived, the object would be gone at 3 s.
  const Case cases[] = {
      {"timer set again 1 s later hides 4 s after the first call",
       [this](AutoDestory& d) {
         d.SetHideTimer(3);
         Run(1.0f);
         d.SetHideTimer(3);
       },
       3.9f, 4.05f},
      {"CloseObj hides at once and no later Hide fires",
       [this](AutoDestory& d) {
         d.SetHideTimer(3);
         Run(1.0f);
         d.CloseObj();
         EXPECT_FALSE(d.gameObject()->activeSelf());
         // The object is switched on again by hand, so that a timer left over from before CloseObj
         // would be seen hiding it.
         d.gameObject()->SetActive(true);
       },
       6.0f, -1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create("Bubble");
    auto* d = go->AddComponent<AutoDestory>();
    const double start = engine::Time::time();
    c.act(*d);
    // Subtracts the time the action has already used: after its 1 s, 2.9 s remain until the check
    // at 3.9.
    Run(c.activeUntil - static_cast<float>(engine::Time::time() - start));
    EXPECT_TRUE(go->activeSelf());
    if (c.hiddenAt > 0) {
      Run(c.hiddenAt - static_cast<float>(engine::Time::time() - start));
      EXPECT_FALSE(go->activeSelf());
    }
    engine::Object::DestroyImmediate(go);
  }
}

// The hide has two parts that must go together, the clip and the delayed deactivation. A new timer
// has to cancel both.
TEST_F(EffectsTest, AutoDestoryWithAnAnimationPlaysTheHideClipAndDeactivatesOneSecondLater) {
  GameObject* go = GameObject::Create("Bubble");
  auto* anim = go->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  anim->AddClip(std::make_shared<engine::AnimationClip>("pop", 0.3f), "pop");
  // The hide clip lasts 2 s, longer than the one-second deactivation, so the checks at 0.9 s and
  // 1.1 s show that the delay is fixed and does not follow the clip's length.
  anim->AddClip(std::make_shared<engine::AnimationClip>("fold", 2.0f), "fold");
  auto* d = go->AddComponent<AutoDestory>();
  d->ani = anim;
  // Plays the first clip now and keeps the second name for Hide.
  d->ShowAni("pop", "fold");
  EXPECT_TRUE(anim->IsPlaying("pop"));
  d->Hide();
  EXPECT_TRUE(anim->IsPlaying("fold"));
  Run(0.9f);
  EXPECT_TRUE(go->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(go->activeSelf());

  // A new timer stops the running hide: its deactivation is cancelled with it.
  go->SetActive(true);
  // A timer of 5 s is running when Hide is called by hand at 1.5 s.
  d->SetHideTimer(5);
  Run(1.5f);
  d->Hide();
  Run(0.5f);
  // Half a second into the hide, the new timer stops the clip and drops the pending deactivation.
  d->SetHideTimer(5);
  EXPECT_FALSE(anim->isPlaying());
  // This reaches 1.5 s after Hide, past the second at which the object would have gone. The new
  // timer still has about 4 s left, so it cannot hide the object either.
  Run(1.0f);
  EXPECT_TRUE(go->activeSelf());

  // Without an animation ShowAni does nothing.
  auto* plain = GameObject::Create("Plain")->AddComponent<AutoDestory>();
  plain->ShowAni("pop", "fold");
  EXPECT_EQ(plain->hideAniName, "");
}

TEST_F(EffectsTest, AutoHideHidesEachTimeAfterItsTime) {
  GameObject* go = GameObject::Create("Tip");
  // Inactive while the time is set, because the countdown starts when the object is enabled.
  go->SetActive(false);
  go->AddComponent<AutoHide>()->m_time = 2.0f;
  // The second round shows that the countdown starts afresh on each enable and is not spent after
  // the first.
  for (int round = 0; round < 2; ++round) {
    go->SetActive(true);
    Run(1.9f);
    EXPECT_TRUE(go->activeSelf()) << round;
    Run(0.15f);
    EXPECT_FALSE(go->activeSelf()) << round;
  }
}

TEST_F(EffectsTest, MoveFadeRisesFadesAndHidesAndAReEnableStartsOverFromItsPlace) {
  GameObject* go = GameObject::Create("Number");
  go->SetActive(false);
  // The place has to be set before the first enable, since that is the place the pop-up returns
  // to.
  go->transform()->SetLocalPosition(Vector3(5, 10, 0));
  auto* mf = go->AddComponent<MoveFade>();
  go->SetActive(true);
  // The test adds no canvas group itself, so the component has to provide one by the time it is
  // enabled.
  ASSERT_NE(mf->canvasGroup.Get(), nullptr);
  Run(0.5f);
  const float mid = go->transform()->localPosition().y;
  EXPECT_GT(mid, 10.0f);
  EXPECT_LT(mid, 50.0f);

  // Enabled again in quick succession: back at the start with full alpha, rising again.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 10, 0));
  EXPECT_FLOAT_EQ(mf->canvasGroup->alpha, 1.0f);
  Run(0.5f);
  // The same height after the same half second shows that the rise started over from y = 10, not
  // from where it had got to.
  EXPECT_NEAR(go->transform()->localPosition().y, mid, 0.5f);
  // 0.5 s + 0.55 s is just past the one-second rise, which goes from y = 10 to y = 50. The object
  // is still active because the fade comes after it.
  Run(0.55f);
  EXPECT_NEAR(go->transform()->localPosition().y, 50.0f, 1e-3f);
  EXPECT_TRUE(go->activeSelf());
  // About 1.3 s after enabling, the fade is under way, so alpha lies strictly between its ends.
  // The next 0.3 s take it past the end.
  Run(0.25f);
  EXPECT_GT(mf->canvasGroup->alpha, 0.0f);
  EXPECT_LT(mf->canvasGroup->alpha, 1.0f);
  Run(0.3f);
  EXPECT_FALSE(go->activeSelf());
  // Hiding also puts the object back at its place, ready for the next enable.
  EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 10, 0));

  // Without the fade it hides as soon as it has risen.
  mf->isFade = false;
  go->SetActive(true);
  Run(1.05f);
  EXPECT_FALSE(go->activeSelf());
}

class SetParticelTest : public EffectsTest {
 protected:
  // A burst effect at (100, 200) with its two coloured parts; the system plays briefly and
  // reports its stop, so the effect bursts again and again.
  SetParticel* MakeBurst(bool active) {
    GameObject* go = GameObject::Create("Firework");
    // Built inactive, so the components start when the system is configured and the parts and the
    // stop counter exist.
    go->SetActive(false);
    go->transform()->SetLocalPosition(Vector3(100, 200, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = 0.2f;
    // Without the callback action the end of a burst would not be reported, and neither the
    // counter nor the next burst would follow.
    ps->main.stopAction = engine::ParticleSystemStopAction::Callback;
    // An effect that is made active plays by itself; one made inactive waits for
    // HideAndShowMyself.
    ps->main.playOnAwake = active;
    for (const char* n : {"PartA", "PartB"}) GameObject::Create(n, go->transform())->AddComponent<engine::ParticleSystemRenderer>();
    auto* sp = go->AddComponent<SetParticel>();
    go->AddComponent<ParticleEvents>()->m_parStoped = [this] { ++stops; };
    go->SetActive(active);
    return sp;
  }
  // Gives an empty name while the part has no material yet, which the caller leaves out of its
  // set.
  std::string MaterialOf(SetParticel* sp, int part) {
    const auto& m = sp->parts[part]->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial();
    return m ? m->name : std::string();
  }
  // Raised by one each time the particle system reports its stop, so it counts finished bursts.
  int stops = 0;
};

TEST_F(SetParticelTest, BurstsDrawTheirMaterialFromTheIndexRangeAndStayAroundTheirPlace) {
  // A fixed seed makes the random draws the same in each run, so the set of materials seen does
  // not vary.
  engine::Random::InitState(2024);
  // The lower index is included and the upper one is not: 1 and 4 allow 1, 2 and 3. Equal bounds
  // of 0 and 0 still give index 0.
  struct Case {
    const char* what;
    bool viaShow;
    int lowest, bound;
    std::set<std::string> allowed;
  } cases[] = {
      {"bounds 1 and 4", true, 1, 4, {"baodian1", "baodian2", "baodian3"}},
      {"before any show: bounds 0 and 0", false, 0, 0, {"baodian0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stops = 0;
    SetParticel* sp = MakeBurst(!c.viaShow);
    if (c.viaShow) sp->HideAndShowMyself(true, c.lowest, c.bound);
    EXPECT_TRUE(sp->gameObject()->activeSelf());
    std::set<std::string> seen;
    float maxOffset = 0;
    // Sixty bursts leave a very small chance of missing one of three materials, and they show
    // whether the effect drifts.
    while (stops < 60) {
      Frame(0.05f);
      for (int part = 0; part < 2; ++part)
        if (auto name = MaterialOf(sp, part); !name.empty()) seen.insert(name);
      const Vector3 p = sp->transform()->localPosition();
      // The distance is measured from the first place, not from the last burst. Adding each random
      // offset to the one before would soon pass the limit of 10.
      maxOffset = std::max({maxOffset, std::fabs(p.x - 100.0f), std::fabs(p.y - 200.0f)});
      // Ends the loop with a failure on the fake clock if no more stops arrive; otherwise it would
      // run for good.
      ASSERT_LT(engine::Time::time(), 10000.0) << "the effect stopped bursting";
    }
    EXPECT_EQ(seen, c.allowed);
    EXPECT_LE(maxOffset, 10.0f);
    EXPECT_GT(maxOffset, 0.0f);
    const float s = sp->transform()->localScale().x;
    EXPECT_GE(s, 0.5f);
    EXPECT_LE(s, 1.5f);
    // The parts get the same random scale as the effect itself, so the burst grows or shrinks as
    // one.
    EXPECT_EQ(sp->parts[1]->localScale(), sp->transform()->localScale());
    engine::Object::DestroyImmediate(sp->gameObject());
  }
}

TEST_F(SetParticelTest, HidingEndsTheBurstsAndTheDelayLiesWithinFiveSeconds) {
  // A random range cannot be proved by one draw, so many are checked against both ends.
  for (int i = 0; i < 2000; ++i) {
    const float d = SetParticel::RandomDelay();
    ASSERT_GE(d, 0.0f);
    ASSERT_LE(d, 5.0f);
  }
  SetParticel* sp = MakeBurst(false);
  // Bounds 1 and 2 leave index 1 alone, which makes the material name below certain without a
  // seed.
  sp->HideAndShowMyself(true, 1, 2);
  EXPECT_GE(sp->delay, 0.0f);
  // Waits out the delay that was drawn and a little more, so the burst has happened and set its
  // material.
  Run(sp->delay + 0.1f, 0.05f);
  EXPECT_EQ(MaterialOf(sp, 0), "baodian1");
  sp->HideAndShowMyself(false, 1, 2);
  EXPECT_FALSE(sp->gameObject()->activeSelf());
  const int before = stops;
  // Twenty seconds are well past the longest delay of 5 s, so a burst still pending when the
  // effect was hidden would have shown itself.
  Run(20.0f, 0.1f);
  EXPECT_EQ(stops, before);

  // Parts without renderers and a missing system are logged, not fatal.
  GameObject* bare = GameObject::Create("Bare");
  GameObject::Create("Child", bare->transform());
  auto* lonely = bare->AddComponent<SetParticel>();
  // Called directly on an object that has a child without a renderer and no particle system of its
  // own, so one call meets both problems.
  lonely->Burst();
  EXPECT_TRUE(log.Contains("has no renderer"));
  EXPECT_TRUE(log.Contains("no particle system to burst"));
}

TEST_F(EffectsTest, EffectCtrlSwitchesItsPartsUnderTheMaskAndKeepsInactiveParticlesOff) {
  GameObject* root = GameObject::CreateUI("Effects");
  // The lists are gathered when the root is enabled, so the children have to be made and switched
  // on or off before that.
  root->SetActive(false);
  GameObject* a = Particle("A", root->transform());
  GameObject* b = Particle("B", root->transform());
  GameObject* c = Particle("C", root->transform(), false);
  GameObject* depthObj = GameObject::CreateUI("Depth", root->transform());
  auto* depth = depthObj->AddComponent<UIDepth>();
  auto* animator = GameObject::Create("Anim", root->transform())->AddComponent<engine::Animator>();
  auto* ctrl = root->AddComponent<EffectCtrl>();
  root->SetActive(true);
  EXPECT_EQ(ctrl->particles.size(), 2u);  // active ones only
  EXPECT_EQ(ctrl->depths.size(), 1u);
  b->SetActive(false);  // switched off by its window before the mask comes

  ctrl->IsMaskOn(true);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // The animator is disabled as a component; its object is not what gets switched.
  EXPECT_FALSE(animator->enabled());
  ASSERT_NE(depth->mCanvas.Get(), nullptr);
  // With the mask on, the depth's canvas gives up its own sorting, and it takes it back when the
  // mask goes.
  EXPECT_FALSE(depth->mCanvas->overrideSorting);

  ctrl->IsMaskOn(false);
  EXPECT_TRUE(a->activeSelf());
  // B was already off when the mask came, so lifting the mask must not switch it on. What counts
  // is its state at that moment, not its being in the list.
  EXPECT_FALSE(b->activeSelf());
  // C was inactive when the list was made and is not in it, so neither switch touches it.
  EXPECT_FALSE(c->activeSelf());
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(depth->mCanvas->overrideSorting);
}

TEST_F(EffectsTest, VFXClipGivesEveryParticleMaterialTheClipAreaOrLogsWhatIsMissing) {
  GameObject* canvasObj = GameObject::CreateUI("Canvas");
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;
  // With this scale the 400 x 300 rectangle covers 4 x 3 world units. Around (2, 3) that is x from
  // 0 to 4 and y from 1.5 to 4.5, the clip area expected below as left, bottom, right, top.
  canvasObj->transform()->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
  GameObject* area = GameObject::CreateUI("Scroll", canvasObj->transform());
  auto* rect = static_cast<engine::RectTransform*>(area->transform());
  rect->SetSizeDelta({400, 300});
  rect->SetPosition(Vector3(2, 3, 0));
  Particle("On", area->transform());
  GameObject* nested = GameObject::Create("Group", area->transform());
  // One system is a direct child and the other sits deeper and is inactive; both materials must be
  // collected.
  Particle("Off", nested->transform(), false);
  auto* clip = area->AddComponent<VFXClip>();
  clip->InitParticle();
  ASSERT_EQ(clip->materials.size(), 2u);
  for (const auto& m : clip->materials) {
    EXPECT_EQ(m->GetInt("_IsClip"), 1);
    EXPECT_EQ(m->GetVector("_Area"), engine::Vector4(0, 1.5f, 4, 4.5f));
  }
  // The materials are the renderers' own copies, not the shared one they started with.
  EXPECT_TRUE(area->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystemRenderer>()->hasOwnMaterial());
  // The size stays and the centre is given: 10 less and plus 2 across, 10 less and plus 1.5 up and
  // down.
  EXPECT_EQ(clip->GetClipArea(Vector3(10, 10, 0)), engine::Vector4(8, 8.5f, 12, 11.5f));

  // Two things are required, a rectangle on the object and a canvas above it. The first case lacks
  // the rectangle, the second has it but stands alone.
  struct Case {
    const char* what;
    bool rectangle;
    const char* line;
  } cases[] = {{"no rectangle", false, VFXClip::kNoRectError}, {"no canvas", true, "no canvas above"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    GameObject* go = c.rectangle ? GameObject::CreateUI("Loose") : GameObject::Create("Loose");
    Particle("P", go->transform());
    auto* loose = go->AddComponent<VFXClip>();
    loose->InitParticle();
    EXPECT_TRUE(loose->materials.empty());
    // Exactly one error line, and the material below must be left without the clip setting.
    EXPECT_EQ(log.Count(engine::LogType::Error, c.line), 1u);
    EXPECT_FALSE(go->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>()->material()->HasProperty("_IsClip"));
  }
}

TEST_F(EffectsTest, CameraEffectControlsSavesTheHdSwitchOnlyWhileEnabled) {
  auto* ctrl = GameObject::Create("Cam")->AddComponent<CameraEffectControls>();
  auto& hd = EventManager::Instance().HdSettingChanged;
  // The switch is stored as 2 for on and 1 for off.
  hd.Invoke(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PPDefine::hdSettting), 2);
  hd.Invoke(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PPDefine::hdSettting), 1);
  ctrl->SetEnabled(false);
  // The event says on, yet the stored value stays at 1: a disabled component does not listen.
  hd.Invoke(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PPDefine::hdSettting), 1);
  ctrl->SetEnabled(true);
  // A second event saves under the same key, and it is heard again once the component is enabled.
  EventManager::Instance().CameraEffectSwitched.Invoke(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PPDefine::hdSettting), 2);
  // The event manager is shared and outlives the object, so destroying it must end the listening.
  // The stored value stays at 2 although the next event says off.
  engine::Object::DestroyImmediate(ctrl->gameObject());
  hd.Invoke(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PPDefine::hdSettting), 2);
}

TEST_F(EffectsTest, EnableCameraDepthInForwardTurnsDepthOnOnlyWhenTheCameraHasNone) {
  // A camera that already has a depth mode keeps it: replacing DepthNormals with Depth would take
  // the normals away.
  struct Case {
    engine::DepthTextureMode before, after;
  } cases[] = {{engine::DepthTextureMode::None, engine::DepthTextureMode::Depth},
               {engine::DepthTextureMode::DepthNormals, engine::DepthTextureMode::DepthNormals}};
  for (const auto& c : cases) {
    GameObject* go = GameObject::Create("Camera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->depthTextureMode = c.before;
    go->AddComponent<EnableCameraDepthInForward>();
    EXPECT_EQ(cam->depthTextureMode, c.before);  // it acts when it starts
    Frame();
    EXPECT_EQ(cam->depthTextureMode, c.after);
  }
  // Without a camera on the object the component logs a line and leaves it at that.
  GameObject::Create("NoCamera")->AddComponent<EnableCameraDepthInForward>();
  Frame();
  EXPECT_TRUE(log.Contains("no camera"));
}

TEST_F(EffectsTest, CheckParticleLightsTheHeadOncePerEnteringParticle) {
  GameObject* table = GameObject::Create("Table");
  GameObject* seat = GameObject::Create("Seat", table->transform());
  auto* head = GameObject::Create("Head", seat->transform())->AddComponent<CoinHead>();
  GameObject* coins = GameObject::Create("Coins", table->transform());
  // Inactive until the trigger is on and the path is set, because the target is looked up on
  // enabling: it is checked below with no frame between.
  coins->SetActive(false);
  auto* ps = coins->AddComponent<engine::ParticleSystem>();
  ps->trigger.enabled = true;
  auto* check = coins->AddComponent<CheckParticle>();
  // The path is written from the table, the parent that the seat and the coins share.
  check->targetPath = "Seat/Head";
  coins->SetActive(true);
  ASSERT_EQ(check->target(), head);
  // Three particles entering at once must give three lights, so the count goes by particle and not
  // by call.
  ps->EnterTrigger(3);
  EXPECT_EQ(head->lights, 3);
  ps->EnterTrigger(1);
  EXPECT_EQ(head->lights, 4);

  check->OnParticleSystemStopped();
  EXPECT_EQ(log.Count(engine::LogType::Error, CheckParticle::kStoppedError), 1u);
  // A head that went away is not reached.
  engine::Object::DestroyImmediate(head->gameObject());
  // The head is destroyed by now. The call must get through without using the old pointer, and the
  // target then reads as null.
  ps->EnterTrigger(2);
  EXPECT_EQ(check->target(), nullptr);
}

TEST_F(EffectsTest, RotateSpinsAHundredDegreesASecondAboutY) {
  GameObject* go = GameObject::Create("Spinner");
  go->transform()->SetEulerAngles(Vector3(0, 30, 0));
  auto* r = go->AddComponent<Rotate>();
  // A frame of no length lets the component start and take over the 30 degrees without turning
  // yet, so the second that follows adds exactly 100.
  Frame(0.0f);  // starts
  Run(1.0f);
  EXPECT_NEAR(r->angles.y, 130.0f, 0.01f);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 130.0f, 0.05f);
  Run(2.5f);
  // 3.5 s in all make 350 degrees, and 30 + 350 = 380 reads back as 20. The kept angle may pass
  // 360, while the transform's is compared within one turn.
  EXPECT_NEAR(go->transform()->eulerAngles().y, std::fmod(30.0f + 350.0f, 360.0f), 0.1f);
}

TEST_F(EffectsTest, AniResetPutsItsRectangleBackOnEveryEnable) {
  GameObject* go = GameObject::CreateUI("Card");
  go->SetActive(false);
  auto* reset = go->AddComponent<AniReset>();
  reset->m_resetPos = Vector3(10, -20, 0);
  reset->m_resetAngle = Vector3(0, 0, 45);
  go->SetActive(true);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(10, -20, 0));
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 45.0f, 1e-3f);
  // Moved and turned away first, so that the second enable has something to undo.
  go->transform()->SetLocalPosition(Vector3(300, 300, 0));
  go->transform()->SetLocalEulerAngles(Vector3(0, 0, 90));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(10, -20, 0));
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 45.0f, 1e-3f);

  // A plain object has no rectangle. It is active already, so adding the component is enough to
  // bring the log line, with no frame needed.
  GameObject::Create("Plain")->AddComponent<AniReset>();
  EXPECT_TRUE(log.Contains("no rectangle to reset"));
}

TEST_F(EffectsTest, AnimationAndParticleEventsReachTheirCallbacks) {
  GameObject* go = GameObject::Create("Combo");
  auto clip = std::make_shared<engine::AnimationClip>("combo", 1.0f);
  clip->AddEvent(engine::AnimationEvent(0.25f, "OnStatusChanged", "hit"));
  clip->AddEvent(engine::AnimationEvent(0.5f, "OnAniFinish1"));
  // This event sits on the very last moment of the clip and must still be delivered when the clip
  // ends.
  clip->AddEvent(engine::AnimationEvent(1.0f, "OnAniFinish"));
  auto* anim = go->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  anim->AddClip(clip, "combo");
  auto* events = go->AddComponent<AnimationEvents>();
  std::vector<std::string> heard;
  events->OnFinish = [&] { heard.push_back("finish"); };
  events->OnFinish1 = [&] { heard.push_back("finish1"); };
  events->OnAniStatus = [&](const std::string& s) { heard.push_back("status:" + s); };
  anim->Play("combo");
  Run(1.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"status:hit", "finish1", "finish"}));
  // Unset callbacks are skipped.
  events->OnFinish = nullptr;
  // Calling an empty std::function would throw, so the relay has to test it first.
  events->OnAniFinish();

  GameObject* fx = GameObject::Create("Fx");
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 0.1f;
  ps->main.startLifetime = 0.1f;
  ps->main.stopAction = engine::ParticleSystemStopAction::Callback;
  int stopped = 0;
  fx->AddComponent<ParticleEvents>()->m_parStoped = [&] { ++stopped; };
  // The system starts by itself, and 0.1 s of play and 0.1 s of lifetime are over well before 0.5
  // s. It does not loop, so there is one stop.
  Run(0.5f);
  EXPECT_EQ(stopped, 1);
}

TEST_F(EffectsTest, FluentAniStepsThroughItsQueueAndThenFinishes) {
  GameObject* go = GameObject::Create("Piece");
  auto* fa = go->AddComponent<FluentAni>();
  EXPECT_EQ(FluentAni::m_inst.Get(), fa);
  GameObject* other = GameObject::Create("Other");
  int steps = 0, finished = 0;
  // The step callback runs at the start of each leg. The first point leaves the queue at once, so
  // one step is counted and one point remains before any time has passed.
  fa->StartMove1({Vector3(10, 0, 0), Vector3(10, 10, 0)}, other->transform(), [&] { ++steps; }, [&] { ++finished; });
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(fa->points.size(), 1u);
  Run(0.2f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(finished, 0);
  // Each leg takes no more than the 0.2 s given to it here, and the finish callback comes after
  // the last leg, not with its step.
  Run(0.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(other->transform()->localPosition().z, 0.0f);
}

TEST_F(EffectsTest, TemplateReadersCarryTheEffectSettings) {
  // The readers have to be registered before the build, or the effect types in the record would
  // not be known to it.
  device::RegisterEffectTemplateReaders();
  // One record holds all the effect components. The child Bad carries a stop action that does not
  // exist, to show that a faulty component is skipped while the rest is still built.
  const auto record = nlohmann::json::parse(R"({"name": "Bubble", "active": true, "components": [
      {"type": "AutoDestory", "ani": "Skin"}, {"type": "MoveFade", "upY": 80, "isFade": false},
      {"type": "AutoHide", "m_time": 3}, {"type": "PartcleScaler", "m_isReverse": true}, {"type": "Rotate"},
      {"type": "VFXClip"}, {"type": "EffectCtrl"}, {"type": "FluentAni"}, {"type": "CameraEffectControls"},
      {"type": "EnableCameraDepthInForward"}, {"type": "AnimationEvents"}],
    "children": [
      {"name": "Skin", "components": [{"type": "RectTransform"}, {"type": "AniReset", "m_resetPos": [1, 2, 3]}]},
      {"name": "Head", "components": []},
      {"name": "Coins", "components": [
        {"type": "ParticleSystem", "loop": false, "duration": 1, "stopAction": "Callback", "trigger": true,
         "playOnAwake": false},
        {"type": "ParticleSystemRenderer", "material": "Material/baodian2", "sortingOrder": 7},
        {"type": "CheckParticle", "target": "Head"}, {"type": "ParticleEvents"}, {"type": "SetParticel"}]},
      {"name": "Bad", "components": [{"type": "ParticleSystem", "stopAction": "Sometimes"}]}]})");
  auto resolve = [](const std::string& path, engine::AssetKind kind) { return engine::Resources::Load(path, kind); };
  auto t = engine::Template::Build("Bubble", record, resolve);
  ASSERT_NE(t, nullptr);
  // The count of 1 is the faulty particle system, so the other types in the record were all read.
  EXPECT_EQ(t->skippedComponents(), 1);
  EXPECT_TRUE(log.Contains("unknown stop action Sometimes"));
  GameObject* go = t->Instantiate();
  ASSERT_NE(go, nullptr);
  auto* skin = go->transform()->Find("Skin")->gameObject();
  skin->AddComponent<engine::Animation>();
  EXPECT_EQ(go->GetComponent<MoveFade>()->upY, 80.0f);
  EXPECT_FALSE(go->GetComponent<MoveFade>()->isFade);
  EXPECT_EQ(go->GetComponent<AutoHide>()->m_time, 3.0f);
  EXPECT_TRUE(go->GetComponent<PartcleScaler>()->m_isReverse);
  EXPECT_EQ(go->GetComponent<AutoDestory>()->aniPath, "Skin");
  EXPECT_EQ(skin->GetComponent<AniReset>()->m_resetPos, Vector3(1, 2, 3));
  // The position comes from AniReset acting when the copy was enabled, not from a position in the
  // record, which has none.
  EXPECT_EQ(skin->transform()->localPosition(), Vector3(1, 2, 3));
  GameObject* coins = go->transform()->Find("Coins")->gameObject();
  auto* ps = coins->GetComponent<engine::ParticleSystem>();
  EXPECT_FALSE(ps->main.loop);
  EXPECT_EQ(ps->main.stopAction, engine::ParticleSystemStopAction::Callback);
  EXPECT_TRUE(ps->trigger.enabled);
  auto* renderer = coins->GetComponent<engine::ParticleSystemRenderer>();
  EXPECT_EQ(renderer->sortingOrder, 7);
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial()->name, "baodian2");
  EXPECT_EQ(coins->GetComponent<CheckParticle>()->targetPath, "Head");
  // The record's Head exists but has no components, so the path is found and the missing light is
  // what gets logged.
  EXPECT_TRUE(log.Contains("Head has no coin light"));
  // These components have no settings to compare, so it is enough that they are there. The index
  // printed on a failure is the place in this list.
  const std::vector<engine::Component*> plain{go->GetComponent<Rotate>(), go->GetComponent<VFXClip>(),
                                             go->GetComponent<EffectCtrl>(), go->GetComponent<FluentAni>(),
                                             go->GetComponent<CameraEffectControls>(),
                                             go->GetComponent<EnableCameraDepthInForward>(),
                                             go->GetComponent<AnimationEvents>(), coins->GetComponent<ParticleEvents>(),
                                             coins->GetComponent<SetParticel>()};
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_NE(plain[i], nullptr) << i;
}

}  // namespace
}  // namespace devicetest
