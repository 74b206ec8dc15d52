// A local game of three on the real table window: its board, its seats' heads and dice from the
// window's template, the pieces tapped and the step selector's options tapped with injected
// pointer events, against the model of the rules; and the table in play, with a name that
// holds an emoji, as a picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/dice.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/step_select_ctrl.h"
#include "games/ludo/table_window_fixture.h"
#include "hall/game_data.h"
#include "local_game_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace ludolocaltest {
namespace {

namespace M = ludomodel;
using Game::Ludo::StepSelectCtrl;
using Game::Ludo::UILudo;

class LudoLocalTableTest : public ludotabletest::LudoTableTest {
 protected:
  void SetUp() override {
    LudoTableTest::SetUp();
    if (HasFatalFailure()) return;
    EnterByMatch();
    if (HasFatalFailure()) return;
    root_ = folder_.path() / "ludo_local_table";
    std::filesystem::remove_all(root_);
    gm()->localRecordPath = root_.string() + "/GameRecords/";
    EventManager::Instance().PlayerMoveEvent.AddListener(this, &LudoLocalTableTest::OnThrown);
    EventManager::Instance().NextPlayerEvent.AddListener(this, &LudoLocalTableTest::OnNext);
    driver.click = [this](engine::Vector2 at) { TapAt(at); };
    driver.runUntil = [this](const std::function<bool()>& done, float seconds) {
      const float end = engine::Time::time() + seconds;
      while (!done()) {
        if (engine::Time::time() > end) return false;
        Wait(1.0f / 30.0f);
      }
      return true;
    };
    // The table's step selector, when it shows: the option that reads the value is tapped.
    driver.chooseStep = [this](int32_t value) {
      StepSelectCtrl* sel = table() ? table()->stepSelect.Get() : nullptr;
      if (!sel || !sel->gameObject()->activeInHierarchy()) return false;
      for (size_t i = 0; i < sel->options.size(); ++i) {
        auto* text = sel->optionTexts[i].Get();
        auto* button = sel->options[i].Get();
        if (!text || !button || !button->gameObject()->activeInHierarchy() || text->text() != std::to_string(value)) continue;
        const engine::RectInt r = testsupport::ScreenRectOf(button);
        TapAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        EXPECT_FALSE(sel->gameObject()->activeInHierarchy());
        return true;
      }
      ADD_FAILURE() << "the step selector offers no " << value;
      return false;
    };
    driver.worldToScreen = [this](const engine::Vector3& w) { return ScreenOfWorld(w); };
    driver.thrown = &thrown;
    driver.nexts = &nexts;
  }
  void TearDown() override {
    EventManager::Instance().PlayerMoveEvent.RemoveListener(this, &LudoLocalTableTest::OnThrown);
    EventManager::Instance().NextPlayerEvent.RemoveListener(this, &LudoLocalTableTest::OnNext);
    Game::Ludo::Dice::localGame = false;
    Game::Ludo::Dice::localValue = nullptr;
    if (GameData* d = GameData::Inst()) d->m_ldRoomInfo.isLocal = false;
    LudoTableTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void OnThrown(EventManager::ChessMapArea, const std::vector<int32_t>& v) { thrown.push_back(v); }
  void OnNext() { ++nexts; }

  LocalGameDriver driver;
  std::vector<std::vector<int32_t>> thrown;
  int nexts = 0;
  // A folder of this process: a run of the same test in another process keeps its own records.
  testsupport::TempDir folder_;
  std::filesystem::path root_;
};

TEST_F(LudoLocalTableTest, AGameOfThreePlaysToItsEndOnTheTable) {
  const std::vector<std::string> names{"Ann", "Bo\xF0\x9F\x98\x80", "Cy"};
  GameData::Instance().m_ldRoomInfo.SetLocalPlayers(true, static_cast<int32_t>(M::GameKind::Master), names);
  gm()->m_selectedRecord.reset();
  ASSERT_TRUE(gm()->LocalGameInit());
  Wait(0.5f);
  ASSERT_NE(table(), nullptr) << "the local game opens the table";
  ASSERT_NE(Game::Ludo::PieceManager::Inst, nullptr);
  for (int seat = 0; seat < 3; ++seat) {
    Game::Ludo::LudoHead* head = table()->GetHead(seat);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->nickName, names[static_cast<size_t>(seat)]);
  }
  EXPECT_TRUE(driver.DieActive(0));
  // The faces come from the table's test controls: the typed face while "TogAny" is on.
  ASSERT_NE(table()->testAny.Get(), nullptr);
  ASSERT_NE(table()->testInput.Get(), nullptr);
  table()->testAny->SetIsOn(true);
  driver.setFace = [this](int32_t face) { table()->testInput->SetText(std::to_string(face)); };
  M::LocalGameModel model(M::GameKind::Master, 3);

