/*
 * Drives WindowBase through windows built from JSON templates and checks how they animate, pass on
 * input, load sprites, set up their canvas and report events. Every test calls StartWith first,
 * which supplies the templates, and then opens windows through the UI manager by their class.
 * Controls are looked up by the names given in PopA's template, and handlers go through the
 * window, which puts its own checks and click sound in front of them. Connection, world, hooks and
 * toast are global state that the tests set or read directly. Time moves only through Frame, Run
 * or StepUntil, so values read right after an open or close are those before any animation step.
 */
#include "ui/framework/window_base.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/app_config.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_define.h"
#include "ui/framework/ui_hooks.h"
#include "ui/test_windows.h"
#include "ui/window_fixture.h"

namespace {

using namespace Trelm::UIFramwork;
using uiframeworktest::ButtonJson;
using uiframeworktest::TemplateSpec;
using uiframeworktest::ToggleJson;

// The bodies are empty because the class name is what counts: it matches the template of the same
// name in StartWith.
class Top : public uiwin::Recorded {};
class Plain : public uiwin::Recorded {};
class Scaled : public uiwin::Recorded {};
class Layered : public uiwin::Recorded {
 public:
  // The flag is set before the base OnAwake, so it already stands for whatever runs from there on.
  void OnAwake() override {
    mUseUILayer = true;
    Recorded::OnAwake();
  }
};

class WindowBaseTest : public uiframeworktest::WindowTest {
 protected:
  // Only PopA has controls: Btn, Tog (which starts on), Bar and Pic. Plain is built without a
  // mask, and Scaled matches the height with a value of 1, so that a change to 0 can be seen.
  void StartWith() {
    const std::string controls = ButtonJson("Btn") + ", " + ToggleJson("Tog", true) + ", " +
                                 R"({"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}, )" +
                                 R"({"name": "Pic", "components": [{"type": "RectTransform"}, {"type": "Image"}]})";
    Start({TemplateSpec("PopA", 150).Panel(controls), TemplateSpec("Full", 5), TemplateSpec("Mid", 50),
           TemplateSpec("Top", 250), TemplateSpec("Still", 150), TemplateSpec("Plain", 150).NoMask(),
           TemplateSpec("Scaled", 5).Root(R"({"type": "CanvasScaler", "matchWidthOrHeight": 1})"),
           TemplateSpec("Layered", 150)});
  }
  // Needs a window that has a mask, so it is not for Plain.
  float MaskAlpha(WindowBase* w) const { return w->mUIMask->alpha; }
  float ContentScale(WindowBase* w) const { return w->mUIContent->localScale().x; }
};

