#pragma once
// A frame body read as its protocol-buffers message. A body that does not decode is logged with
// the name of its command and the message type, and the caller drops the frame.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/log/debuger.h"

namespace net {

template <class M>
bool DecodeBody(const std::vector<uint8_t>& body, M& out, const std::string& commandName) {
  if (body.size() <= static_cast<size_t>(INT32_MAX) && out.ParseFromArray(body.data(), static_cast<int>(body.size())))
    return true;
  Debuger::Error("{0}: the body does not decode as {1}; dropped", commandName, out.GetTypeName());
  return false;
}

}  // namespace net
