/*
 * Turns a saved local game into JSON text and back, and works out the seats, file names and paths
 * that go with it. Both readers pass the text through ParseGuarded and then ReadHead, so the
 * player count is known to be 2 to 4 before a list or a seat is looked up with it. The reading
 * helpers report a bad field by throwing; FromJson and SummaryFromJson catch that and return
 * nothing, so a caller gets a complete result or none. The path functions only build strings and
 * do not touch the disk.
 */
#include "games/ludo/ld_local_record.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "games/ludo/ld_config.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;
using nlohmann::json;
using nlohmann::ordered_json;

namespace LocalRecord {

// PlayerColors has one row per game size, starting at two players: player 2 of a three-player game
// is row 1, column 2. The range check must come first, since a negative value cast to size_t would
// index far outside the table.
int32_t SeatOf(int32_t playerNum, int32_t index) {
  if (playerNum < 2 || playerNum > 4 || index < 0 || index >= playerNum) return -1;
  return LDConfig::PlayerColors[static_cast<size_t>(playerNum - 2)][static_cast<size_t>(index)];
}

// Searches through SeatOf instead of keeping a second table, so the two mappings cannot drift
// apart.
int32_t IndexOf(int32_t playerNum, int32_t seat) {
  for (int32_t i = 0; i < playerNum && i < 4; ++i)
    if (SeatOf(playerNum, i) == seat) return i;
  return -1;
}

// Digits leave no room for a separator or a dot, so a name that passes cannot lead out of the
// user's folder.
bool IsRecordName(const std::string& name) {
  return !name.empty() && name.size() <= 20 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string UserFolder(const std::string& root, int64_t userId) {
  return (std::filesystem::path(root) / std::to_string(userId)).string() + "/";
}

// For user 42 and name "17" the path ends in 42/17.txt. The name is checked before any path is
// built.
std::optional<std::string> RecordFile(const std::string& root, int64_t userId, const std::string& name) {
  if (!IsRecordName(name)) {
    Debuger::Error("Ludo record name \"{0}\" is refused: a record is named by decimal digits only", name);
    return std::nullopt;
  }
  return (std::filesystem::path(UserFolder(root, userId)) / (name + ".txt")).string();
}

std::string TimeText(core::DateTime utc) { return core::FormatDateTime(utc, "yyyy-MM-dd'T'HH:mm:ss'Z'"); }

// The trailing Z is only cut off, with no conversion here. Text without a Z takes the same route,
// which lets the older form through.
std::optional<core::DateTime> ReadTime(const std::string& text) {
  std::string t = text;
  if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.pop_back();
  return core::ParseDateTime(t);
}

}  // namespace LocalRecord

namespace {

std::optional<json> ParseGuarded(const std::string& text) {
  if (text.size() > LocalRecord::kMaxTextSize) {
    Debuger::Error("Ludo record of {0} bytes is too large", text.size());
    return std::nullopt;
  }
  // The callback drops values nested deeper than 8 levels rather than failing the parse.
  auto limit = [](int depth, json::parse_event_t, json&) { return depth <= 8; };
  // The last argument turns parse exceptions off: malformed text yields a discarded value, which
  // the next check catches.
  json j = json::parse(text, limit, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

// A list of player indices without the empty mark; entries that name no player are dropped.
std::vector<int32_t> ReadIndices(const json& j, const char* key, int32_t playerNum) {
  std::vector<int32_t> out;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return out;
  // A wrong type refuses the whole record, while an index that is out of range or repeated is only
  // dropped. For two players [1, 200, 1, 3] reads as [1]: 200 is skipped silently, the second 1
  // and the 3 are logged.
  if (!it->is_array()) throw json::type_error::create(302, std::string(key) + " is no list", &*it);
  for (const json& v : *it) {
    int32_t n = 0;
    if (!v.is_number_integer()) throw json::type_error::create(302, std::string(key) + " holds no integer", &v);
    n = v.get<int32_t>();
    // Tested before the range check, or every list written as empty would log a warning.
    if (n == LocalRecord::kEmptyMark) continue;
    if (n < 0 || n >= playerNum || std::find(out.begin(), out.end(), n) != out.end()) {
      Debuger::Warn("Ludo record: {0} names player {1}, which is not in the game; ignored", key, n);
      continue;
    }
    out.push_back(n);
  }
  return out;
}

// An absent key throws, which makes the field mandatory; an optional field such as title calls
// core::ReadField directly.
template <class T>
T Required(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) throw json::out_of_range::create(403, std::string("no ") + key, &j);
  T v{};
  core::ReadField(j, key, v);
  return v;
}

// An empty list becomes [200], which ReadIndices skips, so it reads back as empty.
ordered_json Indices(const std::vector<int32_t>& list) {
  ordered_json a = ordered_json::array();
  if (list.empty()) a.push_back(LocalRecord::kEmptyMark);
  for (int32_t v : list) a.push_back(v);
  return a;
}

void ReadHead(const json& j, int32_t& playerNum, int32_t& type) {
  playerNum = Required<int32_t>(j, "playerNum");
  type = Required<int32_t>(j, "type");
  if (playerNum < 2 || playerNum > 4) throw json::out_of_range::create(401, "playerNum outside 2..4", &j);
  if (type < 0 || type > 3) throw json::out_of_range::create(401, "type outside 0..3", &j);
}

core::DateTime ReadSaveTime(const json& j) {
  const auto text = Required<std::string>(j, "saveTime");
  auto t = LocalRecord::ReadTime(text);
  if (!t) throw json::out_of_range::create(401, "saveTime is no date-time", &j);
  return *t;
}

}  // namespace

// ordered_json keeps the keys in the order of assignment. A key renamed here must be renamed in
// the readers too.
std::string LDTools::ToJson(const LDLocalInfo& r) {
  ordered_json j;
  j["playerId"] = r.playerId;
  j["roomId"] = r.roomId;
  j["title"] = r.title;
  j["playerNum"] = r.playerNum;
  j["type"] = r.type;
  j["curTurn"] = r.curTurn;
  j["saveTime"] = LocalRecord::TimeText(r.saveTime);
  j["names"] = r.names;
  j["leftIds"] = Indices(r.leftIds);
  j["showLeft"] = Indices(r.showLeft);
  j["winArray"] = Indices(r.winArray);
  // Stored by seat and always four entries long, unlike names and colors, which follow the player
  // index.
  j["fight"] = ordered_json::array({r.fight[0], r.fight[1], r.fight[2], r.fight[3]});
  ordered_json colors = ordered_json::array();
  for (const L::PlayerColorSelect& c : r.colors) {
    ordered_json e;
    e["Id"] = c.idx();
    e["Area"] = static_cast<int32_t>(c.color());
    ordered_json chess = ordered_json::array();
    for (const L::ChessData& d : c.chess()) {
      ordered_json p;
      p["chessId"] = d.chessid();
      p["color"] = static_cast<int32_t>(d.color());
      p["area"] = static_cast<int32_t>(d.area());
      p["gridPos"] = d.gridposition();
      p["chessLinkId"] = d.chesslinkid();
      p["isMaster"] = d.ismaster();
      p["isWin"] = d.iswin();
      p["chessSkin"] = d.chessskin();
      chess.push_back(p);
    }
    e["ChessData"] = chess;
    colors.push_back(e);
  }
  j["colors"] = colors;
  return j.dump();
}

std::optional<LDLocalInfo> LDTools::FromJson(const std::string& text) {
  const auto parsed = ParseGuarded(text);
  if (!parsed) {
    Debuger::Error("Ludo record is no JSON object; no game is started");
    return std::nullopt;
  }
  const json& j = *parsed;
  try {
    LDLocalInfo r;
    // Must run first: the index lists and the loop below depend on playerNum, and SeatOf gives -1
    // for a count outside 2 to 4.
    ReadHead(j, r.playerNum, r.type);
    r.playerId = Required<int32_t>(j, "playerId");
    r.curTurn = Required<int32_t>(j, "curTurn");
    r.roomId = Required<std::string>(j, "roomId");
    core::ReadField(j, "title", r.title);
    r.saveTime = ReadSaveTime(j);
    r.leftIds = ReadIndices(j, "leftIds", r.playerNum);
    r.showLeft = ReadIndices(j, "showLeft", r.playerNum);
    r.winArray = ReadIndices(j, "winArray", r.playerNum);
    const auto names = Required<std::vector<std::string>>(j, "names");
    const auto fight = Required<std::vector<bool>>(j, "fight");
    const json& colors = j.at("colors");
    if (!colors.is_array()) throw json::type_error::create(302, "colors is no list", &colors);
    // Longer lists are accepted and their surplus ignored, because the loop stops at playerNum;
    // shorter ones would be read past their end.
    if (names.size() < static_cast<size_t>(r.playerNum) || colors.size() < static_cast<size_t>(r.playerNum))
      throw json::out_of_range::create(401, "fewer names or colours than players", &j);
    for (int32_t i = 0; i < r.playerNum; ++i) {
      const int32_t seat = LocalRecord::SeatOf(r.playerNum, i);
      r.names.push_back(names[static_cast<size_t>(i)]);
      if (static_cast<size_t>(seat) < fight.size()) r.fight[static_cast<size_t>(seat)] = fight[static_cast<size_t>(seat)];
      const json& c = colors[static_cast<size_t>(i)];
      L::PlayerColorSelect sel;
      sel.set_idx(Required<int32_t>(c, "Id"));
      const auto area = Required<int32_t>(c, "Area");
      if (area != seat) throw json::out_of_range::create(401, "a player's colour is not its seat's", &c);
      sel.set_color(static_cast<L::ChessMapArea>(area));
      const json& chess = c.at("ChessData");
      if (!chess.is_array() || chess.size() != 4) throw json::out_of_range::create(401, "a player has no four pieces", &c);
      for (const json& p : chess) {
        L::ChessData* d = sel.add_chess();
        d->set_chessid(Required<int32_t>(p, "chessId"));
        const auto colour = Required<int32_t>(p, "color");
        if (colour != area) throw json::out_of_range::create(401, "a piece of another colour", &p);
        d->set_color(static_cast<L::ChessMapArea>(colour));
        // Set from the colour just checked; the area that ToJson writes for a piece is not read
        // back.
        d->set_area(static_cast<L::ChessMapArea>(colour));
        d->set_gridposition(Required<int32_t>(p, "gridPos"));
        d->set_chesslinkid(Required<int32_t>(p, "chessLinkId"));
        d->set_ismaster(Required<int32_t>(p, "isMaster"));
        // Despite its name the field holds a position on the path, from 0 to kEndOfPath inclusive.
        const auto index = Required<int32_t>(p, "isWin");
        if (index < 0 || index > LDConfig::kEndOfPath) throw json::out_of_range::create(401, "a path index off the path", &p);
        d->set_iswin(index);
        int32_t skin = 0;
        core::ReadField(p, "chessSkin", skin);
        d->set_chessskin(skin);
      }
      r.colors.push_back(std::move(sel));
    }
    return r;
  } catch (const std::exception& e) {
    Debuger::Error("Ludo record cannot be read ({0}); no game is started", e.what());
    return std::nullopt;
  }
}

// Reads only the head of a record. Pieces and colours are not looked at, so a record summarised
// here can still be refused by FromJson. The title, optional there, is required here.
std::optional<LDSimpleLocalInfo> LDTools::SummaryFromJson(const std::string& text) {
  const auto parsed = ParseGuarded(text);
  if (!parsed) return std::nullopt;
  try {
    LDSimpleLocalInfo s;
    ReadHead(*parsed, s.playerNum, s.type);
    s.names = Required<std::vector<std::string>>(*parsed, "names");
    s.title = Required<std::string>(*parsed, "title");
    s.roomId = Required<std::string>(*parsed, "roomId");
    s.saveTime = ReadSaveTime(*parsed);
    return s;
  } catch (const std::exception& e) {
    Debuger::Log("Ludo record summary cannot be read ({0}); not listed", e.what());
    return std::nullopt;
  }
}

}  // namespace Game::Ludo
