// Taps and drags on the user's hand tiles, injected as pointer events on the drawn table; each
// play request is read back as the server received it over the loopback room.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "games/domino/domino_table_fixture.h"
#include "net/network_manager.h"

namespace dominotest {
namespace {

using namespace Game::Domino;
using engine::Vector2;
using engine::Vector3;

// Positions come in two units here: pointer events use screen pixels, while tile positions are
// canvas units, two to a pixel. A drag of 55 pixels therefore lifts a tile by 110 units. Hand
// slots start at x 56 and lie 132 units apart.
class DominoInputTest : public DominoTableTest {
 protected:
  void SetUp() override {
    DominoTableTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // seats would be filled on a half-built table.
    if (HasFatalFailure()) return;
    SeatFour();
  }
  // Line 6-2 (ends 6 and 2) or the double 4-4 (both ends 4), the user's turn.
  void Game(bool doubleFirst) {
    // The cases of one test share this table, and a play left unconfirmed by one of them would
    // make every later drop go back to the hand.
    mgr()->localTempDomino.reset();
    auto hs = SmallHands();
    // Tile 20 is the one on the line that the expected requests name as neighbour.
    D::Domino first = doubleFirst ? At(Tile(20, 4, 4), 3, 1, 0, 0) : FirstLine();
    Running(hs, {first});
  }
  void EmptyLineGame() {
    mgr()->localTempDomino.reset();
    net()->m_gamePause = true;
    Running(SmallHands(), {});
    net()->m_gamePause = false;
  }
  Vector2 Centre(CardItem* c) const { return ScreenOf(c->bg->transform()); }
  // The screen point of a place on the line.
  Vector2 LineScreen(float x, float y) const {
    // Going through scaleArea keeps a line coordinate on its drawn place even when the board is
    // scaled down.
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, scaleArea->TransformPoint({x, y, 0}));
  }
  void Drag(CardItem* c, Vector2 to) { es->InjectDrag(Centre(c), to, 6); }
  // Drags the 6-5 tile `rise` pixels up and expects it back in its slot, still in the hand.
  void ExpectDragGoesBack(float rise) {
    CardItem* c = Own(1);
    Drag(c, Centre(c) + Vector2(0, rise));
    Settle(1);
    // Slot 0 again, with y 0: the tile came back down as well as sideways.
    EXPECT_EQ(c->transform()->localPosition(), Vector3(56, 0, 0));
    EXPECT_EQ(Own(1), c);
  }
};

TEST_F(DominoInputTest, TapsAndDragsSendThePlayTheyPointAt) {
  // An empty request means that the case must send nothing.
  struct Case {
    const char* name;
    std::function<void()> game;
    std::function<void()> act;
    std::optional<std::string> request;
  };
  // On 6-2 the tile 6-5 fits the left end only and 2-0 the right end only, so each has a single
  // possible play.
  auto fits = [this] { Game(false); };
  // On 4-4 the tile 4-1 fits both ends, so the player has to choose a box.
  auto both = [this] { Game(true); };
  const std::vector<Case> cases = {
      {"a drag released 110 above its slot goes back", fits, [this] { ExpectDragGoesBack(55); }, std::nullopt},
      {"a drag released exactly 112 above goes on", fits,
       [this] { Drag(Own(1), Centre(Own(1)) + Vector2(0, 56)); }, OperateBytes(1, 20, 3)},
      {"a tap on a masked tile does nothing", fits,
       [this] {
         // The turn passes to another player through a room event, which masks the user's tiles.
         Event(Turn(2002));
         CardItem* c = Own(1);
         es->InjectClick(Centre(c));
         EXPECT_FALSE(c->hasClicked);
         EXPECT_EQ(c->transform()->localPosition().y, 0);
       },
       std::nullopt},
      {"a tap on another tile drops the first selection", fits,
       [this] {
         // Earlier cases may have added sounds to the shared list, and the exact comparison below
         // must see only those of these two taps.
         sounds.clear();
         CardItem* a = Own(1);
         CardItem* b = Own(4);
         es->InjectClick(Centre(a));
         es->InjectClick(Centre(b));
         EXPECT_FALSE(a->hasClicked);
         EXPECT_EQ(a->transform()->localPosition().y, 0);
         EXPECT_TRUE(b->hasClicked);
         EXPECT_EQ(window.selectedCardId, 4);
         // The right end's box now, in box 0.
         const PromptPlace p = board.PromptFor(false, 2, 0);
         EXPECT_EQ(boxes[0]->transform()->localPosition(), Vector3(p.x, p.y, 0));
         EXPECT_FALSE(boxes[1]->gameObject()->activeSelf());
         EXPECT_EQ(sounds, (std::vector<std::string>{"card_selected", "card_selected", "card_selected"}));
       },
       std::nullopt},
      {"a second tap on a tile fitting both ends does nothing", both,
       [this] {
         CardItem* c = Own(5);  // 4-1
         es->InjectClick(Centre(c));
         EXPECT_EQ(c->boxCount, 2);
         EXPECT_EQ(c->deskSort, 4);
         EXPECT_TRUE(boxes[0]->gameObject()->activeSelf());
         EXPECT_TRUE(boxes[1]->gameObject()->activeSelf());
         EXPECT_EQ(boxes[0]->deskSort, 3);
         EXPECT_EQ(boxes[1]->deskSort, 4);
         // With both ends possible a repeated tap names neither, so no request may follow.
         es->InjectClick(Centre(c));
       },
       std::nullopt},
      {"the nearer box wins: right", both,
       [this] {
         // The first argument picks the end, false for right and true for left; the request
         // carries the same choice as 4 or 3.
         const PromptPlace p = board.PromptFor(false, 4, 1);
         Drag(Own(5), LineScreen(p.x, p.y));
       },
       OperateBytes(5, 20, 4)},
      {"the nearer box wins: left", both,
       [this] {
         const PromptPlace p = board.PromptFor(true, 4, 1);
         // The drop is 20 units off the box's centre, so the choice rests on distance and not on
         // an exact hit.
         Drag(Own(5), LineScreen(p.x + 20, p.y));
       },
       OperateBytes(5, 20, 3)},
      {"a tie goes to box 0", both, [this] { Drag(Own(5), LineScreen(0, 200)); }, OperateBytes(5, 20, 3)},
      {"a disabled tile does not leave the hand", fits,
       [this] {
         // The drag below rises 150 pixels, or 300 units, well past the 112 needed to play, so
         // only the disabled state can hold the tile. Its place is read without settling first,
         // because a tile that never left has no way back to travel.
         Own(1)->SetClickBtn(false);
         Drag(Own(1), Centre(Own(1)) + Vector2(0, 150));
         EXPECT_EQ(Own(1)->transform()->localPosition(), Vector3(56, 0, 0));
       },
       std::nullopt},
      {"a covered tile does not leave the hand", fits,
       [this] {
         Own(1)->ShowCover(true, 180);
         Drag(Own(1), Centre(Own(1)) + Vector2(0, 150));
         EXPECT_EQ(Own(1)->transform()->localPosition(), Vector3(56, 0, 0));
       },
       std::nullopt},
      {"not the user's turn: the drop goes back", fits,
       [this] {
         // Only the flag is changed, with no turn event. The drop is then turned down and the tile
         // travels home, hence the Settle before its place is read.
         cards.isMyturn = false;
         Drag(Own(1), Centre(Own(1)) + Vector2(0, 150));
         Settle(1);
         EXPECT_EQ(Own(1)->transform()->localPosition(), Vector3(56, 0, 0));
       },
       std::nullopt},
      {"a play still unconfirmed: the drop goes back", fits,
       [this] {
         // Any pending tile blocks a new play; this one is not in the hand or on the line. The
         // next case's set-up clears it.
         mgr()->localTempDomino = std::make_shared<D::Domino>(Tile(9, 1, 1));
         ExpectDragGoesBack(150);
       },
       std::nullopt},
      {"the first tile of a game: neighbour 0, left end", [this] { EmptyLineGame(); },
       [this] {
         // With no line there is no end to choose, so one tap plays the tile and no box appears.
         es->InjectClick(Centre(Own(3)));
         for (PrompBox* b : boxes) EXPECT_FALSE(b->gameObject()->activeSelf());
       },
       OperateBytes(3, 0, 3)},
  };
  // This grows over all cases and is compared with the whole list of requests. A case that should
  // send nothing is thus checked by the next comparison, where an unwanted request would show up
  // as an extra entry.
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.game();
    // An earlier case clears this flag, so the new deal must have given the turn back before the
    // case acts.
    ASSERT_TRUE(cards.isMyturn);
    c.act();
    if (c.request) {
      expected.push_back(*c.request);
      const auto sent = Requests(kDominoMsg, D::DominoCommand_GameOperate, expected.size());
      // Nothing before this case sent anything else.
      EXPECT_EQ(sent, expected);
    }
  }
  // Catches a request that arrives late, after the last case's own comparison.
  EXPECT_EQ(Requests(kDominoMsg, D::DominoCommand_GameOperate, expected.size()), expected);
}

