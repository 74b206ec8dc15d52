// The friend-room window: opening, the create page built from the handle's rows, the saved
// choices, creating, and joining by number.
#include <gtest/gtest.h>

#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/create_room_window.h"
#include "hall/friend_room_fixture.h"
#include "hall/friend_room_hooks.h"
#include "hall/hall_hooks.h"
#include "ui/framework/ui_event_control.h"

namespace friendroomtest {
namespace {

using namespace Game::Hall;
using Element = CreateRoomWindow::Element;

Game::Hall::Row R(int32_t type, std::string name, std::vector<std::string> choices) { return Game::Hall::Row{type, std::move(name), std::move(choices)}; }

class CreateRoomTest : public FriendRoomTest {
 protected:
  void SetUp() override {
    FriendRoomTest::SetUp();
    if (HasFatalFailure()) return;
    engine::PlayerPrefs::DeleteAll();
    domino->rows = {R(0, "R", {"1", "2", "3", "4", "5", "6"}), R(0, "", {"A", "B", "C"}), R(1, "Take", {"x"}),
                    R(2, "Cost", {"30"}), R(0, "Magic", {"On"})};
    ludo->rows = {R(0, "Mode", {"Classic", "Quick"}), R(0, "Props", {"Yes"})};
    window = ui().PopUpWindow<CreateRoomWindow>();
    ASSERT_NE(window, nullptr);
    d = window->dataComponent();
    ASSERT_NE(d, nullptr);
  }
  engine::Vector2 At(engine::GameObject* o) const { return o->rectTransform()->anchoredPosition; }
  std::string Label(engine::Toggle* t) const { return t->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text(); }
  engine::GameObject* Key(int i) const { return d->NumberParTrans->GetChild(i)->gameObject(); }
  std::vector<std::string> Slots() const {
    std::vector<std::string> out;
    for (int i = 0; i < d->InputParTrans->childCount(); ++i)
      out.push_back(d->InputParTrans->GetChild(i)->GetComponentInChildren<engine::Text>(true)->text());
    return out;
  }

