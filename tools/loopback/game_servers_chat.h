#pragma once
// The private-chat server as a script on the WebSockets of its own LoopbackService. It reads
// every binary message as a chat packet (big-endian header, enciphered envelope, CRC-32 over
// header, body and encoding byte), checked with zlib and OpenSSL directly rather than with
// the client's helpers: it records the auth packets (answered with a status code), the
// heartbeats (answered with a status code, or not at all) and the acknowledgements of pushes
// by their reqid, and it pushes messages to every open socket as plain envelopes. Packets
// that do not read are recorded as problems. Safe from any thread; the script runs on the
// service's thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loopback/loopback_service.h"
#include "net/protocol/chat.pb.h"

namespace loopback {

struct ChatServerOptions {
  // The chat key and IV (16 characters each) the client enciphers with.
  std::string key;
  std::string iv;
  // The status code of the auth and heartbeat answers (1000: success).
  std::int32_t authCode = 1000;
  std::int32_t beatCode = 1000;
  bool answerBeats = true;
};

// One packet as the server read it.
struct ChatPacketRecord {
  int connection = 0;  // 1-based, in handshake order
  std::uint8_t appid = 0, version = 0, retrytimes = 0, packagetype = 0, msgtype = 0, encoding = 0;
  std::int64_t reqid = 0;
  std::int32_t bodylength = 0;
  size_t size = 0;
  bool checksumMatches = false;
  // The deciphered envelope (a BusinessReq for packagetype 1, else a BusinessRes).
  std::string envelope;
};

class ChatServer {
 public:
  ChatServer(LoopbackService& service, ChatServerOptions options);

  void SetOptions(ChatServerOptions options);
  std::vector<ChatPacketRecord> Packets() const;
  // The inner Auth of every auth packet, in order.
  std::vector<KorvelDomino::Chat::Auth> Auths() const;
  // The connection of each auth packet, in order.
  std::vector<int> AuthConnections() const;
  size_t Beats() const;
  // The reqid of every acknowledgement, in order.
  std::vector<std::int64_t> Acks() const;
  int Connections() const;
  std::vector<std::string> Problems() const;

  // A push of messages to every open socket, with this reqid.
  void Push(const KorvelDomino::Chat::PushMessages& push, std::int64_t reqid);
  // Raw bytes to every open socket (malformed packets).
  void PushRaw(std::string bytes);

  // A packet as the server sends it: the envelope in plain protocol-buffers bytes.
  static std::string Packet(std::uint8_t msgtype, std::uint8_t packagetype, std::int64_t reqid, const std::string& body);

  struct State;

 private:
  std::shared_ptr<State> state_;
  LoopbackService& service_;
};

}  // namespace loopback
