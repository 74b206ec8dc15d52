#pragma once
// The listener tables of the game plane: GameNetEventCtrl takes every frame of type gameMsg
// (common game and friend-room commands); DominoNetEventCtrl takes every Domino frame before
// the Domino room connection's own handling, keyed by plain numbers so that Domino commands
// and the hall's table-task commands share it (the numbers in use do not collide).
#include <cstdint>
#include <string>

#include "net/proto_listener_table.h"
#include "net/protocol/commands.h"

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