  // Part of the game, then the table in play as a picture.
  driver.stopAfter = 40;
  driver.PlayToEnd(model, 5);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(driver.UntilQuiet());
  auto shot = testsupport::Screenshot("ludo_local_three_players");
  ASSERT_NE(shot, nullptr);
  // Every shown piece is drawn in its colour where the board puts it.
  const engine::Color32 colours[3] = {{220, 40, 40, 255}, {40, 170, 60, 255}, {240, 200, 30, 255}};
  for (int seat = 0; seat < 3; ++seat)
    for (int k = 0; k < 4; ++k) {
      Piece* p = driver.SeatPiece(seat, k);
      if (!p->gameObject()->activeInHierarchy()) continue;
      const engine::Color32 c = ludotabletest::PixelAt(*shot, driver.ScreenOf(p));
      EXPECT_TRUE(ludotabletest::Near(c, colours[seat])) << "seat " << seat << " piece " << k << ": " << int(c.r) << " "
                                                         << int(c.g) << " " << int(c.b);
    }
  // Each head's name is drawn (light ink on the table), the one with the emoji too.
  for (int seat = 0; seat < 3; ++seat) {
    engine::Text* name = table()->GetHead(seat)->nameText.Get();
    ASSERT_NE(name, nullptr);
    const engine::RectInt r = testsupport::ScreenRectOf(name);
    int ink = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        const engine::Color32 c = ludotabletest::PixelAt(*shot, {static_cast<float>(x), static_cast<float>(y)});
        ink += c.r > 180 && c.g > 180 && c.b > 180 ? 1 : 0;
      }
    EXPECT_GT(ink, 10) << "name of seat " << seat;
  }

  driver.stopAfter = -1;
  driver.PlayToEnd(model, 6);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(gm()->m_isGameOver);
}

// The test controls give a local die its face: the typed one while "TogAny" is on, a six while
// "Tog6" is; a typed text that is no face 1-6 throws at random, and the game goes on.
TEST_F(LudoLocalTableTest, TheTestControlsGiveTheFaceAndBadTextThrowsAtRandom) {
  GameData::Instance().m_ldRoomInfo.SetLocalPlayers(true, 0, {"Ann", "Bo"});
  ASSERT_TRUE(gm()->LocalGameInit());
  Wait(0.5f);
  ASSERT_NE(table(), nullptr);
  struct Case {
    bool any, six;
    const char* typed;
    int32_t face;  // 0: at random
  };
  const Case cases[] = {{true, false, "4", 4},   {true, false, "6", 6},   {true, false, "0", 0},
                        {true, false, "-2", 0},  {true, false, "abc", 0}, {true, false, "3x", 0},
                        {true, false, "", 0},    {true, false, "9", 0},   {false, true, "2", 6},
                        {false, false, "2", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    table()->testAny->SetIsOn(c.any);
    table()->testSix->SetIsOn(c.six);
    table()->testInput->SetText(c.typed);
    EXPECT_EQ(table()->LocalTestValue(), c.face);
  }
  // A throw with a text that is no face: the die shows some face and the turn goes on.
  table()->testAny->SetIsOn(true);
  table()->testSix->SetIsOn(false);
  table()->testInput->SetText("abc");
  driver.setFace = [](int32_t) {};
  ASSERT_TRUE(driver.DieActive(0));
  // Throws until one ends (a random six throws again; three lose the turn).
  for (int i = 0; i < 3 && thrown.empty() && driver.DieActive(0); ++i) {
    driver.ThrowFace(0, 0);
    ASSERT_TRUE(driver.UntilQuiet());
  }
  if (!thrown.empty()) {
    ASSERT_FALSE(thrown.back().empty());
    for (int32_t v : thrown.back()) {
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 6);
    }
  } else {
    EXPECT_EQ(gm()->LocalTurnSeat(), 2) << "three sixes pass the turn";
  }
}

}  // namespace
}  // namespace ludolocaltest