TEST_F(WindowBaseTest, ShowAnimationStartsBySortingOrder) {
  StartWith();
  UIDefine::instance = std::make_shared<UIDefine>();  // single mask off: the show alone sets the mask
  struct Row {
    const char* name;
    // A function and not a window, so that each window opens in its own turn of the loop and its
    // start values can be read before time moves.
    std::function<WindowBase*()> open;
    float maskStart;
    float scaleStart;
  };
  // Of these orders only 150 fades the mask in, from 0.8. The orders 50, 150 and 250 scale up from
  // 0.5, while 5 does neither. Still also has order 150 but begins at the end values, because its
  // animation is disabled.
  const Row rows[] = {
      {"pop-up 150", [&] { return ui().PopUpWindow<uiwin::PopA>(); }, 0.8f, 0.5f},
      {"full-screen 5", [&] { return ui().PopUpWindow<uiwin::Full>(); }, 1.0f, 1.0f},
      {"content 50", [&] { return ui().PopUpWindow<uiwin::Mid>(); }, 1.0f, 0.5f},
      {"above the pop-ups 250", [&] { return ui().PopUpWindow<Top>(); }, 1.0f, 0.5f},
      {"animation disabled", [&] { return ui().PopUpWindow<uiwin::Still>(); }, 1.0f, 1.0f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    WindowBase* w = r.open();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(MaskAlpha(w), r.maskStart);
    EXPECT_FLOAT_EQ(ContentScale(w), r.scaleStart);
    float maxScale = ContentScale(w);
    // A value of -1 means not sampled yet. The loop fills it once, on the first step with t at or
    // above 0.1, which is t = 7/64.
    float maskMid = -1;
    // 1/64 is exact in binary, so t gathers no rounding error and the loop runs 26 frames, for t
    // from 0 to 25/64.
    for (float t = 0; t < 0.4f; t += 1.0f / 64.0f) {
      Frame();
      maxScale = std::max(maxScale, ContentScale(w));
      if (maskMid < 0 && t >= 0.1f) maskMid = MaskAlpha(w);
    }
    EXPECT_FLOAT_EQ(MaskAlpha(w), 1.0f);
    EXPECT_NEAR(ContentScale(w), 1.0f, 1e-5f);
    if (r.maskStart < 1.0f) {
      // Strictly between start and end, which proves a gradual fade and not a jump.
      EXPECT_GT(maskMid, 0.8f);
      EXPECT_LT(maskMid, 1.0f);
    }
    // The scale-in overshoots before it settles.
    if (r.scaleStart < 1.0f) {
      EXPECT_GT(maxScale, 1.02f);
    }
    ui().HideWindow(w);
  }
}

TEST_F(WindowBaseTest, AnimatedCloseFadesAndScalesOutThenDestroys) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  // Lets the show animation finish, so the close starts from full alpha and scale.
  Run(0.5f);
  a->CloseWindow(true);
  Run(0.1f);
  // Halfway through, the window is still registered although its mask is already below half. It
  // must be gone 0.2 seconds after the call.
  EXPECT_NE(ui().GetWindw("PopA"), nullptr);
  EXPECT_LT(MaskAlpha(a), 0.5f);
  Run(0.1f);
  EXPECT_EQ(ui().GetWindw("PopA"), nullptr);
  EXPECT_EQ(uiwin::Journal().back(), "PopA.Destroy");
  Frame();  // the destroyed window object is let go now

  // Without animation, or with animations disabled, the window goes at once.
  auto* still = ui().PopUpWindow<uiwin::Still>();
  // Asks for the animated close, but Still has animations disabled, so the window is gone without
  // a frame having run.
  still->CloseWindow(true);
  EXPECT_EQ(ui().GetWindw("Still"), nullptr);
  ui().PopUpWindow<uiwin::PopA>()->CloseWindow(false);
  EXPECT_EQ(ui().GetWindw("PopA"), nullptr);
  // Without a mask nothing happens.
  auto* plain = ui().PopUpWindow<Plain>();
  EXPECT_TRUE(log.Contains("Plain  CanvasGroup 为空！"));
  plain->CloseWindow(false);
  EXPECT_EQ(ui().GetWindw("Plain"), plain);
}

TEST_F(WindowBaseTest, AWindowDestroyedDuringItsCloseIsNotDestroyedAgain) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  a->CloseWindow(true);
  // Destroys the window before its close animation has taken a step, which leaves that animation
  // without its window.
  ui().DestroyWindow<uiwin::PopA>();
  // A new window of the same name opened meanwhile outlives the old close animation.
  auto* again = ui().PopUpWindow<uiwin::PopA>();
  // Longer than the 0.2 seconds a close may take, so a leftover completion would have struck by
  // now.
  Run(0.3f);
  EXPECT_EQ(ui().GetWindw("PopA"), again);
}

TEST_F(WindowBaseTest, AButtonRegisteredTwiceKeepsOneEntryAndOneHandler) {
  StartWith();
  std::vector<std::tuple<std::string, int, float>> sounds;
  UIHooks::playSound = [&](const std::string& path, int32_t priority, float volume) {
    sounds.emplace_back(path, priority, volume);
  };
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  engine::Button* btn = a->FindButton("Btn");
  ASSERT_NE(btn, nullptr);
  int first = 0, second = 0;
  a->AddButtonClickListener(btn, [&] { ++first; });
  // The second registration replaces the handler of the first, so one click runs one handler and
  // plays one sound.
  a->AddButtonClickListener(btn, [&] { ++second; });
  EXPECT_EQ(a->mAllButtonList.size(), 1u);
  EXPECT_EQ(btn->onClick.GetListenerCount(), 1u);
  btn->onClick.Invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  ASSERT_EQ(sounds.size(), 1u);
  // Path, priority and volume of the default click sound.
  EXPECT_EQ(sounds[0], std::make_tuple(std::string("Assets/GameData/Sounds/click"), 5, 1.0f));
  EXPECT_TRUE(log.Contains(" ClickListener ButtonName:Btn"));

  // The last argument turns the click sound off: the click still goes through, but the number of
  // sounds stays at 1.
  a->AddButtonClickListener(btn, [&] { ++second; }, false);
  btn->onClick.Invoke();
  EXPECT_EQ(sounds.size(), 1u);
  a->AddButtonClickListener(nullptr, [] {});
  EXPECT_EQ(a->FindButton("Nope"), nullptr);
}

