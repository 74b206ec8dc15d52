#pragma once
// The message-type byte of a game frame: which listener table a received body goes to.
#include <cstdint>
#include <string>

enum class SocketMsgType : std::int32_t {
  Ping = 0,
  Pong = 1,
  login = 2,
  logout = 3,
  hallMsg = 10,
  ludoMsg = 11,
  dominoMsg = 12,
  qiuqiuMsg = 13,
  gameMsg = 50,
  ChatMsg = 60,
  ChatJoin = 61,
};

// The member's name, or the number in decimal for a value that is not a member (received
// frames may carry any byte).
std::string SocketMsgTypeName(std::int32_t type);
inline std::string SocketMsgTypeName(SocketMsgType type) { return SocketMsgTypeName(static_cast<std::int32_t>(type)); }
