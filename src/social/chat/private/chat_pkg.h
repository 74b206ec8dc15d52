#pragma once
// The packet of the private-chat connection. On the wire (integers big-endian):
//   appid(1) version(1) reqid(8) retrytimes(1) packagetype(1) msgtype(1) bodylength(4)
//   body(N) encoding(1) checksum(4)
// N + 22 bytes; the checksum is the IEEE CRC-32 of the first N + 18 bytes. What the client
// sends carries its envelope (a BusinessReq for a request, a BusinessRes for a response) as
// protocol buffers enciphered with AES-128-CBC (PKCS #7) under the chat key and IV of the
// settings file. What it receives carries a plain envelope.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/chat.pb.h"

namespace Game::Hall {

enum class ChatPkgType : uint8_t { Auth = 1, Beat = 2, Chat = 3 };
// The values of BusinessReq.msghead.
enum class ChatPkgHead : int32_t { Auth = 1000, Beat = 2000, Chat = 3000 };

std::string ChatPkgTypeName(uint8_t type);

class ChatPkg {
 public:
  using Bytes = std::vector<uint8_t>;
  static constexpr size_t kHeaderSize = 17;
  static constexpr size_t kFrameOverhead = 22;

  ChatPkg(ChatPkgType type, KorvelDomino::Chat::BusinessReq req, int64_t reqid = 0);
  ChatPkg(ChatPkgType type, KorvelDomino::Chat::BusinessRes res, int64_t reqid = 0);
  ChatPkg(ChatPkgType type, int64_t reqid);

  void Retry() { ++retrytimes; }
  // The envelope chosen by packagetype, serialized and enciphered; empty (logged) when the
  // chat key or IV is missing or does not fit.
  Bytes GetBodyBytes() const;
  // The whole packet; sets bodylength. Empty when the body could not be made.
  Bytes GetBytes();

  uint8_t appid = 1;
  uint8_t version = 1;
  int64_t reqid = 0;
  uint8_t retrytimes = 0;
  uint8_t packagetype = 0;
  uint8_t msgtype = 0;
  int32_t bodylength = 0;
  KorvelDomino::Chat::BusinessReq bodyReq;
  KorvelDomino::Chat::BusinessRes bodyRes;
  uint8_t encoding = 0;
  int32_t crc = 0;
};

// A packet as received, after its bounds were checked.
struct ReceivedChatPkg {
  int64_t reqid = 0;
  uint8_t msgtype = 0;
  std::vector<uint8_t> body;
  bool checksumMatches = false;
};

// Reads a received packet. Shorter than 22 bytes, a negative body length or a body running
// past the end gives none with an error line, before anything else is read. A checksum that
// does not match is logged and the packet is still handed on.
std::optional<ReceivedChatPkg> ReadChatPkg(const std::vector<uint8_t>& frame);

}  // namespace Game::Hall
