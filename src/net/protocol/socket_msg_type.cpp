/*
 * Maps a message-type number to a label through a switch on the enum.
 */
#include "net/protocol/socket_msg_type.h"

std::string SocketMsgTypeName(std::int32_t type) {
  switch (static_cast<SocketMsgType>(type)) {
    case SocketMsgType::Ping: return "Ping";
    case SocketMsgType::Pong: return "Pong";
    case SocketMsgType::login: return "login";
    case SocketMsgType::logout: return "logout";
    case SocketMsgType::hallMsg: return "hallMsg";
    case SocketMsgType::ludoMsg: return "ludoMsg";
    case SocketMsgType::dominoMsg: return "dominoMsg";
    case SocketMsgType::qiuqiuMsg: return "qiuqiuMsg";
    case SocketMsgType::gameMsg: return "gameMsg";
    case SocketMsgType::ChatMsg: return "ChatMsg";
    case SocketMsgType::ChatJoin: return "ChatJoin";
  }
  // The switch has no default, so a number without a case, such as 7, falls through to here and
  // comes back as "7".
  return std::to_string(type);
}
