/*
 * Turns friend-room data into what the shared hall screens show and send for Ludo, and reads
 * settlement bytes back into rows. The handle keeps no state of its own between calls: option rows
 * are fetched from the friend-room configuration on each request, and room, selections or bytes
 * come in as arguments. Choices and rooms are translated both ways, from selections to creation
 * parameters and from an existing room back to selections. A settlement is parsed, reordered and
 * serialised again row by row, and LudoSettleItem later parses each row to fill its texts and
 * place picture.
 */
#include "games/ludo/ludo_handle.h"

#include <algorithm>

#include "assets/assets_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hall/create_room_window.h"
#include "hall/hall_world.h"
#include "hall/handle_manager.h"
#include "social/friendroom/friend_room_config.h"
#include "social/friendroom/friend_room_logic.h"
#include "account/user_data_mgr.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "net/protocol/ludo.pb.h"
#include "ui/framework/binding_component.h"

namespace Game::Ludo {

using Game::Hall::Row;
namespace L = KorvelDomino::Ludo;

namespace {

std::string Localized(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

// Gives 0 while no user data is loaded, so callers then look for a player whose idx is 0.
int32_t SelfId() {
  const auto* user = Game::Hall::HallWorld::UserData;
  return user ? user->id() : 0;
}

}  // namespace

LudoHandle::LudoHandle() {
  gameName = "Ludo";
  toggleLineHeight = 90;
  ruleRowHeight = 140;
  toggleColumnStep = 300;
  infoRowHeight = 110;
  infoColumnStep = 466;
  acceptColumnStep = 386;
  bottomY = -291;
  leftTopShiftX = 100;
}

std::string LudoHandle::GameTypeName(int32_t gameType) {
  // The sign is tested before the cast, since -1 as size_t would become a huge number. Type 2
  // picks the key "Quick", while 4 is already past the table and gives an empty name.
  if (gameType < 0 || static_cast<size_t>(gameType) >= gameTypeNames.size()) {
    Debuger::Log("LudoHandle: game type {0} has no name", gameType);
    return {};
  }
  return Localized(gameTypeNames[gameType]);
}

// The suffix follows the user's own result, not that of the row: when the user came third, the
// rows of places 3 and 4 show "Settle_3_false" and "Settle_4_false".
std::string LudoHandle::PlaceSprite(int64_t winScore, bool userWon) {
  if (winScore <= 2) return "Settle_" + std::to_string(winScore);
  return "Settle_" + std::to_string(winScore) + "_" + (userWon ? "true" : "false");
}

std::vector<Row> LudoHandle::GetRuleRows() {
  auto* config = Game::Hall::FindFriendRoomConfigData();
  return config ? config->GetGameConfigInfo(kGameId) : std::vector<Row>{};
}

std::vector<int32_t> LudoHandle::GetDefaultChoices(const std::vector<int32_t>&) { return {}; }

void LudoHandle::OnRuleChoiceChanged(bool isOn, int32_t row, int32_t choice, int32_t choiceCount,
                                     Game::Hall::CreateRoomBase* panel) {
  // ApplyRuleChoice needs this variable for its last argument; its value is not used afterwards.
  bool changed = false;
  ApplyRuleChoice(isOn, row, choice, choiceCount, panel, changed);
}

Game::Hall::roomConfig LudoHandle::GetRoomConfig(const KorvelDomino::FriendRoom::FriendRoomInfo& room,
                                                 bool withRoomNo) {
  const auto& config = room.friendroomconfig();
  Game::Hall::roomConfig result;
  // A threshold below 1 means no limit on rounds; otherwise count 1 with threshold 3 reads "1 /
  // 3".
  result.topInfos.Set("RoomJuCountKey", room.epochthreshold() < 1 ? Localized("UnlimitedKey")
                                                                  : std::to_string(room.epochcount()) + " / " +
                                                                        std::to_string(room.epochthreshold()));
  if (config.diamondcost() > 0) result.topInfos.Set("RoomCostKey", std::to_string(config.diamondcost()));
  result.costIndex = 1;
  if (withRoomNo) result.ruleInfos.Set("RoomIdKey", room.friendroomno());
  result.ruleInfos.Set("ModeTitleKey", GameTypeName(config.gametype()));
  if (room.ludogroup() == KorvelDomino::Dictionary::PropMode) result.ruleInfos.Set("OtherTitleKey", Localized("Magic"));
  // Index 0 matches RoomIdKey being the first rule line set above, so keep the two together when
  // adding lines. Without the room number there is nothing to copy, hence -1.
  result.copyIndex = withRoomNo ? 0 : -1;
  return result;
}

Game::Hall::CreateParams LudoHandle::GetCreateParams(const std::vector<int32_t>& selections) {
  const std::vector<Row> rows = GetRuleRows();
  // The first selection is the game type and the second the mode. With {1, 1} the second choice
  // text of the first row is looked up and the group is PropMode; with {1} alone the group is
  // SportsMode.
  const int32_t selected = selections.empty() ? -1 : selections.front();
  std::string typeText;
  if (!rows.empty() && selected >= 0 && static_cast<size_t>(selected) < rows.front().Choice.size())
    typeText = rows.front().Choice[selected];
  else
    Debuger::Log("LudoHandle: no game type at choice {0}", selected);
  Game::Hall::CreateParams params;
  params.gameId = kGameId;
  auto* config = Game::Hall::FindFriendRoomConfigData();
  // The configuration is looked up by the choice's text, not by its index. A missing selection
  // still reaches this call with an empty text, and -1 is used when there is no configuration
  // data.
  params.configId = config ? config->GetGameConfigID(kGameId, "", typeText) : -1;
  params.rounds = 1;
  params.group = selections.size() > 1 && selections[1] != 0 ? KorvelDomino::Dictionary::PropMode
                                                             : KorvelDomino::Dictionary::SportsMode;
  return params;
}

ChatRriRMJson LudoHandle::GetInviteJson(const KorvelDomino::FriendRoom::FriendRoomInfo& room) {
  ChatRriRMJson json;
  json.gType = kGameId;
  json.rmId = room.friendroomid();
  json.rmKey = room.friendroomno();
  json.pNum = room.friendroomconfig().gametype();
  json.pay = room.ludogroup();
  json.minCoin = room.friendroomconfig().init();
  return json;
}

// Never returns null: unreadable bytes or a settlement without players give a record with no rows.
std::shared_ptr<Game::Hall::GameSettle> LudoHandle::GetGameSettleInfo(const std::vector<uint8_t>& body) {
  auto settle = std::make_shared<Game::Hall::GameSettle>();
  L::GameResultFriendRoomPub pub;
  if (!pub.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    Debuger::Error("LudoHandle: the friend-room settlement ({0} bytes) does not read; no rows", body.size());
    return settle;
  }
  settle->winnerIdx = pub.winidx();
  settle->closeTime = pub.closetimestamp();
  std::vector<L::PlayerSimpleInfo> rows(pub.player().begin(), pub.player().end());
  if (rows.empty()) return settle;
  const int32_t self = SelfId();
  auto own = std::find_if(rows.begin(), rows.end(), [self](const L::PlayerSimpleInfo& r) { return r.idx() == self; });
  // Places 1 and 2 count as a win. When the user is not among the players, isWin keeps its default
  // and the first received row leads the list.
  if (own != rows.end())
    settle->isWin = own->winscore() < 3;
  else
    own = rows.begin();
  // Copied before the erase, which invalidates the iterator.
  L::PlayerSimpleInfo first = *own;
  rows.erase(own);
  // Equal places are ordered by idx, so the order does not depend on how the rows arrived. If the
  // user 9 has place 3, player 7 place 1 and player 4 place 2, the result is 9, 7, 4.
  std::sort(rows.begin(), rows.end(), [](const L::PlayerSimpleInfo& a, const L::PlayerSimpleInfo& b) {
    if (a.winscore() != b.winscore()) return a.winscore() < b.winscore();
    return a.idx() < b.idx();
  });
  rows.insert(rows.begin(), first);
  for (const auto& r : rows) {
    const std::string bytes = r.SerializeAsString();
    settle->rows.emplace_back(bytes.begin(), bytes.end());
  }
  return settle;
}

std::vector<int32_t> LudoHandle::GetRoomChoices(const KorvelDomino::FriendRoom::FriendRoomInfo& room) {
  const std::vector<Row> rows = GetRuleRows();
  const std::string name = GameTypeName(room.friendroomconfig().gametype());
  int32_t index = 0;
  bool found = false;
  // An empty name is not searched for, so a game type outside the table cannot match a blank
  // choice. Both sides are compared as displayed text, so the configuration's choices must equal
  // the localised names.
  if (!rows.empty() && !name.empty())
    for (size_t i = 0; i < rows.front().Choice.size() && !found; ++i)
      if (rows.front().Choice[i] == name) {
        index = static_cast<int32_t>(i);
        found = true;
      }
  if (!found) Debuger::Log("LudoHandle: no game-type choice is \"{0}\"; the first is taken", name);
  return {index, room.ludogroup() != 0 ? 1 : 0, 0, 0};
}

std::shared_ptr<Game::Hall::ChampSettle> LudoHandle::GetChampSettleInfo(const std::vector<uint8_t>&) {
  return std::make_shared<Game::Hall::ChampSettle>();
}

// ---- LudoSettleItem ----

void LudoSettleItem::Bind() {
  // SetItemData calls this for every row it is given, so the lookups are skipped once bound.
  if (!NeedsBinding()) return;
  SettleBaseItem::Bind();
  FinshCount = Bound<engine::Text>("FinshCount");
  KillCount = Bound<engine::Text>("KillCount");
  BeKilled = Bound<engine::Text>("BeKilled");
  Num = Bound<engine::Image>("Num");
}

void LudoSettleItem::SetItemData(const std::vector<uint8_t>& row, const Game::Hall::GameSettle& settle) {
  Bind();
  L::PlayerSimpleInfo info;
  // On unreadable bytes the item keeps whatever it showed before, including numSprite.
  if (!info.ParseFromArray(row.data(), static_cast<int>(row.size()))) {
    Debuger::Error("LudoSettleItem: a row of {0} bytes does not read", row.size());
    return;
  }
  if (engine::Text* t = FinshCount.Get()) t->SetText(std::to_string(info.reachcnt()));
  if (engine::Text* t = KillCount.Get()) t->SetText(std::to_string(info.fightcnt()));
  if (engine::Text* t = BeKilled.Get()) t->SetText(std::to_string(info.befightcnt()));
  numSprite = LudoHandle::PlaceSprite(info.winscore(), settle.isWin);
  if (engine::Image* image = Num.Get()) {
    image->SetSprite(AssetsManager::Instance().LoadAtlasSprite(LudoHandle::kFriendRoomAtlas, numSprite));
    // Must follow SetSprite, because the size is taken from the sprite now in place.
    image->SetNativeSize();
  }
  InitFriendRoomRow(info.idx(), info.nickname(), info.faceurl(), info.facedynamicid(), info.ornamentid(),
                    info.segment(), settle.winnerIdx);
}

void RegisterLudoHandle() {
  Game::Hall::HandleManager::RegisterFactory(GameID::LUDO, [] { return std::make_unique<LudoHandle>(); });
  Trelm::UIFramwork::RegisterBindingReader<LudoSettleItem>("LudoSettleItem");
}

}  // namespace Game::Ludo
