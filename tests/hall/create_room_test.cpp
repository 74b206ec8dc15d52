// The friend-room window: opening, the create page built from the handle's rows, the saved
// choices, creating, and joining by number.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/create_room_window.h"
#include "hall/friend_room_fixture.h"
#include "hall/friend_room_hooks.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "ui/framework/ui_hooks.h"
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
  void TearDown() override {
    Trelm::UIFramwork::UIHooks::playSound = nullptr;
    FriendRoomTest::TearDown();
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

  const auto titles = window->Shown(Element::Title);
  ASSERT_EQ(titles.size(), 4u);
  // Where a titled row's options start: right of a title wider than 400, never left of -300.
  auto start = [&](size_t title) {
    auto* text = titles[title]->GetComponent<engine::Text>();
    const float width = std::max(text->preferredWidth(), engine::LayoutUtility::GetMinWidth(text->rectTransform()));
    return std::max(-300.0f, 40 + width - 400);
  };
  EXPECT_EQ(start(0), -300.0f);  // "R" would start further left
  for (size_t t = 1; t < titles.size(); ++t) EXPECT_GT(start(t), -300.0f) << t;

  struct Place {
    Element kind;
    size_t index;
    float x, y;
    std::string text;  // the toggle's label, the title's or value's text, the cost
  };
  const float s0 = -300, lineY0 = top - 80 - 65, valueY = top - 160 - 130;
  const float s1 = start(1), s2 = start(2), s3 = start(3);
  const std::vector<Place> places{
      // "R": 4 choices on its line, 2 on the next.
      {Element::Title, 0, -400, top, "R"},
      {Element::MultiToggle, 0, s0, top, "1"},
      {Element::MultiToggle, 1, s0 + 165, top, "2"},
      {Element::MultiToggle, 2, s0 + 330, top, "3"},
      {Element::MultiToggle, 3, s0 + 495, top, "4"},
      {Element::MultiToggle, 4, s0, top - 80, "5"},
      {Element::MultiToggle, 5, s0 + 165, top - 80, "6"},
      // The untitled row carries on at column 2 of that line from x 40 and wraps once.
      {Element::MultiToggle, 6, 40 + 330, top - 80, "A"},
      {Element::MultiToggle, 7, 40 + 495, top - 80, "B"},
      {Element::MultiToggle, 8, 40, top - 160, "C"},
      {Element::Line, 0, 0, lineY0, ""},
      // Value, cost and check-box rows, one row height apart.
      {Element::Title, 1, -400, valueY, "Take"},
      {Element::ValueLabel, 0, s1, valueY, "default"},
      {Element::Line, 1, 0, valueY - 65, ""},
      {Element::Title, 2, -400, valueY - 130, "Cost"},
      {Element::CostTag, 0, s2, valueY - 130, "30"},
      {Element::Line, 2, 0, valueY - 195, ""},
      {Element::Title, 3, -400, valueY - 260, "Magic"},
      {Element::SingleToggle, 0, s3, valueY - 260, "On"},
      {Element::Line, 3, 0, valueY - 325, ""},
  };
  auto textOf = [](Element kind, engine::GameObject* o) -> std::string {
    const char* child = kind == Element::CostTag ? "value" : kind == Element::MultiToggle || kind == Element::SingleToggle ? "Label" : nullptr;
    engine::GameObject* holder = child ? o->transform()->Find(child)->gameObject() : o;
    auto* text = holder->GetComponent<engine::Text>();
    return text ? text->text() : std::string();
  };
  std::map<Element, size_t> counted;
  for (const auto& p : places) {
    const auto shown = window->Shown(p.kind);
    ASSERT_LT(p.index, shown.size()) << static_cast<int>(p.kind) << " " << p.index;
    engine::GameObject* o = shown[p.index];
    EXPECT_EQ(At(o), engine::Vector2(p.x, p.y)) << static_cast<int>(p.kind) << " " << p.index;
    EXPECT_EQ(textOf(p.kind, o), p.text) << static_cast<int>(p.kind) << " " << p.index;
    counted[p.kind] = std::max(counted[p.kind], p.index + 1);
  }
  // Nothing shows beyond the table, and the two multi-choice rows each have a group.
  for (const auto& [kind, n] : counted) EXPECT_EQ(window->Shown(kind).size(), n) << static_cast<int>(kind);
  EXPECT_EQ(window->Shown(Element::ToggleGroup).size(), 2u);

  auto toggles = window->toggles();
  ASSERT_EQ(toggles.size(), 10u);
  EXPECT_EQ(toggles[9]->group(), nullptr);
  EXPECT_NE(toggles[0]->group(), nullptr);
  EXPECT_NE(toggles[6]->group(), toggles[0]->group());
  EXPECT_EQ(window->valueLabels.size(), 1u);
  Run(0.6f);
  ASSERT_NE(Screenshot("create_room"), nullptr);
  // Each copied toggle lights its own mark: the restored first choices show the mark's
  // orange, their neighbours their grey-blue face; the last option of the wide row is in view.
  auto orange = [](engine::Color32 c) { return c.r > 200 && c.g > 140 && c.b < 100; };
  auto face = [](engine::Color32 c) { return c.b > 200 && c.r < 230 && c.r > 180; };
  EXPECT_TRUE(orange(PixelAt(toggles[0]->gameObject(), -25)));
  EXPECT_TRUE(face(PixelAt(toggles[1]->gameObject(), -25)));
  EXPECT_TRUE(orange(PixelAt(toggles[6]->gameObject(), -25)));
  EXPECT_TRUE(face(PixelAt(toggles[7]->gameObject(), 25)));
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
  ludo->rows.insert(ludo->rows.end(), {R(1, "Fee", {"x"}), R(1, "Seats", {"x"}), R(1, "Time", {"x"})});
  engine::PlayerPrefs::SetInt("LUDO_0", 1);
  Frame();
  d->ScrollViewScrollRect->SetVerticalNormalizedPosition(0);
  ASSERT_NEAR(d->ScrollViewScrollRect->verticalNormalizedPosition(), 0, 0.01);
  ClickOn(d->LudoToggle.Get());
  Frame();
  EXPECT_EQ(window->gameId(), GameID::LUDO);
  EXPECT_EQ(window->selection, (std::vector<int32_t>{1, 0, 0, 0, 0}));
  EXPECT_EQ(window->toggles().size(), 3u);
  EXPECT_TRUE(window->toggles()[1]->isOn());
  EXPECT_EQ(Label(window->toggles()[1].Get()), "Quick");
  EXPECT_NEAR(d->ScrollViewScrollRect->verticalNormalizedPosition(), 1, 0.01);
  EXPECT_EQ(FriendRoomHooks::recordGameID, 1);
}

