#include "games/ludo/ld_game_manager.h"

#include <algorithm>

#include "account/user_data_mgr.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "hall/game_data.h"
#include "hall/hall_world.h"
#include "net/protocol/ludo.pb.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;

namespace {

bool Contains(const std::vector<int32_t>& v, int32_t id) { return std::find(v.begin(), v.end(), id) != v.end(); }

int64_t UserDiamonds() { return Game::Hall::HallWorld::UserData ? Game::Hall::HallWorld::UserData->diamond() : 0; }
[[maybe_unused]] int32_t UserLevel() { return Game::Hall::HallWorld::UserData ? Game::Hall::HallWorld::UserData->level() : 0; }
[[maybe_unused]] int32_t UserId() { return Game::Hall::HallWorld::UserData ? Game::Hall::HallWorld::UserData->id() : 0; }

}  // namespace

LDPlayerInfo::LDPlayerInfo(std::shared_ptr<L::PlayerShowInfo> info) : showInfo(std::move(info)) {}

int32_t LDPlayerInfo::Id() const { return showInfo ? showInfo->fplayerinfo().idx() : 0; }

LDMvpInfo::LDMvpInfo(std::shared_ptr<L::PlayerShowInfo> info, int32_t seat, bool friendRoom, int32_t ownerIdx)
    : sitId(seat), showInfo(std::move(info)) {
  if (showInfo) {
    playerId = showInfo->fplayerinfo().idx();
    fightCnt = showInfo->fightcnt();
    beFightCnt = showInfo->befightcnt();
    sixCnt = showInfo->sixcnt();
  }
  if (friendRoom) {
    isOwner = playerId == ownerIdx;
    isReady = isOwner;
  }
}

void LDMvpInfo::ResetCounts() {
  fightCnt = beFightCnt = sixCnt = 0;
  if (showInfo) {
    showInfo->set_sixcnt(0);
    showInfo->set_fightcnt(0);
    showInfo->set_befightcnt(0);
    showInfo->set_isleft(0);
    showInfo->set_isquit(0);
  }
  if (!isOwner) isReady = false;
}

LDGameManager::LDGameManager() = default;
LDGameManager::~LDGameManager() {
  if (Inst == this) Inst = nullptr;
}

void LDGameManager::Awake() {
  m_localGold = UserDiamonds();
  localRecordPath = engine::Application::persistentDataPath + "/GameRecords/";
  Inst = this;
}

void LDGameManager::OnEnable() {}
void LDGameManager::OnDisable() {}
void LDGameManager::OnDestroy() {
  if (Inst == this) Inst = nullptr;
}

void LDGameManager::OnPlayerInfoChanged(const L::PlayerInfo* info) {
  if (!info) return;
  m_playerInfo = std::make_shared<L::PlayerInfo>(*info);
  m_mePlayerId = info->playershowinfo().fplayerinfo().idx();
}

int32_t LDGameManager::ViewSeat(int32_t color) const {
  if (color < kRed || color > kBlue) return -1;
  if (m_meArea == kRed || m_meArea == kOrange) return color;
  int32_t d = color - m_meArea;
  if (d < 0) d += 4;
  return std::max(d, 0);
}

const LDPlayerInfo* LDGameManager::FindPlayer(int32_t playerId) const {
  auto it = m_playerSitted.find(playerId);
  return it == m_playerSitted.end() ? nullptr : &it->second;
}

int32_t LDGameManager::GetPlayerSitId(int32_t playerId) const {
  if (playerId == m_mePlayerId) return 0;
  const LDPlayerInfo* p = FindPlayer(playerId);
  return p ? p->sitId : -1;
}

bool LDGameManager::IsLeft(int32_t playerId) const { return Contains(netleftPlayers, playerId); }

void LDGameManager::SetMuteStatus(int32_t playerId, bool mute) {
  auto it = std::find(m_mutePlayers.begin(), m_mutePlayers.end(), playerId);
  if (mute && it == m_mutePlayers.end()) m_mutePlayers.push_back(playerId);
  if (!mute && it != m_mutePlayers.end()) m_mutePlayers.erase(it);
}

void LDGameManager::MutePlayer(int32_t playerId, bool mute) {
  SetMuteStatus(playerId, mute);
  GameData::Instance().ChangeAndSaveMutes(mute, playerId);
}

std::map<std::string, std::string> LDGameManager::GetBaseReportDic(bool withGame) const {
  std::map<std::string, std::string> dic;
  if (withGame) dic["gid"] = "LUDO";
  dic["jid"] = std::to_string(m_roomId);
  return dic;
}

void LDGameManager::SetMoney(int64_t value) { m_localGold = value; }

void LDGameManager::AddMoney(int64_t, int64_t add) { m_localGold += add; }

int32_t LDGameManager::GetCostIndex(int32_t price) const {
  const size_t n = m_rethrowInfo.reThrowCosts.size();
  for (size_t i = 0; i < n && i < m_rethrowInfo.originCosts.size(); ++i)
    if (m_rethrowInfo.originCosts[i] == price) return static_cast<int32_t>(i);
  return -1;
}

void LDGameManager::SetLDReady(int32_t playerId, bool ready) {
  for (auto& [color, info] : m_mvpInfos)
    if (info.playerId == playerId) {
      info.SetReady(ready);
      return;
    }
}

bool LDGameManager::IsReady() const {
  if (m_mvpInfos.size() < 2) return false;
  return std::all_of(m_mvpInfos.begin(), m_mvpInfos.end(), [](const auto& kv) { return kv.second.isReady; });
}

void LDGameManager::RemoveLDMvp(int32_t seat) {
  for (auto it = m_mvpInfos.begin(); it != m_mvpInfos.end(); ++it)
    if (it->second.sitId == seat) {
      m_mvpInfos.erase(it);
      return;
    }
}

void LDGameManager::OnGameStatusChanged(int32_t status) { m_gameStatus = status; }

void LDGameManager::ResetData() {
  netleftPlayers.clear();
  m_showedleft.clear();
  m_leavePlayers.clear();
  m_netComplete.clear();
  m_curTurn = -1;
  m_playerWinArray.clear();
  msgCount = 0;
  m_comboCount = 0;
  m_fightChessId = -1;
  m_startRethrowDia = -1;
  m_curColorType = kOrange;
  m_isFirstTurn = true;
  m_isAuto = false;
  m_remain = kRemainAtStart;
  m_turnRemain = 0;
}

void LDGameManager::OnQuitRoom() {
  ResetData();
  m_sceneId = 0;
  m_roomId = 0;
  m_playerInfo.reset();
  m_playerSitted.clear();
  m_userChats.clear();
  m_headInfos.clear();
  roomVoiceOffDict.clear();
  m_mvpInfos.clear();
  m_meArea = kOrange;
  m_gameStatus = L::GameEnd;
  m_mePlayerId = 0;
  m_isGameOver = m_chessBoardReady = isStart = m_isMeWin = m_isShowEnd = m_isWatching = false;
  m_watchplayerId = -1;
  m_localPlayerSitArray.clear();
  m_mutePlayers.clear();
  m_rethrowInfo = RethrowInfo{};
}

}  // namespace Game::Ludo
