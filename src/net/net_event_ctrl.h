#pragma once
// The listener tables the game connection routes received frames to, by message type:
// HallNetEvnentCtrl takes hall frames (hallMsg, login, logout and any other type without a
// table); GameNetEventCtrl every frame of type gameMsg (common game and friend-room
// commands); DominoNetEventCtrl every Domino frame before the Domino room connection's own
// handling, keyed by plain numbers so that Domino commands and the hall's table-task commands
// share it (the numbers in use do not collide); QiuQiuNetEventCtrl the QiuQiu frames, keyed by
// QQMsgId, and LudoNetEventCtrl the Ludo game detail, keyed by number.
#include <cstdint>
#include <string>

#include "net/proto_listener_table.h"
#include "net/protocol/commands.h"

class HallNetEvnentCtrl : public ProtoListenerTable<HallNetEvnentCtrl, KorvelDomino::Dictionary::Command> {
 public:
  static std::string KeyText(KorvelDomino::Dictionary::Command command) { return protocol::CommandName(command); }
};

class GameNetEventCtrl : public ProtoListenerTable<GameNetEventCtrl, KorvelDomino::Dictionary::Command> {
 public:
  static std::string KeyText(KorvelDomino::Dictionary::Command command) { return protocol::CommandName(command); }
};

class DominoNetEventCtrl : public ProtoListenerTable<DominoNetEventCtrl, std::int32_t> {
  using Base = ProtoListenerTable<DominoNetEventCtrl, std::int32_t>;

 public:
  static std::string KeyText(std::int32_t key) { return std::to_string(key); }

  static void AddListener(KorvelDomino::Domino::DominoCommand command, ProtoListener listener) {
    Base::AddListener(command, std::move(listener));
  }
  static void AddListener(KorvelDomino::Dictionary::Command command, ProtoListener listener) {
    Base::AddListener(command, std::move(listener));
  }
  static void RemoveListener(KorvelDomino::Domino::DominoCommand command) { Base::RemoveListener(command); }
  static void RemoveListener(KorvelDomino::Dictionary::Command command) { Base::RemoveListener(command); }
  static bool HasListener(KorvelDomino::Domino::DominoCommand command) { return Base::HasListener(command); }
  static bool HasListener(KorvelDomino::Dictionary::Command command) { return Base::HasListener(command); }
};

// Keyed by QQMsgId; its duplicate line names the command by its plain name.
class QiuQiuNetEventCtrl : public ProtoListenerTable<QiuQiuNetEventCtrl, KorvelDomino::QiuQiu::QQMsgId> {
 public:
  static std::string KeyText(KorvelDomino::QiuQiu::QQMsgId key) { return protocol::CommandName(key); }
};

class LudoNetEventCtrl : public ProtoListenerTable<LudoNetEventCtrl, std::int32_t> {
 public:
  static std::string KeyText(std::int32_t key) { return protocol::CommandName(protocol::CommandSet::Ludo, key); }
};
