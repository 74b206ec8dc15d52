/*
 * Sets a screen size for the length of one test and gives the test short ways to make canvases,
 * placed objects, components on placed objects and one-colour sprites. The size lives in statics
 * of Screen that outlast the test, so the constructor saves it and the destructor puts it back.
 * Add builds on Place, which hands over to testsupport::PlaceUI.
 */
#pragma once
// A live engine with a small screen and helpers that build UI objects placed by their
// lower-left corner in their parent.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/graphic.h"
#include "support/engine_fixture.h"
#include "support/ui_builders.h"

namespace uitest {

class UITest : public testsupport::EngineTest {
 protected:
  // The initialiser list reads the old size before the body overwrites it; read any later, the
  // destructor would restore the test's own size.
  UITest(int width = 200, int height = 100) : savedW_(engine::Screen::width), savedH_(engine::Screen::height) {
    engine::Screen::width = width;
    engine::Screen::height = height;
  }
  ~UITest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }

  engine::Canvas* MakeCanvas(const std::string& name, int order = 0, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    return c;
  }

  engine::GameObject* Place(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                            engine::Vector2 size) {
    return testsupport::PlaceUI(name, parent, pos, size);
  }

  template <class T>
  T* Add(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
    return Place(name, parent, pos, size)->AddComponent<T>();
  }

  // A w x h sprite over a texture of one colour (point-filtered), with an optional border.
  static std::shared_ptr<engine::Sprite> SolidSprite(int w, int h, engine::Color32 c, engine::Vector4 border = {}) {
    auto tex = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    // The cast makes the product a size_t, so a large w times h is not computed in int.
    std::vector<engine::Color32> px(static_cast<size_t>(w) * h, c);
    tex->SetPixels32(px);
    tex->Apply(false);
    tex->filterMode = engine::FilterMode::Point;
    return engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f},
                                  100.0f, 0, engine::SpriteMeshType::FullRect, border);
  }

 private:
  int savedW_, savedH_;
};

}  // namespace uitest
