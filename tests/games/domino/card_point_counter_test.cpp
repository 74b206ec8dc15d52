// The board point counter from its template over the real asset framework: the counts from the
// real line of play and a hand, the rolling count-down of another seat's play, the detail row,
// and the long press on the drawn counter with injected pointer events (checked on a PNG).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "assets/assets_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "games/domino/card_point_counter.h"
#include "games/domino/domino_select_window.h"
#include "games/domino/fill_card_area.h"
#include "games/domino/ui_domino.h"
#include "hall/hall_hooks.h"
#include "net/protocol/domino.pb.h"
#include "support/drawn_text.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "ui/text/text_pro.h"
#include "ui/window_fixture.h"

namespace dominotest {
namespace {

namespace D = KorvelDomino::Domino;
using Game::Domino::CardItem;
using Game::Domino::CardPointCounter;
using Game::Domino::DoCardManager;
using Game::Domino::FillCardArea;
using Game::Domino::PointCounter_CardItem;
using Game::Domino::PointCounter_DiceItem;

using Pair = std::pair<int32_t, int32_t>;

// The own hand as the counter asks about it.
class CounterHand : public DoCardManager {
 public:
  std::vector<Pair> tiles;
  int32_t GetNumByCardPoint(int32_t pip) const override {
    int32_t n = 0;
    for (const auto& [h, t] : tiles) n += h == pip || t == pip;
    return n;
  }
  // The counter only asks whether the hand holds the pair; no tile object is built for it.
  CardItem* GetMyCard(int32_t head, int32_t tail) const override {
    for (const auto& t : tiles)
      if (t == Pair{head, tail}) return reinterpret_cast<CardItem*>(const_cast<Pair*>(&t));
    return nullptr;
  }
};

class CounterTest : public uiframeworktest::WindowTest {
 protected:
  CounterTest() {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
  }
  ~CounterTest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }

  void SetUp() override {
    CopyContent(std::string(CardPointCounter::kTemplatePath) + ".prefab");
    CopyContent(std::string(CardPointCounter::kPipAtlas) + ".spriteatlas");
    for (int n = 1; n <= 6; ++n) CopyContent("Assets/GameData/Common/Texture/Battle/dianshu_" + std::to_string(n) + ".png");
    extraBundles = R"({"name": "dominowindow", "assets": ["Assets/GameData/Domino/Prefabs/Window/"]},
      {"name": "battle", "assets": ["Assets/GameData/Common/Texture/"]})";
    Game::Domino::RegisterDominoSideWindows();
    Start();
    FillCardArea::Inst = &line;
    DoCardManager::Inst = &hand;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvas = engine::GameObject::CreateUI("TableCanvas")->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 500;
    canvas->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.35f, 0.2f, 1));
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    canvasRoot = canvas->transform();
  }
  void TearDown() override {
    FillCardArea::Inst = nullptr;
    DoCardManager::Inst = nullptr;
    Game::Hall::HallHooks::Reset();
    uiframeworktest::WindowTest::TearDown();
  }

  // The counter as the table shows it: made from its template, so it counts when shown.
  CardPointCounter* Show() {
    engine::GameObject* go = AssetsManager::Instance().InstansObj(CardPointCounter::kTemplatePath,
                                                                                        canvasRoot);
    counter = go ? go->GetComponent<CardPointCounter>() : nullptr;
    Frame();
    return counter;
  }

  // A play on the line as the server announces it: the first tile head left, later ones at
  // the given end (3 left, 4 right) next to `neighbour`, turned by which half meets it.
  void Lay(int32_t id, int32_t head, int32_t tail, int32_t end = 3, int32_t neighbour = 0, bool headMeets = false) {
    D::Domino d;
    d.set_id(id);
    d.set_headnum(head);
    d.set_tailnum(tail);
    d.set_desksort(end);
    if (neighbour == 0) {
      d.set_side(head == tail ? 1 : 3);
    } else {
      if (end == 3) d.set_rightdominoid(neighbour); else d.set_leftdominoid(neighbour);
      d.set_side(head == tail ? 1 : headMeets ? (end == 3 ? 4 : 3) : end);
    }
    line.AddObj(d, false);
  }

  PointCounter_DiceItem* Item(int pip) const { return counter->pipItems[pip].Get(); }
  std::string Shown(int pip) const { return Item(pip)->curNum->text(); }
  std::array<std::string, 7> AllShown() const {
    std::array<std::string, 7> out;
    for (int p = 0; p < 7; ++p) out[p] = Shown(p);
    return out;
  }
  static std::array<std::string, 7> Counts(std::array<int, 7> n) {
    std::array<std::string, 7> out;
    for (int p = 0; p < 7; ++p) out[p] = std::to_string(n[p]);
    return out;
  }
  engine::Vector2 CentreOf(const engine::Component* c) const {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
  }
  bool DetailOpen() const { return counter->detailPanel->activeSelf(); }
  std::vector<Pair> DetailRow() const {
    std::vector<Pair> row;
    for (const auto& d : counter->detailItems) row.emplace_back(d->head(), d->tail());
    return row;
  }
  bool Greyed(int k) const { return counter->detailItems[k]->seenMask->activeSelf(); }

  FillCardArea line;
  CounterHand hand;
  CardPointCounter* counter = nullptr;
  engine::EventSystem* es = nullptr;
  engine::Transform* canvasRoot = nullptr;

 private:
  int savedW_ = engine::Screen::width, savedH_ = engine::Screen::height;
};

