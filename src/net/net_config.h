#pragma once
// The game and chat server addresses in use, the TLS switch and the server clock offset, and
// the plain records that carry server addresses inside answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// SocketErrorData, the socket-error table's row, is the configuration tables' own.
#include "assets/config/config_data.h"

class NetConfig {
 public:
  // Host of the game server in use (no scheme) and its port; set by sign-in and by every
  // reconnect attempt.
  static inline std::string hallIp;
  static inline std::int32_t hallPort = 0;
  // Chat server address (host and path, no scheme), from the chat token answer.
  static inline std::string chatServerUrl;
  // WebSocket addresses use wss:// when set. Off is honoured only for loopback hosts: every
  // other address is wss:// with verification whatever this says.
  static inline bool useWss = true;
  // Server clock minus local clock, in milliseconds.
  static inline double serverTimeDiff = 0;
  // Limits of a connection's receive queue (handled 50 a second, and not at all while the
  // game is paused). A message past either limit closes the link, so the normal reconnect runs.
  static inline std::size_t receiveQueueMaxMessages = 5000;
  static inline std::size_t receiveQueueMaxBytes = std::size_t{32} << 20;
};

// A Domino room server address; nothing in the client sets or reads it.
class DominoNetConfig {
 public:
  static inline std::string host;
  static inline std::int32_t port = 0;
};

struct AlternateAddress {
  std::string host;  // may carry a leading "ws://"
  std::int32_t port = 0;
};

// The server part of the login answer.
struct zkModel {
  std::string host;
  std::int32_t port = 0;
  std::int32_t onlineNum = 0;
  std::int32_t type = 0;
  std::int32_t level = 0;
  std::string backupAddress;
  std::vector<AlternateAddress> alternateAddress;
};

struct ServerModelData {
  std::string host;
  std::string port;
  std::string type;
  std::string level;
};

struct JServerModel {
  ServerModelData data;
  std::int32_t resultCode = 0;
  std::string resultMsg;
};

// JSON mapping by core::ReadField: members missing from the text keep their defaults; a member
// of the wrong kind or out of its field's range throws nlohmann::json::exception.
void from_json(const nlohmann::json& j, AlternateAddress& v);
void from_json(const nlohmann::json& j, zkModel& v);
void from_json(const nlohmann::json& j, ServerModelData& v);
void from_json(const nlohmann::json& j, JServerModel& v);
void to_json(nlohmann::json& j, const AlternateAddress& v);
