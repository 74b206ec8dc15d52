/*
 * Connects QiuQiu to the hall's room screens: it supplies the option rows, reacts to choices, and
 * turns selections or a friend room's data into create parameters, info rows and an invite. The
 * option rows come from the game config, and a selection list holds one choice index per row.
 * Missing rows, choices or selections become an empty text and a log line instead of a failure.
 * The registration function at the end makes the handle and its settle item available to the
 * framework.
 */
#include "games/qiuqiu/qiuqiu_handle.h"

#include <charconv>
#include <string>

#include "assets/config/config_conter.h"
#include "core/format.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "hall/create_room_window.h"
#include "hall/handle_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "social/friendroom/friend_room_config.h"
#include "social/friendroom/friend_room_logic.h"
#include "ui/framework/binding_component.h"

namespace Game::QiuQiu {

using Game::Hall::Row;

namespace {

// The choice text of an option row, empty (with a log line) when the table has no such row or
// choice, so a short table or a stale selection cannot read past the lists.
std::string ChoiceText(const std::vector<Row>& rows, int32_t row, int32_t choice) {
  // The negative checks come before the casts, because a negative index cast to size_t would turn
  // into a huge one.
  if (row < 0 || static_cast<size_t>(row) >= rows.size() || choice < 0 ||
      static_cast<size_t>(choice) >= rows[row].Choice.size()) {
    Debuger::Log("QiuQiuHandle: option row {0} has no choice {1}", row, choice);
    return {};
  }
  return rows[row].Choice[choice];
}

// The -1 for a missing selection is an index ChoiceText rejects, so the two chain without a check
// between them.
int32_t Selected(const std::vector<int32_t>& selections, size_t row) {
  if (row < selections.size()) return selections[row];
  Debuger::Log("QiuQiuHandle: no selection for option row {0}", row);
  return -1;
}

// Characters, not bytes: a count text may be written in any script.
size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  // In UTF-8 every byte after a character's first has the form 10xxxxxx, so only bytes of another
  // form are counted: a three-byte character adds 1.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

QiuQiuHandle::QiuQiuHandle() {
  gameName = "QiuQiu";
  toggleLineHeight = 0;
  ruleRowHeight = 100;
  toggleColumnStep = 260;
  infoRowHeight = 80;
  infoColumnStep = 413;
  acceptColumnStep = 0;
  bottomY = -468;
  leftTopShiftX = 0;
}

// Rows are built anew from the config on each call; without a config the list is empty.
std::vector<Row> QiuQiuHandle::GetRuleRows() {
  std::shared_ptr<GameConfigs> configs = ConfigConter::GetGameConfigs();
  return configs ? RowsOf(configs->QiuQiu) : std::vector<Row>{};
}

std::vector<int32_t> QiuQiuHandle::GetDefaultChoices(const std::vector<int32_t>&) { return {}; }

void QiuQiuHandle::OnRuleChoiceChanged(bool isOn, int32_t row, int32_t choice, int32_t choiceCount,
                                       Game::Hall::CreateRoomBase* panel) {
  bool changed = false;
  // Goes on only when the choice was accepted, really changed something and belongs to the bet
  // row; other rows have no values tied to them.
  if (!ApplyRuleChoice(isOn, row, choice, choiceCount, panel, changed) || !changed || row != kBetRow) return;
  std::vector<int32_t>& selection = panel->selection;

  // A bet always goes with the values at its own position in the two value rows.
  const std::vector<Row> rows = GetRuleRows();
  const int32_t valueRows[] = {kFirstValueRow, kSecondValueRow};
  for (size_t label = 0; label < 2; ++label) {
    const int32_t valueRow = valueRows[label];
    std::string text = ChoiceText(rows, valueRow, choice);
    // With no text at this position, the label and the selection of that value row both stay as
    // they were, so they keep matching.
    if (text.empty()) continue;
    panel->SetValueLabel(label, text);
    if (static_cast<size_t>(valueRow) < selection.size()) selection[valueRow] = choice;
  }
}

Game::Hall::roomConfig QiuQiuHandle::GetRoomConfig(const KorvelDomino::FriendRoom::FriendRoomInfo& room,
                                                   bool withRoomNo) {
  const auto& config = room.friendroomconfig();
  Game::Hall::roomConfig result;
  result.topInfos.Set("RoomJuCountKey", core::Format("{0} / {1}", room.epochcount(), room.epochthreshold()));
  result.topInfos.Set("RoomCostKey", std::to_string(config.diamondcost()));
  // Zero-based place of the cost in topInfos, where it is set second.
  result.costIndex = 1;
  if (withRoomNo) result.ruleInfos.Set("RoomIdKey", room.friendroomno());
  result.ruleInfos.Set("RoomJuCountKey", std::to_string(room.epochthreshold()));
  result.ruleInfos.Set("RoomBetsKey", VantHelper::OptimizeMoney(config.basebets()));
  result.ruleInfos.Set("MinTakeGoldsKey", VantHelper::OptimizeMoney(config.minclamp()));
  // The room number is set first in ruleInfos, hence 0; without it there is nothing to copy, hence
  // -1.
  result.copyIndex = withRoomNo ? 0 : -1;
  return result;
}

Game::Hall::CreateParams QiuQiuHandle::GetCreateParams(const std::vector<int32_t>& selections) {
  const std::vector<Row> rows = GetRuleRows();
  const std::string countText = ChoiceText(rows, kCountRow, Selected(selections, kCountRow));
  int32_t rounds = 1;
  // Only a text of one or two characters is read as a number: "12" gives 12 rounds, while a longer
  // text keeps the 1 set above. An empty text also comes here, fails to parse and gives 0.
  if (CharacterCount(countText) <= 2) {
    rounds = 0;
    const char* end = countText.data() + countText.size();
    auto [ptr, ec] = std::from_chars(countText.data(), end, rounds);
    // The whole text must be a number. For "5x" from_chars succeeds and stores 5 but stops before
    // the x, so rounds has to be put back to 0.
    if (ec != std::errc() || ptr != end) {
      Debuger::Log("QiuQiuHandle: game count \"{0}\" is no number; 0 rounds", countText);
      rounds = 0;
    }
  }
  const std::string betText = ChoiceText(rows, kBetRow, Selected(selections, kBetRow));
  Game::Hall::CreateParams params;
  params.gameId = kGameId;
  auto* config = Game::Hall::FindFriendRoomConfigData();
  // The config id is looked up by the text of the bet choice, not its index; -1 stands for no
  // config data.
  params.configId = config ? config->GetGameConfigID(kGameId, betText, "") : -1;
  params.rounds = rounds;
  params.group = KorvelDomino::Dictionary::SportsMode;
  return params;
}

ChatRriRMJson QiuQiuHandle::GetInviteJson(const KorvelDomino::FriendRoom::FriendRoomInfo& room) {
  ChatRriRMJson json;
  json.gType = kGameId;
  json.rmId = room.friendroomid();
  json.rmKey = room.friendroomno();
  json.pNum = room.epochthreshold();
  json.pay = room.friendroomconfig().basebets();
  json.minCoin = room.friendroomconfig().init();
  return json;
}

// Ignores the bytes and returns an empty settlement, never null.
std::shared_ptr<Game::Hall::GameSettle> QiuQiuHandle::GetGameSettleInfo(const std::vector<uint8_t>&) {
  return std::make_shared<Game::Hall::GameSettle>();
}

std::vector<int32_t> QiuQiuHandle::GetRoomChoices(const KorvelDomino::FriendRoom::FriendRoomInfo&) { return {}; }

std::shared_ptr<Game::Hall::ChampSettle> QiuQiuHandle::GetChampSettleInfo(const std::vector<uint8_t>&) {
  return std::make_shared<Game::Hall::ChampSettle>();
}

void QiuQiuSettleItem::SetItemData(const std::vector<uint8_t>&, const Game::Hall::GameSettle&) {
  InitBaseInfo(true, true);
}

void RegisterQiuQiuHandle() {
  // The factory builds a new handle on each call and gives the caller ownership.
  Game::Hall::HandleManager::RegisterFactory(GameID::QiuQiu, [] { return std::make_unique<QiuQiuHandle>(); });
  Trelm::UIFramwork::RegisterBindingReader<QiuQiuSettleItem>("QiuQiuSettleItem");
}

}  // namespace Game::QiuQiu
