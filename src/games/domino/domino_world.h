#pragma once
// The Domino world's own managers (the world itself is declared with the other game worlds in
// hall/game_worlds.h; its steps are installed here) and the installation of the Domino table
// into the connection and the hall.
#include <cstdint>
#include <memory>

#include "core/world.h"

namespace KorvelDomino::Domino {
class EnterRoomRsp;
class RoomInfo;
}  // namespace KorvelDomino::Domino

namespace Game::Domino {

class DominoDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}

  // The room of the entry answer that started this world.
  std::shared_ptr<const KorvelDomino::Domino::RoomInfo> StartRoomInfo;
  // The action announced for the end of the current game (IntendManipulationType).
  int32_t intendType = 0;
  void SetStartGameData(const KorvelDomino::Domino::EnterRoomRsp& rsp);
};

class DominoResultDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}
};

class DominoResultMsgMgr : public IMsgBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override {}
  DominoResultDataMgr* dataMgr = nullptr;
};

class DominoLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override;
};

// Fills the Domino world's steps, routes the connection's Domino frames to DominoNet, makes
// the shared table data and gives the hall what it hands the Domino table. Once at start-up
// (again after the hall's hooks were reset).
void InstallDomino();
// The Domino world's class table never drops out of a static link.
void LinkDominoWorld();

}  // namespace Game::Domino