TEST_F(WindowBaseTest, AWindowShownAgainDrawsItsButtonsInTheirNormalTint) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  engine::Button* btn = a->FindButton("Btn");
  ASSERT_NE(btn, nullptr);
  // The tint the button should be drawn in is the normal colour times the multiplier.
  const engine::Color normal = btn->colors.normalColor * btn->colors.colorMultiplier;
  // The first round sees the window newly opened, the second sees it after it was hidden and shown
  // again.
  for (int shown = 1; shown <= 2; ++shown) {
    SCOPED_TRACE(shown);
    Run(0.4f);
    EXPECT_TRUE(btn->IsInteractable());
    EXPECT_EQ(btn->targetGraphic->canvasRenderer().GetColor(), normal) << "not the disabled tint";
    ui().HideWindow(a);
    Run(0.1f);
    // Were this a new window, the next round would not test a second showing, and a and btn would
    // be the wrong objects.
    ASSERT_EQ(ui().PopUpWindow<uiwin::PopA>(), a) << "the hidden window is shown again";
  }
}

TEST_F(WindowBaseTest, ClicksWithoutTheConnectionShowNoNetOutsideTheLoginWorld) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  engine::Button* btn = a->FindButton("Btn");
  int clicks = 0;
  a->AddButtonClickListener(btn, [&] { ++clicks; });

  GameConnectionState::SetConnected(false);
  btn->onClick.Invoke();
  EXPECT_EQ(clicks, 0);
  ASSERT_NE(ToastManager::Current(), nullptr);
  EXPECT_EQ(ToastManager::Current()->CurrentText(), "No network");
  EXPECT_TRUE(ToastManager::Current()->IsShowing());

  // The connection is still down here. The login world alone lets the click through.
  WorldManager::curWorldEnum = WorldEnum::LoginWorld;
  btn->onClick.Invoke();
  EXPECT_EQ(clicks, 1);

  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  GameConnectionState::SetConnected(true);
  // Now the game connection is up but the device has no network, and that too must refuse the
  // click. Mobile data counts as a network just below.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  btn->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  btn->onClick.Invoke();
  EXPECT_EQ(clicks, 2);
}

TEST_F(WindowBaseTest, ARefusedToggleGoesBackWithoutNotifying) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  engine::Toggle* tog = a->FindToggle("Tog");
  ASSERT_NE(tog, nullptr);
  ASSERT_TRUE(tog->isOn());
  std::vector<std::pair<bool, engine::Toggle*>> seen;
  int calls = 0;
  tog->onValueChanged.AddListener(engine::UIEvent<bool>::Handler([&](bool) { ++calls; }));
  a->AddToggleClickListener(tog, [&](bool on, engine::Toggle* t) { seen.emplace_back(on, t); });
  EXPECT_EQ(tog->onValueChanged.GetListenerCount(), 1u);  // earlier listeners are replaced
  EXPECT_EQ(calls, 0);

  GameConnectionState::SetConnected(false);
  // Off: refused without a toast.
  tog->SetIsOn(false);
  EXPECT_TRUE(tog->isOn());
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(ToastManager::Current(), nullptr);
  // On: refused with the toast.
  tog->SetIsOnWithoutNotify(false);
  tog->SetIsOn(true);
  EXPECT_FALSE(tog->isOn());
  EXPECT_TRUE(seen.empty());
  ASSERT_NE(ToastManager::Current(), nullptr);
  EXPECT_EQ(ToastManager::Current()->CurrentText(), "No network");

  GameConnectionState::SetConnected(true);
  tog->SetIsOn(true);
  // One entry in all: neither the refused changes nor the resets behind them reached the handler.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(true, tog));
  EXPECT_TRUE(tog->isOn());
}

