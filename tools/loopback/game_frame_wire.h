#pragma once
// A protobuf message as a whole game frame on the wire, and a received frame's body read back:
// for the scripts that answer on the game connection.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/socket_msg_type.h"
#include "net/socket_frames.h"

namespace loopback {

template <class M>
std::string Wire(SocketMsgType type, std::int32_t command, const M& message, std::int32_t userId) {
  const std::string body = message.SerializeAsString();
  const net::Bytes f = net::BuildGameFrame(static_cast<std::int32_t>(type), command,
                                           std::vector<std::uint8_t>(body.begin(), body.end()), 0, userId);
  return std::string(f.begin(), f.end());
}

template <class M>
std::optional<M> Decode(const net::GameFrame& f) {
  M m;
  if (!m.ParseFromArray(f.body.data(), static_cast<int>(f.body.size()))) return std::nullopt;
  return m;
}

}  // namespace loopback
