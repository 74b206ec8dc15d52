/*
 * Takes each binary WebSocket message apart as a chat packet, records it, and answers auths and
 * heartbeats. Pushes travel the other way, through the service to the sockets. The service's
 * handlers and the accessors share one State behind one mutex, and the accessors hand back copies.
 * Incoming bodies are deciphered with the configured key and IV, while outgoing ones are built in
 * plain form by Packet.
 */
#include "loopback/game_servers_chat.h"

#include <map>
#include <mutex>

#include <openssl/evp.h>
#include <zlib.h>

namespace loopback {

namespace Chat = KorvelDomino::Chat;

// Everything here except the mutex itself is read and written with mu held, because the handlers
// run on the service's thread while callers use the accessors from theirs.
struct ChatServer::State {
  mutable std::mutex mu;
  ChatServerOptions options;
  std::vector<ChatPacketRecord> packets;
  std::vector<Chat::Auth> auths;
  // Grows together with auths, so the same index in both lists means the same packet.
  std::vector<int> authConnections;
  std::vector<std::int64_t> acks;
  size_t beats = 0;
  std::vector<std::string> problems;
  // Keyed by the peer's address and never erased; a later peer at the same address overwrites the
  // entry with its own number.
  std::map<const WsPeer*, int> connectionOf;
  int connections = 0;
};

namespace {

// Big-endian read: the bytes 01 02 give 258. The caller must make sure that at + bytes lies inside
// s. The unsigned char cast keeps bytes from 0x80 up from being sign-extended over the higher
// bits.
std::uint64_t Big(const std::string& s, size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  return v;
}

// The inverse of Big, highest byte first: 300 in 4 bytes is appended as 00 00 01 2C.
void PutBig(std::string& out, std::uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// AES-128-CBC with PKCS #7; false when the cipher text does not open.
bool Decipher(const std::string& in, const std::string& key, const std::string& iv, std::string& out) {
  // OpenSSL takes bare pointers and reads 16 bytes from each, so shorter strings would be read
  // past their end.
  if (key.size() != 16 || iv.size() != 16) return false;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  // One block more than the input, since DecryptUpdate may write up to a block beyond the input
  // length.
  out.assign(in.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  // The chain stops at the first failing step. The final call checks the padding and writes after
  // the n1 bytes already produced, which is where a wrong key usually shows.
  const bool ok =
      EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(iv.data())) == 1 &&
      EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n1,
                        reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) == 1 &&
      EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return false;
  // Cuts the buffer to the real plain text: 20 bytes enciphered into 32 come back as n1 = 16 and
  // n2 = 4.
  out.resize(static_cast<size_t>(n1 + n2));
  return true;
}

std::string StatusAnswer(std::int32_t code) {
  Chat::BusinessRes res;
  res.mutable_status()->set_code(code);
  return res.SerializeAsString();
}

}  // namespace

// Lays out a 17-byte header (appid, version, reqid in 8 bytes, retrytimes, packagetype, msgtype,
// body length in 4), the body, an encoding byte and a 4-byte CRC. A 10-byte body therefore makes a
// 32-byte packet. The message handler reads the same offsets.
std::string ChatServer::Packet(std::uint8_t msgtype, std::uint8_t packagetype, std::int64_t reqid,
                               const std::string& body) {
  std::string out;
  out.push_back(1);
  out.push_back(1);
  PutBig(out, static_cast<std::uint64_t>(reqid), 8);
  out.push_back(0);
  out.push_back(static_cast<char>(packagetype));
  out.push_back(static_cast<char>(msgtype));
  PutBig(out, static_cast<std::uint32_t>(body.size()), 4);
  out += body;
  out.push_back(0);
  // Computed after the encoding byte is appended because the sum covers it too; only the CRC
  // itself is left out.
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()));
  PutBig(out, static_cast<std::uint32_t>(crc), 4);
  return out;
}

