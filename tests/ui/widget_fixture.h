#pragma once
// The window test's engine and assets, with the badge atlas packed, an overlay canvas that
// takes raycasts (960 x 540, one unit a pixel) and an event system for injected pointers.
#include <string>

#include "engine/game_object.h"
#include "engine/render/frame_buffer.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "support/ui_builders.h"
#include "ui/window_fixture.h"

namespace widgettest {

class WidgetTest : public uiframeworktest::WindowTest {
 protected:
  WidgetTest() : savedW_(engine::Screen::width), savedH_(engine::Screen::height) {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
  }
  ~WidgetTest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }

  void StartWidgets(const std::vector<uiframeworktest::TemplateSpec>& windows = {}) {
    for (const char* f : {"Common.spriteatlas", "bg_common_red_big.png", "bg_common_red_big.png.meta"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/Common/") + f);
    Start(windows);
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::CreateUI("TestCanvas")->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 500;
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
  }

  // An image of `size` with its lower-left corner at `pos` (screen units).
  engine::Image* Box(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                     engine::Transform* parent = nullptr) {
    auto* go = testsupport::PlaceUI(name, parent ? parent : canvas->transform(), pos, size);
    return go->AddComponent<engine::Image>();
  }
  template <class T>
  T* On(const std::string& name, engine::Vector2 pos, engine::Vector2 size, engine::Transform* parent = nullptr) {
    return Box(name, pos, size, parent)->gameObject()->template AddComponent<T>();
  }
  engine::FrameBuffer Render() {
    engine::FrameBuffer fb;
    engine::UIRenderer::RenderScreen(fb);
    return fb;
  }

  engine::EventSystem* es = nullptr;
  engine::Canvas* canvas = nullptr;

 private:
  int savedW_, savedH_;
};

}  // namespace widgettest
