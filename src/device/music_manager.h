#pragma once
// Background music and short sound effects of the whole client. One music source and a
// fixed pool of effect sources on one object kept across scene loads; the player's music and
// sound switches are saved preferences. While the player sits at a Ludo table, or in a
// Domino table's voice channel, effects (and table music) go to the effect player of the
// running voice engine instead, as files under the persistent data folder.
//
//   MusicManager::Instance()->PlaySound(SoundDefine::my_turn);
//   MusicManager::Instance()->PlayMusicFade("Assets/GameData/GameHall/Sounds/bgm_hall", 1.5f);
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/anim/audio.h"
#include "engine/object.h"

enum class WorldEnum : int32_t;

namespace Trelm::AssetFramework {
class GameSoundConfig;
}

// One pooled effect source and the priority of what it plays (-1 when it was taken idle).
struct AudioSourceInfo {
  engine::AudioSource* source = nullptr;
  int32_t priority = -1;
};

// Sound names for PlaySound, each below "Assets/GameData/", and the window click's full path.
struct SoundDefine {
  static constexpr const char* ClickPath = "Assets/GameData/Sounds/click";
  static constexpr const char* Sounds = "Sounds";
  static constexpr const char* bgm_hall = "Sounds/bgm_hall";
  static constexpr const char* bgm_viproom = "Sounds/bgm_viproom";
  static constexpr const char* dice_roll = "Sounds/dice_roll";
  static constexpr const char* my_turn = "Sounds/my_turn";
  static constexpr const char* opp_turn = "Sounds/opp_turn";
  static constexpr const char* click = "Sounds/click";
  static constexpr const char* emoji_send = "Sounds/emoji_send";
  static constexpr const char* token_move = "Sounds/token_move";
  static constexpr const char* huythoat = "Sounds/huythoat";
  static constexpr const char* pass = "Sounds/pass";
  static constexpr const char* ping = "Sounds/ping";
  static constexpr const char* ludo_win = "Sounds/ludo_win";
  static constexpr const char* round_end = "Sounds/round_end";
  static constexpr const char* fill_card = "Sounds/fill_card";
  static constexpr const char* play_card = "Sounds/play_card";
  static constexpr const char* last_sec = "Sounds/last_sec";
  static constexpr const char* select = "Sounds/select";
  static constexpr const char* token_arrive = "Sounds/token_arrive";
  static constexpr const char* exp_add = "Sounds/exp_add";
  static constexpr const char* levelup = "Sounds/levelup";
  static constexpr const char* bonus = "Sounds/bonus";
  static constexpr const char* rewards = "Sounds/rewards";
  static constexpr const char* token_kill = "Sounds/token_kill";
  static constexpr const char* magic_rocket = "Sounds/magic_rocket";
  static constexpr const char* magic_dice = "Sounds/magic_dice";
  static constexpr const char* token_stop = "Sounds/token_stop";
  static constexpr const char* invitation = "Sounds/invitation";
  static constexpr const char* skinunlock = "Sounds/skinunlock";
  static constexpr const char* skinswitch = "Sounds/skinswitch";
  static constexpr const char* bgm_domino = "Sounds/bgm_domino";
  static constexpr const char* ludo_lose = "Sounds/ludo_lose";
  static constexpr const char* domino_fail = "Sounds/domino_fail";
  static constexpr const char* chest = "Sounds/chest";
  static constexpr const char* filter = "Sounds/filter";
};

class MusicManager : public MonoSingleton<MusicManager> {
 public:
  static constexpr int PoolSize = 10;
  static constexpr const char* MusicTag = "MusicTag";
  static constexpr const char* SoundTag = "SoundTag";
  static constexpr int OpenMusic = 0;
  static constexpr int CloseMusic = 1;
  static constexpr int OpenSound = 0;
  static constexpr int CloseSound = 1;
  // The asset root of PlaySound names, the bonus sound that always plays locally, and the
  // click cooldown.
  static constexpr const char* kSoundRoot = "Assets/GameData/";
  static constexpr const char* kBonusPath = "Assets/GameData/GameHall/Sounds/bonus";
  static constexpr const char* kClickCooldownKey = "clickSoundEffect";
  static constexpr float kClickCooldownSeconds = 0.1f;
  // Sources playing above this priority are never cut for a new sound.
  static constexpr int32_t kMaxReplaceablePriority = 1000;

  // Makes the window framework's click sound (UIHooks::playSound) play through the manager.
  static void Install();

  // Asset path -> clip; an entry is kept also when the load gave nothing.
  std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> clipCache;
  std::vector<AudioSourceInfo> sourcePool;
  float soundVolume = 1.0f;
  float musicVolume = 0.5f;
  std::shared_ptr<Trelm::AssetFramework::GameSoundConfig> soundConfig;
  static inline engine::Weak<engine::AudioSource> musicSource;

  void OnAwake();

  void PlaySound(const std::string& name);
  void PlaySoundByPath(const std::string& path, int32_t priority, float volume);
  void PlaySoundByAgoraEngine(const std::string& name);
  void PlayMusic(const std::string& path);
  void PlayMusicFade(const std::string& path, float seconds);
  void PlayMusicEffect(const std::string& name);
  void StopMusic();
  void StopSoundByPath(const std::string& path);
  void OnSoundChanged(bool on);
  void OnMusicChanged(bool on);

  bool Soundstate() const;
  bool MusicState() const;

  std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& path);
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, int32_t priority, float volume);
  // The pooled source for a new effect: the first idle one (its priority set to -1), else
  // the playing one of lowest priority up to kMaxReplaceablePriority (the last of equals);
  // null when every source plays above that.
  AudioSourceInfo* GetAudioSource();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnWorldCreated(WorldEnum world);
  void LogNoFreeSource() const;
  // Persistent data folder + "/" + the configured relative path; empty for unknown names.
  std::string ConfiguredFile(const std::string& name) const;
  // The voice-engine route of table music; nothing while music is switched off.
  void PlayTableMusic(const std::string& path);
};