  CreateRoomWindow* window = nullptr;
  CreateRoomWindowDataComponent* d = nullptr;
};

TEST_F(CreateRoomTest, TheCreatePageLaysTheRowsOut) {
  window->SelectInitialToggles(false, 0);
  Frame();
  ASSERT_TRUE(window->built());
  // Units: titled 6 = 1 + 1 (carry 2); untitled 3 continues: +1 (carry 1); value 1; cost 1; titled 1 = 1.
  EXPECT_EQ(d->CenterTrans->gameObject()->rectTransform()->sizeDelta.y, 130.0f * 6);
  const float top = (130.0f * 6 - 130) / 2;  // 325

  auto toggles = window->toggles();
  ASSERT_EQ(toggles.size(), 10u);
  const auto titles = window->Shown(Element::Title);
  ASSERT_EQ(titles.size(), 4u);
  const float start0 = std::max(-300.0f, 40 + titles[0]->GetComponent<engine::Text>()->preferredWidth() - 400);
  EXPECT_EQ(start0, -300.0f);  // a short title never starts the options left of -300
  struct Place {
    size_t toggle;
    float x, y;
    std::string label;
  };
  const std::vector<Place> places{
      {0, start0, top, "1"},       {3, start0 + 3 * 165, top, "4"},       {4, start0, top - 80, "5"},
      {5, start0 + 165, top - 80, "6"}, {6, 40 + 2 * 165, top - 80, "A"}, {7, 40 + 3 * 165, top - 80, "B"},
      {8, 40, top - 160, "C"},
  };
  for (const auto& p : places) {
    engine::GameObject* o = toggles[p.toggle]->gameObject();
    EXPECT_EQ(At(o), engine::Vector2(p.x, p.y)) << p.toggle;
    EXPECT_EQ(Label(toggles[p.toggle].Get()), p.label) << p.toggle;
  }
  EXPECT_EQ(At(titles[0]), engine::Vector2(-400, top));
  // The value row: one row height below the last toggle line, its label reading "default".
  const float valueY = top - 160 - 130;
  EXPECT_EQ(At(titles[1]), engine::Vector2(-400, valueY));
  const auto values = window->Shown(Element::ValueLabel);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0]->GetComponent<engine::Text>()->text(), "default");
  const auto costs = window->Shown(Element::CostTag);
  ASSERT_EQ(costs.size(), 1u);
  EXPECT_EQ(At(costs[0]).y, valueY - 130);
  EXPECT_EQ(costs[0]->transform()->Find("value")->gameObject()->GetComponent<engine::Text>()->text(), "30");
  // Single toggle of the last titled row.
  EXPECT_EQ(At(toggles[9]->gameObject()).y, valueY - 260);
  EXPECT_EQ(toggles[9]->group(), nullptr);
  EXPECT_NE(toggles[0]->group(), nullptr);
  EXPECT_NE(toggles[6]->group(), toggles[0]->group());
  // A separator half a row below each titled row.
  const auto lines = window->Shown(Element::Line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(At(lines[0]), engine::Vector2(0, top - 80 - 65));
  Run(0.6f);
  Screenshot("create_room");
}

TEST_F(CreateRoomTest, ALongTitlePushesItsOptionsRightAndEmptyChoicesMakeNoToggle) {
  domino->rows = {R(0, "A very long title for the rounds of the room", {"1", "", "3"}), R(7, "Bad", {"x"}), R(2, "Cost", {})};
  window->SelectInitialToggles(false, 0);
  auto toggles = window->toggles();
  ASSERT_EQ(toggles.size(), 2u);
  const float width = window->Shown(Element::Title)[0]->GetComponent<engine::Text>()->preferredWidth();
  ASSERT_GT(width, 400.0f);
  EXPECT_EQ(At(toggles[0]->gameObject()).x, 40 + width - 400);
  EXPECT_EQ(At(toggles[1]->gameObject()).x, 40 + width - 400 + 2 * 165);
  EXPECT_TRUE(log.Contains("unknown show type 7"));
  EXPECT_EQ(window->Shown(Element::CostTag)[0]->transform()->Find("value")->gameObject()->GetComponent<engine::Text>()->text(), "");
}

TEST_F(CreateRoomTest, SavedChoicesComeBackThroughTheHandle) {
  engine::PlayerPrefs::SetInt("DOMINO_0", 4);
  engine::PlayerPrefs::SetInt("DOMINO_1", 9);  // past the row's toggles: the first
  engine::PlayerPrefs::SetString("DOMINO_2", "x");
  engine::PlayerPrefs::SetInt("DOMINO_4", 1);
  window->SelectInitialToggles(false, 0);
  EXPECT_EQ(window->selection, (std::vector<int32_t>{4, 0, 0, 0, 1}));
  EXPECT_TRUE(window->toggles()[4]->isOn());
  EXPECT_TRUE(window->toggles()[6]->isOn());
  EXPECT_TRUE(window->toggles()[9]->isOn());
  // One build: the check box's handler runs for off, then on.
  domino->changes.clear();
  window->SelectGame(GameID::DOMINO);
  std::vector<std::pair<bool, int32_t>> single;
  for (const auto& c : domino->changes)
    if (c.row == 4) single.emplace_back(c.on, c.choice);
  EXPECT_EQ(single, (std::vector<std::pair<bool, int32_t>>{{false, 0}, {true, 0}}));

  engine::PlayerPrefs::SetInt("DOMINO_0", -2);
  window->SelectGame(GameID::DOMINO);
  EXPECT_TRUE(window->toggles()[0]->isOn());
  EXPECT_EQ(window->selection[0], 0);

  // Ludo reads its own keys and the list goes back to the top.
  engine::PlayerPrefs::SetInt("LUDO_0", 1);
  d->ScrollViewScrollRect->SetVerticalNormalizedPosition(0);
  ClickOn(d->LudoToggle.Get());
  EXPECT_EQ(window->gameId(), GameID::LUDO);
  EXPECT_EQ(window->selection, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(window->toggles().size(), 3u);
  EXPECT_EQ(FriendRoomHooks::recordGameID, 1);
}

TEST_F(CreateRoomTest, CreatingSendsTheHandlesParametersAndSavesEveryChoice) {
  window->SelectInitialToggles(false, 0);
  ClickOn(window->toggles()[2].Get());
  ClickOn(d->CreateRoomButton.Get());
  EXPECT_EQ(roomCalls, std::vector<std::string>{"create 10021 77 3 1"});
  EXPECT_FALSE(d->CreateRoomButton->enabled());
  Run(1.1f);
  EXPECT_TRUE(d->CreateRoomButton->enabled());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DOMINO_0", -1), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DOMINO_4", -1), 0);

  // Another game sends nothing and still saves.
  qiuqiu->rows = {R(0, "Bets", {"1K", "2K"})};
  window->SelectGame(GameID::QiuQiu);
  ClickOn(window->toggles()[1].Get());
  roomCalls.clear();
  window->OnCreateClick();
  EXPECT_TRUE(roomCalls.empty());
  EXPECT_TRUE(qiuqiu->createdWith.empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("QiuQiu_0", -1), 1);
}

