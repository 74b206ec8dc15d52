// The hall's windows by class name and the template readers of their components.
#include <nlohmann/json.hpp>

#include "chat/emojipro/emoji_panels.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/anim/legacy_animation.h"
#include "hall/jackpot/jackpot_rule_window.h"
#include "hall/choose_bet.h"
#include "hall/cus_ser_window.h"
#include "hall/faq_window.h"
#include "hall/game_guide_window.h"
#include "hall/game_setting_window.h"
#include "account/heads/head_ctrl.h"
#include "hall/rule_windows.h"
#include "hall/hall_window.h"
#include "hall/hall_world.h"
#include "hall/items_get_window.h"
#include "hall/hall_window_hooks.h"
#include "core/util/items.h"
#include "ui/text/text_pro.h"
#include "hall/matching_window.h"
#include "hall/mode_select_window.h"
#include "hall/rewards_comp.h"
#include "hall/toast_reward.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace {

using engine::ComponentSettings;
using engine::ComponentSetup;
using Json = nlohmann::json;

// The first reader registered under a name stays in force. If other code has already registered a
// reader for a shared name such as "Animation" or "Animator", this one is dropped, and running
// RegisterHallWindows a second time leaves these types as they are.
void RegisterOnce(const std::string& type, engine::ComponentReader reader) {
  if (!engine::ComponentRegistry::IsRegistered(type)) engine::ComponentRegistry::Register(type, std::move(reader));
}

// {"type": "Animation", "clips": [{"name": "GuideStart", "length": 1.5, "loop": false,
//   "events": [{"time": 0.5, "function": "OnStatus", "parameter": "Speek"}]}]}: legacy clips by
// name and length with their events; nothing plays on enable.
ComponentSetup ReadAnimation(const ComponentSettings& s) {
  // The settings are parsed once, when the template is read. The clips are held by shared_ptr, so
  // every object set up from the same template uses the same clip objects instead of copies.
  std::vector<std::shared_ptr<engine::AnimationClip>> clips;
  const Json& j = s.json();
  if (auto it = j.find("clips"); it != j.end() && it->is_array())
    for (const auto& c : *it) {
      // "name", and "function" in an event, are required: at() throws when the key is missing. The
      // other values have defaults, namely length 0, no loop, time 0 and an empty parameter.
      auto clip = std::make_shared<engine::AnimationClip>(c.at("name").get<std::string>(), c.value("length", 0.0f),
                                                          c.value("loop", false) ? engine::WrapMode::Loop
                                                                                 : engine::WrapMode::Once);
      if (auto ev = c.find("events"); ev != c.end() && ev->is_array())
        for (const auto& e : *ev)
          clip->AddEvent(engine::AnimationEvent(e.value("time", 0.0f), e.at("function").get<std::string>(),
                                                e.value("parameter", std::string())));
      clips.push_back(std::move(clip));
    }
  // The list is captured by value because the setup runs after this reader has returned, when a
  // reference to the local vector would dangle.
  return [clips](engine::GameObject& go) {
    auto* a = go.AddComponent<engine::Animation>();
    if (!a) return;
    a->playAutomatically = false;
    for (const auto& c : clips) a->AddClip(c, c->name);
  };
}

// For components that take nothing from the template: the settings are ignored and the component
// starts with its own defaults.
template <class T>
void RegisterPlain(const std::string& type) {
  RegisterOnce(type, [](const ComponentSettings&) -> ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<T>(); };
  });
}

}  // namespace