const std::vector<Pair> kHand = {{6, 6}, {6, 3}, {5, 1}, {4, 4}, {3, 2}, {2, 0}, {0, 0}};

TEST_F(CounterTest, TheCountsLeaveOutTheLineAndTheOwnHandAndADoubleCountsOnce) {
  struct Case {
    const char* name;
    std::vector<Pair> hand;
    bool withLine;
    std::array<int, 7> counts;
  };
  const Case cases[] = {
      // 6: 6-6 and 6-3; 1: 5-1; 0: 2-0 and 0-0.
      {"the start of a game", kHand, false, {5, 6, 5, 5, 6, 6, 5}},
      // The line adds 2-5, 5-5 and 5-3 (5 three times, 2 and 3 once).
      {"with a line", kHand, true, {5, 6, 4, 4, 6, 3, 5}},
      {"nothing seen", {}, false, {7, 7, 7, 7, 7, 7, 7}},
      // Eight tiles carrying 6 (the double twice) cannot leave fewer than none.
      {"never below zero", {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 6}}, false, {6, 6, 6, 6, 6, 6, 0}},
  };
  ASSERT_NE(Show(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line.ClearData();
    line.CleanList();
    if (c.withLine) {
      Lay(1, 2, 5);
      Lay(2, 5, 5, 4, 1);
      Lay(3, 5, 3, 4, 2, true);
      ASSERT_EQ(line.m_myCardList.size(), 3u);
    }
    hand.tiles = c.hand;
    counter->UpdateBoardPoint();
    EXPECT_EQ(AllShown(), Counts(c.counts));
  }
  // Showing the counter again counts again.
  hand.tiles = {{1, 1}};
  counter->gameObject()->SetActive(false);
  counter->gameObject()->SetActive(true);
  EXPECT_EQ(AllShown(), Counts({7, 6, 7, 7, 7, 7, 7}));
}

TEST_F(CounterTest, AnotherSeatsPlayRollsItsPipsDownByOne) {
  struct Case {
    const char* name;
    int32_t head, tail;
    std::vector<int> down;  // pips that count down
  };
  const Case cases[] = {
      {"a double counts once", 4, 4, {4}},
      {"both halves", 2, 5, {2, 5}},
      {"a count at zero stays", 6, 1, {1}},
      {"pips outside 0-6 change nothing", 7, 2, {}},
      {"a negative pip changes nothing", 3, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pip 6 is fully seen: every 6 tile is in the hand.
    hand.tiles = {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}};
    if (counter) engine::Object::DestroyImmediate(counter->gameObject());
    ASSERT_NE(Show(), nullptr);
    const auto before = AllShown();
    testsupport::LogCapture log;
    counter->ChangeBoardPoint(c.head, c.tail);
    EXPECT_EQ(log.Count("ChangeBoardPoint:" + std::to_string(c.head) + "|" + std::to_string(c.tail) + "|7"), 1u);
    for (int p = 0; p < 7; ++p) {
      const bool down = std::find(c.down.begin(), c.down.end(), p) != c.down.end();
      EXPECT_EQ(Item(p)->Rolling(), down) << p;
      // The old count stays on show until the roll ends.
      EXPECT_EQ(Shown(p), before[p]) << p;
    }
    Run(0.5f);
    for (int p : c.down) EXPECT_LT(Item(p)->curNum->transform()->localPosition().y, -10.0f) << p;
    Run(0.6f);
    for (int p = 0; p < 7; ++p) {
      const bool down = std::find(c.down.begin(), c.down.end(), p) != c.down.end();
      EXPECT_EQ(Shown(p), std::to_string(std::stoi(before[p]) - (down ? 1 : 0))) << p;
      EXPECT_FALSE(Item(p)->Rolling()) << p;
      EXPECT_EQ(Item(p)->curNum->transform()->localPosition(), Item(p)->numHome) << p;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error, "outside 0-6"), c.down.empty() ? 1u : 0u);
  }
}

