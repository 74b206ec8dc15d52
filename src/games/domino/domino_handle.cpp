/*
 * Answers the hall's questions about Domino rooms and turns settlement messages into list rows.
 * The option rows come from the friend-room configuration; GetCreateParams turns an index into the
 * first row's choices into a game count, and GetRoomChoices goes the opposite way. Both settlement
 * readers parse the body and then share FillSettle, which orders the players and serialises each
 * one again as a row. DominoSettleItem parses such a row's bytes to fill its labels.
 */
#include "games/domino/domino_handle.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "assets/config/config_conter.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/ui/text.h"
#include "hall/create_room_window.h"
#include "hall/hall_world.h"
#include "hall/handle_manager.h"
#include "account/user_data_mgr.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "social/friendroom/friend_room_config.h"
#include "social/friendroom/friend_room_logic.h"
#include "ui/framework/binding_component.h"

namespace Game::Domino {

using Game::Hall::Row;
namespace D = KorvelDomino::Domino;
namespace C = KorvelDomino::ChampionshipDominoGame;

namespace {

std::string Localized(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

std::string FirstChoice(const std::vector<Row>& rows, int32_t row) {
  // The sign is tested before the cast, since a negative row would turn into a huge index. An
  // empty result tells the caller to leave its label alone.
  if (row < 0 || static_cast<size_t>(row) >= rows.size() || rows[row].Choice.empty()) {
    Debuger::Log("DominoHandle: option row {0} has no choices", row);
    return {};
  }
  return rows[row].Choice.front();
}

// The user's entry first (the first entry when the user is not listed), the others by score,
// then games won, both descending, then by user id. `isWin` is the user's score above 0.
template <class Pub, class Settle>
void FillSettle(const Pub& pub, Settle& settle) {
  settle.winnerIdx = pub.winneridx();
  settle.closeTime = pub.panelclosetime();
  using Entry = std::decay_t<decltype(pub.settlementplayerinfo(0))>;
  std::vector<Entry> entries(pub.settlementplayerinfo().begin(), pub.settlementplayerinfo().end());
  // Without entries only the winner and the close time are set; the steps below need at least one
  // entry to put first.
  if (entries.empty()) return;
  const auto* user = Game::Hall::HallWorld::UserData;
  const int32_t self = user ? user->id() : 0;
  auto own = std::find_if(entries.begin(), entries.end(), [self](const Entry& e) { return e.idx() == self; });
  // isWin is written only when the user is listed. Otherwise it keeps its initial value and the
  // first entry merely takes the top row.
  if (own != entries.end())
    settle.isWin = own->winscore() > 0;
  else
    own = entries.begin();
  // Copied before the erase, which invalidates the iterator. With the user at 10 and the others at
  // -30, 40 and -20, the final order is 10, 40, -20, -30.
  Entry first = *own;
  entries.erase(own);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.winscore() != b.winscore()) return a.winscore() > b.winscore();
    if (a.winepochcount() != b.winepochcount()) return a.winepochcount() > b.winepochcount();
    return a.idx() < b.idx();
  });
  entries.insert(entries.begin(), first);
  for (const Entry& e : entries) {
    // A row is kept as serialised bytes, so the shared settle type needs no Domino message type.
    const std::string bytes = e.SerializeAsString();
    settle.rows.emplace_back(bytes.begin(), bytes.end());
  }
}

template <class Pub>
bool Read(const std::vector<uint8_t>& body, Pub& pub, const char* what) {
  if (pub.ParseFromArray(body.data(), static_cast<int>(body.size()))) return true;
  Debuger::Error("DominoHandle: the {0} settlement ({1} bytes) does not read; no rows", what, body.size());
  return false;
}

}  // namespace

DominoHandle::DominoHandle() {
  gameName = "Domino";
  toggleLineHeight = 80;
  ruleRowHeight = 130;
  toggleColumnStep = 165;
  infoRowHeight = 110;
  infoColumnStep = 466;
  acceptColumnStep = 386;
  bottomY = -287;
  leftTopShiftX = 0;
}

// The option rows are the service's friend-room configuration (its round counts and grades),
// not the packaged table: the created room must be one the service offers.
std::vector<Row> DominoHandle::GetRuleRows() {
  // Having no configuration is a handled case: with no rows, GetCreateParams gives 0 rounds and
  // GetRoomChoices gives index 0.
  auto* config = Game::Hall::FindFriendRoomConfigData();
  return config ? config->GetGameConfigInfo(kGameId) : std::vector<Row>{};
}

