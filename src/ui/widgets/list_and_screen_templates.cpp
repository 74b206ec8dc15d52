#include "ui/widgets/list_and_screen_templates.h"

#include <string>

#include "core/log/debuger.h"
#include "engine/resources/template.h"
#include "ui/framework/template_values.h"
#include "ui/text/text_pro.h"
#include "ui/widgets/loop_list_update_tip.h"
#include "ui/widgets/screen_adaptation.h"
#include "ui/widgets/ul_s_rect.h"

namespace UIWidgets {

namespace {

using engine::ComponentSettings;
using engine::ComponentSetup;
using engine::GameObject;
using Trelm::UIFramwork::Read;

// The object at a child path (empty: `go` itself); null, with a warning, when there is none.
GameObject* At(GameObject& go, const std::string& path, const char* component, const char* field) {
  engine::Transform* t = path.empty() ? go.transform() : go.transform()->Find(path);
  if (!t) Debuger::Warn("{0} on '{1}': no {2} at '{3}'", component, go.name(), field, path);
  return t ? t->gameObject() : nullptr;
}

engine::RectTransform* RectAt(GameObject& go, const std::string& path, const char* component, const char* field) {
  GameObject* g = At(go, path, component, field);
  return g ? g->rectTransform() : nullptr;
}

// A component whose one setting is a rectangle at a child path.
template <class T, engine::Weak<engine::RectTransform> T::*Field>
ComponentSetup WithRect(const ComponentSettings& s, const char* type, const char* key) {
  const std::string path = Read<std::string>(s.json(), key).value_or("");
  return [=](GameObject& go) {
    // The rectangle first: the component adapts as soon as it starts.
    engine::RectTransform* rt = RectAt(go, path, type, key);
    if (auto* c = go.AddComponent<T>()) c->*Field = rt;
  };
}

}  // namespace

void RegisterListAndScreenTemplateReaders() {
  engine::ComponentRegistry::RegisterIfAbsent("AdaptationBangs", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<AdaptationBangs>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("SpineBGAdaptation", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<SpineBGAdaptation>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("BGAdaptation", [](const ComponentSettings& s) {
    return WithRect<BGAdaptation, &BGAdaptation::bgRectTrans>(s, "BGAdaptation", "bgRectTrans");
  });
  engine::ComponentRegistry::RegisterIfAbsent("CopperAdaptation", [](const ComponentSettings& s) {
    return WithRect<CopperAdaptation, &CopperAdaptation::mTitleRect>(s, "CopperAdaptation", "mTitleRect");
  });
  engine::ComponentRegistry::RegisterIfAbsent("ULSRect", [](const ComponentSettings& s) -> ComponentSetup {
    const std::string content = Read<std::string>(s.json(), "content").value_or("");
    const auto inertia = Read<bool>(s.json(), "inertia");
    const auto rate = Read<float>(s.json(), "decelerationRate");
    return [=](GameObject& go) {
      auto* r = go.AddComponent<ULSRect>();
      if (!r) return;
      r->vertical = false;
      r->content = RectAt(go, content, "ULSRect", "content");
      if (inertia) r->inertia = *inertia;
      if (rate) r->decelerationRate = *rate;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("LoopUpdateItem", [](const ComponentSettings& s) -> ComponentSetup {
    const auto& j = s.json();
    const std::string root = Read<std::string>(j, "Root").value_or(""), text = Read<std::string>(j, "Text").value_or("");
    const std::string arrow = Read<std::string>(j, "Arrow").value_or(""),
                      loading = Read<std::string>(j, "Loading").value_or("");
    return [=](GameObject& go) {
      auto* item = go.AddComponent<LoopUpdateItem>();
      if (!item) return;
      item->Root = At(go, root, "LoopUpdateItem", "Root");
      item->Arrow = At(go, arrow, "LoopUpdateItem", "Arrow");
      item->Loading = At(go, loading, "LoopUpdateItem", "Loading");
      if (GameObject* t = At(go, text, "LoopUpdateItem", "Text")) item->Text = t->GetComponent<Trelm::UGUIPro::TextPro>();
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("LoopListUpdateTip", [](const ComponentSettings& s) -> ComponentSetup {
    const auto height = Read<float>(s.json(), "mLoadingTipItemHeight");
    return [=](GameObject& go) {
      if (auto* t = go.AddComponent<LoopListUpdateTip>(); t && height) t->mLoadingTipItemHeight = *height;
    };
  });
}

}  // namespace UIWidgets