// Windows are registered by class, their components by the type name used in the templates. The
// strings must match those names exactly, or the reader is not found for the component.
void RegisterHallWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  // Names and signatures in the hall's windows are emoji texts.
  Trelm_EmojiFramework::RegisterEmojiTemplateReaders();
  WindowRegistry::Register<HallWindow>();
  WindowRegistry::Register<MatchingWindow>();
  WindowRegistry::Register<ModeSelectWindow>();
  WindowRegistry::Register<MoreGameWindow>();
  WindowRegistry::Register<GameRuleWindow>();
  WindowRegistry::Register<RuleWindow>();
  Game::Jackpot::RegisterJackpotRuleWindow();
  WindowRegistry::Register<GameGuideWindow>();
  RegisterBindingReader<GameRuleWindowDataComponent>("GameRuleWindowDataComponent");
  RegisterBindingReader<RuleWindowDataComponent>("RuleWindowDataComponent");
  RegisterBindingReader<GameGuideWindowDataComponent>("GameGuideWindowDataComponent");
  RegisterPlain<HeadCtrl>("HeadCtrl");
  RegisterPlain<HeadFrameCtrl>("HeadFrameCtrl");
  RegisterPlain<GuideAnimationRelay>("GuideAnimationRelay");
  RegisterOnce("Animation", ReadAnimation);
  RegisterBindingReader<HallWindowDataComponent>("HallWindowDataComponent");
  RegisterBindingReader<MatchingWindowDataComponent>("MatchingWindowDataComponent");
  RegisterBindingReader<MatchUserItem>("MatchUserItem");
  RegisterBindingReader<ModeSelectWindowDataComponent>("ModeSelectWindowDataComponent");
  RegisterBindingReader<ModeItem>("ModeItem");
  RegisterBindingReader<MoreGameWindowDataComponent>("MoreGameWindowDataComponent");
  RegisterBindingReader<ChooseBet>("ChooseBet");
  RegisterFriendRoomWindows();
  // Reward lists and pop-ups.
  WindowRegistry::Register<ItemsGetWindow>();
  RegisterBindingReader<ItemsGetWindowDataComponent>("ItemsGetWindowDataComponent");
  RegisterBindingReader<ItemsGetRow>("ItemsGetRow");
  // The hall's own pushes of the rewards window hand over the items, the title as filled in and
  // what runs when the player confirms (a Global season reward opens the rank window then).
  HallWindowLinks::SetHandOver(HallWindowNames::ItemsGet, [](Trelm::UIFramwork::WindowBase* w, const std::any& arg) {
    // Both casts must succeed before anything is filled in. any_cast compares the exact type, so a
    // push with an argument other than ItemsGetOpen leaves the window as it was built.
    auto* window = dynamic_cast<ItemsGetWindow*>(w);
    const auto* open = std::any_cast<ItemsGetOpen>(&arg);
    if (!window || !open) return;
    // Each reward becomes a limited item carrying its own limitDays, so the limit reaches the list
    // together with id and count.
    const Items items = Items::FromList(
        open->items, [](const RewardItem& r) { return LimitItem(r.goodsId, r.count, r.limitDays); }, false);
    window->ShowItems(items, open->onClose, open->titleKey);
    ItemsGetWindowDataComponent* d = window->dataComponent();
    // Comes after ShowItems, which receives only the title's key, so that the finished text has
    // the last word. The season rewards need this: their localized title holds placeholders that
    // the sender has already replaced. With an empty title the text chosen by key stays.
    if (Trelm::UGUIPro::TextPro* title = d ? d->TitleText.Get() : nullptr; title && !open->title.empty())
      title->SetText(open->title);
  });
  RegisterBindingReader<ToastReward>("ToastReward");
  RegisterOnce("RewardsComp", [](const ComponentSettings&) -> ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<RewardsComp>(); };
  });
  // Feedback, FAQ, customer service and settings.
  WindowRegistry::Register<FAQWindow>();
  WindowRegistry::Register<CusSerWindow>();
  WindowRegistry::Register<GameSettingWindow>();
  RegisterBindingReader<FAQWindowDataComponent>("FAQWindowDataComponent");
  RegisterBindingReader<CusSerWindowDataComponent>("CusSerWindowDataComponent");
  RegisterBindingReader<CusSerItem>("CusSerItem");
  RegisterBindingReader<GameSettingWindowDataComponent>("GameSettingWindowDataComponent");
  RegisterOnce("Animator", [](const ComponentSettings& s) -> ComponentSetup {
    // The flag is read now and captured as a plain bool, so the setup does not depend on the
    // settings still existing when it runs. An animator without the key starts enabled.
    const bool enabled = s.json().value("enabled", true);
    return [enabled](engine::GameObject& go) {
      if (auto* a = go.AddComponent<engine::Animator>()) a->SetEnabled(enabled);
    };
  });
}

}  // namespace Game::Hall
