#pragma once
// The Ludo room of LudoTest with its real table window: the window's template from the
// content (with the board, its pieces and the seats' dice it nests) opened by the game manager
// through the window manager, in place of the recording table. The room's managers are the
// window's own: its dice and the board's piece manager. The user's voice goes to a recording
// adapter; sounds are recorded by path.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/voice/amg_ctrl.h"
#include "engine/math.h"
#include "games/ludo/ludo_fixture.h"
#include "games/ludo/ui_ludo.h"

namespace engine {
class EventSystem;
class GameObject;
class Texture2D;
}  // namespace engine

namespace ludotabletest {

namespace L = KorvelDomino::Ludo;
namespace Dic = KorvelDomino::Dictionary;

// The voice adapter of the room: the user's own microphone and the muted watchers.
class RecordingVoice : public AmgCtrl {
 public:
  void EnableLocalAudio(bool open, bool) override { localAudio.push_back(open); }
  void MuteWatchingAudioStream(const std::string& id) override { mutedWatchers.push_back(id); }
  std::vector<bool> localAudio;
  std::vector<std::string> mutedWatchers;
};

class LudoTableTest : public ludonettest::LudoTest {
 public:
  static constexpr const char* kWindowFolder = "Assets/GameData/Ludo/Prefabs/Window/";

 protected:
  void SetUp() override;
  void TearDown() override;

  // The window template as the content holds it; `editTemplate` may change it before packing.
  std::function<void(nlohmann::json&)> editTemplate;

  // The login with the user's colour, the room state with these players (id, colour) and the
  // spectators, which opens the table, their colours, then the room state of the running
  // game; then the frames until the table shows.
  void Seat(L::ChessMapArea userColour, const std::vector<std::pair<int32_t, L::ChessMapArea>>& others,
            Dic::GameType gameType = Dic::Normal, const std::vector<int32_t>& spectators = {});

  Game::Ludo::UILudo* table() const { return Game::Ludo::UILudo::Inst; }
  // The window's element under "UIContent/UILudo", null when absent.
  engine::GameObject* Node(const std::string& path) const;
  bool Shown(const std::string& path) const;
  // The element's centre on the screen.
  engine::Vector2 ScreenOf(const std::string& path) const;
  engine::Vector2 ScreenOfWorld(const engine::Vector3& world) const;
  // A tap through the event system on the element's centre, or on a screen point.
  void Tap(const std::string& path);
  void TapAt(engine::Vector2 screen);
  // Frames of game time.
  void Wait(float seconds, float dt = 1.0f / 30.0f);

  RecordingVoice* voice = nullptr;
  engine::EventSystem* es = nullptr;
  // Sounds played through the UI hook, by path, with the game time.
  std::vector<std::pair<float, std::string>> sounds;

 private:
  std::function<void(const std::string&, int32_t, float)> savedSound_;
};

// The screen pixel at a screen point (origin bottom left).
engine::Color32 PixelAt(const engine::Texture2D& shot, engine::Vector2 p);
// Whether the pixel is close to the colour (each channel within `slack`).
bool Near(engine::Color32 a, engine::Color32 b, int slack = 24);

}  // namespace ludotabletest
