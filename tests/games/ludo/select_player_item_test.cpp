// The name entries of a local game's set-up: each entry's input field with its emoji name text
// (made from the packed scroll-view template), its "P1" marker, typed names, disabled entries,
// and the names the room record takes from them.
#include <gtest/gtest.h>

#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_input_field.h"
#include "chat/quick/emoji_text.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "games/ludo/select_player_item.h"
#include "hall/game_data.h"
#include "local_game_fixture.h"
#include "support/drawn_text.h"
#include "support/ui_builders.h"

namespace ludolocaltest {
namespace {

using Game::Ludo::SelectPlayerItem;

class SelectPlayerItemTest : public LudoLocalGameTest {
 protected:
  void SetUp() override {
    CopyContent("Assets/GameData/GameHall/Prefabs/DynamicItem/TextScroview.prefab");
    LudoLocalGameTest::SetUp();
    Trelm::Chat::RegisterQuickChatTemplateReaders();
  }
  // Entry i: a row with its marker "P1" and the name field (with its own text and the emoji field).
  engine::InputField* MakeEntry(int i) {
    auto* row = testsupport::PlaceUI("Player" + std::to_string(i), canvas->transform(), {20, 60.0f + 60.0f * i}, {360, 50});
    testsupport::PlaceUI("P1", row->transform(), {0, 0}, {40, 40})->AddComponent<engine::Image>();
    auto* root = testsupport::PlaceUI("NameInput", row->transform(), {50, 5}, {300, 40});
    root->AddComponent<engine::Image>();
    auto* field = root->AddComponent<engine::InputField>();
    auto* label = engine::GameObject::CreateUI("Text", root->transform());
    label->rectTransform()->SetAnchorMin({0, 0});
    label->rectTransform()->SetAnchorMax({1, 1});
    label->rectTransform()->SetSizeDelta({0, 0});
    auto* own = label->AddComponent<engine::Text>();
    own->SetFontSize(20);
    own->SetColor(engine::Color(0.9f, 0.8f, 0.1f, 1.0f));
    field->textComponent = own;
    root->AddComponent<Trelm::Chat::EM_EmojiInputFiled>()->MaxCharLength = 16;
    return field;
  }
  void Type(engine::InputField* field, const std::string& text) {
    const engine::RectInt r = testsupport::ScreenRectOf(field);
    es->InjectClick({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Frame();
    ASSERT_TRUE(field->isFocused());
    field->ProcessTypedText(text);
    Frame();
    field->DeactivateInputField();
    Frame();
  }
};

TEST_F(SelectPlayerItemTest, EntriesNameThePlayersOfTheGame) {
  std::vector<engine::InputField*> fields;
  for (int i = 0; i < 4; ++i) fields.push_back(MakeEntry(i));
  Run(0.3f);  // the entries' views are set up
  std::vector<SelectPlayerItem> items;
  for (int i = 0; i < 4; ++i) items.emplace_back(fields[static_cast<size_t>(i)], i);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[static_cast<size_t>(i)].m_defaultName, "Player" + std::to_string(i + 1));
    ASSERT_NE(items[static_cast<size_t>(i)].m_inputText.Get(), nullptr) << "the emoji name text of entry " << i;
    ASSERT_NE(items[static_cast<size_t>(i)].m_marker.Get(), nullptr);
  }
  EXPECT_EQ(SelectPlayerItem::LocalNames(items), (std::vector<std::string>{"Player1", "Player2", "Player3", "Player4"}));

  // Two typed names (one with an emoji), entry 3 not taken; the others keep their default.
  Type(fields[0], "Ann");
  Type(fields[2], "Bo\xF0\x9F\x98\x80");
  const engine::Color before = items[3].m_inputText->color();
  items[3].SetDisabled();
  EXPECT_FALSE(fields[3]->interactable());
  EXPECT_EQ(items[3].m_marker->color(), engine::Color::gray());
  // The disabled name is drawn faintly: 83 of 255.
  const engine::Color faint = items[3].m_inputText->color();
  EXPECT_FLOAT_EQ(faint.r, before.r);
  EXPECT_FLOAT_EQ(faint.g, before.g);
  EXPECT_FLOAT_EQ(faint.b, before.b);
  EXPECT_NEAR(faint.a, 83.0f / 255.0f, 1e-4f);

  const auto names = SelectPlayerItem::LocalNames(items);
  EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Player2", "Bo\xF0\x9F\x98\x80"}));
  LDRoomInfo& room = GameData::Instance().m_ldRoomInfo;
  room.SetLocalPlayers(true, 1, names);
  EXPECT_TRUE(room.isLocal);
  EXPECT_EQ(room.gameType, 1);
  EXPECT_EQ(room.playerNum, 3);
  EXPECT_EQ(room.playerNames, names);

  // The game started from them names its players so.
  ASSERT_TRUE(gm()->LocalGameInit());
  ASSERT_TRUE(gm()->m_localInfo.has_value());
  EXPECT_EQ(gm()->m_localInfo->names, names);
  EXPECT_EQ(gm()->m_localInfo->playerNum, 3);
  EXPECT_EQ(gm()->m_localPlayerSitArray, (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace ludolocaltest
