// The chat packet on the wire, checked byte by byte with zlib's CRC-32 and OpenSSL's AES,
// and the reader's bounds on what the server sends.
#include "social/chat/private/chat_pkg.h"

#include <gtest/gtest.h>

#include <string>

#include "social/private/chat_keys.h"
#include "support/log_capture.h"

namespace {

using Game::Hall::ChatPkg;
using Game::Hall::ChatPkgType;
using Game::Hall::ReadChatPkg;
namespace Chat = KorvelDomino::Chat;

// Takes packets apart and builds them by hand, so the client's writer and reader are held to the
// layout itself. Two bytes of 1 come first, then the reqid in eight bytes from offset 2, a zero,
// the package type at 11, the packet type at 12, the body length in four bytes from 13 and the
// body from 17. An encoding byte and a four-byte checksum end it, which makes 22 bytes around the
// body. Numbers have their highest byte first: Big reads them here, and ServerPacket writes them
// for the reader's test.
std::uint64_t Big(const std::vector<std::uint8_t>& b, size_t at, int n) {
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

// Package type 1 is a request built from a BusinessReq, without a reqid; 2 is an acknowledgement,
// built from a BusinessRes and carrying the reqid it answers.
struct Case {
  const char* name;
  ChatPkgType type;
  int packagetype;
  std::int64_t reqid;
  std::string inner;  // the envelope's body
};

TEST(ChatPkgTest, PacketsAreLaidOutEncipheredAndChecksummedAsTheServerReadsThem) {
  // The packets are enciphered with the keys from the settings, so these must be in place before
  // the first one is built.
  chattest::ScopedChatKeys keys;
  Chat::Auth auth;
  auth.set_uid(1001);
  auth.set_token("tok");
  // The bytes of the large reqid all differ, so a swapped byte or a cut to 32 bits would show.
  const Case cases[] = {
      {"auth", ChatPkgType::Auth, 1, 0, auth.SerializeAsString()},
      {"heartbeat", ChatPkgType::Beat, 1, 0, Chat::Heartbeat().SerializeAsString()},
      {"acknowledgement", ChatPkgType::Chat, 2, 258, Chat::Empty().SerializeAsString()},
      {"acknowledgement of a large reqid", ChatPkgType::Chat, 2, 0x0102030405060708LL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string envelope;
    std::vector<std::uint8_t> bytes;
    if (c.packagetype == 1) {
      Chat::BusinessReq req;
      req.set_msghead(c.type == ChatPkgType::Auth ? 1000 : 2000);
      req.set_body(c.inner);
      envelope = req.SerializeAsString();
      ChatPkg pkg(c.type, req);
      bytes = pkg.GetBytes();
      EXPECT_EQ(static_cast<size_t>(pkg.bodylength) + 22, bytes.size());
    } else {
      Chat::BusinessRes res;
      res.set_body(c.inner);
      envelope = res.SerializeAsString();
      ChatPkg pkg(c.type, res, c.reqid);
      bytes = pkg.GetBytes();
    }
    ASSERT_GE(bytes.size(), 22u);
    const size_t n = static_cast<size_t>(Big(bytes, 13, 4));
    ASSERT_EQ(n + 22, bytes.size());
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(static_cast<std::int64_t>(Big(bytes, 2, 8)), c.reqid);
    EXPECT_EQ(bytes[10], 0);
    EXPECT_EQ(bytes[11], c.packagetype);
    EXPECT_EQ(bytes[12], static_cast<std::uint8_t>(c.type));
    EXPECT_EQ(bytes[17 + n], 0) << "encoding";
    // The checksum covers the header, the body and the encoding byte.
    EXPECT_EQ(Big(bytes, 18 + n, 4), chattest::ZCrc(bytes.data(), 18 + n));
    // The same sum without the encoding byte must differ, which proves that the byte is covered.
    EXPECT_NE(Big(bytes, 18 + n, 4), chattest::ZCrc(bytes.data(), 17 + n));
    // A whole number of blocks that opens to the envelope.
    EXPECT_EQ(n % 16, 0u);
    // The cipher's padding adds 1 to 16 bytes, so even an empty envelope fills a block and the
    // body is never empty.
    EXPECT_GE(n, 16u);
    const std::string body(bytes.begin() + 17, bytes.begin() + 17 + static_cast<long>(n));
    EXPECT_EQ(chattest::Decipher(body), envelope);
  }
}

TEST(ChatPkgTest, AnAcknowledgementOfReqid258CarriesItBigEndianAndAnEmptyEnvelopeIsOneBlock) {
  chattest::ScopedChatKeys keys;
  Chat::BusinessRes res;
  ChatPkg pkg(ChatPkgType::Chat, res, 258);
  const auto bytes = pkg.GetBytes();
  ASSERT_EQ(bytes.size(), 16u + 22u);
  const std::vector<std::uint8_t> reqid(bytes.begin() + 2, bytes.begin() + 10);
  // 258 is 1 * 256 + 2, hence 1 and 2 in the last two places.
  EXPECT_EQ(reqid, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 1, 2}));
  EXPECT_EQ(Big(bytes, 13, 4), 16u);
}

// The body goes in as given, not enciphered: the reader hands it on as it came, and deciphering is
// no part of this test.
std::vector<std::uint8_t> ServerPacket(std::uint8_t type, std::int64_t reqid, const std::string& body) {
  std::vector<std::uint8_t> out{1, 1};
  for (int i = 7; i >= 0; --i) out.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(reqid) >> (8 * i)) & 0xFF));
  out.push_back(0);
  out.push_back(1);
  out.push_back(type);
  const auto n = static_cast<std::uint32_t>(body.size());
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>((n >> (8 * i)) & 0xFF));
  out.insert(out.end(), body.begin(), body.end());
  out.push_back(0);
  // Taken over everything written so far, encoding byte included, and so before its own four bytes
  // are added.
  const std::uint32_t crc = chattest::ZCrc(out.data(), out.size());
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>((crc >> (8 * i)) & 0xFF));
  return out;
}