TEST_F(DominoInputTest, ATileDroppedWhileTheLinkIsDownReturnsToItsSlot) {
  Game(false);
  net()->DisConnect();
  // The drop must come after the link is really down, or the play could still go out.
  ASSERT_TRUE(Until([&] { return !net()->IsConnected(); }));
  ExpectDragGoesBack(150);
  // A leftover pending tile would block the user's next play.
  EXPECT_EQ(mgr()->localTempDomino, nullptr);
  EXPECT_EQ(board.m_myCardList.size(), 1u) << "nothing was laid";
}

TEST_F(DominoInputTest, TheDraggedTileStaysInsideTheScreenEdges) {
  Game(false);
  CardItem* c = Own(2);  // 5-5, the second tile
  const Vector2 start = Centre(c);
  auto near = [](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; };
  // The events are injected one by one because the tile's place is checked while the pointer is
  // still held.
  es->InjectPointerDown(start);
  for (Vector2 p : {start + Vector2(0, 30), Vector2(-300, -200), Vector2(-301, -201)}) es->InjectPointerMove(p);
  // The pointer is far outside the lower left corner, yet the tile stops 56 pixels from the side
  // and 112 from the bottom.
  EXPECT_TRUE(near(ScreenOf(c->transform()), Vector2(56, 112)));
  for (Vector2 p : {Vector2(2000, 900), Vector2(2001, 901)}) es->InjectPointerMove(p);
  // The opposite corner keeps the same margins on the 960 x 540 screen: x 904 and y 428.
  EXPECT_TRUE(near(ScreenOf(c->transform()), Vector2(960 - 56, 540 - 112)));
  // Taken out of its slot: the tiles after it close the gap.
  EXPECT_TRUE(c->isDragOut);
  Run(1);
  // 4-1 was third, at 56 + 2 * 132 = 320, and has moved up to the second slot at 188.
  EXPECT_EQ(Own(5)->transform()->localPosition().x, 56 + 132.0f);
  // Back low in the hand: it goes home and the order is kept.
  es->InjectPointerMove(start + Vector2(-1, 5));
  // Five pixels up is 10 units, far below the 112 that would play the tile.
  es->InjectPointerUp(start + Vector2(-1, 5));
  Settle(1);
  EXPECT_EQ(c->transform()->localPosition(), Vector3(56 + 132.0f, 0, 0));
  EXPECT_EQ(Seat(0).m_cardList[1], c);
  EXPECT_EQ(FramesOf(kDominoMsg, D::DominoCommand_GameOperate), 0u);
}