TEST_F(CreateRoomTest, OpeningPicksThePageAndTheGame) {
  struct Case {
    const char* what;
    int32_t left, game;
    bool remembered;
    int32_t arg;
    bool joinPage;
    GameID game_;
  };
  const std::vector<Case> cases{
      {"remembered create page with Ludo", 1, 1, true, -1, false, GameID::LUDO},
      {"JoinFriendRoom", 1, 1, true, 0, true, GameID::LUDO},
      {"create page on the remembered game", 0, 0, false, -1, false, GameID::DOMINO},
      {"create page for Ludo", 0, 0, false, 1, false, GameID::LUDO},
  };
  for (const auto& c : cases) {
    FriendRoomHooks::recordLeft = c.left;
    FriendRoomHooks::recordGameID = c.game;
    domino->changes.clear();
    ludo->changes.clear();
    window->SelectInitialToggles(c.remembered, c.arg);
    EXPECT_EQ(d->JoinPageObj->activeSelf(), c.joinPage) << c.what;
    EXPECT_EQ(d->CreatePageObj->activeSelf(), !c.joinPage) << c.what;
    if (!c.joinPage) {
      EXPECT_EQ(window->gameId(), c.game_) << c.what;
      // The game toggle was on already and still ran its handler: the rows were rebuilt.
      EXPECT_FALSE((c.game_ == GameID::LUDO ? ludo : domino)->changes.empty()) << c.what;
    }
  }
  EXPECT_EQ(FriendRoomHooks::recordLeft, 1);

  // A configuration change rebuilds the create page, not the join page.
  domino->changes.clear();
  window->SelectInitialToggles(false, 0);
  domino->changes.clear();
  UIEventControl::Dispatch(UIEventEnum::ReFreshFriendRoomConfig);
  EXPECT_FALSE(domino->changes.empty());
  window->SelectInitialToggles(true, 0);
  domino->changes.clear();
  UIEventControl::Dispatch(UIEventEnum::ReFreshFriendRoomConfig);
  EXPECT_TRUE(domino->changes.empty());
}

TEST_F(CreateRoomTest, TheNumberPadJoinsOnceOnTheSixthDigit) {
  window->SelectInitialToggles(true, 0);
  Run(0.6f);
  calls.clear();
  for (int k : {4, 0, 2, 7, 1}) ClickOn(Key(k));
  EXPECT_EQ(Slots(), (std::vector<std::string>{"4", "0", "2", "7", "1", ""}));
  EXPECT_FALSE(Called("joinFriendRoom 402719 0"));
  ClickOn(Key(9));
  EXPECT_EQ(calls, std::vector<std::string>{"joinFriendRoom 402719 0"});
  // Further keys within half a second: a seventh digit is not taken, a new sixth not sent.
  ClickOn(Key(3));
  ClickOn(Key(11));
  ClickOn(Key(8));
  EXPECT_EQ(Slots(), (std::vector<std::string>{"4", "0", "2", "7", "1", "8"}));
  EXPECT_EQ(calls.size(), 1u);
  ASSERT_TRUE(Until([&] { return !Report(10173).is_null(); }));
  EXPECT_EQ(Report(10173).dump().find("\"enterType\":\"1\"") != std::string::npos, true) << Report(10173).dump();

  // Clear and delete on an empty input leave six empty slots.
  ClickOn(Key(10));
  ClickOn(Key(10));
  ClickOn(Key(11));
  EXPECT_EQ(Slots(), std::vector<std::string>(6, ""));
  EXPECT_EQ(Key(3)->transform()->Find("name")->gameObject()->GetComponent<engine::Text>()->text(), "3");
}

TEST_F(CreateRoomTest, TheButtonsReachTheirFeatures) {
  window->SelectInitialToggles(false, 0);
  ClickOn(d->DiamondAddButton.Get());
  ClickOn(d->RuleButtonPro.Get());
  ClickOn(d->GoldAddButton.Get());
  EXPECT_TRUE(Called("openShopCoins 14"));
  ClickOn(d->CloseButton.Get());
  EXPECT_EQ(roomCalls, (std::vector<std::string>{"openShopDiamonds 9", "showRules 40004", "setChatFriendMode 0"}));
  EXPECT_FALSE(window->Visible);
}

}  // namespace
}  // namespace friendroomtest