TEST_F(CounterTest, ASecondPlayDuringARollFinishesTheFirstAndLosesNoStep) {
  ASSERT_NE(Show(), nullptr);
  ASSERT_EQ(Shown(3), "7");
  counter->ChangeBoardPoint(3, 1);
  Run(0.3f);
  ASSERT_TRUE(Item(3)->Rolling());
  EXPECT_EQ(Shown(3), "7");
  counter->ChangeBoardPoint(3, 2);
  // The first roll ended at once with its value; the second rolls from there.
  EXPECT_EQ(Shown(3), "6");
  EXPECT_EQ(Item(3)->nextNum->text(), "5");
  EXPECT_TRUE(Item(3)->Rolling());
  Run(1.1f);
  EXPECT_EQ(AllShown(), Counts({7, 6, 6, 5, 7, 7, 7}));
  // A recount while a roll runs shows at once, in place, and the roll's end does not undo it.
  counter->ChangeBoardPoint(4, 4);
  Run(0.3f);
  hand.tiles = {{4, 4}, {4, 0}};
  counter->UpdateBoardPoint();
  EXPECT_FALSE(Item(4)->Rolling());
  EXPECT_EQ(Item(4)->curNum->transform()->localPosition(), Item(4)->numHome);
  EXPECT_EQ(Shown(4), "5");
  Run(1.1f);
  EXPECT_EQ(Shown(4), "5");
}

TEST_F(CounterTest, TheDetailRowRunsFromSixDownToZeroAndGreysWhatWasSeen) {
  // The line holds 5-2 (pips in the other order than the row asks) and 5-5; the hand 0-0, 2-0.
  Lay(1, 5, 2);
  Lay(2, 5, 5, 3, 1, true);
  hand.tiles = {{0, 0}, {2, 0}};
  ASSERT_NE(Show(), nullptr);
  const std::vector<Pair> zero = {{0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}};
  const std::vector<Pair> three = {{3, 6}, {3, 5}, {3, 4}, {3, 3}, {2, 3}, {1, 3}, {0, 3}};
  const std::vector<Pair> five = {{5, 6}, {5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}};
  struct Case {
    int pip;
    std::vector<Pair> row;
    std::vector<int> greyed;
  };
  for (const Case& c : {Case{0, zero, {4, 6}}, Case{3, three, {}}, Case{5, five, {1, 4}}}) {
    SCOPED_TRACE(c.pip);
    counter->ShowDetail(c.pip);
    EXPECT_TRUE(DetailOpen());
    EXPECT_EQ(counter->selectedPip, c.pip);
    EXPECT_EQ(DetailRow(), c.row);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(Greyed(k), std::find(c.greyed.begin(), c.greyed.end(), k) != c.greyed.end()) << k;
    for (int p = 0; p < 7; ++p) EXPECT_EQ(Item(p)->selectBg->activeSelf(), p == c.pip) << p;
    // The arrow stands under the highlight; it keeps its height.
    EXPECT_NEAR(counter->detailArrow->transform()->position().x, Item(c.pip)->selectBg->transform()->position().x,
                1e-3f);
  }
  // A 0 half is blank: 0-6 shows its bottom only, 0-0 neither.
  counter->ShowDetail(0);
  EXPECT_FALSE(counter->detailItems[0]->topImg->gameObject()->activeSelf());
  EXPECT_TRUE(counter->detailItems[0]->botImg->gameObject()->activeSelf());
  EXPECT_FALSE(counter->detailItems[6]->botImg->gameObject()->activeSelf());

  // Another seat plays 5-3 at the double while the row of 5 is open: it lands on the line, the
  // counts roll down and the row is drawn again with 3-5 greyed.
  counter->ShowDetail(5);
  ASSERT_FALSE(Greyed(3));
  Lay(3, 5, 3, 3, 2, true);
  ASSERT_EQ(line.m_myCardList.size(), 3u);
  counter->ChangeBoardPoint(5, 3);
  EXPECT_TRUE(Greyed(3));
  EXPECT_EQ(counter->selectedPip, 5);
  // Hiding the counter closes the row.
  counter->gameObject()->SetActive(false);
  EXPECT_FALSE(DetailOpen());
  EXPECT_EQ(counter->selectedPip, -1);
  for (int p = 0; p < 7; ++p) EXPECT_FALSE(Item(p)->selectBg->activeSelf());
}

