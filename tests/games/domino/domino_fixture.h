#pragma once
// The Domino table over the real game connection: the hall signed in against the loopback
// service, whose hall server stands in as the Domino server (frames pushed with real bodies,
// requests read back from what it received), on the fake clock. The table's drawing parts
// (window, hands, line) are recording doubles installed as their instances; their calls are
// kept as text lines in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hall/game_data.h"
#include "games/domino/domino_manager.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/domino_net.h"
#include "games/domino/domino_world.h"
#include "games/domino/ui_domino.h"
#include "hall/hall_fixture.h"
#include "loopback/game_servers_domino.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/task.pb.h"

namespace dominotest {

namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;
namespace T = KorvelDomino::Task;

// The connection message types every table test sends and reads on.
using halltest::kDominoMsg;
using halltest::kHallMsg;

// Every call of the table's drawing parts, as "Name arg arg".
struct TableLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  size_t Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
  // Lines starting with the prefix.
  std::vector<std::string> With(const std::string& prefix) const;
  void Clear() { lines.clear(); }
};

class RecordingTable : public Game::Domino::UIDomino {
 public:
  explicit RecordingTable(TableLog& log) : log_(log) {}
  void SetSeatPlayer(int32_t seat, const Game::Domino::DominoPlayerInfo* p) override;
  void ClearAllSeats() override { log_.Add("ClearAllSeats"); }
  void ClearAllHeads() override { log_.Add("ClearAllHeads"); }
  void StartSeatCountdown(int32_t seat, int64_t end) override {
    log_.Add("StartSeatCountdown " + std::to_string(seat) + " " + std::to_string(end));
  }
  void SetOtherVoice(int32_t seat, bool show) override {
    log_.Add("SetOtherVoice " + std::to_string(seat) + " " + (show ? "on" : "off"));
  }
  void RefreshMicState(bool) override { log_.Add("RefreshMicState"); }
  void RefreshAllHeadStates() override { log_.Add("RefreshAllHeadStates"); }
  void UpdateReadyStates(const std::vector<int32_t>& ids, int32_t type) override;
  void UpdateAllHeadCards(bool) override { log_.Add("UpdateAllHeadCards"); }
  void CancelAllCountdowns() override { log_.Add("CancelAllCountdowns"); }
  void StopAllCountdownSounds() override { log_.Add("StopAllCountdownSounds"); }
  void UpdateHeadsMoney(const D::GameEventPub& ev) override {
    log_.Add("UpdateHeadsMoney " + std::to_string(ev.playerdominoes_size()));
  }
  void SetDealer(int32_t idx) override { log_.Add("SetDealer " + std::to_string(idx)); }
  void ShowPassPenalty(int32_t payer, int32_t target, int64_t amount, int32_t exp, bool limit) override {
    log_.Add("ShowPassPenalty " + std::to_string(payer) + " " + std::to_string(target) + " " +
             std::to_string(amount) + " " + std::to_string(exp) + " " + (limit ? "limit" : "-"));
  }
  void SetSelfTrust(bool on) override { log_.Add(std::string("SetSelfTrust ") + (on ? "on" : "off")); }
  void ShowSeatTrust(int32_t seat) override { log_.Add("ShowSeatTrust " + std::to_string(seat)); }
  void HideSeatTrust(int32_t seat) override { log_.Add("HideSeatTrust " + std::to_string(seat)); }
  void SetSeatChatOff(int32_t seat, bool off) override {
    log_.Add("SetSeatChatOff " + std::to_string(seat) + " " + (off ? "on" : "off"));
  }
  void ClearAllPointDice() override { log_.Add("ClearAllPointDice"); }
  void ShowStartCountdown(int64_t t) override { log_.Add("ShowStartCountdown " + std::to_string(t)); }
  void StopStartCountdown() override { log_.Add("StopStartCountdown"); }
  void HideAllPromptBoxes() override { log_.Add("HideAllPromptBoxes"); }
  void ResumeTableAnimations() override { log_.Add("ResumeTableAnimations"); }
  void ShowSettlement(const D::GameSettlementResult& r, bool limit) override {
    log_.Add("ShowSettlement " + std::to_string(r.winneridx()) + " " + std::to_string(r.multiple()) + " " +
             (limit ? "limit" : "-"));
  }
  void ShowSeatChat(int32_t seat, const std::string& text) override {
    log_.Add("ShowSeatChat " + std::to_string(seat) + " " + text);
  }
  void RefreshChatBadge() override { log_.Add("RefreshChatBadge"); }
  void HideChatBadge() override { log_.Add("HideChatBadge"); }
  void SetFreeTaskInfo(const T::GameTaskInfo& info, int64_t p, int64_t t) override {
    log_.Add("SetFreeTaskInfo " + std::to_string(info.id()) + " " + std::to_string(p) + " " + std::to_string(t));
  }
  void ShowFreeTaskBar(int32_t state, int32_t taskId) override {
    log_.Add("ShowFreeTaskBar " + std::to_string(state) + " " + std::to_string(taskId));
  }

