/*
 * Keeps the one shared game record and fills it from three directions: server messages copied into
 * the room records, packaged JSON tables parsed into prize shares and royalties, and a text file
 * with the muted ids. Create loads the mutes and subscribes to the quit and ban-clear events, and
 * the destructor unsubscribes. A prize query first loads any missing table, works out the fee,
 * then hands pot and fee to Split, which also stores its result in m_ranks. The current game mode
 * is derived on demand from the active world and the room records.
 */
#include "hall/game_data.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "assets/assets_manager.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/world_manager.h"
#include "core/util/json_fields.h"
#include "engine/application.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "engine/resources/text_asset.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "net/protocol/ludo.pb.h"

namespace {

// Numbers whose whole part fits a 64-bit integer.
constexpr core::NumberRange<double> kWholeRange{-9.2e18, 9.2e18};

// Numbers of the packaged tables come as numbers or as numeric texts.
bool NumberOf(const nlohmann::json& v, double& out) {
  if (v.is_number()) {
    out = v.get<double>();
    return true;
  }
  if (!v.is_string()) return false;
  try {
    // stod stops at the first character it cannot use, so the used count must cover the whole
    // text: "12.5" passes, "12abc" is refused. In the refused case out already holds 12, so
    // callers may read it only after a true result.
    size_t used = 0;
    const std::string s = v.get<std::string>();
    out = std::stod(s, &used);
    return used == s.size();
  } catch (const std::exception&) {
    return false;
  }
}

// Parses through a wider integer, so 3000000000 is seen to exceed int32 and is refused instead of
// wrapping. Unlike NumberOf, it leaves out untouched on failure.
bool IntOf(const std::string& s, int32_t& out) {
  if (s.empty()) return false;
  try {
    size_t used = 0;
    const long long v = std::stoll(s, &used);
    if (used != s.size() || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string TextAssetText(const char* path) {
  auto asset = AssetsManager::Instance().LoadTextAsset(path);
  return asset ? asset->text() : std::string();
}

}  // namespace

// A second call replaces the instance: the old object's destructor removes its own listeners, and
// pointers or references to it dangle. Do not hold one across Create or Release.
GameData* GameData::Create() {
  inst_.reset(new GameData());
  GameData* d = inst_.get();
  d->InitMutes();
  auto& events = EventManager::Instance();
  events.QuitRoomEvent.AddListener(d, &GameData::OnQuitRoom);
  events.BanTalkClearEvent.AddListener(d, &GameData::OnBanTalkClear);
  return d;
}

void GameData::Release() { inst_.reset(); }

GameData::~GameData() {
  auto& events = EventManager::Instance();
  events.QuitRoomEvent.RemoveListener(this, &GameData::OnQuitRoom);
  events.BanTalkClearEvent.RemoveListener(this, &GameData::OnBanTalkClear);
}

// Replaces the whole Ludo record, so fields that SetByEnterRoom leaves alone, such as isLocal and
// isTeam, are back at false for the next room.
void GameData::OnQuitRoom() {
  m_ldRoomInfo = LDRoomInfo{};
  ClearLocalBankTalkData();
}

void GameData::OnBanTalkClear() { ClearLocalBankTalkData(); }

std::string GameData::MuteFilePath() { return engine::Application::persistentDataPath + "/NoDelete/mutes.txt"; }

void GameData::InitMutes() {
  m_muteList.clear();
  std::ifstream in(MuteFilePath(), std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  size_t start = 0;
  // The text "12||x|7" gives 12 and 7: the empty part and x fail IntOf and are skipped. A missing
  // file has already returned with an empty list.
  while (start <= text.size()) {
    const size_t bar = text.find('|', start);
    const std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    int32_t id = 0;
    if (IntOf(part, id)) m_muteList.push_back(id);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

bool GameData::IsMuted(int32_t playerId) const {
  return std::find(m_muteList.begin(), m_muteList.end(), playerId) != m_muteList.end();
}

void GameData::ChangeAndSaveMutes(bool add, int32_t playerId) {
  auto it = std::find(m_muteList.begin(), m_muteList.end(), playerId);
  // Adding a listed id or removing an unlisted one changes nothing and skips the file write. Past
  // this line, the iterator is valid whenever add is false, so the erase needs no check.
  if (add == (it != m_muteList.end())) return;
  if (add)
    m_muteList.push_back(playerId);
  else
    m_muteList.erase(it);
  SaveMutes();
}

void GameData::SaveMutes() const {
  std::string text;
  for (size_t i = 0; i < m_muteList.size(); ++i) {
    if (i) text += '|';
    text += std::to_string(m_muteList[i]);
  }
  const std::filesystem::path path = MuteFilePath();
  std::error_code ec;
  // A failure here is not reported on its own; without the folder the stream below cannot open,
  // and that is logged.
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside and renamed, so a crash never leaves half a list.
  const std::filesystem::path tmp = path.string() + ".tmp";
  {
    // The enclosing block closes the stream before the rename, which some platforms refuse for an
    // open file.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      Debuger::Error("mute list not saved: {0}", tmp.string());
      return;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) Debuger::Error("mute list not saved: {0}", ec.message());
}

// Empty text and "false" both lift the ban and are stored as "false". Other text is kept unparsed
// as the ban data and also sets the voice-down preference to 0.
void GameData::SetGameBankTalkDataStaus(const std::string& banText) {
  if (banText.empty() || banText == "false") {
    engine::PlayerPrefs::SetString(kBanTalkKey, "false");
    isBanTalk = false;
    return;
  }
  engine::PlayerPrefs::SetString(kBanTalkKey, banText);
  isBanTalk = true;
  engine::PlayerPrefs::SetInt(kUserVoiceDownKey, 0);
  m_sBanTalkJsonData = banText;
}

void GameData::ClearLocalBankTalkData() {
  if (!m_isNeedClearLoaclBanTalk) return;
  Debuger::Error("清除本地禁言数据");
  engine::PlayerPrefs::SetString(kBanTalkKey, "");
  m_isNeedClearLoaclBanTalk = true;
}

std::string GameData::GetCurLangueBanTalkTips() const { return std::string(); }

// A table counts as loaded once the map has an entry or ludoRoyalty has left its unset marker, so
// a failed load is tried again at the next prize query.
void GameData::LoadPrizeTables() {
  if (m_ludoPercent.empty()) OnGetLudo4pPercent(TextAssetText(kLudo4pPath));
  if (ludoRoyalty == kRoyaltyUnset) OnGetRoalthy(TextAssetText(kRoyaltyPath));
}

// Amounts come in rank order, rounded toward zero. The fee is taken from first place alone: with
// four players, a pot of 1000, a fee of 50 and shares of 60 and 30 percent, first gets 600 - 50 =
// 550 and second 300.
std::vector<int64_t> GameData::Split(int32_t gameId, int32_t n, double pot, double fee, bool single) {
  (void)gameId;
  std::vector<int64_t> out;
  if (single) {
    out.push_back(static_cast<int64_t>(std::trunc(pot - fee)));
  } else {
    // A rank absent from the table is logged and counts as 0 percent.
    auto pct = [&](int64_t rank) {
      auto it = m_ludoPercent.find(rank);
      if (it == m_ludoPercent.end()) {
        Debuger::Error("ludo4p has no rank {0}", rank);
        return 0.0;
      }
      return static_cast<double>(it->second);
    };
    const double first = (n == 3 ? 1.0 : pct(1) / 100.0) * pot - fee;
    const double second = (n == 3 ? 0.0 : pct(2) / 100.0) * pot;
    const double third = pct(3) / 100.0 * pot;
    const double fourth = pct(4) / 100.0 * pot;
    for (double v : {first, second, third, fourth}) out.push_back(static_cast<int64_t>(std::trunc(v)));
  }
  m_ranks = out;
  return out;
}

std::vector<int64_t> GameData::GetRankInfo(int32_t gameId, int32_t n, int64_t pot) {
  LoadPrizeTables();
  const double royalty = gameId == 10019 ? ludoRoyalty : dominoRoyalty;
  const double fee = royalty / 100.0 * static_cast<double>(pot);
  // These tables pay one prize, so the result has one amount instead of four. A pot of 2000 at a
  // royalty of 5 gives a fee of 100 and a prize of 1900.
  const bool single = n == 2 || (gameId == 10021 && n == 4);
  return Split(gameId, n, static_cast<double>(pot), fee, single);
}

// The pot is built from the stake and the royalty comes from the caller, not from the packaged
// list. Two players at 500 with 10 percent make a pot of 1000, a fee of 100 and a single prize of
// 900.
std::vector<int64_t> GameData::GetFriendRoomRankInfo(int32_t n, int64_t baseBets, double royaltyProp) {
  LoadPrizeTables();
  const double pot = static_cast<double>(baseBets) * n;
  const double fee = royaltyProp / 100.0 * pot;
  return Split(10019, n, pot, fee, n < 3);
}

void GameData::OnGetLudo4pPercent(const std::string& text) {
  // Cleared before parsing, so a rejected text leaves the table empty and LoadPrizeTables will try
  // again.
  m_ludoPercent.clear();
  const auto j = engine::ParseOutsideJson(text, "the Ludo 4-player percentages");
  if (!j.is_object()) return;
  double code = 0;
  if (!j.contains("resultCode") || !NumberOf(j["resultCode"], code) || code != 200) return;
  if (!j.contains("data") || !j["data"].is_array()) return;
  for (const auto& row : j["data"]) {
    double rank = 0, percent = 0;
    if (!row.is_object() || !row.contains("rankNum") || !row.contains("rankPercent")) continue;
    if (!NumberOf(row["rankNum"], rank) || !NumberOf(row["rankPercent"], percent)) continue;
    // Whole parts are taken only where a 64-bit integer holds them (a cast of 1e39 is undefined).
    const auto inRank = core::ReadNumberValue<double>(rank, "rankNum", kWholeRange);
    const auto inPercent = core::ReadNumberValue<double>(percent, "rankPercent", kWholeRange);
    if (!inRank || !inPercent) continue;
    // The fraction is dropped, so a share of 12.5 is kept as 12. For a repeated rank the later row
    // wins.
    const auto key = static_cast<int64_t>(*inRank);
    if (m_ludoPercent.count(key)) Debuger::Error("ludo4p names rank {0} twice", key);
    m_ludoPercent[key] = static_cast<int64_t>(*inPercent);
  }
}

void GameData::OnGetRoalthy(const std::string& text) {
  const auto j = engine::ParseOutsideJson(text, "the royalty list");
  if (!j.is_object() || !j.contains("data") || !j["data"].is_array()) return;
  for (const auto& row : j["data"]) {
    double id = 0, royalty = 0;
    if (!row.is_object() || !row.contains("id") || !row.contains("royalty")) continue;
    if (!NumberOf(row["id"], id) || !NumberOf(row["royalty"], royalty)) continue;
    // Rows with other ids are ignored, and a royalty without a usable row keeps its earlier value.
    if (id == 10019) ludoRoyalty = royalty;
    else if (id == 10021) dominoRoyalty = royalty;
  }
}

int32_t GameData::GetTeammateIdx(int32_t id) const {
  const auto& r = m_ldRoomInfo;
  const auto& t = r.teamInfo;
  // Absent seats hold 0, so without this check an id of 0 would match an empty seat. A result of 0
  // means no teammate was found.
  if (id == 0) return 0;
  if (id == t.teamAPlayer1) return t.teamAPlayer2;
  if (id == t.teamAPlayer2) return t.teamAPlayer1;
  if (id == t.teamBPlayer1) return t.teamBPlayer2;
  if (id == t.teamBPlayer2) return t.teamBPlayer1;
  return 0;
}

// The local and team flags are tested before the room kind code. Without them, code 0 gives
// LUDO_2V2 for a playerNum of 2 and LUDO_4P for other counts.
GameMode GameData::GetCurGameMode() const {
  if (WorldManager::IsLudoWorld()) {
    const auto& r = m_ldRoomInfo;
    if (r.isLocal) return GameMode::LUDO_PRIVATE;
    if (r.isTeam) return r.isPublic == 7 ? GameMode::NIGHT_TEAM : GameMode::LUDO_TEAM;
    switch (r.isPublic) {
      case 1: return GameMode::LUDO_PRIVATE;
      case 0: return r.playerNum == 2 ? GameMode::LUDO_2V2 : GameMode::LUDO_4P;
      case 6: return GameMode::NIGHT_4P;
      default: return GameMode::None;
    }
  }
  if (WorldManager::IsDominoWorld()) {
    if (m_doRoomInfo.modeFlag == 1) return GameMode::DOMINO_PRIVATE;
    return m_doRoomInfo.playerCount == 2 ? GameMode::DOMINO_2V2 : GameMode::DOMINO_4P;
  }
  return GameMode::None;
}

namespace Game::Domino {

void DoRoomInfo::Apply(const KorvelDomino::Domino::RoomInfo& room) {
  baseBets = room.basebets();
  roomId = room.roomid();
  // The list is copied into shared storage, so it stays valid after the message is gone; both
  // pointers share that one copy.
  players = std::make_shared<const KorvelDomino::Domino::RoomInfoPlayerInfo>(room.player());
  playerInfo = players;
  status = room.status();
  allFivesMode = 0;
  playerCount = room.player().player_size();
}

}  // namespace Game::Domino

// Copies what it keeps, so the record does not depend on the message's lifetime. It does not write
// playerNum, isLocal or isTeam, which GetCurGameMode reads as they stand.
void LDRoomInfo::SetByEnterRoom(const KorvelDomino::Ludo::QuickEnterRoomResponse& room) {
  roomId = room.roomid();
  gameType = room.roomtype();
  gameGroup = room.group();
  players = std::make_shared<const KorvelDomino::Ludo::RoomInfoPlayerInfo>(room.player());
  status = room.status();
  gameData = std::make_shared<const KorvelDomino::Ludo::GameRoomData>(room.gamedata());
  showRoomId = room.showroomid();
  isPublic = room.ispublic();
  sceneId = room.sceneid();
  cost = room.cost();
  expFight = room.configexpfight();
  expEnd = room.configexpend();
  expWin = room.configexpwin();
  isPropMode = room.group() == KorvelDomino::Dictionary::PropMode;
  Debuger::Log("Cost>>>>>>>>>>>>>>>>>>>>{0}", cost);
}

void LDRoomInfo::SetLocalPlayers(bool local, int32_t type, std::vector<std::string> names) {
  isLocal = local;
  gameType = type;
  playerNames = std::move(names);
  // Counted from the member, because names has already been moved from.
  playerNum = static_cast<int32_t>(playerNames.size());
}

void LDRoomInfo::SetByFriendRoom(const KorvelDomino::FriendRoom::FriendRoomInfo& room) {
  gameType = room.friendroomconfig().gametype();
  gameGroup = room.ludogroup();
  showRoomId = room.friendroomid();
  cost = room.friendroomconfig().basebets();
  isLocal = false;
  isPropMode = room.ludogroup() == 1;
}
