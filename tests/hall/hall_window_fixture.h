#pragma once
// The signed-in hall with its hall window on screen, the windows of later features registered
// under their real class names as recording stand-ins, and the hall window's hook table served
// from plain fields the tests set. The hall login's own start-up sequence has played out when
// a test starts; Reshow() shows the window again and runs its sequence.
#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hall/hall_fixture.h"
#include "hall/hall_window.h"
#include "hall/hall_window_hooks.h"

namespace halltest {

class HallWindowTest : public SignedInHallTest {
 protected:
  // The feature windows the hall window opens, by their class names.
  static const std::vector<std::string>& FeatureWindows();

  void SetUp() override;
  void TearDown() override;

  Game::Hall::HallWindow* hall() const;
  Game::Hall::HallWindowDataComponent* d() const { return hall()->dataComponent(); }
  // Hides and shows the hall window, then runs past the start of its pop-up sequence.
  void Reshow(float run = 0.35f);
  // Hides every feature window that is open (which lets the pop-up stack go on).
  void CloseFeatureWindows();

  // What each opened feature window was handed, in order.
  struct Opened {
    std::string name;
    std::any arg;
  };
  std::vector<Opened> opened;
  std::vector<std::string> OpenedNames() const;
  void ForgetOpened() { opened.clear(); }

  // The hook table's answers.
  std::optional<std::vector<int32_t>> activities;
  std::optional<std::string> serverDate;
  std::map<int32_t, int32_t> redPoints;
  int32_t sevenCount = 0, dailyCount = 0;
  bool activityLoggedOut = false;
  std::map<std::pair<int32_t, int32_t>, Game::Hall::OperationsInfo> operations;
  std::optional<Game::Hall::PassRedPoint> pass;
  bool needsHelp = false;
  bool friendRoomReady = false;
  bool discountFormLoads = true;
};

}  // namespace halltest
