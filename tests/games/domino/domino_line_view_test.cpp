// The line of play with its tile objects on the drawn table: random games of the block-domino
// model played with tweens, replayed at once while the game link is paused, checked after the
// app's return, and a replayed 20-tile line with two U-turns drawn to a PNG and read by pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/log_to_engine.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "games/domino/block_model.h"
#include "games/domino/domino_table_fixture.h"
#include "net/network_manager.h"
#include "support/log_capture.h"
#include "support/screenshot.h"

namespace dominotest {
namespace {

using namespace Game::Domino;
using engine::Vector2;
using engine::Vector3;

float Turn360(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }
bool SameAngle(float a, float b) {
  const float d = std::fabs(Turn360(a) - Turn360(b));
  return d < 0.01f || std::fabs(d - 360) < 0.01f;
}

class DominoLineViewTest : public DominoTableTest {
 protected:
  void SetUp() override {
    DominoTableTest::SetUp();
    if (HasFatalFailure()) return;
    coretest::LogToEngine();
  }
  void ClearLine() {
    board.ClearTableCard();
    board.CleanList();
    board.ClearData();
  }
  struct Placed {
    int32_t id;
    float x, y, rotation;
  };
  std::vector<Placed> Snapshot() const {
    std::vector<Placed> out;
    for (const LineTile& t : board.m_myCardList) out.push_back({t.id, t.x, t.y, t.rotation});
    return out;
  }
  testsupport::LogCapture logs;
};

TEST_F(DominoLineViewTest, AnimatedGamesEndWhereTheyAreRecordedAndAPausedReplayLiesTheSame) {
  std::mt19937 rng(35);
  for (int game = 0; game < 25; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    const auto plays = RandomGame(rng);
    ClearLine();
    for (const auto& p : plays) board.AddObj(p, true);
    ASSERT_EQ(board.m_myCardList.size(), plays.size());
    const auto animated = Snapshot();
    const auto ends = board.connectData;
    Settle(1.0f);
    // Every object ended on its record, turned as recorded, under the line's container.
    for (const LineTile& t : board.m_myCardList) {
      ASSERT_NE(t.item, nullptr);
      engine::Transform* tr = t.item->transform();
      ASSERT_EQ(tr->parent(), scaleArea);
      ASSERT_EQ(tr->localPosition(), Vector3(t.x, t.y, 0)) << t.id;
      ASSERT_TRUE(SameAngle(tr->localEulerAngles().z, t.rotation)) << t.id << " " << tr->localEulerAngles().z;
      ASSERT_EQ(t.item->targetPos, tr->localPosition());
    }
    // Left-arm tiles are drawn over everything laid before them, the others beneath.
    const auto& list = board.m_myCardList;
    for (size_t a = 0; a < list.size(); ++a)
      for (size_t b = a + 1; b < list.size(); ++b) {
        const int ia = list[a].item->transform()->GetSiblingIndex(), ib = list[b].item->transform()->GetSiblingIndex();
        ASSERT_EQ(ib > ia, list[b].deskSort == kLeft) << list[a].id << " then " << list[b].id;
      }
    // Back from the background with nothing moved: nothing to correct.
    logs.Clear();
    board.GameResume();
    EXPECT_TRUE(logs.Contains("校验所有骨牌位置"));
    EXPECT_FALSE(logs.Contains("有偏差"));
    EXPECT_EQ(board.parent->localScale(), Vector3(0.45f, 0.45f, 1));

    // The same game rebuilt while the link is paused lies in place at once.
    ClearLine();
    net()->m_gamePause = true;
    for (const auto& p : plays) board.AddObj(p, true);
    net()->m_gamePause = false;
    const auto paused = Snapshot();
    ASSERT_EQ(paused.size(), animated.size());
    for (size_t i = 0; i < paused.size(); ++i) {
      ASSERT_EQ(paused[i].x, animated[i].x);
      ASSERT_EQ(paused[i].y, animated[i].y);
      ASSERT_EQ(paused[i].rotation, animated[i].rotation);
      const LineTile& t = board.m_myCardList[i];
      ASSERT_EQ(t.item->transform()->localPosition(), Vector3(t.x, t.y, 0));
      ASSERT_TRUE(SameAngle(t.item->transform()->localEulerAngles().z, t.rotation));
    }
    ASSERT_EQ(board.connectData, ends);
    ASSERT_EQ(board.parent->localScale(), Vector3(0.45f, 0.45f, 1));
  }
  // A tile moved away is logged and put back.
  LineTile& t = board.m_myCardList.back();
  t.item->transform()->SetLocalPosition({5, 5, 0});
  board.GameResume();
  EXPECT_TRUE(logs.Contains("号骨牌位置有偏差已进行矫正"));
  EXPECT_EQ(t.item->transform()->localPosition(), Vector3(t.x, t.y, 0));
}

// Tiles reach the line from far away in its space: the user's own from the hand row below,
// another seat's from its row at the side. Their flights must end exactly on the record, or every
// return from the background "corrects" them.
TEST_F(DominoLineViewTest, TilesPlayedFromTheHandsLandExactlyAndAResumeFindsNothingToCorrect) {
  SeatFour();
  Running(SmallHands(), {FirstLine()});
  auto tapTwice = [this](CardItem* tile) {
    ASSERT_NE(tile, nullptr);
    es->InjectClick(ScreenOf(tile->bg->transform()));
    es->InjectClick(ScreenOf(tile->bg->transform()));
    ASSERT_NE(mgr()->localTempDomino, nullptr);
    Event(Play(kUserId, *mgr()->localTempDomino));
  };
  tapTwice(Own(1));  // 6-5 on the left end
  Event(Play(2004, At(Tile(25, 5, 3), 3, 4, 0, 1)));
  Event(Turn(kUserId));
  tapTwice(Own(4));  // 2-0 on the right end
  ASSERT_EQ(board.m_myCardList.size(), 4u);
  Settle();
  for (const LineTile& t : board.m_myCardList) {
    ASSERT_NE(t.item, nullptr) << t.id;
    const Vector3 at = t.item->transform()->localPosition();
    EXPECT_EQ(t.item->transform()->parent(), scaleArea) << t.id;
    // Exactly, component by component: Vector3's == forgives what a resume does not.
    EXPECT_EQ(at.x, t.x) << t.id;
    EXPECT_EQ(at.y, t.y) << t.id;
    EXPECT_EQ(at.z, 0.0f) << t.id;
    EXPECT_EQ(t.item->targetPos.x, at.x) << t.id;
    EXPECT_EQ(t.item->targetPos.y, at.y) << t.id;
  }
  logs.Clear();
  board.GameResume();
  EXPECT_TRUE(logs.Contains("校验所有骨牌位置"));
  EXPECT_FALSE(logs.Contains("有偏差"));
}

TEST_F(DominoLineViewTest, ATableWithoutTheNeighbourOfAPlayLeavesTheLineAndReturnsTheTile) {
  std::mt19937 rng(7);
  const auto plays = RandomGame(rng);
  for (size_t i = 0; i < 3; ++i) board.AddObj(plays[i], false);
  const auto ends = board.connectData;
  const size_t idle = pool.IdleCount(CardItem::kTileName);
  D::Domino orphan = plays[3];
  orphan.set_leftdominoid(999);
  orphan.set_rightdominoid(998);
  board.AddObj(orphan, true);
  EXPECT_EQ(board.m_myCardList.size(), 3u);
  EXPECT_EQ(board.m_allObj.size(), 3u);
  EXPECT_EQ(board.connectData, ends);
  EXPECT_EQ(pool.IdleCount(CardItem::kTileName), idle + (idle > 0 ? 0 : 1));
  EXPECT_TRUE(logs.Contains("no neighbour on the line"));
}

// The first 20 plays of the first seeded model game whose two arms have both turned.
std::vector<D::Domino> TwentyWithTwoTurns() {
  for (uint32_t seed = 1;; ++seed) {
    std::mt19937 rng(seed);
    auto plays = RandomGame(rng);
    if (plays.size() < 20) continue;
    plays.resize(20);
    FillCardArea l;
    for (const auto& p : plays) l.AddObj(p, false);
    if (l.firstLeftX && l.firstRightX && l.m_myCardList.size() == 20) return plays;
  }
}

TEST_F(DominoLineViewTest, AReplayedLineWithTwoTurnsAndAMaskedHandIsDrawnTileByTile) {
  SeatFour();
  const auto line20 = TwentyWithTwoTurns();
  // The eight tiles left go to the hands: four to the user, the others spread.
  std::vector<D::Domino> rest;
  int32_t id = 200;
  for (int32_t a = 0; a <= 6; ++a)
    for (int32_t b = a; b <= 6; ++b) {
      const bool played = std::any_of(line20.begin(), line20.end(), [&](const D::Domino& d) {
        return std::min(d.headnum(), d.tailnum()) == a && std::max(d.headnum(), d.tailnum()) == b;
      });
      if (!played) rest.push_back(Tile(++id, b, a));
    }
  ASSERT_EQ(rest.size(), 8u);
  Event(Info(2003,
             {{kUserId, {rest[0], rest[1], rest[2], rest[3]}}, {2002, {rest[4], rest[5]}}, {2003, {rest[6]}},
              {2004, {rest[7]}}},
             line20));
  Event(Turn(2002));
  Run(0.5f);
  ASSERT_EQ(board.m_myCardList.size(), 20u);
  ASSERT_TRUE(board.firstLeftX && board.firstRightX);

  auto shot = testsupport::Screenshot("domino_line");
  ASSERT_NE(shot, nullptr);
  const engine::Color32 face(245, 240, 224, 255);
  auto screen = [](const engine::Transform* t, Vector3 local) {
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->TransformPoint(local));
  };
  auto near = [](engine::Color32 a, engine::Color32 b, int slack) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
  };
  // A square of the picture around a point: how much shows the tile's face and how much ink.
  struct Count {
    int faceColour = 0, ink = 0, all = 0;
  };
  auto sample = [&](Vector2 c, int r, engine::Color32 ground) {
    Count n;
    for (int x = static_cast<int>(c.x) - r; x <= static_cast<int>(c.x) + r; ++x)
      for (int y = static_cast<int>(c.y) - r; y <= static_cast<int>(c.y) + r; ++y) {
        const engine::Color32 p = shot->GetPixel32(x, y);
        ++n.all;
        n.faceColour += near(p, ground, 24);
        n.ink += (p.r + p.g + p.b < 330) || (p.r > 150 && p.g < 90);
      }
    return n;
  };
  for (const LineTile& t : board.m_myCardList) {
    SCOPED_TRACE("tile " + std::to_string(t.id) + " " + std::to_string(t.headNum) + "-" + std::to_string(t.tailNum));
    // The shadowed background by quarter turn: lying tiles take the crosswise sprite turned
    // back, so the shadow falls the same way on screen.
    const int q = static_cast<int>(std::lround(Turn360(t.rotation) / 90)) % 4;
    const CardItem& c = *t.item;
    ASSERT_NE(c.bg->sprite(), nullptr);
    EXPECT_EQ(c.bg->sprite()->name(), q % 2 ? CardItem::kAcrossSprite : CardItem::kUprightSprite);
    const float bgTurn[4] = {180, 270, 0, 90};
    EXPECT_TRUE(SameAngle(c.bg->transform()->localEulerAngles().z, bgTurn[q]));
    const Vector3 nudge[4] = {{0, 15, 0}, {10, 8, 0}, {0, 2, 0}, {-10, 8, 0}};
    EXPECT_EQ(c.top->transform()->localPosition(), c.topStartPos + nudge[q]);
    // The head half is the upper half of the tile as drawn (turned with it).
    for (auto [local, pip] : {std::pair{Vector3(0, 56, 0), t.headNum}, std::pair{Vector3(0, -56, 0), t.tailNum}}) {
      const Count n = sample(screen(t.item->transform(), local), 5, face);
      EXPECT_GT(n.faceColour, n.all / 4) << "no face at the half of " << pip;
      if (pip == 0)
        EXPECT_EQ(n.ink, 0) << "a blank half";
      else
        EXPECT_GT(n.ink, 1) << "no pips for " << pip;
    }
  }
  // The user's four tiles lie masked: their faces show darkened.
  const engine::Color32 masked(135, 132, 123, 255);
  ASSERT_EQ(Seat(0).m_cardList.size(), 4u);
  for (CardItem* c : Seat(0).m_cardList) {
    EXPECT_TRUE(c->MaskOn());
    const Count n = sample(screen(c->transform(), Vector3(-36, 100, 0)), 3, masked);
    EXPECT_GT(n.faceColour, n.all / 2) << c->id;
  }
}

}  // namespace
}  // namespace dominotest
