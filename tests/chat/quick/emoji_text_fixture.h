#pragma once
// The quick-chat fixture with the picture-emoji tables read from the packaged asset and
// atlases, two more solid sprites ("1f600" red, a picture emoji, and "A7" blue, a code), the
// input field's scroll-view template in the packed bundles, and an overlay canvas (960 x 540,
// one unit a pixel) with an event system for injected pointers. The emoji texts' shared pools
// start empty for every test.
#include <map>
#include <memory>
#include <string>

#include "chat/quick/emoji_define.h"
#include "chat/quick/emoji_text.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_renderer.h"
#include "quick_fixture.h"
#include "support/solid_picture.h"
#include "support/ui_builders.h"

namespace quickchattest {

class EmojiTextTest : public QuickChatTest {
 protected:
  static inline const engine::Color32 kRed{230, 20, 20, 255};
  static inline const engine::Color32 kBlue{20, 40, 230, 255};

  void SetUp() override {
    savedW_ = engine::Screen::width;
    savedH_ = engine::Screen::height;
    engine::Screen::width = 960;
    engine::Screen::height = 540;
    Trelm::Chat::EmojiText::ResetPools();
    CopyContent("Assets/GameData/GameHall/Prefabs/DynamicItem/TextScroview.prefab");
    for (const auto& [path, json] : extraContent) content.Write(path, json);
    StartChat();
    Trelm::Chat::EmojiHelper::PreLoadAsync();
    AddSprite("1f600", kRed);
    AddSprite("A7", kBlue);
    ASSERT_TRUE(Trelm::Chat::EmojiHelper::BuildCharSequenceTable());
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::CreateUI("EmojiCanvas")->AddComponent<engine::Canvas>();
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
  }
  void TearDown() override {
    Trelm::Chat::EmojiText::ResetPools();
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }
  static void AddSprite(const std::string& name, engine::Color32 colour) {
    auto sprite = engine::Sprite::Create(testsupport::SolidTexture(32, 32, colour), engine::Rect(0, 0, 32, 32), {0.5f, 0.5f});
    ASSERT_NE(sprite, nullptr);
    sprite->SetName(name);
    Trelm::Chat::EmojiHelper::emojiSprites.push_back(sprite);
  }
  // A text whose lower-left corner is at `pos` on the canvas.
  Trelm::Chat::EmojiText* MakeText(engine::Vector2 pos, engine::Vector2 size, int fontSize = 24,
                                   const std::string& name = "EmojiText") {
    auto* go = testsupport::PlaceUI(name, canvas->transform(), pos, size);
    auto* t = go->AddComponent<Trelm::Chat::EmojiText>();
    t->SetFontSize(fontSize);
    t->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1));
    return t;
  }
  // The setter, the mesh build at the end of the frame, the items on the next frame.
  void Settle() {
    for (int i = 0; i < 3; ++i) Frame();
  }

  engine::EventSystem* es = nullptr;
  engine::Canvas* canvas = nullptr;
  // More content files for the packed bundles (set before SetUp runs).
  std::map<std::string, std::string> extraContent;

 private:
  int savedW_ = 0, savedH_ = 0;
};

}  // namespace quickchattest
