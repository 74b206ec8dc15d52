#pragma once
// The line of play: where each played tile lies on the board and what the two open ends show.
// The server decides every move (tile, end, neighbour, turn); this class turns it into board
// units. The line grows from the first tile in a left and a right arm; an arm that runs out of
// room makes a U-turn of three tiles and comes back, so the line snakes across the table.
// Board units: a tile is 224 long and 112 wide; angles are degrees about the screen normal,
// and at angle 0 a tile stands upright with its head on top. Main thread only.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace KorvelDomino::Domino {
class Domino;
}
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Domino {

class CardItem;

enum class CardDirection : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3, None = 4 };

// One played tile as the line keeps it.
struct LineTile {
  int32_t id = 0;
  int32_t headNum = 0;
  int32_t tailNum = 0;
  int32_t deskSort = 0;
  int32_t side = 0;
  int32_t sideType = 0;  // 0 double (crosswise on a straight run), 1 non-double
  int32_t cardCount = 2;
  // Neighbour ids: right, left, top, bottom.
  std::array<int32_t, 4> ConnectId{};
  float x = 0, y = 0, rotation = 0;
  // The tile object on the table; null when the line is laid without objects.
  CardItem* item = nullptr;
  bool IsDouble() const { return headNum == tailNum; }
};

// Where a tile from the hand would land at one end, as the layout would lay it.
struct PromptPlace {
  bool fits = false;
  int32_t deskSort = 0;
  int32_t connectId = 0;  // the end's tile
  float x = 0, y = 0;
  int32_t orientation = 0;  // 0 upright, 1 lying across
};

class FillCardArea {
 public:
  static inline FillCardArea* Inst = nullptr;
  static constexpr float kBoardScale = 0.45f;
  static constexpr float kOffsetMax = 410.0f;
  static constexpr float rotateDuration = 0.15f;
  static constexpr float kFirstMoveDuration = 0.3f;
  static constexpr float kMoveDuration = 0.35f;
  static constexpr float kBoardDuration = 0.5f;

  FillCardArea() { ClearData(); }
  virtual ~FillCardArea() = default;

  // Restores the created state; the placed lists stay (CleanList empties them).
  // The container the played tiles lie in ("FillCardArea/ScaleArea"); its position now is
  // its home position.
  void Bind(engine::Transform* container);
  virtual void ClearData();
  void CleanList();
  // Places one played tile, taking its object from the pool. Without animation (a rebuilt
  // line) it lies at once.
  virtual void AddObj(const KorvelDomino::Domino::Domino& tile, bool animate);
  // Places a tile object that carries its play (the hand's played tile).
  void AddObj(CardItem* card, bool animate);
  // Takes tile `id` off the line and lays the rest again, in their order, without animation
  // (a play laid ahead of the server that the server did not make). Returns the taken tile's
  // object (null without one) and whether the tile was on the line.
  std::pair<bool, CardItem*> TakeBack(int32_t id);
  // Puts every tile that drifted from its saved place back (after the background).
  void GameResume();
  // Gives every object of the line back to the pool.
  void ClearTableCard();
  void SetVisible(bool visible);
  // Where a tile with these pips would land at the left (or right) end; not fitting when the
  // line is empty or no half matches the end.
  PromptPlace PromptFor(bool left, int32_t head, int32_t tail) const;
  // The four-arm layout is not designed: nothing is placed.
  virtual void AddAllFiveObj(const KorvelDomino::Domino::Domino& tile) { (void)tile; }
  // The open pip value of the left end (selector 1) or the right end (0); -1 on an empty line.
  virtual int32_t GetLastPoint(int32_t selector) const;

  bool CheckNeedTurnDirection(float length, CardDirection direction, float armLength) const;
  int32_t GetNumByCardPoint(int32_t pip) const;
  const LineTile* GetCardItem(int32_t head, int32_t tail) const;
  const LineTile* GetCardItemByID(int32_t id) const;

  // Placed tiles in placement order; the arm tiles (all but the first); the arms by play.
  std::vector<LineTile> m_myCardList;
  std::vector<int32_t> m_alreadyOutCardList;
  std::vector<int32_t> leftCardItemList, rightCardItemList;
  // Every object handed to the line, for the pool.
  std::vector<engine::GameObject*> m_allObj;
  engine::Transform* parent = nullptr;
  float scaleAreaStartX = 0, scaleAreaStartY = 0;
  // Rows: left end, right end, two rows kept for the four-arm layout. Columns: open value,
  // tile id, side, x, y, sideType of the tile at that end.
  std::array<std::array<int32_t, 6>, 4> connectData{};

  float leftCountY = 0, rightCountY = 0;
  bool firstLeftX = false, firstRightX = false;
  bool needTurnLeftX = false, needTurnRightX = false;
  int32_t leftTurnCount = 0, rightTurnCount = 0;
  int32_t needTurnCountLeftX = 0, needTurnCountRightX = 0;
  int32_t parameterLeftX = 1, parameterRightX = 1;
  int32_t parameterLeftY = 1, parameterRightY = 1;

  float countX = 0, countY = 0;
  float currentScale = 1, currentScaleX = 1, currentScaleY = 1;
  float maxLineX = 0, minLineX = 0, maxLineY = 0, minLineY = 0;
  // Where the container stands and its scale (the line is recentred vertically).
  float parentY = 0;
  float parentScale = 1;

  // Angle of each side code: 0, 0, 180, 90 (head left), -90 (head right).
  static constexpr std::array<float, 5> sideType{0, 0, 180, 90, -90};

 private:
  struct Arm {
    float& countY;
    bool& first;
    bool& needTurn;
    int32_t& turnCount;
    int32_t& needTurnCount;
    int32_t& dir;
  };
  Arm ArmOf(bool left);
  void RefreshBoardScale(bool animate);
  void UpdateLineBounds(float x, float y, bool animate);
  void ChangeCardRotation(LineTile& tile, bool left, int32_t linkSpacing);
  void Place(LineTile tile, CardItem* card, bool animate);
  void Refuse(const char* why, int32_t id, CardItem* card);
  // Moves or puts the object at its place on the line.
  void Lay(const LineTile& tile, bool animate, float moveSeconds, bool first);
  bool animating_ = false;
};

}  // namespace Game::Domino
