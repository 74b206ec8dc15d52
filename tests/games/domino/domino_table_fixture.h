#pragma once
// The Domino table's tiles over the room on the loopback game connection: the real tile
// template and atlas from the content folder, a canvas laid out for 1920 x 1080 (shown at half
// size on the 960 x 540 test screen) holding the line's container "FillCardArea/ScaleArea" with
// its four drop boxes, the four seat rows with their pile "temp", and the real hands, line and
// pool installed as the table's instances. The table window itself is a double that answers
// what the tiles ask of it and records what it is told. Seats: 0 the user (1001), 1 2002,
// 2 2003, 3 2004. Sounds are recorded by name.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "games/domino/card_item.h"
#include "games/domino/do_card_manager.h"
#include "games/domino/do_object_pol.h"
#include "games/domino/domino_fixture.h"
#include "games/domino/fill_card_area.h"
#include "games/domino/promp_box.h"

namespace dominotest {

class TableWindow : public Game::Domino::UIDomino {
 public:
  void ChangeBoardPoint(int32_t head, int32_t tail) override { boardPoints.emplace_back(head, tail); }
  std::vector<std::pair<int32_t, int32_t>> boardPoints;
};

class DominoTableTest : public DominoTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The four seats taken, a game running.
  void SeatFour(D::GameStatus status = D::Gaming);
  static D::Domino Tile(int32_t id, int32_t head, int32_t tail);
  // A game-info event: `hands` by player, `line` already played.
  static D::GameEventPub Info(int32_t dealer, const std::vector<std::pair<int32_t, std::vector<D::Domino>>>& hands,
                              const std::vector<D::Domino>& line = {});
  static D::GameEventPub Play(int32_t player, const D::Domino& tile);
  static D::GameEventPub Turn(int32_t player);
  // Seven tiles for each seat, ids 1-28 over the double-six set in order, seat by seat.
  static std::vector<std::pair<int32_t, std::vector<D::Domino>>> FullHands();
  // Five tiles for the user (6-5, 5-5, 3-1, 2-0, 4-1 as ids 1-5) and a few for each other seat,
  // to go with the line's first tile 6-2 (id 20) laid head left: ends 6 and 2.
  static std::vector<std::pair<int32_t, std::vector<D::Domino>>> SmallHands();
  static D::Domino FirstLine();
  static D::Domino At(D::Domino d, int32_t desk, int32_t side, int32_t left, int32_t right);
  // The game running with these hands and line (dealt at once when the line has tiles), then
  // the turn of `turn`.
  void Running(const std::vector<std::pair<int32_t, std::vector<D::Domino>>>& hands,
               const std::vector<D::Domino>& lineTiles, int32_t turn = kUserId);

  // The hand tile's centre on the screen.
  engine::Vector2 ScreenOf(const engine::Transform* t) const;
  // Runs frames until every tween of the table has ended.
  void Settle(float seconds = 3.0f);
  // The play requests the server received, decoded.
  std::vector<D::GameOperateReq> Operates() const;
  // The expected request bytes.
  static std::string OperateBytes(int32_t tile, int32_t side, int32_t deskSort);

  Game::Domino::CardItem* Own(int32_t id) const;
  Game::Domino::DoCard& Seat(int32_t s) { return cards.m_cardList[static_cast<size_t>(s)]; }

  TableWindow window;
  Game::Domino::FillCardArea board;
  Game::Domino::DoCardManager cards;
  Game::Domino::DoObjectPol pool;
  engine::EventSystem* es = nullptr;
  engine::Transform* tableRoot = nullptr;
  engine::Transform* scaleArea = nullptr;
  engine::Transform* handsRoot = nullptr;
  std::array<Game::Domino::PrompBox*, 4> boxes{};
  std::vector<std::string> sounds;
  std::vector<int> startPlays;

 private:
  std::function<void(const std::string&, int32_t, float)> savedSound_;
  UIEventControl::EventHandler startHandler_;
};

}  // namespace dominotest
