/*
 * Builds a playable domino table by hand in the scene and points the game's static instances at
 * the fixture's own window, hands, line and pool, so that room events act on them. Content is
 * copied before the base SetUp, the scene is built after it, and TearDown takes the instances back
 * before the base ends the world. A test usually seats the players, sends hands and a turn through
 * Running, acts on tiles, lets time pass with Settle and compares the received plays with
 * OperateBytes. The message builders forward to the loopback server's helpers and fill in the
 * fixture's room id.
 */
#include "games/domino/domino_table_fixture.h"

#include "loopback/game_servers_domino.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_hooks.h"

namespace dominotest {

using namespace Game::Domino;
using engine::Vector2;
using engine::Vector3;

namespace {

// The position is local to the parent, so boxes under the table are given in its full 1920 x 1080
// units.
engine::GameObject* Box(const std::string& name, engine::Transform* parent, Vector2 size, Vector3 pos) {
  auto* go = engine::GameObject::CreateUI(name, parent);
  go->rectTransform()->SetSizeDelta(size);
  go->transform()->SetLocalPosition(pos);
  return go;
}

}  // namespace

void DominoTableTest::SetUp() {
  for (const char* f : {"DominoItem1", "DominoItemResult", "DominoItem5"})
    CopyContent(std::string("Assets/GameData/Domino/Prefabs/") + f + ".prefab");
  CopyContent("Assets/GameData/Common/Texture/Battle/_BattleCommon.spriteatlas");
  for (int n = 1; n <= 6; ++n) CopyContent("Assets/GameData/Common/Texture/Battle/dianshu_" + std::to_string(n) + ".png");
  for (const char* s : {"img_domino_white", "img_domino_card_heng"})
    CopyContent(std::string("Assets/GameData/Common/Texture/Battle/") + s + ".png");
  // These are two list entries without enclosing brackets, to be joined to a longer list, and they
  // must be set before the base SetUp runs.
  moreBundles = R"({"name": "dominotiles", "assets": ["Assets/GameData/Domino/Prefabs/"]},
    {"name": "battletextures", "assets": ["Assets/GameData/Common/Texture/"]})";
  DominoTest::SetUp();
  if (HasFatalFailure()) return;

  auto* canvasGo = engine::GameObject::CreateUI("DominoTable");
  auto* canvas = canvasGo->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 500;
  canvasGo->AddComponent<engine::GraphicRaycaster>();
  // The felt, so the tiles stand out.
  auto* felt = canvasGo->AddComponent<engine::Image>();
  felt->SetColor(engine::Color(0.1f, 0.35f, 0.2f, 1));
  tableRoot = Box("Table", canvasGo->transform(), {1920, 1080}, {0, 0, 0})->transform();
  // Everything below is halved by this scale: the seat row at x 820 lies 410 canvas units from the
  // centre.
  tableRoot->SetLocalScale({0.5f, 0.5f, 1});
  auto* area = Box("FillCardArea", tableRoot, {1300, 600}, {0, 80, 0});
  scaleArea = Box("ScaleArea", area->transform(), {1300, 600}, {0, 0, 0})->transform();
  for (size_t i = 0; i < boxes.size(); ++i) {
    auto* b = Box("box" + std::to_string(i), scaleArea, {112, 224}, {0, 0, 0});
    // The children are made before PrompBox is added, so they exist from its first moment.
    auto* zone = Box("area", b->transform(), {112, 224}, {0, 0, 0});
    zone->AddComponent<engine::Image>()->SetColor(engine::Color(1, 0.9f, 0.3f, 0.5f));
    zone->AddComponent<engine::Button>();
    // The score text ignores the pointer, so it cannot take a hit meant for the drop zone beneath
    // it.
    Box("connectscore", b->transform(), {100, 40}, {0, 0, 0})->AddComponent<engine::Text>()->raycastTarget = false;
    boxes[i] = b->AddComponent<PrompBox>();
    boxes[i]->HideMySelf();
  }
  window.promptBoxes = boxes;
  handsRoot = Box("DoCardManager", tableRoot, {1920, 1080}, {0, 0, 0})->transform();
  // Seat order runs bottom, right, top, left, and the row's name is its seat number.
  const Vector3 rows[4] = {{-450, -400, 0}, {820, 0, 0}, {-150, 420, 0}, {-820, 0, 0}};
  for (int s = 0; s < 4; ++s) {
    auto* row = Box(std::to_string(s), handsRoot, {480, 88}, rows[s]);
    Box("point", row->transform(), {10, 10}, {100, 0, 0});
  }
  Box("temp", handsRoot, {1920, 1080}, {0, 0, 0});
  // An inactive parent keeps the tiles resting under it from being drawn.
  auto* idle = Box("Pool", tableRoot, {10, 10}, {0, 0, 0});
  idle->SetActive(false);
  pool.parent = idle->transform();
  // The containers are bound only once their boxes, rows and pile exist.
  board.Bind(scaleArea);
  cards.Bind(handsRoot);
  UIDomino::Inst = &window;
  DoCardManager::Inst = &cards;
  FillCardArea::Inst = &board;
  DoObjectPol::Inst = &pool;
  es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  savedSound_ = Trelm::UIFramwork::UIHooks::playSound;
  // Keeps the part after the last slash. A path without a slash is kept whole, because npos + 1
  // wraps to 0.
  Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) {
    sounds.push_back(path.substr(path.rfind('/') + 1));
  };
  startHandler_ = [this](const std::any&) { startPlays.push_back(1); };
  UIEventControl::AddListener(UIEventEnum::DominoStartPlay, startHandler_);
}

