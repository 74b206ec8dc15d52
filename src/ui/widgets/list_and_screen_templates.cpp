/*
 * Registers, by component name, the readers that turn a template's settings into components on the
 * built object. Each reader works in two stages: it takes what it needs out of the settings at
 * once, then returns a setup that adds the component to an object later. The setups hold their own
 * copies of the values, so they need neither the settings nor each other. Child paths travel as
 * text until the component looks them up itself.
 */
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
using Trelm::UIFramwork::ChildPath;
using Trelm::UIFramwork::Read;

// A child path setting; absent means the component's own object.
ChildPath PathOf(const ComponentSettings& s, const char* key) {
  return ChildPath(Read<std::string>(s.json(), key).value_or(""));
}

// Stores a path. A component added to a live object woke at once, before its paths were
// known: it looks them up now (in a template build the tree is inactive until complete).
template <class C>
void Give(const GameObject& go, C& component, ChildPath& field, const ChildPath& path) {
  // The path has to be stored before the lookup, because ResolvePaths reads the component's own
  // path fields. On an inactive object nothing is looked up here; Awake does it later.
  field = path;
  if (go.activeInHierarchy()) component.ResolvePaths();
}

}  // namespace

void RegisterListAndScreenTemplateReaders() {
  engine::ComponentRegistry::RegisterIfAbsent("AdaptationBangs", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<AdaptationBangs>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("SpineBGAdaptation", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<SpineBGAdaptation>(); };
  });
  // Child paths are looked up when the components wake: the children do not exist yet here.
  engine::ComponentRegistry::RegisterIfAbsent("BGAdaptation", [](const ComponentSettings& s) -> ComponentSetup {
    return [path = PathOf(s, "bgRectTrans")](GameObject& go) {
      if (auto* c = go.AddComponent<BGAdaptation>()) Give(go, *c, c->bgRectTransPath, path);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("CopperAdaptation", [](const ComponentSettings& s) -> ComponentSetup {
    return [path = PathOf(s, "mTitleRect")](GameObject& go) {
      if (auto* c = go.AddComponent<CopperAdaptation>()) Give(go, *c, c->mTitleRectPath, path);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("ULSRect", [](const ComponentSettings& s) -> ComponentSetup {
    const ChildPath content = PathOf(s, "content");
    const auto inertia = Read<bool>(s.json(), "inertia");
    const auto rate = Read<float>(s.json(), "decelerationRate");
    return [=](GameObject& go) {
      auto* r = go.AddComponent<ULSRect>();
      if (!r) return;
      // Fixed here, not read from the settings: a ULSRect made from a template does not scroll
      // vertically.
      r->vertical = false;
      Give(go, *r, r->contentPath, content);
      // Both values are optional: a setting that is absent leaves the component's own default in
      // place.
      if (inertia) r->inertia = *inertia;
      if (rate) r->decelerationRate = *rate;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("LoopUpdateItem", [](const ComponentSettings& s) -> ComponentSetup {
    const ChildPath root = PathOf(s, "Root"), text = PathOf(s, "Text"), arrow = PathOf(s, "Arrow"),
                    loading = PathOf(s, "Loading");
    return [=](GameObject& go) {
      auto* item = go.AddComponent<LoopUpdateItem>();
      if (!item) return;
      // The first three paths are stored directly and only the last goes through Give. On a live
      // object Give resolves all four at once, so a path stored after it would be missed.
      item->rootPath = root;
      item->textPath = text;
      item->arrowPath = arrow;
      Give(go, *item, item->loadingPath, loading);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("LoopListUpdateTip", [](const ComponentSettings& s) -> ComponentSetup {
    const auto height = Read<float>(s.json(), "mLoadingTipItemHeight");
    return [=](GameObject& go) {
      // Without the setting the tip keeps its default row height of 100.
      if (auto* t = go.AddComponent<LoopListUpdateTip>(); t && height) t->mLoadingTipItemHeight = *height;
    };
  });
}

}  // namespace UIWidgets