std::vector<int32_t> DominoHandle::GetDefaultChoices(const std::vector<int32_t>&) { return {}; }

void DominoHandle::OnRuleChoiceChanged(bool isOn, int32_t row, int32_t choice, int32_t choiceCount,
                                       Game::Hall::CreateRoomBase* panel) {
  bool changed = false;
  // ApplyRuleChoice is given the choice of any row, but only an accepted one in the count row goes
  // on to reset the labels.
  if (!ApplyRuleChoice(isOn, row, choice, choiceCount, panel, changed) || row != kCountRow) return;
  // A game count puts both value labels back to the first values of their rows.
  const std::vector<Row> rows = GetRuleRows();
  const int32_t labelRows[] = {kFirstLabelRow, kSecondLabelRow};
  for (size_t label = 0; label < 2; ++label) {
    const std::string text = FirstChoice(rows, labelRows[label]);
    // An empty text means the row has no choices, so the label keeps what it shows.
    if (!text.empty() && panel->ValueLabel(label) != text) panel->SetValueLabel(label, text);
  }
}

Game::Hall::roomConfig DominoHandle::GetRoomConfig(const KorvelDomino::FriendRoom::FriendRoomInfo& room,
                                                   bool withRoomNo) {
  const auto& config = room.friendroomconfig();
  // A threshold below 1 means no limit on games. Otherwise, with a count of 3 and a threshold of
  // 10, the top line reads "3 / 10" and the rule line "10".
  const bool unlimited = room.epochthreshold() < 1;
  Game::Hall::roomConfig result;
  result.topInfos.Set("RoomJuCountKey", unlimited ? Localized("UnlimitedKey")
                                                  : std::to_string(room.epochcount()) + " / " +
                                                        std::to_string(room.epochthreshold()));
  if (config.diamondcost() > 0) result.topInfos.Set("RoomCostKey", std::to_string(config.diamondcost()));
  result.costIndex = 1;
  if (withRoomNo) result.ruleInfos.Set("RoomIdKey", room.friendroomno());
  result.ruleInfos.Set("RoomJuCountKey", unlimited ? Localized("UnlimitedKey") : std::to_string(room.epochthreshold()));
  result.ruleInfos.Set("TakeScoreKey", VantHelper::OptimizeMoney(config.init()));
  result.ruleInfos.Set("RoomBaseScoreKey", VantHelper::OptimizeMoney(config.basebets()));
  // The room number, when added, is the first rule line, hence index 0; -1 goes with its absence.
  result.copyIndex = withRoomNo ? 0 : -1;
  return result;
}

Game::Hall::CreateParams DominoHandle::GetCreateParams(const std::vector<int32_t>& selections) {
  const std::vector<Row> rows = GetRuleRows();
  // Only the first selection counts, as an index into the count row's choices. Index 1 of "5",
  // "10", "20" gives 10 rounds; a missing or out-of-range index leaves the text empty, which
  // strtol reads as 0.
  const int32_t selected = selections.empty() ? -1 : selections.front();
  std::string countText;
  if (!rows.empty() && selected >= 0 && static_cast<size_t>(selected) < rows.front().Choice.size())
    countText = rows.front().Choice[selected];
  else
    Debuger::Log("DominoHandle: no game count at choice {0}; 0 rounds", selected);
  Game::Hall::CreateParams params;
  params.gameId = kGameId;
  auto* config = Game::Hall::FindFriendRoomConfigData();
  params.configId = config ? config->GetGameConfigID(kGameId, "", "") : -1;
  params.rounds = static_cast<int32_t>(std::strtol(countText.c_str(), nullptr, 10));
  params.group = KorvelDomino::Dictionary::SportsMode;
  return params;
}

ChatRriRMJson DominoHandle::GetInviteJson(const KorvelDomino::FriendRoom::FriendRoomInfo& room) {
  ChatRriRMJson json;
  json.gType = kGameId;
  json.rmId = room.friendroomid();
  json.rmKey = room.friendroomno();
  json.pNum = room.epochthreshold();
  json.pay = room.friendroomconfig().basebets();
  json.minCoin = room.friendroomconfig().init();
  return json;
}

