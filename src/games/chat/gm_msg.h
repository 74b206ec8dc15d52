#pragma once
// One in-room chat line and the in-room chat flood guard the table games share. The chat
// window that lists the lines is not part of this program yet; the table keeps the lines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvelDomino::Domino {
class GameRoomPlayerChatToAllPub;
}

struct GMMsg {
  GMMsg(const KorvelDomino::Domino::GameRoomPlayerChatToAllPub& pub, std::string name);
  int32_t idx = 0;
  std::string name;
  // The filtered text when the server gave one, else the sent text. Player text: shown with
  // markup off.
  std::string text;
};

class GMMsgCtrl {
 public:
  static constexpr int kBurstLimit = 4;
  static constexpr double kBurstGapSeconds = 0.5;
  static constexpr double kBlockSeconds = 3.0;

  // The chat lines of the current table world (empty outside one).
  static std::vector<std::shared_ptr<GMMsg>>* GetRoomChats();
  // Allows a send unless more than four sends followed each other less than 500 ms apart; then
  // refuses for 3,000 ms after the last allowed send. Records every allowed send.
  static bool TryPassSendInterval();
  // Back to a fresh run.
  static void Reset();

 private:
  static inline std::vector<double> sends_;
};

// The stickers the player may use in the room.
class EmojiDefine {
 public:
  static inline std::vector<int32_t> usingEmojiIds;
  static void SetUsingEmojiIds(const std::vector<int32_t>& ids) { usingEmojiIds = ids; }
};
