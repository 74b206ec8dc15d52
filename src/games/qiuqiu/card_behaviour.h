#pragma once
// Every domino tile drawn on the QiuQiu table: the face-down deck in the middle, the tiles dealt
// to each seat, the local player's tiles that clicks rearrange into the next arrangement, and
// the turning of tiles at the showdown. It reports back through window events (QQChangeCardDot,
// QQShowCard, QQSendLastCards) and the data manager's `dealing` and `switchDone` flags, which
// hold back the logic manager's messages until the animations end. Main thread only; every
// wait is a tween callback.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/qiuqiu/qiuqiu_records.h"

namespace engine {
class PointerEventData;
}

namespace Game::QiuQiu {

class CardBehaviour {
 public:
  using Callback = std::function<void()>;

  bool switching = false;
  // The face-down tiles still in the middle, in name order.
  std::vector<QQCardView> deck;
  // By local seat (0 the local player), in display order.
  std::map<int32_t, std::vector<QQCardView>> seatCards;
  bool clickable = true;
  // Set once the own order has been sent for the compare: the tiles no longer rearrange until
  // they are cleared.
  bool locked = false;

  // Created on first use.
  static CardBehaviour* Instance();
  // The live instance or null; never creates one.
  static CardBehaviour* Existing();
  // Returns every tile to the pool and drops the instance (the world's end).
  static void Release();

  void CreateCardDeck(int32_t count, engine::Transform* parent, Callback callback, bool instant);
  // `players` are the table window's seat views by local seat; each seat's `cardPar` holds its
  // tiles.
  void SendCard(const std::vector<int32_t>& seats, const std::vector<BaseComp>& players,
                const std::vector<pb::CardInfo>& tiles, bool takesPart, Callback callback, Callback allDealt,
                bool instant);
  bool ShowSeatCards(int32_t seat, const std::vector<pb::CardInfo>& tiles, bool local);
  void CoverSeatCards(int32_t seat, bool release);
  void ClickCard(int32_t position);
  void OnCardClicked(engine::GameObject* clicked);
  void SwitchCardPos(int32_t seat);
  // Ends a running rearrangement of the own tiles at once (positions, list order and its events),
  // so the order read next is the order the player sees.
  void FinishSwitch();
  // Finishes a running rearrangement and stops every further one (the compare was sent).
  void LockOwnCards();
  // Hides the finished turning animation's object and shows its sibling "face".
  static void ShowFace(engine::Transform* rollover);
  std::pair<int32_t, std::string> GetSeatPoints(int32_t seat) const;
  std::optional<std::vector<int32_t>> GetSeatCardFlags(int32_t seat) const;
  std::vector<int32_t> GetMyCardFlags() const;
  void DisableCardClicks(int32_t seat);
  std::vector<QQCardView>& GetSeatCards(int32_t seat);

  void ClearDeck();
  void clearPlayerCard();
  void ClearAll();

  bool SeatHasCard(int32_t seat, int32_t cardFlag) const;
  const pb::CardInfo* FindUndealtCard(int32_t seat, const std::vector<pb::CardInfo>& tiles) const;
  static int32_t IndexOfFlag(const std::vector<int32_t>& flags, int32_t flag);
  static int32_t IndexOfCardFlag(const std::vector<QQCardView>& views, int32_t flag);
  static void SwapViews(std::vector<QQCardView>& views, const QQCardView* a, const QQCardView* b);

 private:
  struct Deal {
    int32_t seat = 0;
    int32_t index = 0;  // the seat's tile count before this one
    QQCardView view;
  };

  // While FinishSwitch completes the moves one by one, the end of the switch waits for the last.
  bool holdSwitchEnd_ = false;
  bool switchEndHeld_ = false;

  static std::unique_ptr<CardBehaviour>& Slot();
  static QQCardView MakeView(engine::GameObject* go);
  static void ReturnView(QQCardView& view);
  void DealtStep(const Deal& deal, bool takesPart, const std::vector<pb::CardInfo>& tiles, int32_t n,
                 const Callback& callback, bool last, bool instant);
  void SetCardFace(QQCardView& view, int32_t j, const pb::CardInfo& tile, bool local, bool clickable,
                   bool animate);
  void SetClickHandler(QQCardView& view, bool on);
  void FinishDeal();
  void HandleSwitch(std::vector<QQCardView>& views, int32_t from, int32_t to, int32_t count, bool finishing);
  void EndSwitch();
  void SettleSwitch();
  void EndReleasedMoves(int32_t seat);
  void OnSwitchFinished();
  void ClickHandler(engine::GameObject* go, engine::PointerEventData* data);
};

}  // namespace Game::QiuQiu