TEST_F(CreateRoomTest, CreatingSendsTheHandlesParametersAndSavesEveryChoice) {
  window->SelectInitialToggles(false, 0);
  ClickOn(window->toggles()[2].Get());
  ClickOn(d->CreateRoomButton.Get());
  EXPECT_EQ(roomCalls, std::vector<std::string>{"create 10021 77 3 1"});
  EXPECT_FALSE(d->CreateRoomButton->enabled());
  Run(0.9f);
  EXPECT_FALSE(d->CreateRoomButton->enabled());
  Run(0.2f);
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

TEST_F(CreateRoomTest, OptionTogglesClickOnceBuiltOnAndWhenACheckBoxTurnsOff) {
  std::vector<std::string> sounds;
  Trelm::UIFramwork::UIHooks::playSound = [&sounds](const std::string& path, int32_t, float) { sounds.push_back(path); };
  engine::PlayerPrefs::SetInt("DOMINO_4", 1);
  window->SelectInitialToggles(false, 0);
  // Restoring the saved choices runs the handlers silently.
  EXPECT_TRUE(sounds.empty());
  ClickOn(window->toggles()[2].Get());  // one choice on, the other off
  // The check box is the last row, below the fold.
  d->ScrollViewScrollRect->SetVerticalNormalizedPosition(0);
  ClickOn(window->toggles()[9].Get());  // the check box off
  ClickOn(window->toggles()[9].Get());  // and on
  EXPECT_EQ(sounds, std::vector<std::string>(3, "Assets/GameData/Sounds/click"));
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
      {"create page on the remembered game", 0, 1, false, -1, false, GameID::LUDO},
      {"create page for Domino", 0, 1, false, 0, false, GameID::DOMINO},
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

  // The hall window's friend-room button opens the remembered page.
  FriendRoomHooks::recordLeft = 1;
  FriendRoomHooks::recordGameID = 1;
  EXPECT_EQ(HallWindowLinks::Open(HallWindowNames::CreateRoom, CreateRoomOpen{1, -1}), window);
  EXPECT_TRUE(d->CreatePageObj->activeSelf());
  EXPECT_EQ(window->gameId(), GameID::LUDO);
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
