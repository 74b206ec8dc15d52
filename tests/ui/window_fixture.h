#pragma once
// A live engine with the asset framework over a packed content tree holding the windows of a
// test, the scene objects the window manager expects ("GameMain/UIRoot", "GameMain/UICamera"),
// the tick timers, the localisation and toast tables, and a fresh window manager. Frame()
// runs one engine frame, then the timers and the window manager's update, as the entry does.
#include <functional>
#include <string>
#include <vector>

#include "assets/assets_fixture.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"

namespace uiframeworktest {

// What goes into a test window's template.
struct TemplateSpec {
  TemplateSpec(std::string n, int o = 150) : name(std::move(n)), order(o) {}
  TemplateSpec& Root(std::string json) { rootComponents = std::move(json); return *this; }
  TemplateSpec& Panel(std::string json) { panelChildren = std::move(json); return *this; }
  TemplateSpec& InactiveMask() { maskActive = false; return *this; }
  TemplateSpec& NoMask() { mask = false; return *this; }
  TemplateSpec& NoRootGroup() { rootGroup = false; return *this; }

  std::string name;
  int order = 150;
  // Extra JSON components of the root (comma-separated objects), e.g. a data component.
  std::string rootComponents;
  // JSON children of "UIContent/Panel" (comma-separated objects).
  std::string panelChildren;
  bool mask = true;
  bool maskActive = true;
  bool rootGroup = true;
};

// A button child of the panel, named `name`.
std::string ButtonJson(const std::string& name);
// A toggle child of the panel, named `name`, on or off.
std::string ToggleJson(const std::string& name, bool isOn);

class WindowTest : public assetstest::AssetsTest {
 protected:
  // Copies the real framework templates (dialog, toast, loading, picture and template windows)
  // and the tables below, writes the given windows, generates the window configuration from
  // what was written, packs, installs and starts the window manager.
  void Start(const std::vector<TemplateSpec>& windows = {});
  // The scene objects, the object manager, the tick timers and the window manager, as Start
  // leaves them; again after a restart of the runtime (which destroyed the scene).
  void BuildScene();
  ~WindowTest() override;

  void Frame(float dt = 1.0f / 64.0f);
  // Frames covering `seconds`.
  void Run(float seconds, float dt = 1.0f / 64.0f);

  // Writes a content file from the real content folder into the test content.
  void CopyContent(const std::string& relPath);
  // The same for the real hall window templates of these names.
  void CopyWindows(const std::vector<std::string>& names);
  // More localisation rows for Start, as JSON objects joined by commas.
  std::string extraTexts;
  // More bundles of the AllGame layout for Start, as JSON objects joined by commas.
  std::string extraBundles;
  // More toast-table and socket-error rows for Start, the same way.
  std::string extraToasts;
  std::string extraSocketErrors;

  Trelm::UIFramwork::UIManager& ui() { return Trelm::UIFramwork::UIManager::Instance(); }
  std::vector<std::string> VisibleNames() const;
  std::string MaskHolder() const;

  engine::GameObject* uiRoot = nullptr;
  engine::GameObject* uiCamera = nullptr;

 private:
  WorldEnum savedWorld_ = WorldManager::curWorldEnum;
  engine::NetworkReachability savedReach_ = engine::Application::internetReachability;
};

}  // namespace uiframeworktest