TEST_F(WindowBaseTest, ValueListenersForwardAndDestroyRemovesEveryListener) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  auto* slider = a->FindControl<engine::Slider>("Bar");
  ASSERT_NE(slider, nullptr);
  std::vector<float> values;
  a->AddSliderClickListener(slider, [&](float v, engine::Slider* s) {
    EXPECT_EQ(s, slider);
    values.push_back(v);
  });
  slider->SetValue(0.25f);
  EXPECT_EQ(values, std::vector<float>{0.25f});

  // The template has no scroll view or input field, so both are made here and put into the
  // window's panel. Their events are invoked directly, without real scrolling or typing.
  auto* scrollObj = engine::GameObject::CreateUI("Scroll", a->FindPanel());
  auto* scroll = scrollObj->AddComponent<engine::ScrollRect>();
  auto* input = engine::GameObject::CreateUI("Input", a->FindPanel())->AddComponent<engine::InputField>();
  std::vector<engine::Vector2> positions;
  std::vector<std::string> changes, ends;
  a->AddScrollRectListener(scroll, [&](engine::Vector2 p) { positions.push_back(p); });
  a->AddInputFieldListener(input, [&](const std::string& t) { changes.push_back(t); },
                           [&](const std::string& t) { ends.push_back(t); });
  scroll->onValueChanged.Invoke(engine::Vector2(0, 1));
  input->onValueChanged.Invoke("ab");
  input->onEndEdit.Invoke("abc");
  EXPECT_EQ(positions.size(), 1u);
  EXPECT_EQ(changes, std::vector<std::string>{"ab"});
  EXPECT_EQ(ends, std::vector<std::string>{"abc"});

  engine::Button* btn = a->FindButton("Btn");
  a->AddButtonClickListener(btn, [] {});
  a->AddToggleClickListener(a->FindToggle("Tog"), [](bool, engine::Toggle*) {});
  engine::Toggle* tog = a->FindToggle("Tog");
  // The control pointers are read right after this call, and no Frame may come in between: a
  // destroyed window's objects are let go in the next frame.
  ui().DestroyWindow(a);
  EXPECT_EQ(btn->onClick.GetListenerCount(), 0u);
  EXPECT_EQ(tog->onValueChanged.GetListenerCount(), 0u);
  EXPECT_EQ(slider->onValueChanged.GetListenerCount(), 0u);
  EXPECT_EQ(scroll->onValueChanged.GetListenerCount(), 0u);
  EXPECT_EQ(input->onValueChanged.GetListenerCount(), 0u);
  EXPECT_EQ(input->onEndEdit.GetListenerCount(), 0u);
}

TEST_F(WindowBaseTest, SpritesComeThroughTheAssetsFacade) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  engine::Image* pic = a->FindImage("Pic");
  ASSERT_NE(pic, nullptr);
  EXPECT_TRUE(a->SetSprite("Assets/GameData/GameHall/Texture/Test/dot", pic, true));
  ASSERT_NE(pic->sprite(), nullptr);
  // The true passed to SetSprite resizes the image to the sprite's own size, 24 x 16.
  EXPECT_EQ(pic->rectTransform()->sizeDelta, engine::Vector2(24, 16));
  EXPECT_FALSE(a->SetSprite("Assets/GameData/GameHall/Texture/Test/none", pic, false));
  EXPECT_FALSE(a->SetSprite("Assets/GameData/GameHall/Texture/Test/dot", nullptr, false));

  // Clears the sprite set above. Otherwise the wait below would end at once without the
  // asynchronous load having delivered anything.
  pic->SetSprite(nullptr);
  a->SetSpriteAsync("Assets/GameData/GameHall/Texture/Test/dot.png", pic, false);
  EXPECT_TRUE(StepUntil([&] { return pic->sprite() != nullptr; }));
  a->SetSpriteAsync("Assets/GameData/GameHall/Texture/Test/dot.png", nullptr, false);
}

TEST_F(WindowBaseTest, TabletsMatchTheWidthWhereTemplatesMatchTheHeight) {
  StartWith();
  AppConfig::Instance().IsiPad = true;
  auto* w = ui().PopUpWindow<Scaled>();
  // The flag is global and matters only while the window opens. It is put back before the first
  // assertion, which could leave the test early.
  AppConfig::Instance().IsiPad = false;
  ASSERT_NE(w->CanvasScaler.Get(), nullptr);
  EXPECT_FLOAT_EQ(w->CanvasScaler->matchWidthOrHeight, 0.0f);
}

TEST_F(WindowBaseTest, WindowsThatAskDrawOnTheUISortingLayer) {
  StartWith();
  EXPECT_EQ(ui().PopUpWindow<Layered>()->Canvas->sortingLayerName(), "UI");
  EXPECT_EQ(ui().PopUpWindow<uiwin::PopA>()->Canvas->sortingLayerName(), "Default");
}

TEST_F(WindowBaseTest, ReportsGoToTheInstalledReporter) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  // Without a hook installed, a report must simply do nothing.
  a->ReportEvent(static_cast<ReportEventID>(10229), ReportEventType::EXPOSURE);  // nobody listens yet
  int got = 0;
  UIHooks::reportEvent = [&](ReportEventID id, ReportEventType type, const std::map<std::string, std::string>* data) {
    EXPECT_EQ(static_cast<int>(id), 10122);
    EXPECT_EQ(type, ReportEventType::CLICK);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->at("agree"), "1");
    // Raised last, after the null check that would leave the hook early, so a count of 1 also
    // means that the data arrived.
    ++got;
  };
  const std::map<std::string, std::string> extra = {{"agree", "1"}};
  a->ReportEvent(static_cast<ReportEventID>(10122), ReportEventType::CLICK, &extra);
  EXPECT_EQ(got, 1);
}

}  // namespace
