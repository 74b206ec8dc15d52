#pragma once
// The window fixture with the content's sounds packed into a bundle of their own, the sound
// player's click hook installed, and a voice adapter that records the files handed to the
// voice engine's effect player. The own user id is 5.
#include <string>
#include <vector>

#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "device/music_manager.h"
#include "device/voice/amg_ctrl.h"
#include "device/voice/voice_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "support/packed_content.h"
#include "ui/window_fixture.h"

namespace devicetest {

// The first SDK's adapter, recording effect files instead of reaching the SDK.
class RecordingVoice : public AmgCtrl {
 public:
  std::vector<std::string> effects;
  void PlayEffect(const std::string& path) override { effects.push_back(path); }
};

class SoundTest : public uiframeworktest::WindowTest {
 protected:
  static constexpr const char* kBgmHall = "Assets/GameData/GameHall/Sounds/bgm_hall";
  static constexpr const char* kBgmDomino = "Assets/GameData/Domino/Sounds/bgm_domino";
  static constexpr const char* kDiceRoll = "Assets/GameData/Ludo/Sounds/dice_roll";
  static constexpr const char* kCardPlay = "Assets/GameData/Domino/Sounds/card_play";
  static constexpr const char* kClick = "Assets/GameData/Sounds/click";
  static constexpr const char* kBonus = "Assets/GameData/GameHall/Sounds/bonus";

  SoundTest() {
    TimeHelper::ClearCooldowns();
    VoiceManager::Instance().ResetState();
    for (const char* p : {kBgmHall, kBgmDomino, kDiceRoll, kCardPlay, kClick, kBonus})
      CopyContent(std::string(p) + ".mp3");
    CopyContent("Assets/GameData/Ludo/Sounds/my_turn.mp3");
    extraBundles = R"({"name": "sounds", "assets": ["Assets/GameData/Sounds/", "Assets/GameData/GameHall/Sounds/",
                        "Assets/GameData/Ludo/Sounds/", "Assets/GameData/Domino/Sounds/"]})";
  }
  ~SoundTest() override {
    VoiceManager::Instance().ResetState();
    TimeHelper::ClearCooldowns();
  }

  void StartSound(const std::vector<uiframeworktest::TemplateSpec>& windows = {}) {
    Start(windows);
    MusicManager::Install();
    voice = engine::GameObject::Create("Voice")->AddComponent<RecordingVoice>();
    manager = MusicManager::Instance();
  }

  // The voice engine's copies of the configured sounds, as the hot update leaves them.
  void WriteVoiceFiles() {
    for (const char* rel : {"Ludo/dice_roll.mp3", "Ludo/my_turn.mp3", "Domino/card_play.mp3", "Domino/bgm_domino.mp3",
                            "Common/click.mp3"})
      testsupport::WriteFileBytes(VoiceFile(rel), "sound");
  }
  static std::string VoiceFile(const std::string& relativePath) {
    return engine::Application::persistentDataPath + "/" + relativePath;
  }

  // Sources of the pool that are playing now.
  int Playing() const {
    int n = 0;
    for (const auto& info : manager->sourcePool) n += info.source->isPlaying() ? 1 : 0;
    return n;
  }

  RecordingVoice* voice = nullptr;
  MusicManager* manager = nullptr;
};

}  // namespace devicetest
