#pragma once
// The common game commands of every game: room entry by room type (friend and championship
// rooms), the currency refresh, and the currency pushes, which it turns into window events.
// Its handlers live in the game table (GameNetEventCtrl) while it exists. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/world.h"

namespace KorvelDomino::Config {
class UpdateCurrencyPub;
class FlushCurrencyPub;
}  // namespace KorvelDomino::Config

namespace Game::Hall {

class GameCommonMsgMgr : public IMsgBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  void RoomEnterRequest(int32_t gameid, int32_t roomtype, int64_t logicRoomId, int32_t chatFriendIdx,
                        int64_t gameRoomId, const std::string& version, const std::string& subjectId);
  void FlushCurrencyReq();
  void SendMsg(int32_t cmd, const std::vector<uint8_t>& msg);
};

class GameCommonLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}

  void HandlePlayerMoney(const KorvelDomino::Config::UpdateCurrencyPub& pub);
  void HandleFlushCurrencyPub(const KorvelDomino::Config::FlushCurrencyPub& pub);
};

class GameCommonDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}
};

}  // namespace Game::Hall
