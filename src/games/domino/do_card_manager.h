#pragma once
// The four seat hands of the Domino table, the face-down pile and the deal, and the moment a
// played tile leaves a hand for the line of play, where the local player's own play is checked
// against the locally predicted one. The room's managers drive it from the game events; an
// unbound manager (no table scene) does nothing. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tween/tween.h"
#include "games/domino/do_card.h"
#include "net/protocol/domino.pb.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Domino {

class CardItem;

class DoCardManager {
 public:
  static inline DoCardManager* Inst = nullptr;
  static constexpr int32_t totalCard = 28;

  DoCardManager() = default;
  virtual ~DoCardManager() = default;

  // `root` holds the seat rows "0" to "3" and the pile container "temp"; each row is hidden.
  void Bind(engine::Transform* root);

  virtual void ClearListAndDicData(bool release);
  virtual void GetAllCardInfo(const KorvelDomino::Domino::GameEventPub& ev);
  // Plays the event's autoPlayDomino from the hand of its Idx onto the line.
  virtual void AutoPlay(const KorvelDomino::Domino::GameEventPub& ev);
  virtual void ShowCardStatus(int32_t playerId);
  virtual void UpdateAllHandCardPoint(const KorvelDomino::Domino::GameEventPub& ev);
  // Tiles of the local hand carrying `pip` on either half.
  virtual int32_t GetNumByCardPoint(int32_t pip) const;
  // The local hand's tile with these pips, null for none.
  virtual CardItem* GetMyCard(int32_t head, int32_t tail) const;
  // Head and tail of a tile in the local hand.
  virtual std::optional<std::pair<int32_t, int32_t>> GetMyCardByID(int32_t id) const;

  void StartSendCard();
  void DealHands(int32_t dealerId);
  void DragOutMyCard(CardItem* card);
  void DragChangeOrder(CardItem* card);
  void OnClickOtherCard(int32_t tileId);
  void ShowAllDoCard(bool show);
  virtual void HidePlayerCard(int32_t seat);
  virtual int32_t GetCardNumBySitId(int32_t seat) const;
  // Finishes a running deal (the pile and every seat), so its completion steps run.
  void StopAllSequece();
  void RemoveStartCards();
  bool Dealing() const;
  // The line has tiles, or the game being dealt already had some (a running game rebuilt: its
  // line is laid right after the deal starts).
  bool GameHasLine() const;

  std::array<DoCard, 4> m_cardList;
  std::vector<CardItem*> startCardObj;
  std::map<int32_t, engine::GameObject*> m_allObj;
  KorvelDomino::Domino::GameEventPub m_gameInfo;
  bool isMyturn = false;
  engine::Transform* pileRect = nullptr;
  engine::Sequence pileSequence;

 private:
  engine::Vector3 PilePoint(float dx, float dy) const;
  bool bound_ = false;
  bool pileRunning_ = false;
};

}  // namespace Game::Domino
