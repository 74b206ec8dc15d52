/*
 * Puts a live Ludo board on a canvas and drives it with the messages a server would send. SetUp
 * loads the board and enters a match, then StartWith or StartSeats pushes login, room state and
 * colours in that order. PushMove and Tap set pieces going, and RunUntil lets game time pass.
 * Meanwhile a sound hook and two event listeners log what happens with its clock time. Both start
 * helpers empty those logs last, so a test sees only what follows its setup.
 */
#include "games/ludo/board_fixture.h"

#include "assets/assets_manager.h"
#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/framework/ui_hooks.h"

namespace ludoboardtest {

using Game::Ludo::PieceManager;
using Trelm::UIFramwork::UIHooks;

// Colour and area both start as the piece's own colour, so the grid position counts in its own
// quarter. Wrap the result in InArea to stand it in another quarter.
L::ChessData Chess(int32_t id, L::ChessMapArea colour, int32_t grid, int32_t linkId, int32_t master) {
  L::ChessData c;
  c.set_chessid(id);
  c.set_color(colour);
  c.set_area(colour);
  c.set_gridposition(grid);
  c.set_chesslinkid(linkId);
  c.set_ismaster(master);
  return c;
}

// Works on its own copy and changes only the area; the piece keeps its colour and the caller's
// record is untouched.
L::ChessData InArea(L::ChessData chess, L::ChessMapArea area) {
  chess.set_area(area);
  return chess;
}

L::GridEventResponse Grid(int32_t idx, L::ChessEvent event, int32_t chessId, L::ChessMapArea area, int32_t grid,
                          int32_t linkId) {
  L::GridEventResponse ev;
  ev.set_command(L::LudoGameMapGridEvent);
  ev.set_idx(idx);
  ev.set_event(event);
  ev.set_chessid(chessId);
  ev.set_area(area);
  ev.set_gridposition(grid);
  ev.set_chesslinkid(linkId);
  return ev;
}

// Ids follow from the colour's number: colour 2 gives 20, 21, 22 and 23. They must not repeat
// across colours, since piece() finds a piece by id alone.
std::vector<L::ChessData> LudoBoardTest::AtHome(L::ChessMapArea colour) {
  std::vector<L::ChessData> out;
  for (int k = 0; k < 4; ++k) out.push_back(Chess(colour * 10 + k, colour, 102));
  return out;
}

void LudoBoardTest::SetUp() {
  CopyContent(std::string(kBoard) + ".prefab");
  for (const char* f : {"_LudoLoad.spriteatlas", "chess_0.png", "chess_1.png", "chess_2.png", "chess_3.png",
                        "link_0.png", "link_1.png", "link_2.png", "link_3.png", "circle.png", "cry.png", "smile.png",
                        "tip.png"})
    CopyContent(std::string("Assets/GameData/Ludo/Texture/LudoLoad/") + f);
  // The hall fixture's layout packs the Ludo prefabs already.
  moreBundles = R"({"name": "ludotexture", "assets": ["Assets/GameData/Ludo/Texture/"]})";
  LudoTest::SetUp();
  // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
  // checked here before building on it.
  if (HasFatalFailure()) return;
  savedSound_ = UIHooks::playSound;
  // The hook replaces the saved one without calling it and captures this, so it must not outlive
  // the fixture; TearDown puts the old one back.
  UIHooks::playSound = [this](const std::string& path, int32_t, float) {
    sounds.push_back({engine::Time::time(), path});
  };
  EventManager::Instance().PieceMoveFinishEvent.AddListener(this, &LudoBoardTest::OnMoveEnd);
  EventManager::Instance().PlayerActEvent.AddListener(this, &LudoBoardTest::OnAct);

  es = engine::EventSystem::current();
  // A current event system is reused, and one is created only when there is none.
  if (!es) es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  canvas = engine::GameObject::CreateUI("LudoTable");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* go = AssetsManager::Instance().InstansObj(kBoard, canvas->transform(), true, true, false);
  ASSERT_NE(go, nullptr) << "the board's template did not load";
  manager_ = go->GetComponent<PieceManager>();
  ASSERT_NE(manager_.Get(), nullptr);
  ASSERT_EQ(PieceManager::Inst, manager_.Get());
  // The whole board on the 960 x 540 screen.
  go->transform()->SetLocalScale({0.45f, 0.45f, 1});
  EnterByMatch();
}

void LudoBoardTest::TearDown() {
  EventManager::Instance().PieceMoveFinishEvent.RemoveListener(this, &LudoBoardTest::OnMoveEnd);
  EventManager::Instance().PlayerActEvent.RemoveListener(this, &LudoBoardTest::OnAct);
  UIHooks::playSound = savedSound_;
  // The canvas is still null when SetUp returned early, because gtest runs TearDown even then. The
  // board hangs under the canvas and goes with it.
  if (canvas) engine::Object::DestroyImmediate(canvas);
  LudoTest::TearDown();
}

engine::Vector2 LudoBoardTest::ScreenOf(Piece* p) const {
  // Brings the layout up to date first, otherwise the corners could be those of an earlier frame.
  engine::Canvas::ForceUpdateCanvases();
  engine::Transform* img = p->transform()->Find("piece/Pos/piece");
  engine::Vector3 corners[4];
  img->gameObject()->rectTransform()->GetWorldCorners(corners);
  const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
  const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the image's centre even when the
  // board is turned.
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void LudoBoardTest::Tap(Piece* p) {
  ASSERT_NE(p, nullptr);
  es->InjectClick(ScreenOf(p));
  Frame();
}

void LudoBoardTest::OnMoveEnd(int32_t colour, int32_t points) {
  moveEnds.push_back({engine::Time::time(), colour, points});
}

void LudoBoardTest::OnAct(int32_t playerId) { acts.emplace_back(engine::Time::time(), playerId); }

// The lists are taken by value because empty ones are filled in here. An empty list therefore
// means four pieces at home, never a player without pieces.
void LudoBoardTest::StartWith(std::vector<L::ChessData> user, std::vector<L::ChessData> other,
                              L::ChessMapArea userColour, L::ChessMapArea otherColour) {
  if (user.empty()) user = AtHome(userColour);
  if (other.empty()) other = AtHome(otherColour);
  L::LoginResponse login;
  login.set_command(L::LudoLogin);
  login.set_result(KorvelDomino::Dictionary::Success);
  login.mutable_palyerinfo()->set_diamond(300);
  *login.mutable_palyerinfo()->mutable_playershowinfo() = Player(kUserId, 0, userColour);
  PushLudo(L::LudoLogin, login);

  ReEnter(user, other, userColour, otherColour);

  L::GamePlayerColorSelectResponse colours;
  colours.set_command(L::LudoGamePlayerColorSelect);
  // Both tuples need exactly the same type for the braced list to deduce, hence the explicit
  // int32_t on 2002. The lists go in as pointers to avoid copying them.
  for (const auto& [id, colour, list] :
       {std::tuple{kUserId, userColour, &user}, std::tuple{int32_t{2002}, otherColour, &other}}) {
    auto* p = colours.add_pcolor();
    p->set_idx(id);
    p->set_color(colour);
    for (const auto& c : *list) *p->add_chess() = c;
  }
  PushLudo(L::LudoGamePlayerColorSelect, colours);
  ClearRecords();
}

// Needs at least one seat, as the first is read as the user. A seat's place in the list becomes
// its server seat number.
void LudoBoardTest::StartSeats(const std::vector<std::pair<int32_t, L::ChessMapArea>>& seats,
                               const std::vector<L::ChessData>& chess) {
  L::LoginResponse login;
  login.set_command(L::LudoLogin);
  login.set_result(KorvelDomino::Dictionary::Success);
  login.mutable_palyerinfo()->set_diamond(300);
  *login.mutable_palyerinfo()->mutable_playershowinfo() = Player(kUserId, 0, seats.front().second);
  PushLudo(L::LudoLogin, login);
  std::vector<L::PlayerShowInfo> players;
  for (size_t i = 0; i < seats.size(); ++i) players.push_back(Player(seats[i].first, static_cast<int32_t>(i), seats[i].second));
  L::QuickEnterRoomResponse room = RoomState(players, false);
  L::GamePlayerColorSelectResponse colours;
  colours.set_command(L::LudoGamePlayerColorSelect);
  for (const auto& [id, colour] : seats) {
    auto* p = colours.add_pcolor();
    p->set_idx(id);
    p->set_color(colour);
    // The colour message groups pieces by owner, while the room state below carries them all in
    // one flat list. A piece whose colour has no seat would appear only in the latter.
    for (const auto& c : chess)
      if (c.color() == colour) *p->add_chess() = c;
  }
  for (const auto& c : chess) *room.mutable_gamedata()->add_chess() = c;
  PushLudo(L::LudoQuickstart, room);
  PushLudo(L::LudoGamePlayerColorSelect, colours);
  // Waits for the board to hold as many pieces as were sent, so the logs are cleared after they
  // are made.
  Until([&] { return board() && board()->m_pieces.size() == chess.size(); });
  ClearRecords();
}

// Sends the room state alone, without login or colours, and leaves the logs as they are.
void LudoBoardTest::ReEnter(const std::vector<L::ChessData>& user, const std::vector<L::ChessData>& other,
                            L::ChessMapArea userColour, L::ChessMapArea otherColour) {
  L::QuickEnterRoomResponse room = RoomState({Player(kUserId, 0, userColour), Player(2002, 1, otherColour)}, false);
  for (const auto* list : {&user, &other})
    for (const auto& c : *list) *room.mutable_gamedata()->add_chess() = c;
  PushLudo(L::LudoQuickstart, room);
}

void LudoBoardTest::PushMove(const std::vector<Bean>& beans, int32_t timeMs) {
  L::ChessMoveResponse move;
  move.set_command(L::LudoGameMapChessMove);
  move.set_time(timeMs);
  for (const auto& b : beans) {
    auto* bean = move.add_chessmovebean();
    bean->set_chessid(b.chessId);
    bean->set_area(b.area);
    bean->set_gridposition(b.grid);
    bean->set_type(b.type);
    bean->set_chesslinkid(-1);
  }
  PushLudo(L::LudoGameMapChessMove, move);
}

// The condition is tested before the deadline, so it may already hold with no frame run, and one
// met on the last frame still counts. From time 10 with 1 second and steps of 0.4, frames end at
// 10.4, 10.8 and 11.2, and only then does it give up.
bool LudoBoardTest::RunUntil(const std::function<bool()>& done, float seconds, float dt) {
  const float end = engine::Time::time() + seconds;
  while (!done()) {
    if (engine::Time::time() > end) return false;
    Frame(dt);
  }
  return true;
}

// The time is a point on the game clock, not a duration, and a sound at exactly that time is
// included.
std::vector<std::string> LudoBoardTest::SoundsSince(float time) const {
  std::vector<std::string> out;
  for (const auto& s : sounds)
    if (s.time >= time) out.push_back(s.what);
  return out;
}

// Only the logs are emptied; the clock runs on, so later entries keep absolute times.
void LudoBoardTest::ClearRecords() {
  sounds.clear();
  moveEnds.clear();
  acts.clear();
}

}  // namespace ludoboardtest
