#pragma once
// The friend-room configuration of the hall world: the grades and round counts the server
// allows per game, turned into the option rows of the room windows, and the three hall
// requests made before a room exists (configuration, create, join) with their answers.
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/world.h"
#include "engine/delegate.h"
#include "hall/base_handle.h"
#include "net/protocol/friend_room.pb.h"

namespace Game::Hall {

class FriendRoomConfigDataMgr : public IDataBehaviour {
 public:
  using Grade = KorvelDomino::FriendRoom::FriendRoomGradeEntity;
  using Threshold = KorvelDomino::FriendRoom::FriendRoomEpochThresholdEntity;

  void OnCreate() override;
  void OnDestroy() override;

  // The create-room window's remembered page and game tab (the hall's values under a second name).
  static int32_t& recordLeft();
  static int32_t& recordGameID();

  // The option rows of a game for the room windows.
  std::vector<Row> GetGameConfigInfo(int32_t gameId);
  // The configuration id of a choice; -1 (logged) when no grade fits.
  int32_t GetGameConfigID(int32_t gameId, const std::string& bets, const std::string& ludoType);
  // The grades of one game by ascending bets (sorts the whole list in place).
  std::vector<Grade> GetFriendRoomGameConfigInfo(int32_t gameId);
  // The Ludo grades grouped by type, in type order (sorts the whole list in place).
  std::vector<std::pair<int32_t, std::vector<Grade>>> GetFriendRoomGameConfigLudoInfo();
  // The round choices of a game as texts, ascending; none when unknown.
  std::optional<std::vector<std::string>> GetGameNumberInfo(int32_t gameId);
  static Row CreatRowData(const std::string& title, std::vector<std::string> choices, int32_t showType);
  std::optional<std::vector<int32_t>> GetGameListInfo() const;
  // (minClamp, diamond) of a grade; (0, 0) logged when unknown.
  std::pair<int64_t, int64_t> GetGameMinCoinAndDiamondByConfigId(int32_t configId) const;
  std::optional<Threshold> GetFriendRoomGameNumberInfo(int32_t gameId);

  // Whether a configuration answer has arrived.
  bool Ready() const { return gameNumberInfo.has_value(); }

  std::optional<std::vector<Grade>> gameConfigInfo;
  std::optional<std::vector<Threshold>> gameNumberInfo;
  std::map<std::string, std::string> gameTypeDic;
  const std::vector<std::string> gameTypeKey{"Classic", "Master", "Quick", "Fire"};
};

class FriendRoomConfigMsgMgr : public IMsgBehaviour {
 public:
  using Bytes = std::vector<uint8_t>;

  void OnCreate() override;
  void OnDestroy() override;

  // Stores the callback (empty clears it) and asks for the configuration.
  void GetFriendRoomConfigInfoRequest(engine::Delegate<void()> callback = {});
  void CreateFriendRoomRequest(int32_t gameId, int32_t configId, int32_t rounds, int32_t group);
  void JoinFriendRoomRequest(const std::string& roomNumber, int64_t roomId);

  void OnGetFriendRoomConfigInfoResponse(const Bytes& body);
  void OnCreateFriendRoomResponse(const Bytes& body);
  void OnJoinFriendRoomResponse(const Bytes& body);

  engine::Delegate<void()> configCall;

 private:
  FriendRoomConfigDataMgr* data_ = nullptr;
};

}  // namespace Game::Hall
