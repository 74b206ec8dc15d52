/*
 * Turns template JSON into setups that add input widgets, red-dot items and list components to a
 * GameObject. Each reader works in two steps: it reads its settings once, then returns a lambda
 * that holds them by value and can run later for an object. An optional setting that is absent
 * leaves the component's own value alone. TabMenu and TabItemBase receive child paths as text and
 * look them up when they wake, so their setup has to run before Awake. The three register
 * functions are run once, through RegisterWidgetTemplateReaders.
 */
#include "ui/widgets/widget_templates.h"

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "engine/resources/template.h"
#include "ui/framework/template_values.h"
#include "ui/input/button_extension.h"
#include "ui/input/button_pro.h"
#include "ui/input/d_button.h"
#include "ui/input/touch_widgets.h"
#include "ui/input/vant_event_listener.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/widgets/list_items.h"
#include "ui/widgets/tab_menu.h"

namespace UIWidgets {

namespace {

using engine::ComponentSettings;
using engine::ComponentSetup;
using engine::GameObject;
using Json = nlohmann::json;

template <class T>
std::optional<T> Opt(const Json& j, const char* key) {
  // An empty optional stands for "not given", which the setups must tell apart from a given false
  // or 0.
  return Trelm::UIFramwork::Read<T>(j, key);
}
using Trelm::UIFramwork::ReadVector3;

// The interactable flag of the selectables below.
template <class T>
ComponentSetup Selectable(const ComponentSettings& s, std::function<void(T&)> more) {
  // Read here and not in the lambda, so the returned setup no longer needs the ComponentSettings
  // object, which it could outlive.
  const auto interactable = Opt<bool>(s.json(), "interactable");
  return [=](GameObject& go) {
    auto* c = go.AddComponent<T>();
    if (!c) return;
    if (interactable) c->SetInteractable(*interactable);
    // Runs after the interactable flag is set, so the widget's own settings have the last word. An
    // empty function is allowed.
    if (more) more(*c);
  };
}

// Takes a number from 0 to 2 or one of three exact names. The number 2 gives the third style; 3,
// 1.5 and "number" in lower case throw with the value in the message, so a wrong style stops the
// reading instead of falling back to a default.
RedDotStyle ReadStyle(const Json& v) {
  if (v.is_number_integer()) {
    const int n = v.get<int>();
    if (n >= 0 && n <= 2) return static_cast<RedDotStyle>(n);
  } else if (v.is_string()) {
    const auto name = v.get<std::string>();
    if (name == "None") return RedDotStyle::None;
    if (name == "Number") return RedDotStyle::Number;
    if (name == "TypeNumber") return RedDotStyle::TypeNumber;
  }
  throw std::runtime_error("unknown red-dot style " + v.dump());
}

// The click sound and network settings of DButton and DToggle.
struct GateSettings {
  std::optional<std::string> soundPath;
  std::optional<bool> sound, net, hallNet, toast;
  explicit GateSettings(const Json& j)
      : soundPath(Opt<std::string>(j, "soundPath")),
        sound(Opt<bool>(j, "needplayerSound")),
        net(Opt<bool>(j, "needCheckNetWork")),
        hallNet(Opt<bool>(j, "needCheckHallNet")),
        toast(Opt<bool>(j, "toastNoNet")) {}
  template <class W>
  void Apply(W& w) const {
    // Works for any widget with these five fields, here DButton and DToggle. Fields that the
    // template does not mention keep the widget's value.
    if (soundPath) w.soundPath = *soundPath;
    if (sound) w.needplayerSound = *sound;
    if (net) w.needCheckNetWork = *net;
    if (hallNet) w.needCheckHallNet = *hallNet;
    if (toast) w.toastNoNet = *toast;
  }
};

void RegisterInputReaders() {
  engine::ComponentRegistry::RegisterIfAbsent("ButtonPro", [](const ComponentSettings& s) -> ComponentSetup {
    const Json& j = s.json();
    const auto audio = Opt<bool>(j, "m_IsUseClickAudio");
    const auto useDouble = Opt<bool>(j, "m_IsUseDoubleClick");
    const auto interval = Opt<float>(j, "m_ClickInterval");
    const auto useLong = Opt<bool>(j, "m_IsUseLongPress");
    const auto duration = Opt<float>(j, "m_Duration");
    const auto useScale = Opt<bool>(j, "m_IsUsePressScale");
    const auto normal = ReadVector3(j, "m_NormalScale");
    const auto press = ReadVector3(j, "m_PressScale");
    // The flat template keys are spread over the button's four extend members: audio, double
    // click, long press and scale. A new key needs both a read above and an assignment here.
    return Selectable<Trelm::UGUIPro::ButtonPro>(s, [=](Trelm::UGUIPro::ButtonPro& b) {
      if (audio) b.m_ButtonAudioExtend.m_IsUseClickAudio = *audio;
      if (useDouble) b.m_ButtonDoubleClickExtend.m_IsUseDoubleClick = *useDouble;
      if (interval) b.m_ButtonDoubleClickExtend.m_ClickInterval = *interval;
      if (useLong) b.m_ButtonLongPressExtend.m_IsUseLongPress = *useLong;
      if (duration) b.m_ButtonLongPressExtend.m_Duration = *duration;
      if (useScale) b.m_ButtonScaleExtend.m_IsUsePressScale = *useScale;
      if (normal) b.m_ButtonScaleExtend.m_NormalScale = *normal;
      if (press) b.m_ButtonScaleExtend.m_PressScale = *press;
    });
  });
  engine::ComponentRegistry::RegisterIfAbsent("ButtonExtension", [](const ComponentSettings& s) -> ComponentSetup {
    const auto duration = Opt<float>(s.json(), "pressDurationTime");
    const auto once = Opt<bool>(s.json(), "responseOnceByPress");
    const auto interval = Opt<float>(s.json(), "doubleClickIntervalTime");
    return Selectable<ButtonExtension>(s, [=](ButtonExtension& b) {
      if (duration) b.pressDurationTime = *duration;
      if (once) b.responseOnceByPress = *once;
      if (interval) b.doubleClickIntervalTime = *interval;
    });
  });
  engine::ComponentRegistry::RegisterIfAbsent("DButton", [](const ComponentSettings& s) -> ComponentSetup {
    const GateSettings gate(s.json());
    // The gate is copied into the lambda because the local one is gone by the time the setup runs.
    return Selectable<DButton>(s, [gate](DButton& b) { gate.Apply(b); });
  });
  engine::ComponentRegistry::RegisterIfAbsent("DToggle", [](const ComponentSettings& s) -> ComponentSetup {
    const GateSettings gate(s.json());
    const auto isOn = Opt<bool>(s.json(), "isOn");
    return Selectable<DToggle>(s, [gate, isOn](DToggle& t) {
      gate.Apply(t);
      // Uses the setter without notification, so giving the toggle its starting state does not
      // look like a change made by the player.
      if (isOn) t.SetIsOnWithoutNotify(*isOn);
    });
  });
  engine::ComponentRegistry::RegisterIfAbsent("DTouch", [](const ComponentSettings& s) -> ComponentSetup {
    const auto minLength = Opt<float>(s.json(), "minLength");
    return Selectable<DTouch>(s, [minLength](DTouch& t) {
      if (minLength) t.minLength = *minLength;
    });
  });
  engine::ComponentRegistry::RegisterIfAbsent("BtnScaler", [](const ComponentSettings& s) -> ComponentSetup {
    const auto isScale = Opt<bool>(s.json(), "IsScale");
    const auto maxScale = ReadVector3(s.json(), "MaxScaleVector3");
    const auto normal = ReadVector3(s.json(), "NormalScaleVector3");
    // Adds the component itself instead of going through Selectable, so an "interactable" key has
    // no effect on a BtnScaler.
    return [=](GameObject& go) {
      auto* c = go.AddComponent<BtnScaler>();
      if (!c) return;
      if (isScale) c->IsScale = *isScale;
      if (maxScale) c->MaxScaleVector3 = *maxScale;
      if (normal) c->NormalScaleVector3 = *normal;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("TouchItemEvent", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<TouchItemEvent>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("TouchIgnore", [](const ComponentSettings& s) -> ComponentSetup {
    const auto single = Opt<bool>(s.json(), "single");
    return [=](GameObject& go) {
      // The component is added whether or not "single" is given; the condition guards just the
      // assignment.
      if (auto* c = go.AddComponent<TouchIgnore>(); c && single) c->single = *single;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("VantEventListener", [](const ComponentSettings&) -> ComponentSetup {
    // Called for what it does to the object; the returned listener needs no settings and is
    // dropped.
    return [](GameObject& go) { Trelm::UGUIPro::VantEventListener::Get(&go); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("EventTriggerListener", [](const ComponentSettings& s) -> ComponentSetup {
    const auto pass = Opt<bool>(s.json(), "mIsPass");
    return [=](GameObject& go) {
      if (auto* l = EventTriggerListener::Get(&go); l && pass) l->SetPass(*pass);
    };
  });
}

// Treats its two checked settings differently: an unknown kind in redDotTypes is logged and
// skipped, so the other kinds still count, while an unknown redDotStyle throws out of the reader.
void RegisterRedDotReader() {
  engine::ComponentRegistry::RegisterIfAbsent("RedDotItem", [](const ComponentSettings& s) -> ComponentSetup {
    const Json& j = s.json();
    const auto path = Opt<std::string>(j, "Go_RedDot");
    std::vector<RedDotType> types;
    if (auto it = j.find("redDotTypes"); it != j.end()) {
      for (const auto& v : *it) {
        // Checked as 64 bits before it is narrowed. Otherwise 4294967297 would shrink to 1 and
        // could pass for a known kind.
        if (v.is_number_integer() && IsRedDotType(v.get<int64_t>())) {
          types.push_back(static_cast<RedDotType>(v.get<int32_t>()));
        } else {
          Debuger::Warn("RedDotItem in {0}: unknown kind {1} ignored", s.templateName(), v.dump());
        }
      }
    }
    std::optional<RedDotStyle> style;
    // A missing key leaves the item's own style; a key that is present has to be readable.
    if (auto it = j.find("redDotStyle"); it != j.end()) style = ReadStyle(*it);
    const auto tag = Opt<std::string>(j, "tag");
    return [=](GameObject& go) {
      auto* item = go.AddComponent<RedDotItem>();
      if (!item) return;
      if (path) {
        // Path and flag go together, so that a given empty path differs from no path.
        item->goRedDotPath = *path;
        item->hasGoRedDotPath = true;
      }
      // Assigned without a condition: a template without redDotTypes gives the item an empty list.
      item->redDotTypes = types;
      if (style) item->redDotStyle = *style;
      if (tag) item->tag = *tag;
    };
  });
}

void RegisterListReaders() {
  engine::ComponentRegistry::RegisterIfAbsent("TabMenu", [](const ComponentSettings& s) -> ComponentSetup {
    const auto parent = Opt<std::string>(s.json(), "tabItemParent");
    const auto prefab = Opt<std::string>(s.json(), "tabItemPrefab");
    return [=](GameObject& go) {
      auto* m = go.AddComponent<TabMenu>();
      if (!m) return;
      // TabMenu::Awake looks the path up only with this flag set, and takes an empty path as the
      // menu's own transform.
      if (parent) {
        m->tabItemParentPath = *parent;
        m->hasParentPath = true;
      }
      if (prefab) {
        m->tabItemPrefabPath = *prefab;
        m->hasPrefabPath = true;
      }
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("TabItemBase", [](const ComponentSettings& s) -> ComponentSetup {
    std::vector<std::pair<std::string, std::string>> paths;
    // These names serve as JSON keys and as the strings that TabItemBase::Awake compares, so both
    // places must spell them alike, "ofTabIconImage" included. A name changed on one side would
    // leave its field unset without a warning.
    for (const char* field :
         {"onObj", "offObj", "onText", "offText", "onTabIconImage", "ofTabIconImage", "redDotItem", "clickButton"})
      if (auto p = Opt<std::string>(s.json(), field)) paths.emplace_back(field, *p);
    return [=](GameObject& go) {
      // The list is copied into each tab, since Awake clears the tab's own list after use.
      if (auto* t = go.AddComponent<TabItemBase>()) t->fieldPaths = paths;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("ItemComp", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<ItemComp>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("BaseItem", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<BaseItem>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("SetVisibleTime", [](const ComponentSettings& s) -> ComponentSetup {
    const auto time = Opt<float>(s.json(), "time");
    return [=](GameObject& go) {
      if (auto* c = go.AddComponent<SetVisibleTime>(); c && time) c->time = *time;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("RefreshLayoutGroup", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<RefreshLayoutGroup>(); };
  });
}

}  // namespace

// std::call_once makes repeated calls do nothing and lets calls from several threads wait until
// the first has finished. If a registration throws, the flag stays unset and the next call tries
// again.
void RegisterWidgetTemplateReaders() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterInputReaders();
    RegisterRedDotReader();
    RegisterListReaders();
  });
}

}  // namespace UIWidgets