 private:
  TableLog& log_;
};

class RecordingHands : public Game::Domino::DoCardManager {
 public:
  explicit RecordingHands(TableLog& log) : log_(log) {}
  void ClearListAndDicData(bool all) override { log_.Add(std::string("ClearHands ") + (all ? "all" : "-")); }
  void GetAllCardInfo(const D::GameEventPub& ev) override {
    log_.Add("DealHands " + std::to_string(ev.playerdominoes_size()));
  }
  void AutoPlay(const D::GameEventPub& ev) override;
  void ShowCardStatus(int32_t idx) override { log_.Add("ShowCardStatus " + std::to_string(idx)); }
  void UpdateAllHandCardPoint(const D::GameEventPub&) override { log_.Add("UpdateAllHandCardPoint"); }
  std::optional<std::pair<int32_t, int32_t>> GetMyCardByID(int32_t id) const override {
    for (const auto& c : hand)
      if (c.id == id) return std::make_pair(c.head, c.tail);
    return std::nullopt;
  }
  struct Card {
    int32_t id, head, tail;
  };
  std::vector<Card> hand;

 private:
  TableLog& log_;
};

class RecordingLine : public Game::Domino::FillCardArea {
 public:
  explicit RecordingLine(TableLog& log) : log_(log) {}
  void ClearData() override { log_.Add("ClearLine"); }
  void AddObj(const D::Domino& t, bool animate) override {
    log_.Add("AddObj " + std::to_string(t.id()) + (animate ? " animated" : " placed"));
  }
  void AddAllFiveObj(const D::Domino& t) override { log_.Add("AddAllFiveObj " + std::to_string(t.id())); }
  int32_t GetLastPoint(int32_t selector) const override { return selector == 0 ? rightEnd : leftEnd; }
  int32_t rightEnd = -1, leftEnd = -1;

 private:
  TableLog& log_;
};

// A seat of a scripted room: server seat id, fixed position, the player there (0: none).
using SeatSpec = loopback::domino::SeatSpec;

class DominoTest : public halltest::SignedInHallTest {
 public:
  static D::PlayerShowInfo Player(int32_t id, int32_t seatId, int32_t sex = 1);

 protected:
  static constexpr int64_t kRoomId = 880001;
  static constexpr int64_t kTs = 1'790'000'000'000;

  void SetUp() override;
  void TearDown() override;

  // A room with these seats; the player with the signed-in user id is the self player (a
  // standing viewer when not seated).
  D::RoomInfo Room(const std::vector<SeatSpec>& seats, D::GameStatus status = D::Prepare,
                   Dic::RoomType type = Dic::RoomGold, int64_t roomId = kRoomId) const;
  // The server admits the player to the room (EnterRoomRsp 13).
  void Enter(const D::RoomInfo& room, const std::string& ban = "", std::vector<int32_t> emojis = {1, 2});
  void PushDomino(int32_t command, const google::protobuf::MessageLite& body);
  void Event(D::GameEventPub ev);

  // Waits until the server holds `count` frames of the type and command; their bodies.
  std::vector<std::string> Requests(int32_t type, int32_t command, size_t count);
  // The bodies as protoc --decode_raw reads them.
  static std::string Raw(const std::string& body);

  Game::Domino::DominoManager* mgr() const { return Game::Domino::DominoManager::Inst; }
  Game::Domino::DominoMsgMgr* dmsg() const { return World::GetExitsMsg<Game::Domino::DominoMsgMgr>(); }
  GameData* data() const { return GameData::Inst(); }

 public:
  bool InDomino() const;

 protected:

  // The window's own template stands in for the recording table (set before SetUp).
  bool realTable = false;
  // Changes the championship display's template before it is packed (set before SetUp).
  std::function<void(nlohmann::json&)> editChampionshipDisplay;
  // Changes a championship window's template (by window name) before it is packed (set before SetUp).
  std::function<void(const std::string&, nlohmann::json&)> editChampionshipWindow;
  // The world chat's own templates stand in for its recording window (set before SetUp).
  bool realWorldChat = false;
  // The free-task window's own template from the content instead of a bare stand-in (set before SetUp).
  bool realFreeTaskWindow = false;
  TableLog table;
  RecordingTable recTable{table};
  RecordingHands hands{table};
  RecordingLine line{table};
  // The hall world's returns from a game world, as "world playAgain backToHall roomType".
  std::vector<std::string> returns;
};

}  // namespace dominotest