ChatServer::ChatServer(LoopbackService& service, ChatServerOptions options)
    : state_(std::make_shared<State>()), service_(service) {
  state_->options = std::move(options);
  // The handlers hold a weak reference, so they do not keep State alive and do nothing once the
  // ChatServer is gone.
  std::weak_ptr<State> weak = state_;
  service.OnWsConnect([weak](WsPeer& peer) {
    auto st = weak.lock();
    if (!st) return;
    std::lock_guard lock(st->mu);
    st->connectionOf[&peer] = ++st->connections;
  });
  service.OnWsMessage([weak](const WsMessage& m, WsPeer& peer) {
    auto st = weak.lock();
    if (!st) return;
    std::lock_guard lock(st->mu);
    if (m.text) {
      st->problems.push_back("a text message on the chat connection");
      return;
    }
    const std::string& d = m.data;
    ChatPacketRecord rec;
    auto it = st->connectionOf.find(&peer);
    rec.connection = it != st->connectionOf.end() ? it->second : 0;
    rec.size = d.size();
    // 22 is the size of a packet with an empty body (17 + 1 + 4). Below that the fixed header
    // offsets would run past the end. Such a message is noted as a problem but not added to
    // packets.
    if (d.size() < 22) {
      st->problems.push_back("a packet of " + std::to_string(d.size()) + " bytes");
      return;
    }
    rec.appid = static_cast<std::uint8_t>(d[0]);
    rec.version = static_cast<std::uint8_t>(d[1]);
    rec.reqid = static_cast<std::int64_t>(Big(d, 2, 8));
    rec.retrytimes = static_cast<std::uint8_t>(d[10]);
    rec.packagetype = static_cast<std::uint8_t>(d[11]);
    rec.msgtype = static_cast<std::uint8_t>(d[12]);
    // A length with its top bit set turns negative here and is refused by the next check.
    rec.bodylength = static_cast<std::int32_t>(static_cast<std::uint32_t>(Big(d, 13, 4)));
    // The length must match exactly: a body of 16 needs 38 bytes. The sign is tested before the
    // cast to size_t, and passing this check keeps the offsets based on n below in range.
    if (rec.bodylength < 0 || static_cast<size_t>(rec.bodylength) + 22 != d.size()) {
      st->problems.push_back("a packet of " + std::to_string(d.size()) + " bytes announcing " +
                             std::to_string(rec.bodylength));
      return;
    }
    const size_t n = static_cast<size_t>(rec.bodylength);
    rec.encoding = static_cast<std::uint8_t>(d[17 + n]);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(d.data()), static_cast<uInt>(18 + n));
    // A wrong checksum is only recorded; the packet is still deciphered and answered.
    rec.checksumMatches = static_cast<std::uint32_t>(crc) == static_cast<std::uint32_t>(Big(d, 18 + n, 4));
    if (!Decipher(d.substr(17, n), st->options.key, st->options.iv, rec.envelope)) {
      st->problems.push_back("a body that does not decipher");
      // Kept even though the body did not open, so its header fields and checksum result can still
      // be inspected.
      st->packets.push_back(rec);
      return;
    }
    st->packets.push_back(rec);
    if (rec.packagetype == 1) {
      Chat::BusinessReq req;
      if (!req.ParseFromString(rec.envelope)) {
        st->problems.push_back("a request envelope that does not parse");
        return;
      }
      if (rec.msgtype == 1) {
        Chat::Auth auth;
        // An auth that does not parse is still stored and answered, so each auth request adds one
        // entry to both lists.
        if (!auth.ParseFromString(req.body())) st->problems.push_back("an auth body that does not parse");
        st->auths.push_back(auth);
        st->authConnections.push_back(rec.connection);
        peer.SendBinary(Packet(1, 2, 0, StatusAnswer(st->options.authCode)));
      } else if (rec.msgtype == 2) {
        // Counted whether or not an answer goes out.
        ++st->beats;
        if (st->options.answerBeats) peer.SendBinary(Packet(2, 2, 0, StatusAnswer(st->options.beatCode)));
      } else {
        st->problems.push_back("a request of type " + std::to_string(rec.msgtype));
      }
    } else if (rec.packagetype == 2 && rec.msgtype == 3) {
      // Push sends msgtype 3 as package type 1; the client's acknowledgement comes back with the
      // same msgtype as package type 2.
      st->acks.push_back(rec.reqid);
    } else {
      st->problems.push_back("a packet of package type " + std::to_string(rec.packagetype));
    }
  });
}

// The handler reads the options under the same lock for every message, so new ones apply from the
// next message, on connections already open as well.
void ChatServer::SetOptions(ChatServerOptions options) {
  std::lock_guard lock(state_->mu);
  state_->options = std::move(options);
}

std::vector<ChatPacketRecord> ChatServer::Packets() const {
  std::lock_guard lock(state_->mu);
  return state_->packets;
}

std::vector<Chat::Auth> ChatServer::Auths() const {
  std::lock_guard lock(state_->mu);
  return state_->auths;
}

std::vector<int> ChatServer::AuthConnections() const {
  std::lock_guard lock(state_->mu);
  return state_->authConnections;
}

size_t ChatServer::Beats() const {
  std::lock_guard lock(state_->mu);
  return state_->beats;
}

std::vector<std::int64_t> ChatServer::Acks() const {
  std::lock_guard lock(state_->mu);
  return state_->acks;
}

int ChatServer::Connections() const {
  std::lock_guard lock(state_->mu);
  return state_->connections;
}

std::vector<std::string> ChatServer::Problems() const {
  std::lock_guard lock(state_->mu);
  return state_->problems;
}

// Takes no lock, since it uses nothing from State.
void ChatServer::Push(const Chat::PushMessages& push, std::int64_t reqid) {
  Chat::BusinessReq req;
  req.set_msghead(3000);
  req.set_body(push.SerializeAsString());
  service_.PushBinary(Packet(3, 1, reqid, req.SerializeAsString()));
}

// The bytes go out as given, with no header, length or checksum added.
void ChatServer::PushRaw(std::string bytes) { service_.PushBinary(std::move(bytes)); }

}  // namespace loopback
