#pragma once
// The plain records of the QiuQiu table: the room, a seat, the showdown's pools, the running
// hand found on rejoining, a four-tile arrangement, and the view records of the tiles, chips
// and seats that the table window fills.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "net/protocol/qiuqiu.pb.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Game::QiuQiu {

namespace pb = KorvelDomino::QiuQiu;

struct QiuQiuRoomInfo {
  int64_t roomId = 0;
  std::string roomName;
  int32_t baseBet = 0;
  int64_t minRange = 0;
  int64_t maxRange = 0;
  int64_t defaultBets = 0;
};

// One seated player; `localSeat` is the view seat 0 to 6, 0 for the local player.
struct QiuQiuPlayer {
  int32_t userId = 0;
  std::string nickName;
  std::string iconUrl;
  int64_t carryBets = 0;
  int32_t localSeat = 0;
  int32_t gender = 0;
  bool isReady = false;
  int32_t headFrame = 0;
  int32_t headId = 0;
  int32_t bubbleId = 0;
};

// `index` is the pool's place in its CardResultNotify.
struct QiuQiuPool {
  int32_t index = 0;
  int64_t amount = 0;
};

struct QiuQiuPoolWinners {
  int32_t index = 0;
  std::vector<pb::GetBetsPlayers> winners;
};

struct ReconnectSnapshot {
  std::vector<pb::BetsInfo> chips;
  std::vector<pb::PlayerGameData> playerDatas;
  int64_t countDown = 0;
  std::vector<int32_t> userIds;
};

// An arrangement of four tiles: the value of its first pair and the four identities in
// display order (first pair, then second pair).
struct HandCombination {
  int32_t value = 0;
  std::vector<int32_t> cardFlags;
};

// One tile object on the table.
struct QQCardView {
  engine::Transform* root = nullptr;
  engine::GameObject* back = nullptr;
  engine::GameObject* face = nullptr;
  engine::GameObject* backCover = nullptr;
  engine::GameObject* faceCover = nullptr;
  engine::Animator* rollover = nullptr;
  engine::GameObject* topImage = nullptr;
  engine::GameObject* bottomImage = nullptr;
  int32_t topNum = 0;
  int32_t bottomNum = 0;
  int32_t cardFlag = 0;
  bool faceShown = false;
};

// One chip: its object and the value it shows.
struct CoinItem {
  engine::Transform* transform = nullptr;
  int64_t value = 0;
};

// Chips thrown from one view position.
struct ChipThrow {
  engine::Vector3 position;
  std::vector<pb::BetsInfo> bets;
};

// The view elements of one seat of the table window.
struct BaseComp {
  engine::Transform* root = nullptr;
  engine::GameObject* head = nullptr;
  engine::GameObject* defulHead = nullptr;
  engine::GameObject* sitButton = nullptr;
  engine::GameObject* headFrame = nullptr;
  engine::GameObject* goldBg = nullptr;
  engine::GameObject* goldNum = nullptr;
  engine::GameObject* operateTip = nullptr;
  engine::GameObject* tipCnt = nullptr;
  engine::GameObject* ready = nullptr;
  engine::GameObject* cardReady = nullptr;
  engine::GameObject* allIn = nullptr;
  engine::GameObject* allInRing = nullptr;
  engine::GameObject* cardDot = nullptr;
  engine::GameObject* num1 = nullptr;
  engine::GameObject* num2 = nullptr;
  engine::GameObject* dotKuang = nullptr;
  engine::Transform* cardPar = nullptr;
  engine::GameObject* bailk = nullptr;
  engine::GameObject* name = nullptr;
  engine::GameObject* addScore = nullptr;
  engine::GameObject* countDown = nullptr;
  engine::GameObject* countDownTime = nullptr;
  engine::GameObject* joinDown = nullptr;
  engine::GameObject* joinDownTime = nullptr;
  engine::GameObject* bailkMask = nullptr;
  engine::GameObject* specialType = nullptr;
  engine::GameObject* cardType = nullptr;
  engine::GameObject* settle = nullptr;
  engine::GameObject* chat = nullptr;
  engine::GameObject* chatEmoji = nullptr;
  engine::GameObject* chatMsg = nullptr;
  engine::GameObject* chatCnt = nullptr;
  engine::GameObject* addExp = nullptr;
};

// The tiles on the table, by local seat (0 the local player), in display order. The hand
// evaluation reads the displayed tiles from here; the dealing and switching come with the
// table view.
class CardBehaviour {
 public:
  std::map<int32_t, std::vector<QQCardView>> seatCards;
  std::vector<QQCardView> deck;
  bool switching = false;
  bool clickable = true;

  // Created on first use.
  static CardBehaviour* Instance();
  // The live instance or null; never creates one.
  static CardBehaviour* Existing();
  // Forgets every tile and drops the instance (the world's end).
  static void Release();

 private:
  static std::unique_ptr<CardBehaviour>& Slot();
};

// The chips on the table; the flights come with the table view.
class CoinBehaviour {
 public:
  std::vector<CoinItem> deskCoins;
  std::map<int32_t, std::vector<CoinItem>> poolCoins;

  static CoinBehaviour* Instance();
  static CoinBehaviour* Existing();
  static void Release();

 private:
  static std::unique_ptr<CoinBehaviour>& Slot();
};

}  // namespace Game::QiuQiu
