/*
 * Builds the packets private chat sends and takes apart those it receives. Sending works from the
 * inside out: the envelope picked by packagetype is serialized and enciphered, its size goes into
 * the header, and the checksum comes last because it covers all bytes before it. Reading proves
 * the bounds first, then copies the fields and the body out of the frame.
 */
#include "social/chat/private/chat_pkg.h"

#include <exception>

#include "assets/crc32.h"
#include "core/app_config.h"
#include "core/crypto/encryption_helper.h"
#include "engine/log.h"

namespace Game::Hall {

namespace {

// Most significant byte first: 258 in 4 bytes becomes 0, 0, 1, 2.
void PutBig(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// The caller must have made sure that at + bytes stays within the input; no bound is checked here.
uint64_t GetBig(const std::vector<uint8_t>& in, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | in[at + static_cast<size_t>(i)];
  return v;
}

}  // namespace

std::string ChatPkgTypeName(uint8_t type) {
  switch (type) {
    case 1: return "Auth";
    case 2: return "Beat";
    case 3: return "Chat";
    default: return std::to_string(type);
  }
}

ChatPkg::ChatPkg(ChatPkgType type, KorvelDomino::Chat::BusinessReq req, int64_t id)
    : reqid(id), packagetype(1), msgtype(static_cast<uint8_t>(type)), bodyReq(std::move(req)) {}

ChatPkg::ChatPkg(ChatPkgType type, KorvelDomino::Chat::BusinessRes res, int64_t id)
    : reqid(id), packagetype(2), msgtype(static_cast<uint8_t>(type)), bodyRes(std::move(res)) {}

// packagetype stays 0 in this form, and GetBodyBytes treats any value but 1 as a response.
ChatPkg::ChatPkg(ChatPkgType type, int64_t id) : reqid(id), msgtype(static_cast<uint8_t>(type)) {}

ChatPkg::Bytes ChatPkg::GetBodyBytes() const {
  const std::string plain = packagetype == 1 ? bodyReq.SerializeAsString() : bodyRes.SerializeAsString();
  try {
    return EncryptionHelper::Instance().AesEncryptBytes(Bytes(plain.begin(), plain.end()), AppConfig::PChatPublicKey(),
                                                        AppConfig::PChatPublicIV());
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("ChatPkg: the body could not be enciphered: ") + e.what());
    return {};
  }
}

ChatPkg::Bytes ChatPkg::GetBytes() {
  const Bytes body = GetBodyBytes();
  // With PKCS #7 padding even an empty envelope enciphers to 16 bytes, so an empty body means a
  // failure and no header is built around it.
  if (body.empty()) return {};
  bodylength = static_cast<int32_t>(body.size());
  Bytes out;
  out.reserve(body.size() + kFrameOverhead);
  out.push_back(appid);
  out.push_back(version);
  PutBig(out, static_cast<uint64_t>(reqid), 8);
  out.push_back(retrytimes);
  out.push_back(packagetype);
  out.push_back(msgtype);
  PutBig(out, static_cast<uint32_t>(bodylength), 4);
  out.insert(out.end(), body.begin(), body.end());
  out.push_back(encoding);
  PutBig(out, Trelm::AssetFramework::Crc32::GetCrc32(std::span<const uint8_t>(out.data(), out.size())), 4);
  return out;
}

std::optional<ReceivedChatPkg> ReadChatPkg(const std::vector<uint8_t>& frame) {
  if (frame.size() < ChatPkg::kFrameOverhead) {
    engine::Debug::LogError("ChatReceive: dropped a packet of " + std::to_string(frame.size()) +
                            " bytes, shorter than a header");
    return std::nullopt;
  }
  const auto length = static_cast<int32_t>(static_cast<uint32_t>(GetBig(frame, 13, 4)));
  // The size check above keeps this subtraction from wrapping below zero. A frame of 30 bytes
  // leaves room for a body of at most 8, so 9 is refused.
  if (length < 0 || static_cast<uint64_t>(length) > frame.size() - ChatPkg::kFrameOverhead) {
    engine::Debug::LogError("ChatReceive: dropped a packet of " + std::to_string(frame.size()) +
                            " bytes announcing a body of " + std::to_string(length) + " bytes");
    return std::nullopt;
  }
  ReceivedChatPkg pkg;
  pkg.reqid = static_cast<int64_t>(GetBig(frame, 2, 8));
  pkg.msgtype = frame[12];
  pkg.body.assign(frame.begin() + ChatPkg::kHeaderSize, frame.begin() + ChatPkg::kHeaderSize + length);
  // The 1 is the encoding byte: with a body of 8 the checksum covers 26 bytes and is itself read
  // at offset 26.
  const size_t covered = ChatPkg::kHeaderSize + static_cast<size_t>(length) + 1;
  const auto sent = static_cast<uint32_t>(GetBig(frame, covered, 4));
  pkg.checksumMatches =
      sent == Trelm::AssetFramework::Crc32::GetCrc32(std::span<const uint8_t>(frame.data(), covered));
  if (!pkg.checksumMatches)
    engine::Debug::LogWarning("ChatReceive: the checksum of a " + ChatPkgTypeName(pkg.msgtype) +
                              " packet does not match its bytes");
  return pkg;
}

}  // namespace Game::Hall