TEST_F(DominoInputTest, ADragDroppedBetweenTilesIsInsertedThere) {
  Game(false);
  // The hand is 6-5, 5-5, 4-1, 3-1, 2-0 (tail, then head, descending).
  std::vector<int32_t> ids;
  for (CardItem* c : Seat(0).m_cardList) ids.push_back(c->id);
  ASSERT_EQ(ids, (std::vector<int32_t>{1, 2, 5, 3, 4}));
  // 2-0 dropped low between the first two tiles, then 5-5 dropped left of all.
  CardItem* last = Own(4);
  // In pixels the first slot's centre is at 28 and the slots are 66 apart, so 28 + 33 is half-way
  // between the first two tiles. The height of 10 pixels keeps the drop inside the hand.
  es->InjectDrag(Centre(last), ScreenOf(Seat(0).parent) + Vector2(28 + 33, 10), 6);
  Settle(1);
  CardItem* dbl = Own(2);
  // The start is read only after the first drop has settled, since that insertion moved 5-5 from
  // the second slot to the third.
  es->InjectDrag(Centre(dbl), ScreenOf(Seat(0).parent) + Vector2(-40, 10), 6);
  Settle(1);
  ids.clear();
  for (CardItem* c : Seat(0).m_cardList) ids.push_back(c->id);
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 1, 4, 5, 3}));
  for (size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(Seat(0).m_cardList[i]->transform()->localPosition(), Vector3(56 + 132.0f * i, 0, 0));
}

