#pragma once
// A live engine on the fake clock with the packaged emoji asset, an overlay canvas (960 x 540,
// one unit a pixel) and an event system for injected pointers. The emoji manager, its pools
// and the link allow-list start afresh for every test.
#include <gtest/gtest.h>

#include "chat/emojipro/emoji_framework.h"
#include "chat/emojipro/emoji_items.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/application.h"
#include "engine/ui/ui_renderer.h"
#include "platform/url_opener.h"
#include "core/log_to_engine.h"
#include "support/engine_fixture.h"
#include "support/ui_builders.h"

namespace chattest {

using namespace Trelm_EmojiFramework;

class EmojiTest : public testsupport::EngineTest {
 protected:
  EmojiTest() : savedW_(engine::Screen::width), savedH_(engine::Screen::height) {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
    coretest::LogToEngine();
    Trelm_EmojiManager::ResetForTests();
    ResetLinkPolicy();
    platform::UrlOpener::Clear();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::CreateUI("TestCanvas")->AddComponent<engine::Canvas>();
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    engine::Time::fixedDeltaTime = 0.02f;
  }
  ~EmojiTest() override {
    Trelm_EmojiManager::ResetForTests();
    ResetLinkPolicy();
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }

  // A text whose lower-left corner is at `pos` on the canvas.
  Trelm_EmojiTextPro* MakeText(engine::Vector2 pos, engine::Vector2 size, int fontSize = 20,
                               const std::string& name = "Text") {
    auto* go = testsupport::PlaceUI(name, canvas->transform(), pos, size);
    auto* t = go->AddComponent<Trelm_EmojiTextPro>();
    t->SetFontSize(fontSize);
    return t;
  }
  // The setter, the mesh build at the end of the frame, the items on the next frame.
  void Settle() { Frames(3); }

  engine::EventSystem* es = nullptr;
  engine::Canvas* canvas = nullptr;

 private:
  int savedW_, savedH_;
};

}  // namespace chattest
