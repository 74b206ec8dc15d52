/*
 * Answers lookups on the seat table by user id or local seat. The map is keyed by server seat, so
 * each lookup walks the records and stops at the first match.
 */
#include "games/qiuqiu/qiuqiu_data_mgr.h"

#include "games/qiuqiu/qiuqiu_world.h"

namespace Game::QiuQiu {

int32_t QiuQiuDataMgr::GetLocalSeat(int32_t userId) const {
  for (const auto& [seat, player] : seatPlayers)
    if (player.userId == userId) return player.localSeat;
  return -1;
}

// The pointer goes into the map and holds until that record is erased.
QiuQiuPlayer* QiuQiuDataMgr::GetPlayer(int32_t userId) {
  for (auto& [seat, player] : seatPlayers)
    if (player.userId == userId) return &player;
  return nullptr;
}

QiuQiuPlayer* QiuQiuDataMgr::GetPlayerBySeat(int32_t localSeat) {
  for (auto& [seat, player] : seatPlayers)
    if (player.localSeat == localSeat) return &player;
  return nullptr;
}

bool QiuQiuDataMgr::HasPlayer(int32_t userId) const {
  for (const auto& [seat, player] : seatPlayers)
    if (player.userId == userId) return true;
  return false;
}

bool QiuQiuDataMgr::HasLocalSeat(int32_t localSeat) const {
  for (const auto& [seat, player] : seatPlayers)
    if (player.localSeat == localSeat) return true;
  return false;
}

// Asks the seat table, since mySeat keeps its value while watching.
bool QiuQiuDataMgr::IsSelfSeated() const { return HasPlayer(QiuQiuWorld::SelfUserId()); }

// Each call overwrites the list the previous one returned; copy it to keep it.
std::vector<int32_t>& QiuQiuDataMgr::GetAllLocalSeats() {
  seatScratch.clear();
  for (const auto& [seat, player] : seatPlayers) seatScratch.push_back(player.localSeat);
  return seatScratch;
}

}  // namespace Game::QiuQiu