TEST_F(DominoInputTest, ABoxWithoutAPlaceHidesAndItsLastFillDecidesTheTap) {
  Game(false);
  PrompBox* box = boxes[2];
  // A position of zero stands for no place, so this fill hides the box.
  box->SetBaseInfo(1, 20, 3, Vector3(0, 0, 0), HOrV::VERTICAL);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  // Called directly because a hidden box gets no pointer events.
  box->OnAreaClick();  // even a tap that reaches it sends nothing
  // The two fills differ in tile, end, place and direction, so anything kept from the first would
  // show in the checks or in the request.
  box->SetBaseInfo(4, 20, 4, Vector3(300, 100, 0), HOrV::VERTICAL);
  box->SetBaseInfo(1, 20, 3, Vector3(-300, 100, 0), HOrV::HORIZONTAL);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->transform()->localPosition(), Vector3(-300, 100, 0));
  EXPECT_NEAR(box->transform()->localEulerAngles().z, 90, 0.01);
  es->InjectClick(ScreenOf(box->transform()));
  EXPECT_EQ(Requests(kDominoMsg, D::DominoCommand_GameOperate, 1), std::vector<std::string>{OperateBytes(1, 20, 3)});
  // Hidden: back at the origin, unturned, with its score text turned.
  box->HideMySelf();
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_NEAR(box->connectScore->transform()->localEulerAngles().z, 270, 0.01);
  // The all-fives fill: "+" before non-zero multiples of 5 only, the text kept upright.
  for (auto [score, text] : std::vector<std::pair<int32_t, std::string>>{{10, "+10"}, {12, "12"}, {0, "0"}}) {
    // The place must not be zero here, or the box would hide as it does in the last fill below.
    box->SetAllFiveBaseInfo(1, 20, 3, Vector3(10, 10, 0), 90, score);
    EXPECT_EQ(box->connectScore->text(), text);
  }
  EXPECT_NEAR(box->connectScore->transform()->localEulerAngles().z, 180, 0.01);
  box->SetAllFiveBaseInfo(1, 20, 3, Vector3(0, 0, 0), 90, 5);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  // Below board scale 1 the boxes' zones are doubled; a cleared line puts them back.
  EXPECT_EQ(box->areaRect->localScale(), Vector3(2, 2, 1));
  board.ClearData();
  EXPECT_EQ(box->areaRect->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(scaleArea->localScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace dominotest
