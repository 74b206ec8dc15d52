// The line of play, driven by a block-domino model of its own: the model knows only the rules
// (a tile matches an open end and its other half becomes that end; doubles lie crosswise; the
// first tile opens both ends) and announces each play as the server does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

#include "core/log_to_engine.h"
#include "games/domino/block_model.h"
#include "games/domino/domino_fixture.h"
#include "games/domino/fill_card_area.h"
#include "net/protocol/domino.pb.h"
#include "support/log_capture.h"

namespace dominotest {
namespace {

using Game::Domino::FillCardArea;
using Game::Domino::LineTile;

// Axis-aligned extent of a placed tile (rotations are quarter turns).
struct Box {
  float x0, y0, x1, y1;
};
bool Upright(const LineTile& t) { return std::lround(std::fabs(std::fmod(t.rotation, 180.0f))) == 0; }
Box BoxOf(const LineTile& t) {
  const float hw = Upright(t) ? 56 : 112, hh = Upright(t) ? 112 : 56;
  return {t.x - hw, t.y - hh, t.x + hw, t.y + hh};
}
bool Overlap(const Box& a, const Box& b) {
  constexpr float eps = 0.5f;
  return a.x0 < b.x1 - eps && b.x0 < a.x1 - eps && a.y0 < b.y1 - eps && b.y0 < a.y1 - eps;
}
float Distance(float x, float y, const Box& b) {
  const float dx = std::max({b.x0 - x, 0.0f, x - b.x1}), dy = std::max({b.y0 - y, 0.0f, y - b.y1});
  return std::hypot(dx, dy);
}
// Centre of the head half: at angle 0 the head is on top.
std::pair<float, float> HeadHalf(const LineTile& t) {
  const float r = t.rotation * 3.14159265f / 180.0f;
  return {t.x - 56 * std::sin(r), t.y + 56 * std::cos(r)};
}

class LineTest : public ::testing::Test {
 protected:
  void SetUp() override { coretest::LogToEngine(); }
  // Plays tiles onto one end; each entry is (head, tail).
  void PlayRun(int32_t end, const std::vector<std::pair<int32_t, int32_t>>& tiles) {
    for (auto [h, t] : tiles) line.AddObj(model.Play(++nextId, h, t, end), true);
  }
  const LineTile& Tile(int32_t id) {
    const LineTile* t = line.GetCardItemByID(id);
    EXPECT_NE(t, nullptr) << id;
    static LineTile none;
    return t ? *t : none;
  }
  FillCardArea line;
  BlockModel model;
  int32_t nextId = 0;
  testsupport::LogCapture logs;
};

// ---- placements ----

struct Placement {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> left, right;  // played left run, then right run
  int32_t firstSide;
  int32_t id;  // tile looked at (ids count from 1 over the left run, then the right run)
  float x, y, rotation;
};

TEST_F(LineTest, TilesLieWhereTheirArmAndTurnPutThem) {
  // Ids: 1 is the first tile (the head of the left list), the rest follow in order.
  const std::vector<Placement> cases = {
      {"double first tile stands upright", {{6, 6}}, {}, 3, 1, 0, 0, 0},
      {"non-double first tile lies head left", {{6, 5}}, {}, 3, 1, 0, 0, 90},
      {"first tile head right", {{6, 5}}, {}, 4, 1, 0, 0, -90},
      {"beside a double first tile", {{6, 6}, {6, 1}}, {}, 3, 2, -168, 0, -90},
      {"end to end on the left", {{6, 5}, {1, 6}}, {}, 3, 2, -224, 0, 90},
      {"right arm after a double", {{3, 3}}, {{3, 2}}, 3, 2, 168, 0, 90},
      // 1 + 2 * 5 = 11 units: the fifth left tile turns, 56 further out and 176 down.
      {"first left U-turn", {{0, 1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}}, {}, 3, 6, -952, -176, 180},
      {"second U-turn tile", {{0, 1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}}, {}, 3, 7, -896, -352, 270},
      {"third U-turn tile", {{0, 1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {0, 6}}, {}, 3, 8, -672, -352, 270},
      // 1 + 8 + 1 = 10 with a double at the end; the next tile turns straight down by 229.
      {"U-turn after a double end", {{0, 1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {4, 4}, {5, 4}}, {}, 3, 7, -1064, -229, 180},
      {"right arm turns up", {{0, 1}}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, 3, 6, 952, 176, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    line.ClearData();
    line.CleanList();
    model = BlockModel{};
    nextId = 0;
    for (auto [h, t] : c.left) line.AddObj(model.Play(++nextId, h, t, kLeft, c.firstSide), true);
    PlayRun(kRight, c.right);
    const LineTile& t = Tile(c.id);
    EXPECT_FLOAT_EQ(t.x, c.x);
    EXPECT_FLOAT_EQ(t.y, c.y);
    EXPECT_FLOAT_EQ(std::fmod(t.rotation + 720, 360.0f), std::fmod(c.rotation + 720, 360.0f));
    EXPECT_FLOAT_EQ(line.parentScale, 0.45f);
  }
}

TEST_F(LineTest, AnArmTurnsAgainOnlyAfterTwentyTwoUnitsAndTheLineRecentresPastY410) {
  // First tile 0-1 and a left run of non-doubles chained by pips.
  std::vector<std::pair<int32_t, int32_t>> run;
  int32_t open = 0;
  for (int32_t i = 0; i < 20; ++i) {
    const int32_t next = (open + 1 + i % 5) % 7;
    run.emplace_back(next, open);
    open = next;
  }
  line.AddObj(model.Play(++nextId, 0, 1, kLeft), true);
  model.leftOpen = 0;
  int32_t turns = 0;
  bool wasTurning = false;
  int32_t unitsAtSecond = -1;
  for (size_t i = 0; i < run.size(); ++i) {
    line.AddObj(model.Play(++nextId, run[i].first, run[i].second, kLeft), true);
    if (line.needTurnLeftX && !wasTurning) {
      ++turns;
      if (turns == 2) unitsAtSecond = static_cast<int32_t>(line.leftCountY);
      if (turns == 1) {
        EXPECT_EQ(line.leftCountY, 11);
      }
    }
    wasTurning = line.needTurnLeftX;
  }
  // The first turn starts at 11; the second after 22 more units laid from that turn.
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(unitsAtSecond, 11 + 22);
  // Two turns downward pass y -410; the container moves the line's middle to its origin.
  ASSERT_LT(line.minLineY, -410);
  EXPECT_FLOAT_EQ(line.parentY, -0.45f * (line.maxLineY + line.minLineY) / 2);
}

// ---- many random games ----

TEST_F(LineTest, RandomFullGamesNeverOverlapEveryMatchLiesAgainstItsNeighbourAndThePromptForetellsThePlace) {
  std::mt19937 rng(20261230);
  for (int game = 0; game < 2000; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    FillCardArea l;
    BlockModel m;
    std::vector<std::pair<int32_t, int32_t>> stock;
    for (int32_t a = 0; a <= 6; ++a)
      for (int32_t b = a; b <= 6; ++b) stock.emplace_back(rng() % 2 ? std::make_pair(a, b) : std::make_pair(b, a));
    std::shuffle(stock.begin(), stock.end(), rng);
    int32_t id = 100;
    const int32_t firstSide = std::array<int32_t, 3>{1, 3, 4}[rng() % 3];
    while (true) {
      std::vector<std::pair<size_t, int32_t>> legal;
      for (size_t i = 0; i < stock.size(); ++i)
        for (int32_t end : {kLeft, kRight})
          if (m.Fits(stock[i].first, stock[i].second, end)) legal.emplace_back(i, end);
      if (legal.empty()) break;
      auto [i, end] = legal[rng() % legal.size()];
      const auto [h, t] = stock[i];
      stock.erase(stock.begin() + static_cast<long>(i));
      const int32_t matched = m.empty ? -1 : (end == kLeft ? m.leftOpen : m.rightOpen);
      const int32_t neighbourId = end == kLeft ? m.leftId : m.rightId;
      // A first non-double with side 1 is announced like that; the line lays it head left.
      // Where the hand would show the drop box for this end, before the play.
      const Game::Domino::PromptPlace prompt = l.PromptFor(end == kLeft, h, t);
      const D::Domino wire = m.Play(++id, h, t, end, firstSide);
      l.AddObj(wire, true);
      ASSERT_EQ(l.m_myCardList.size(), static_cast<size_t>(id - 100));
      ASSERT_EQ(l.GetLastPoint(1), m.leftOpen);
      ASSERT_EQ(l.GetLastPoint(0), m.rightOpen);
      ASSERT_EQ(l.connectData[0][0], m.leftOpen);
      ASSERT_EQ(l.connectData[1][0], m.rightOpen);
      const LineTile& placed = l.m_myCardList.back();
      ASSERT_EQ(prompt.fits, matched >= 0);
      if (prompt.fits) {
        ASSERT_EQ(prompt.x, placed.x) << placed.id;
        ASSERT_EQ(prompt.y, placed.y) << placed.id;
        ASSERT_EQ(prompt.orientation, Upright(placed) ? 0 : 1) << placed.id;
        ASSERT_EQ(prompt.connectId, neighbourId);
        ASSERT_EQ(prompt.deskSort, end);
      }
      for (size_t k = 0; k + 1 < l.m_myCardList.size(); ++k)
        ASSERT_FALSE(Overlap(BoxOf(placed), BoxOf(l.m_myCardList[k])))
            << placed.id << " over " << l.m_myCardList[k].id;
      if (matched < 0 || h == t) continue;
      const LineTile* n = l.GetCardItemByID(neighbourId);
      ASSERT_NE(n, nullptr);
      auto [hx, hy] = HeadHalf(placed);
      const float tx = 2 * placed.x - hx, ty = 2 * placed.y - hy;
      const bool headMatched = h == matched;
      const float near = headMatched ? Distance(hx, hy, BoxOf(*n)) : Distance(tx, ty, BoxOf(*n));
      const float far = headMatched ? Distance(tx, ty, BoxOf(*n)) : Distance(hx, hy, BoxOf(*n));
      ASSERT_LE(near, 64.5f) << "tile " << placed.id << " " << h << "-" << t;
      // At the second U-turn tile the outer half sits diagonally, 85 from the neighbour.
      ASSERT_GT(far, near + 15);
    }
    EXPECT_GE(l.m_myCardList.size(), 5u);
  }
}

// ---- the ends ----

TEST_F(LineTest, EachEndReadsItsOwnOpenValueOnceTheFirstTileIsDown) {
  EXPECT_EQ(line.GetLastPoint(0), -1);
  EXPECT_EQ(line.GetLastPoint(1), -1);
  // The first tile goes to the right list; the left end is still its head.
  line.AddObj(model.Play(++nextId, 5, 2, kRight), true);
  EXPECT_EQ(line.GetLastPoint(1), 5);
  EXPECT_EQ(line.GetLastPoint(0), 2);
  PlayRun(kRight, {{2, 4}});
  EXPECT_EQ(line.GetLastPoint(1), 5);
  EXPECT_EQ(line.GetLastPoint(0), 4);
  // And the other way round: first tile to the left list, right end before any right tile.
  FillCardArea other;
  BlockModel m;
  other.AddObj(m.Play(1, 3, 1, kLeft, 4), true);
  EXPECT_EQ(other.GetLastPoint(1), 1);
  EXPECT_EQ(other.GetLastPoint(0), 3);
}

TEST_F(LineTest, AFirstNonDoubleAnnouncedUprightLiesHeadLeftAndShowsBothPips) {
  line.AddObj(model.Play(++nextId, 6, 2, kRight, 1), true);
  const LineTile& first = Tile(1);
  EXPECT_EQ(first.side, 3);
  EXPECT_FLOAT_EQ(first.rotation, 90);
  EXPECT_EQ(line.GetLastPoint(1), 6);
  EXPECT_EQ(line.GetLastPoint(0), 2);
  EXPECT_TRUE(logs.Contains("laid head-left"));
  // A later tile announced without a turn is turned by the half that matches its end.
  D::Domino d = model.Play(++nextId, 2, 4, kRight);
  d.set_side(1);
  line.AddObj(d, true);
  EXPECT_EQ(Tile(2).side, 3);
  EXPECT_EQ(line.GetLastPoint(0), 4);
  EXPECT_TRUE(logs.Contains("laid as side 3"));
}

// ---- refused tiles ----

TEST_F(LineTest, ATileWithoutNeighbourChangesNothing) {
  PlayRun(kLeft, {{6, 5}, {1, 6}, {2, 1}});
  const auto ends = line.connectData;
  const float countX = line.countX, leftLen = line.leftCountY;
  const auto leftList = line.leftCardItemList;
  D::Domino stray = model.Play(++nextId, 3, 2, kLeft);
  stray.set_rightdominoid(999);
  line.AddObj(stray, true);
  EXPECT_EQ(line.connectData, ends);
  EXPECT_EQ(line.countX, countX);
  EXPECT_EQ(line.leftCountY, leftLen);
  EXPECT_EQ(line.leftCardItemList, leftList);
  EXPECT_EQ(line.m_myCardList.size(), 3u);
  EXPECT_EQ(line.GetCardItemByID(stray.id()), nullptr);
  EXPECT_EQ(logs.Count(engine::LogType::Error, "no neighbour"), 1u);
}

TEST_F(LineTest, BadPipsIdsAndRepeatsAreRefused) {
  PlayRun(kLeft, {{6, 5}});
  for (auto [id, h, t] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{{0, 5, 1}, {-3, 5, 1}, {7, 5, 7}, {8, -1, 5}, {1, 5, 4}}) {
    D::Domino d;
    d.set_id(id), d.set_headnum(h), d.set_tailnum(t), d.set_desksort(kLeft), d.set_side(3), d.set_rightdominoid(1);
    line.AddObj(d, true);
  }
  EXPECT_EQ(line.m_myCardList.size(), 1u);
  EXPECT_EQ(line.countX, 2);
  EXPECT_EQ(logs.Count(engine::LogType::Error, "not laid"), 5u);
}

TEST_F(LineTest, CountsAndLookupsReadThePlacedTiles) {
  PlayRun(kLeft, {{6, 5}, {1, 6}, {1, 1}});
  EXPECT_EQ(line.GetNumByCardPoint(1), 2);
  EXPECT_EQ(line.GetNumByCardPoint(6), 2);
  EXPECT_EQ(line.GetNumByCardPoint(0), 0);
  ASSERT_NE(line.GetCardItem(1, 6), nullptr);
  EXPECT_EQ(line.GetCardItem(1, 6)->id, 2);
  EXPECT_EQ(line.GetCardItem(6, 1), nullptr);
  EXPECT_TRUE(line.CheckNeedTurnDirection(22, Game::Domino::CardDirection::None, 0));
  EXPECT_FALSE(line.CheckNeedTurnDirection(21, Game::Domino::CardDirection::None, 0));
  EXPECT_FALSE(line.CheckNeedTurnDirection(0, Game::Domino::CardDirection::Left, 0));  // 5 units
  EXPECT_TRUE(line.CheckNeedTurnDirection(0, Game::Domino::CardDirection::Left, 11));
  line.ClearData();
  EXPECT_EQ(line.countX, 0);
  EXPECT_EQ(line.parentScale, 1);
  EXPECT_EQ(line.m_myCardList.size(), 3u);  // the lists go with CleanList
  line.CleanList();
  EXPECT_EQ(line.GetLastPoint(0), -1);
}

TEST_F(DominoTest, ATileTheLineCannotLayAsksForTheRoomAgain) {
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Gaming));
  FillCardArea l;
  BlockModel m;
  l.AddObj(m.Play(1, 6, 5, kLeft), true);
  D::Domino stray = m.Play(2, 5, 5, kRight);
  stray.set_leftdominoid(77);
  l.AddObj(stray, true);
  const auto asked = Requests(halltest::kDominoMsg, D::FetchRoomInfo, 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(l.m_myCardList.size(), 1u);
}

}  // namespace
}  // namespace dominotest
