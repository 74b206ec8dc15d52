// The seats' dice on the real table part "Game/Heads/0".."3/Dice", driven by the room's real
// frames over the loopback service on the fake clock: the own tap goes out as a throw, the
// server's value is revealed after the minimum spin and releases the message queue once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chat/quick/spine_ctrl.h"
#include "core/event_manager.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "games/ludo/dice.h"
#include "games/ludo/dice_opts.h"
#include "games/ludo/dice_table.h"
#include "games/ludo/ludo_fixture.h"
#include "support/log_capture.h"
#include "support/drawn_text.h"

namespace ludonettest {
namespace {

using Game::Ludo::Dice;

// Joins a real DiceManager to a table built by hand and enters a two-player room. The turn and
// move events are recorded with the game clock, so tests can check when they fire as well as what
// they carry.
class LudoDiceTest : public LudoTest {
 protected:
  void SetUp() override {
    LudoTest::SetUp();
    // A failed ASSERT only leaves the function it stands in, so the base set-up has to be checked
    // here.
    if (HasFatalFailure()) return;
    BuildTable();
    // Needs the table to be built already. Both this and Inst come before the room is entered, so
    // the dice are ready when its messages arrive.
    manager.InitDiceCtrls(canvas->transform());
    Game::Ludo::DiceManager::Inst = &manager;
    EventManager::Instance().LudoAreaNumbersChanged.AddListener(
        EventManager::Event02<EventManager::ChessMapArea, const std::vector<int32_t>&>::Handler(
            [this](EventManager::ChessMapArea c, const std::vector<int32_t>& v) {
              moved.emplace_back(static_cast<int32_t>(c), v);
              movedAt.push_back(engine::Time::timeAsDouble());
            }));
    EventManager::Instance().NextPlayerEvent.AddListener(
        EventManager::Event00::Handler([this] { nextAt.push_back(engine::Time::timeAsDouble()); }));
    EnterByMatch();
    if (HasFatalFailure()) return;
    StartGame();
    otherSeat = gm()->GetPlayerSitId(2002);
  }
  void TearDown() override {
    // The handlers capture this fixture, so they must be gone before it is destroyed.
    EventManager::Instance().LudoAreaNumbersChanged.RemoveAllListeners();
    EventManager::Instance().NextPlayerEvent.RemoveAllListeners();
    // These are static and would carry over into the next test. The local test's localValue also
    // refers to variables that are gone by now.
    Dice::localGame = false;
    Dice::localValue = nullptr;
    if (canvas) engine::Object::DestroyImmediate(canvas);
    LudoTest::TearDown();
  }

