#pragma once
// In-room quick chat shared by the three table games: the chat line, the send limit every
// table send passes, and the table ports through which this folder reaches a table. The
// tables include this folder, never the reverse: each table installs its port when its world
// starts, and a world without a port is one where table chat does nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/world_manager.h"

namespace KorvelDomino::Domino {
class GameRoomPlayerChatToAllPub;
}
namespace KorvelDomino::Ludo {
class GameRoomPlayerChatToAllRequestAndResponse;
}

// How a table chat line is sent (the table protocols' numbers).
enum class ChatType : int32_t { ChattypeNone = 0, Txt = 1, Emoji = 2, Phrase = 3 };

// One in-room chat line.
class GMMsg {
 public:
  GMMsg() = default;
  GMMsg(const KorvelDomino::Domino::GameRoomPlayerChatToAllPub& pub, std::string name);
  GMMsg(const KorvelDomino::Ludo::GameRoomPlayerChatToAllRequestAndResponse& msg, std::string name);
  GMMsg(int32_t id, std::string text, std::string name);

  int32_t senderId = 0;
  std::string senderName;
  std::string text;
};

namespace Trelm::Chat {

// What a chat item needs to know of a line's sender at a table.
struct ChatSender {
  bool known = false;       // the table has a record of the sender
  int32_t seat = -1;        // -1: a spectator
  int32_t vipLevel = 0;
  bool seated = false;      // among the seated players
  bool muted = false;
  std::string headUrl;
  int32_t dynamicHeadId = 0;
  int32_t headFrameId = 0;
  int32_t bubbleId = 0;
};

// One table world's side of chat.
struct TableChatPort {
  // The room's chat list, owned by the table's game manager (null when there is none).
  std::function<std::vector<GMMsg>*()> roomChats;
  // Sends a line to the table (text, chat type, forced: sent even during a chat ban). At
  // QiuQiu the type is 2 for an emoji and 1 otherwise.
  std::function<void(const std::string& text, int32_t type, bool forced)> send;
  // The base statistics parameters of the table.
  std::function<std::map<std::string, std::string>()> reportParameters;
  // The sender's record for a chat item.
  std::function<ChatSender(int32_t senderId)> sender;
  // The mute change from a chat item's player card.
  std::function<void(int32_t senderId, bool mute)> muteChanged;
  // The in-room chat window was closed.
  std::function<void()> chatWindowClosed;
};

class GMMsgCtrl {
 public:
  // Milliseconds since 1970 of the last allowed send, and the count of the current run; shared
  // by every table for the whole run.
  static inline int64_t lastSendTime = 0;
  static inline int32_t sendCount = 0;

  static std::vector<GMMsg>* GetRoomChats();
  // The send limit: five quick sends, then 3 s of quiet after the last allowed one. Records the
  // send when it allows it.
  static bool TryPassSendInterval();
  // Typed text to the table (not forced: dropped during a chat ban).
  static void SendRoomChat(const std::string& text);

  // The port of a table world (replacing any earlier one); RemovePort when the world ends.
  static void InstallPort(WorldEnum world, std::shared_ptr<TableChatPort> port);
  static void RemovePort(WorldEnum world);
  // The current world's port, or null.
  static TableChatPort* CurrentPort();
  // Forgets ports and the send limit (tests, restarts).
  static void Reset();
  // Forgets the sends recorded only (a new sign-in, tests).
  static void ResetSendInterval() {
    lastSendTime = 0;
    sendCount = 0;
  }
};

}  // namespace Trelm::Chat