void DominoTableTest::TearDown() {
  // The listener and the sound hook both capture this fixture, so they must go before it does.
  UIEventControl::RemoveListener(UIEventEnum::DominoStartPlay, startHandler_);
  Trelm::UIFramwork::UIHooks::playSound = savedSound_;
  // The world's end must not reach this table's parts once the scene goes.
  UIDomino::Inst = &recTable;
  DoCardManager::Inst = &hands;
  FillCardArea::Inst = &line;
  DoObjectPol::Inst = nullptr;
  DominoTest::TearDown();
}

// The table is cleared after entering, so a test sees only what follows.
void DominoTableTest::SeatFour(D::GameStatus status) {
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}, {12, 1, 2003}, {13, 4, 2004}}, status));
  table.Clear();
}

D::Domino DominoTableTest::Tile(int32_t id, int32_t head, int32_t tail) { return loopback::domino::Tile(id, head, tail); }

D::GameEventPub DominoTableTest::Info(int32_t dealer,
                                      const std::vector<std::pair<int32_t, std::vector<D::Domino>>>& hands,
                                      const std::vector<D::Domino>& lineTiles) {
  return loopback::domino::Info(kRoomId, dealer, hands, lineTiles);
}

D::GameEventPub DominoTableTest::Play(int32_t player, const D::Domino& tile) {
  return loopback::domino::Play(kRoomId, player, tile);
}

D::GameEventPub DominoTableTest::Turn(int32_t player) { return loopback::domino::Turn(kRoomId, player); }

// Deals the 28 tiles in order, the larger half as head. The counter divided by 7 picks the hand: 0
// to 6 give the user 0-0 up to 6-0, and 7 gives 2002 the tile 1-1 with id 8.
std::vector<std::pair<int32_t, std::vector<D::Domino>>> DominoTableTest::FullHands() {
  std::vector<std::pair<int32_t, std::vector<D::Domino>>> out = {
      {kUserId, {}}, {2002, {}}, {2003, {}}, {2004, {}}};
  int32_t id = 0;
  for (int32_t a = 0; a <= 6; ++a)
    for (int32_t b = a; b <= 6; ++b) {
      out[static_cast<size_t>(id / 7)].second.push_back(Tile(id + 1, b, a));
      ++id;
    }
  return out;
}

// Against open ends 6 and 2, the user can play 6-5 and 2-0 but not 5-5, 3-1 or 4-1. Player 2003
// can play nothing. Ids skip 20, which belongs to the first line tile.
std::vector<std::pair<int32_t, std::vector<D::Domino>>> DominoTableTest::SmallHands() {
  return {{kUserId, {Tile(1, 6, 5), Tile(2, 5, 5), Tile(3, 3, 1), Tile(4, 2, 0), Tile(5, 4, 1)}},
          {2002, {Tile(21, 6, 4), Tile(22, 1, 1)}},
          {2003, {Tile(23, 3, 3), Tile(24, 0, 0)}},
          {2004, {Tile(25, 5, 3), Tile(26, 4, 0), Tile(27, 6, 0)}}};
}

// Both neighbour ids are 0, as nothing lies beside the first tile.
D::Domino DominoTableTest::FirstLine() { return At(Tile(20, 6, 2), 3, 3, 0, 0); }

D::Domino DominoTableTest::At(D::Domino d, int32_t desk, int32_t side, int32_t left, int32_t right) {
  return loopback::domino::At(std::move(d), desk, side, left, right);
}

// The info event goes first, so the hands are there when the turn arrives.
void DominoTableTest::Running(const std::vector<std::pair<int32_t, std::vector<D::Domino>>>& hs,
                              const std::vector<D::Domino>& lineTiles, int32_t turn) {
  Event(Info(2003, hs, lineTiles));
  Event(Turn(turn));
}

Vector2 DominoTableTest::ScreenOf(const engine::Transform* t) const {
  return engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
}

// Runs for a fixed time and does not look at the tweens, so a longer animation needs a larger
// value.
void DominoTableTest::Settle(float seconds) {
  Run(seconds);
}

std::vector<D::GameOperateReq> DominoTableTest::Operates() const {
  return Sent<D::GameOperateReq>(kDominoMsg, D::DominoCommand_GameOperate);
}

// Tests compare whole byte strings, so every field here has to match the client's request. The
// order of the setters does not matter, as fields are written by number.
std::string DominoTableTest::OperateBytes(int32_t tile, int32_t side, int32_t deskSort) {
  D::GameOperateReq req;
  req.set_command(D::DominoCommand_GameOperate);
  req.set_type(Dic::Domino);
  req.set_roomid(kRoomId);
  req.set_op(D::DominoPlay);
  req.set_opid(0);
  req.set_dominoid(tile);
  req.set_desksort(deskSort);
  req.set_sidedominoid(side);
  return req.SerializeAsString();
}

// Searches seat 0 only and gives null when the user does not hold the tile, for example after it
// was played.
CardItem* DominoTableTest::Own(int32_t id) const {
  for (CardItem* c : cards.m_cardList[0].m_cardList)
    if (c->id == id) return c;
  return nullptr;
}

}  // namespace dominotest
