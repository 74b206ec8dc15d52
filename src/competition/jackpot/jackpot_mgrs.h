#pragma once
// The table jackpot's hall-world managers: the four jackpot pushes of the hall connection go
// through one queue that hands out a message only when the table's panel has finished showing
// the previous one. The managers belong to the hall world and stay reachable while a Domino or
// QiuQiu world runs; they take messages only there. Main thread only.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/world.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/jackpot.pb.h"

namespace Game::Hall {

namespace jpb = KorvelDomino::Jackpot;

// What the jackpot's goods ids mean.
enum class JackPotGoodId : int32_t { Rp = 3, Shell = 1004 };

// One received jackpot push: its command and its body as it came.
struct MsgBase {
  KorvelDomino::Dictionary::Command cmd = KorvelDomino::Dictionary::Command(0);
  std::vector<uint8_t> msg;
};

class JackpotDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}

  // The last accepted jackpot state of this table.
  std::optional<jpb::PurpleShellTaskPub> BaseInfo;
  // The table's panel has been built.
  bool InitSkin = false;
  // A task-reward flight runs; the Domino result display waits for it.
  bool IsShellMovePlayed = false;
};

class JackpotMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kNotAtTable = "不在球球或者dominos";
  static constexpr const char* kBadCommand = "错误命令:";

  void OnCreate() override;
  void OnDestroy() override;

  void AddMsgList(KorvelDomino::Dictionary::Command cmd, const std::vector<uint8_t>& msg);
  // Hands out the next queued message, or opens the queue when none waits. A release made while
  // a message is being handed out only marks the queue; the loop below it takes the next one, so
  // a run of skipped messages never deepens the stack.
  void StartMessage();
  void ClearMessage();
  void ExecuteMessage(const MsgBase& m);

  jpb::PurpleShellTaskPub JackpotInit(const std::vector<uint8_t>& bytes);
  jpb::PurpleShellTaskPub JackpotUpdate(const std::vector<uint8_t>& bytes);
  jpb::PurpleShellTaskRewardPub JackpotTaskReward(const std::vector<uint8_t>& bytes);
  jpb::PurpleShellJackpotPub JackpotReward(const std::vector<uint8_t>& bytes);

  bool isWait = true;
  std::deque<MsgBase> MsgAry;

 private:
  bool draining_ = false;
  bool released_ = false;
};

class JackpotLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr int32_t kDominoGameId = 10021;
  static constexpr int32_t kQiuQiuGameId = 10023;

  void OnCreate() override;
  void OnDestroy() override {}

  // The game id a message must carry at the current table.
  static int32_t ExpectedGameId();

  void HandleJackpot(const jpb::PurpleShellTaskPub& info, bool update);
  void HandleJackpotTaskReward(const jpb::PurpleShellTaskRewardPub& info);
  void HandleJackpotReward(const jpb::PurpleShellJackpotPub& info);

  JackpotDataMgr* dataMgr = nullptr;
  JackpotMsgMgr* msgMgr = nullptr;
};

// Keeps the managers' class table in the static library; the layer's install step calls it.
void LinkJackpot();

}  // namespace Game::Hall