// Near in colour, channel by channel.
bool Near(engine::Color32 a, engine::Color32 b, int slack = 14) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
}
// Pixels of the rectangle that stand out from the tile's own colour: the pips (black or red).
int PipPixels(const engine::Texture2D& shot, const engine::RectInt& r, engine::Color32 tile) {
  int n = 0;
  for (int x = r.x; x < r.x + r.width; ++x)
    for (int y = r.y; y < r.y + r.height; ++y) n += !Near(shot.GetPixel32(x, y), tile, 50);
  return n;
}

TEST_F(CounterTest, HoldingAPipButtonShowsTheRowAndLettingGoHidesIt) {
  hand.tiles = kHand;
  ASSERT_NE(Show(), nullptr);
  Run(0.5f);
  auto* dice0 = counter->pipButtons[0].Get();
  auto* dice6 = counter->pipButtons[6].Get();
  ASSERT_NE(dice0, nullptr);
  // A short tap opens nothing.
  es->InjectPointerDown(CentreOf(dice6->gameObject()->GetComponent<engine::Image>()));
  Run(0.1f);
  es->InjectPointerUp(CentreOf(dice6->gameObject()->GetComponent<engine::Image>()));
  EXPECT_FALSE(DetailOpen());

  const engine::Vector2 press = CentreOf(dice0->gameObject()->GetComponent<engine::Image>());
  es->InjectPointerDown(press);
  Run(0.5f);
  ASSERT_TRUE(DetailOpen());
  EXPECT_EQ(counter->selectedPip, 0);
  auto shot = testsupport::Screenshot("domino_point_counter");
  ASSERT_NE(shot, nullptr);

  const engine::Color32 ivory(245, 240, 224, 255);
  const engine::Color32 panel(31, 51, 77, 255);
  // The counts as drawn: 5 for pip 6, 6 for pip 1, 5 for pip 0.
  EXPECT_TRUE(testsupport::DrawsText(Item(6)->curNum.Get(), "5", testsupport::Ink::DarkerThan(90)));
  EXPECT_TRUE(testsupport::DrawsText(Item(1)->curNum.Get(), "6", testsupport::Ink::DarkerThan(90)));
  EXPECT_TRUE(testsupport::DrawsText(Item(0)->curNum.Get(), "5", testsupport::Ink::DarkerThan(90)));
  // The row over the strip, its arrow under button 0's highlight.
  const engine::RectInt arrow = testsupport::ScreenRectOf(counter->detailArrow.Get());
  EXPECT_NEAR(arrow.x + arrow.width / 2.0f, press.x, 1.5f);
  EXPECT_TRUE(Near(shot->GetPixel32(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2), panel));
  // The highlight bar under button 0 is drawn, none under button 1.
  auto bar = [&](int pip) {
    const engine::RectInt r = testsupport::ScreenRectOf(Item(0)->selectBg->GetComponent<engine::Image>());
    const float dx = CentreOf(counter->pipButtons[pip]->gameObject()->GetComponent<engine::Image>()).x - press.x;
    return shot->GetPixel32(r.x + r.width / 2 + static_cast<int>(dx), r.y + r.height / 2);
  };
  EXPECT_TRUE(Near(bar(0), engine::Color32(255, 204, 26, 255)));
  EXPECT_FALSE(Near(bar(1), engine::Color32(255, 204, 26, 255)));
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    PointCounter_CardItem* tile = counter->detailItems[k].Get();
    const engine::RectInt top = testsupport::ScreenRectOf(tile->topImg.Get());
    const engine::RectInt bottom = testsupport::ScreenRectOf(tile->botImg.Get());
    const engine::RectInt body = testsupport::ScreenRectOf(tile->gameObject()->GetComponent<engine::Image>());
    // Row of 0: the top half is 0 everywhere (blank); the bottom half carries 6 - k pips.
    const bool greyed = k == 4 || k == 6;  // 0-2 and 0-0 are in the hand
    EXPECT_EQ(Greyed(k), greyed);
    const engine::Color32 corner = shot->GetPixel32(body.x + 2, body.y + body.height / 2);
    EXPECT_EQ(Near(corner, ivory), !greyed) << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
    EXPECT_EQ(PipPixels(*shot, top, corner), 0);
    if (6 - k > 0) {
      EXPECT_GT(PipPixels(*shot, bottom, corner), 20 * (6 - k));
    } else {
      EXPECT_EQ(PipPixels(*shot, bottom, corner), 0);
    }
  }

  es->InjectPointerUp(press);
  EXPECT_FALSE(DetailOpen());
  EXPECT_EQ(counter->selectedPip, -1);
  auto after = testsupport::Screenshot("domino_point_counter_released");
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(Near(after->GetPixel32(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2), panel));
}

}  // namespace
}  // namespace dominotest