std::shared_ptr<Game::Hall::GameSettle> DominoHandle::GetGameSettleInfo(const std::vector<uint8_t>& body) {
  auto settle = std::make_shared<Game::Hall::GameSettle>();
  D::FriendRoomSettlementPanelPub pub;
  // A body that does not parse still yields a settle object, only without rows, so the caller
  // never gets null.
  if (Read(body, pub, "friend-room")) FillSettle(pub, *settle);
  return settle;
}

std::shared_ptr<Game::Hall::ChampSettle> DominoHandle::GetChampSettleInfo(const std::vector<uint8_t>& body) {
  auto settle = std::make_shared<Game::Hall::ChampSettle>();
  C::ChampionshipSettlementPanelPub pub;
  // Returns before any field is copied, so a failed parse cannot leave half-read values in the
  // result.
  if (!Read(body, pub, "championship")) return settle;
  FillSettle(pub, *settle);
  settle->championshipId = pub.championshipid();
  settle->championshipCompleted = pub.championshipcompleted();
  settle->isLastEpoch = pub.islastepoch();
  settle->eliminated = pub.eliminated();
  return settle;
}

std::vector<int32_t> DominoHandle::GetRoomChoices(const KorvelDomino::FriendRoom::FriendRoomInfo& room) {
  const std::vector<Row> rows = GetRuleRows();
  const std::string count = std::to_string(room.epochthreshold());
  int32_t index = 0;
  bool found = false;
  // The match is by exact decimal text: a threshold of 10 finds "10" at index 1 of "5", "10", "20"
  // and gives {1, 0, 0, 0}.
  if (!rows.empty())
    for (size_t i = 0; i < rows.front().Choice.size() && !found; ++i)
      if (rows.front().Choice[i] == count) {
        index = static_cast<int32_t>(i);
        found = true;
      }
  if (!found) Debuger::Log("DominoHandle: no game-count choice is {0}; the first is taken", count);
  return {index, 0, 0, 0};
}

// ---- DominoSettleItem ----

void DominoSettleItem::Bind() {
  // SetItemData calls Bind for every row it shows, so an item that is already bound stops here.
  if (!NeedsBinding()) return;
  SettleBaseItem::Bind();
  WinCount = Bound<engine::Text>("WinCount");
  LewatOther = Bound<engine::Text>("LewatOther");
  BeLewated = Bound<engine::Text>("BeLewated");
  Num = Bound<engine::Text>("Num");
}

void DominoSettleItem::SetItemData(const std::vector<uint8_t>& row, const Game::Hall::GameSettle& settle) {
  Bind();
  D::FriendRoomSettlementPlayerInfo info;
  // On a failed parse the labels keep their previous texts, since nothing has been written yet.
  if (!info.ParseFromArray(row.data(), static_cast<int>(row.size()))) {
    Debuger::Error("DominoSettleItem: a row of {0} bytes does not read", row.size());
    return;
  }
  if (engine::Text* t = WinCount.Get()) t->SetText(std::to_string(info.winepochcount()));
  if (engine::Text* t = LewatOther.Get()) t->SetText(std::to_string(info.passedcardcount()));
  if (engine::Text* t = BeLewated.Get()) t->SetText(std::to_string(info.passcardcount()));
  if (engine::Text* t = Num.Get()) {
    const int64_t score = info.winscore();
    // The magnitude is formatted and the sign put in front, because OptimizeMoney writes negative
    // amounts as 0. A score of 0 gets "+" but takes the lose colour.
    t->SetText((score < 0 ? "-" : "+") + VantHelper::OptimizeMoney(score < 0 ? -score : score));
    t->SetColor(score <= 0 ? LoseColor : WinColor);
  }
  InitFriendRoomRow(info.idx(), info.nickname(), info.faceurl(), info.facedynamicid(), info.ornamentid(),
                    info.currentsegment(), settle.winnerIdx);
}

void RegisterDominoHandle() {
  Game::Hall::HandleManager::RegisterFactory(GameID::DOMINO, [] { return std::make_unique<DominoHandle>(); });
  Trelm::UIFramwork::RegisterBindingReader<DominoSettleItem>("DominoSettleItem");
}

}  // namespace Game::Domino