  // What the table's template holds for each seat: the head, its gold mark and the die.
  void BuildTable() {
    // An event system that already exists is reused, so clicks go through a single one.
    es = engine::EventSystem::current();
    if (!es) es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::CreateUI("LudoTable");
    canvas->AddComponent<engine::Canvas>();
    // Without a raycaster the injected clicks would not reach the buttons.
    canvas->AddComponent<engine::GraphicRaycaster>();
    ASSERT_TRUE(BuildDiceHeads(canvas->transform()));
  }
  Dice* D(int seat) { return manager.GetDice(seat); }
  // Reads the animation on track 0: "n0" is the spin and "n1" to "n6" are the faces. The name is
  // empty when there is no skeleton or nothing plays.
  std::string Face(int seat) {
    auto* g = D(seat)->spine()->skeleton();
    auto e = g ? g->animationState()->GetCurrent(0) : nullptr;
    return e ? e->AnimationName() : std::string();
  }
  // Clicks the middle of the button through the event system instead of calling the die, so a
  // button that is not interactable is really put to the test. One frame then runs, and a tap
  // therefore costs 1/64 s of game time.
  void Tap(int seat) {
    const engine::RectInt r = testsupport::ScreenRectOf(D(seat)->button());
    es->InjectClick({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Run(1.0f / 64.0f);
  }
  // The count covers the whole test, so callers compare it with a count taken earlier.
  size_t Throws() {
    size_t n = 0;
    for (const auto& o : Operates()) n += o.operate() == L::Throw ? 1 : 0;
    return n;
  }
  // Frames until the queue's step is finished; the clock when it was.
  double UntilReleased(float ceiling = 2.0f) {
    // Also returns when the ceiling is reached with the step still open, so callers check
    // StepOpen() afterwards. The time is exact to one frame of 1/64 s.
    for (float t = 0; t < ceiling && ludoNet()->StepOpen(); t += 1.0f / 64.0f) Run(1.0f / 64.0f);
    return engine::Time::timeAsDouble();
  }
  void MyTurn() { PushLudo(L::LudoGameplayerstatus, Status(kUserId, L::ThrowStart)); }

  Game::Ludo::DiceManager manager;
  engine::GameObject* canvas = nullptr;
  engine::EventSystem* es = nullptr;
  int32_t otherSeat = -1;
  std::vector<std::pair<int32_t, std::vector<int32_t>>> moved;
  std::vector<double> movedAt, nextAt;
};

TEST_F(LudoDiceTest, TheOwnTapSendsOneThrowAndTheValueShowsAfterTheMinimumSpin) {
  struct Case {
    float spunBeforeAnswer;
    double revealAfterAnswer;
  };
  // The minimum spin is 0.5 s. An answer after 0.2 s waits another 0.3 s, and one after 0.7 s is
  // shown at once.
  for (const Case c : {Case{0.2f, 0.3}, Case{0.7f, 0.0}}) {
    SCOPED_TRACE(c.spunBeforeAnswer);
    MyTurn();
    ASSERT_TRUE(D(0)->button()->interactable());
    const size_t before = Throws();
    Tap(0);
    const double tapped = engine::Time::timeAsDouble();
    // Game time stands while the throw travels, so a loaded machine cannot eat the spin.
    ASSERT_TRUE(Until([&] { return Throws() == before + 1; }, loopback::kAnswerCeiling, 0.0f));
    const auto sent = Operates().back();
    EXPECT_EQ(sent.operate(), L::Throw);
    EXPECT_EQ(sent.idx(), kUserId);
    EXPECT_TRUE(parts.Has("HeadCancelCount 0"));
    EXPECT_EQ(Face(0), "n0");
    // A second tap during the spin does nothing.
    EXPECT_FALSE(D(0)->button()->interactable());
    Tap(0);
    // Runs only the rest of the wanted spin, since the second tap has already used up a frame.
    Run(c.spunBeforeAnswer - static_cast<float>(engine::Time::timeAsDouble() - tapped));
    PushLudo(L::LudoGameoperate, Operate(L::Throw, kUserId, 4));
    const double answered = engine::Time::timeAsDouble();
    // When the answer comes after the minimum spin, the step may already be finished inside the
    // push, so only the early answer has to leave it open.
    ASSERT_TRUE(ludoNet()->StepOpen() || c.revealAfterAnswer == 0);
    const double released = UntilReleased();
    EXPECT_FALSE(ludoNet()->StepOpen());
    // The tolerance is about three frames of 1/64 s.
    EXPECT_NEAR(released - answered, c.revealAfterAnswer, 0.05);
    EXPECT_EQ(Face(0), "n4");
    // The queue was released once: a second message runs at once and waits for its own end.
    PushLudo(L::LudoGameoperate, Operate(L::Throw, kUserId, 2));
    // No tap came before this throw, so its spin starts with the message and the step is still
    // open right after it.
    EXPECT_TRUE(ludoNet()->StepOpen());
    UntilReleased();
    EXPECT_FALSE(ludoNet()->StepOpen());
    Run(1.0f);
    EXPECT_EQ(Throws(), before + 1) << "the second tap sent nothing";
    // Otherwise the HeadCancelCount of this round would satisfy the check in the next one.
    parts.Clear();
  }
}

TEST_F(LudoDiceTest, AnotherPlayersDieShowsOnItsTurnFadesWhenSomeoneElseActsAndASixTakesItsGold) {
  // Seat 0 is the own seat, so the other player must sit at 1 or above. This also catches the -1
  // of a player who was not found.
  ASSERT_GE(otherSeat, 1);
  Dice* other = D(otherSeat);
  EXPECT_FALSE(other->gameObject()->activeSelf()) << "hidden after its player's info";
  PushLudo(L::LudoGameplayerstatus, Status(2002, L::ThrowStart));
  ASSERT_TRUE(other->gameObject()->activeSelf());
  auto* bg = other->button()->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(bg->color().a, 1.0f);
  EXPECT_FALSE(other->button()->interactable()) << "only the own die is tapped";

  // The gold mark must be up before the throw, or its disappearance would prove nothing. It goes
  // as soon as the six arrives, while the die is still spinning.
  manager.AddGoldDice(otherSeat);
  manager.ShowGoldDice(otherSeat);
  ASSERT_TRUE(other->goldMark()->activeSelf());
  PushLudo(L::LudoGameoperate, Operate(L::Throw, 2002, 6));
  EXPECT_FALSE(other->goldMark()->activeSelf());
  EXPECT_EQ(Face(otherSeat), "n0") << "spinning";
  UntilReleased();
  EXPECT_FALSE(ludoNet()->StepOpen());
  EXPECT_EQ(Face(otherSeat), "n6");
  // Starts at -1, so a missing record for the player fails the check and is not taken for zero
  // sixes.
  int32_t sixes = -1;
  for (const auto& [colour, rec] : gm()->m_mvpInfos)
    if (rec.playerId == 2002) sixes = rec.sixCnt;
  EXPECT_EQ(sixes, 1);

  // Another player acts: the die fades out over 0.6 s and then hides.
  EventManager::Instance().PlayerActEvent.Invoke(kUserId);
  // Half of the 0.6 s fade, where the alpha must lie clearly between its ends. The next 0.35 s
  // bring the total to 0.65 s, just past the end.
  Run(0.3f);
  EXPECT_GT(bg->color().a, 0.05f);
  EXPECT_LT(bg->color().a, 0.95f);
  EXPECT_TRUE(other->gameObject()->activeSelf());
  Run(0.35f);
  EXPECT_FALSE(other->gameObject()->activeSelf());
  // Shown again at its next turn, opaque.
  PushLudo(L::LudoGameplayerstatus, Status(2002, L::ThrowStart));
  EXPECT_TRUE(other->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bg->color().a, 1.0f);
}

TEST_F(LudoDiceTest, AThrowNoDieShowsFinishesItsStepAtOnceWithALogLine) {
  struct Case {
    int32_t player, value;
    const char* log;
  };
  // Player 9999 has no seat, and 0, 7 and -3 are outside the faces 1 to 6.
  for (const Case c : {Case{9999, 4, "no die shows it"}, Case{kUserId, 0, "no face of a die"},
                       Case{kUserId, 7, "no face of a die"}, Case{2002, -3, "no face of a die"}}) {
    SCOPED_TRACE(std::to_string(c.player) + " " + std::to_string(c.value));
    testsupport::LogCapture log;
    PushLudo(L::LudoGameoperate, Operate(L::Throw, c.player, c.value));
    // No die will end this step later, so it must be closed already or the messages behind it
    // would wait.
    EXPECT_FALSE(ludoNet()->StepOpen());
    EXPECT_TRUE(log.Contains(c.log));
    Run(1.0f);
    // For the value 0 this also says that the die was not left on "n0", the spin.
    EXPECT_NE(Face(0), "n" + std::to_string(c.value));
    // The next message still runs and is finished by its die.
    PushLudo(L::LudoGameoperate, Operate(L::Throw, kUserId, 5));
    UntilReleased();
    EXPECT_FALSE(ludoNet()->StepOpen());
    EXPECT_EQ(Face(0), "n5");
  }
}

TEST_F(LudoDiceTest, AFaceTheSkeletonLacksIsLoggedAndTheThrowStillFinishesItsStepOnce) {
  // The other player's die with a skeleton that has no face 4.
  auto text = engine::Resources::Load<engine::TextAsset>("Spine/dice");
  ASSERT_NE(text, nullptr);
  nlohmann::json j = nlohmann::json::parse(text->text());
  // Only this freshly parsed copy loses the face. The other dice keep the data they share.
  j["animations"].erase("n4");
  auto* g = D(otherSeat)->spine()->gameObject()->GetComponent<engine::SkeletonGraphic>();
  ASSERT_NE(g, nullptr);
  g->skeletonDataAsset = engine::SkeletonData::FromJson(j.dump());
  // Rebuilds the skeleton from the new data, which the die then plays from.
  g->Initialize(true);
  PushLudo(L::LudoGameplayerstatus, Status(2002, L::ThrowStart));
  testsupport::LogCapture log;
  // StepOpen() cannot tell one release from two, so the finished messages are counted.
  const int64_t before = ludoNet()->m_msgDoneCount;
  PushLudo(L::LudoGameoperate, Operate(L::Throw, 2002, 4));
  UntilReleased();
  // Gives a second release time to happen before the count is checked.
  Run(1.0f);
  EXPECT_EQ(ludoNet()->m_msgDoneCount, before + 1);
  EXPECT_TRUE(log.Contains("Animation not found: n4"));
  // The next throw shows as usual.
  PushLudo(L::LudoGameoperate, Operate(L::Throw, 2002, 3));
  UntilReleased();
  EXPECT_EQ(ludoNet()->m_msgDoneCount, before + 2);
  EXPECT_EQ(Face(otherSeat), "n3");
}

TEST_F(LudoDiceTest, LocalThrowsSixesAndThreeSixesPassTheTurn) {
  Dice::localGame = true;
  struct Case {
    std::vector<int32_t> values;
    bool passes;
  };
  // A six earns another throw and the values are handed over together at the end, so {6, 3} is one
  // move event. A third six in a row passes the turn with no move.
  for (const Case& c : {Case{{6, 3}, false}, Case{{6, 6, 6}, true}, Case{{2}, false}}) {
    SCOPED_TRACE(c.values.size());
    moved.clear();
    movedAt.clear();
    nextAt.clear();
    size_t next = 0;
    // Hands out the values in order and counts the calls, so next also shows how often the die
    // asked.
    Dice::localValue = [&] { return c.values[next++]; };
    manager.SetDiceStatus(0);
    double lastTap = 0;
    for (size_t i = 0; i < c.values.size(); ++i) {
      ASSERT_TRUE(D(0)->button()->interactable()) << "throw " << i;
      Tap(0);
      lastTap = engine::Time::timeAsDouble();
      EXPECT_FALSE(D(0)->button()->interactable()) << "inactive through the spin";
      Tap(0);  // does nothing
      // The second tap took 1/64 s, so this ends about 0.47 s after the first tap, inside the 0.5
      // s spin. The next 0.1 s lead to about 0.57 s, with the value showing.
      Run(0.45f);
      EXPECT_EQ(Face(0), "n0");
      Run(0.1f);
      EXPECT_EQ(Face(0), "n" + std::to_string(c.values[i]));
    }
    EXPECT_EQ(next, c.values.size()) << "one value per tap";
    // Brings the clock to about 0.87 s after the last tap. The result is due at 1.0 s, which is
    // the spin plus a pause of 0.5 s, and the following 0.3 s pass it.
    Run(0.3f);
    EXPECT_TRUE(moved.empty() && nextAt.empty()) << "nothing before 0.5 s";
    Run(0.3f);
    if (c.passes) {
      EXPECT_TRUE(moved.empty());
      ASSERT_EQ(nextAt.size(), 1u);
      EXPECT_NEAR(nextAt[0] - lastTap, 1.0, 0.05);
      EXPECT_FALSE(D(0)->button()->interactable());
    } else {
      EXPECT_TRUE(nextAt.empty());
      ASSERT_EQ(moved.size(), 1u);
      EXPECT_EQ(moved[0].first, static_cast<int32_t>(L::Red));
      // The event carries all the values of the turn in throwing order, not just the last one.
      EXPECT_EQ(moved[0].second, c.values);
      EXPECT_NEAR(movedAt[0] - lastTap, 1.0, 0.05);
      // The stored throws are emptied once handed over, so the next turn does not begin with old
      // values.
      EXPECT_TRUE(D(0)->m_throws.empty());
    }
  }
}

TEST_F(LudoDiceTest, ASeatBeyondTheDiceChangesNothingAndTurnsMoveTheActiveDie) {
  manager.SetDiceStatus(0);
  ASSERT_TRUE(D(0)->button()->interactable());
  // 4 and -1 lie just outside the seats 0 to 3, and neither may disturb the die that is active.
  manager.DisactiveDice(4);
  manager.DisactiveDice(-1);
  EXPECT_TRUE(D(0)->button()->interactable());
  PushLudo(L::LudoGameplayerstatus, Status(2002, L::ThrowStart));
  // The server's turn message alone moves the active seat, and the die that had the turn goes idle
  // with it.
  EXPECT_EQ(manager.curSeat(), otherSeat);
  EXPECT_FALSE(D(0)->button()->interactable()) << "idle on another's turn";
  MyTurn();
  EXPECT_EQ(manager.curSeat(), 0);
  EXPECT_TRUE(D(0)->button()->interactable());
}

// The head's strip of values still to use, on the board's and the server's notifications.
TEST_F(LudoDiceTest, TheResultsPanelEmptiesAsMovesUseItsValuesAndARethrowDropsTheLast) {
  auto* strip = engine::GameObject::CreateUI("DiceOpts", canvas->transform());
  // The six pictures are named "0" to "5" and exist before DiceOpts is added.
  for (int i = 0; i < 6; ++i) engine::GameObject::CreateUI(std::to_string(i), strip->transform())->AddComponent<engine::Image>();
  auto* opts = strip->AddComponent<Game::Ludo::DiceOpts>();
  // Board moves are matched by the colour and server messages by the player id, so the panel needs
  // both.
  opts->SetBasicInfo(L::Red, kUserId);
  std::vector<std::pair<int32_t, bool>> shown;
  EventManager::Instance().DiceResultsShownEvent.AddListener(
      EventManager::Event02<int32_t, bool>::Handler([&](int32_t id, bool on) { shown.emplace_back(id, on); }));
  auto visible = [&] {
    std::vector<bool> v;
    for (int i = 0; i < 6; ++i) v.push_back(opts->picture(i)->gameObject()->activeSelf());
    return v;
  };
  const std::vector<bool> one{true, false, false, false, false, false};
  const std::vector<bool> none(6, false);
  opts->ShowResults(6, false);
  opts->ShowResults(4, false);
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_EQ(shown.back(), std::make_pair(kUserId, true));
  // The panel holds a 4 at this point, so a panel that ignored the colour would lose it here.
  EventManager::Instance().PieceMoveFinishEvent.Invoke(L::Yellow, 4);  // another colour's move
  EventManager::Instance().PieceMoveFinishEvent.Invoke(L::Red, 6);
  // The 6 was in the first picture. With it used, the 4 moves up, so the first picture stays lit
  // and the second goes dark.
  EXPECT_EQ(visible(), one);
  ASSERT_EQ(opts->results().size(), 1u);
  EXPECT_EQ(opts->results()[0].value, 4);
  EventManager::Instance().PieceMoveFinishEvent.Invoke(L::Red, 3);  // not in the panel
  EXPECT_EQ(visible(), one);
  // Leaves only the notices of the last move, which must be a single "no longer shown" for the
  // owner.
  shown.clear();
  EventManager::Instance().PieceMoveFinishEvent.Invoke(L::Red, 4);
  EXPECT_EQ(visible(), none);
  EXPECT_FALSE(opts->IsShowing());
  EXPECT_EQ(shown, (std::vector<std::pair<int32_t, bool>>{{kUserId, false}}));

  // The server's re-throw for the owner drops the last value; another player's does not.
  opts->ShowResults(5, false);
  opts->ShowResults(2, false);
  PushLudo(L::LudoGameoperate, Operate(L::ResetThrow, 2002));
  EXPECT_EQ(opts->results().size(), 2u);
  // The panel holds 5 and 2. The owner's re-throw takes the 2, the last one added, and keeps the
  // 5.
  PushLudo(L::LudoGameoperate, Operate(L::ResetThrow, kUserId));
  ASSERT_EQ(opts->results().size(), 1u);
  EXPECT_EQ(opts->results()[0].value, 5);
  EXPECT_EQ(visible(), one);
  // The handler refers to the local list above, and the fixture's own TearDown clears only its two
  // events, so this one is cleared before the list goes.
  EventManager::Instance().DiceResultsShownEvent.RemoveAllListeners();
}

}  // namespace
}  // namespace ludonettest
