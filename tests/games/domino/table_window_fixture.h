#pragma once
// The Domino table with its real window: the window's template from the content (with the
// templates it nests) stands in for the recording table of the room tests, over the same
// loopback room. The user's voice goes to a recording adapter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/voice/amg_ctrl.h"
#include "games/domino/domino_fixture.h"
#include "games/domino/ui_domino.h"

namespace dominotest {

// The voice adapter of the room: keeps each switch of the user's own microphone.
class RecordingVoice : public AmgCtrl {
 public:
  void EnableLocalAudio(bool open, bool flag) override {
    (void)flag;
    localAudio.push_back(open);
  }
  std::vector<bool> localAudio;
};

class TableWindowTest : public DominoTest {
 protected:
  static constexpr const char* kWindowFolder = "Assets/GameData/Domino/Prefabs/Window/";

  TableWindowTest() { realTable = true; }
  void SetUp() override;
  void TearDown() override;

  // The window template as the content holds it; `edit` may change it before it is packed.
  std::function<void(nlohmann::json&)> editTemplate;

  // Enters a room of the kind with the user at seat 0 and another player, and waits a frame.
  void EnterTable(Dic::RoomType type = Dic::RoomGold, D::GameStatus status = D::Prepare);
  Game::Domino::UIDomino* table() const { return Game::Domino::UIDomino::Inst; }
  // The window's element under its content, null when absent.
  engine::GameObject* Node(const std::string& path) const;
  bool Shown(const std::string& path) const;
  // A tap through the event system at the middle of the component's rectangle on screen.
  void Tap(const engine::Component* c);

  RecordingVoice* voice = nullptr;
};

}  // namespace dominotest