TEST(ChatPkgTest, AReceivedPacketIsReadWithinItsBoundsOrDroppedWithALogLine) {
  const std::vector<std::uint8_t> good = ServerPacket(3, 77, "hello body");
  testsupport::LogCapture log;
  auto read = ReadChatPkg(good);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->reqid, 77);
  EXPECT_EQ(read->msgtype, 3);
  EXPECT_EQ(std::string(read->body.begin(), read->body.end()), "hello body");
  EXPECT_TRUE(read->checksumMatches);

  // Changes the length field alone; the body and the checksum stay those of the good packet.
  auto withLength = [&](std::uint32_t n) {
    auto b = good;
    for (int i = 0; i < 4; ++i) b[13 + static_cast<size_t>(i)] = static_cast<std::uint8_t>((n >> (8 * (3 - i))) & 0xFF);
    return b;
  };
  struct Bad {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // The good packet has a 10-byte body and is 32 bytes long. 21 bytes are one short of an empty
  // packet, a length of 11 claims one byte too many, and 0x7FFFFFFF plus 22 no longer fits a
  // signed 32-bit number.
  const Bad bad[] = {
      {"empty", {}},
      {"21 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 21)},
      {"negative length", withLength(0x80000000u)},
      {"length -1", withLength(0xFFFFFFFFu)},
      {"body past the end", withLength(11)},
      {"cut before the checksum", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"huge length", withLength(0x7FFFFFFFu)},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    // Cleared for each case, so every bad packet has to write its own line.
    log.Clear();
    EXPECT_FALSE(ReadChatPkg(b.bytes).has_value());
    EXPECT_TRUE(log.Contains("ChatReceive: dropped a packet"));
  }

  // A checksum that does not match is said, and the packet still handed on.
  auto flipped = good;
  // Flipping bits with a value other than zero always changes the byte, whatever the checksum was.
  flipped.back() ^= 0x55;
  log.Clear();
  auto kept = ReadChatPkg(flipped);
  ASSERT_TRUE(kept.has_value());
  EXPECT_FALSE(kept->checksumMatches);
  EXPECT_TRUE(log.Contains("checksum"));
}

}  // namespace
