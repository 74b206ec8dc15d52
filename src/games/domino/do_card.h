#pragma once
// One seat's hand on the Domino table: the tiles dealt to it in display order, their slots,
// the deal of the seat's tiles from the pile, and the moment a tile leaves the hand for the
// line of play. Seat 0 is the bottom seat (the local player's, or the watched player's);
// seat 3 lays its row out leftward. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/tween/tween.h"
#include "net/protocol/domino.pb.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Game::Domino {

class CardItem;
class DoCardManager;

class DoCard {
 public:
  static constexpr const char* kDealSound = "Assets/GameData/Domino/Sounds/card_send";
  static constexpr const char* kPlaySound = "Assets/GameData/Domino/Sounds/card_play";
  static constexpr float dealTileInterval = 0.2f;
  static constexpr float dealSeatInterval = 0.05f;
  static constexpr float dealMoveDuration = 0.2f;
  static constexpr float dealStartScale = 0.5f;

  // `row`: the seat's object, holding the child "point".
  void Bind(DoCardManager* owner, int32_t seat, engine::Transform* row);

  // Deals the seat's tiles; `order` is the seat's place in the deal, `hands` the number of
  // hands dealt (the pile is taken one tile per hand at a time).
  void SetCardInfo(const KorvelDomino::Domino::PlayerAndDominoes& hand, int32_t seat, int32_t player, int32_t order,
                   int32_t hands);
  // A tile of this seat played: the server's echo of the local player's own play checks the
  // prediction already laid; any other play is laid now.
  void AutoPlay(const KorvelDomino::Domino::Domino& tile);
  void ShowCardStatus();
  void ShowAllFiveCardStatus() { ShowCardStatus(); }
  void ShowAllMaskOn(bool on);
  void SetCardItemClickEnable(bool on);
  void ShowAllCardVisible(bool visible);
  void OnClickOtherCard(int32_t tileId);
  void DragOutMyCard(CardItem* card);
  void DragChangeOrder(CardItem* card);
  void UpdateCardPoint(const KorvelDomino::Domino::PlayerAndDominoes& hand);
  void StopAllSequece();
  // Lands every tile still on its way and runs the deal's completion.
  void FinishDeal();
  void Empty();

  // The slot of tile `index` in the row.
  engine::Vector3 Slot(size_t index) const;
  void Relay(bool animate);

  int32_t seatIndex = 0;
  int32_t playerId = 0;
  bool isSelf = false;
  KorvelDomino::Domino::PlayerAndDominoes handInfo;
  engine::Transform* parent = nullptr;
  std::vector<CardItem*> m_cardList;
  float startX = 39, stepX = 80;
  engine::Transform* pointTransform = nullptr;
  engine::RectTransform* rowRect = nullptr;
  engine::Vector3 myRectLocalPos;
  bool isMoveCard = false;
  // The seat's place in the last deal.
  int32_t dealOrder = -1;
  engine::Sequence dealSequence;

 private:
  // Takes a predicted tile off the line back into the hand; false when it is not on the line.
  bool TakeBackPrediction(int32_t id);
  void LayPlayed(const KorvelDomino::Domino::Domino& tile);
  struct Flight {
    CardItem* card = nullptr;
    engine::Vector3 target;  // in the row
    bool landed = false;
  };
  void Land(Flight& f);
  void DealComplete();
  CardItem* Find(int32_t id) const;
  DoCardManager* owner_ = nullptr;
  std::vector<Flight> flights_;
};

}  // namespace Game::Domino
