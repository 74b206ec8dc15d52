/*
 * Routes each sound request either to local audio sources or to the voice engine's effect player,
 * depending on the current world and voice channel. Local effects take a cached clip and a pooled
 * source, whose recorded priority decides later whether it may be cut; music has one looping
 * source of its own. The voice-engine route turns names into files through the packaged sound
 * list. OnAwake must run before anything plays, since it creates the sources and applies the saved
 * switches.
 */
#include "device/music_manager.h"

#include <filesystem>

#include "assets/assets_manager.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "device/voice/voice_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/tween/shortcuts.h"
#include "ui/framework/ui_hooks.h"

using Trelm::AssetFramework::GameSoundConfig;

namespace {

// "Assets/GameData/Sounds/click" gives "click"; a name without a slash comes back unchanged.
std::string LastComponent(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void MusicManager::Install() {
  Trelm::UIFramwork::UIHooks::playSound = [](const std::string& path, int32_t priority, float volume) {
    // The manager is looked up at each call, so a click is silently ignored while there is no
    // instance.
    if (MusicManager* m = MusicManager::Instance()) m->PlaySoundByPath(path, priority, volume);
  };
}

void MusicManager::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  OnAwake();
}

void MusicManager::OnAwake() {
  engine::GameObject* go = gameObject();
  musicSource = go->AddComponent<engine::AudioSource>();
  if (auto* music = musicSource.Get()) music->playOnAwake = false;
  sourcePool.clear();
  for (int i = 0; i < PoolSize; ++i) {
    auto* source = go->AddComponent<engine::AudioSource>();
    if (source) source->playOnAwake = false;
    // A source that could not be added still takes a slot, which is why the loops over the pool
    // test the pointer.
    sourcePool.push_back(AudioSourceInfo{source, -1});
  }
  soundConfig = engine::Resources::Load<GameSoundConfig>("GameSoundConfig");
  if (!soundConfig) Debuger::Error("MusicManager: the packaged sound list GameSoundConfig does not load");
  // Feeding the saved switches through the change handlers sets the mute and the effect volume. It
  // has to follow the creation of musicSource, or the mute would have nothing to act on.
  OnMusicChanged(MusicState());
  OnSoundChanged(Soundstate());
  WorldManager::OnCreateWorldSuccessListener().Add(
      engine::Delegate<void(WorldEnum)>(this, &MusicManager::OnWorldCreated));
}

void MusicManager::OnDestroy() {
  // Without this the world event would keep a delegate to a destroyed object.
  WorldManager::OnCreateWorldSuccessListener().Remove(
      engine::Delegate<void(WorldEnum)>(this, &MusicManager::OnWorldCreated));
}

void MusicManager::OnWorldCreated(WorldEnum) { StopMusic(); }

// A missing preference reads as OpenSound, so sound is on until the player switches it off.
bool MusicManager::Soundstate() const { return engine::PlayerPrefs::GetInt(SoundTag, OpenSound) == OpenSound; }
bool MusicManager::MusicState() const { return engine::PlayerPrefs::GetInt(MusicTag, OpenMusic) == OpenMusic; }

void MusicManager::PlaySound(const std::string& name) { PlaySoundByPath(kSoundRoot + name, 5, 1.0f); }

void MusicManager::PlaySoundByPath(const std::string& path, int32_t priority, float volume) {
  // PlaySound("Sounds/click") builds this same path, so it shares the 0.1 s cooldown.
  if (path == SoundDefine::ClickPath && TimeHelper::IsInCooldown(kClickCooldownKey, kClickCooldownSeconds)) return;
  if (path != kBonusPath &&
      (WorldManager::IsLudoWorld() || (WorldManager::IsDominoWorld() && VoiceManager::Instance().IsInChannel()))) {
    // Priority and volume are dropped on this route, and only the last path component is looked up
    // in the sound list.
    PlaySoundByAgoraEngine(LastComponent(path));
    return;
  }
  PlayClip(GetAudioClip(path), priority, volume);
}

std::string MusicManager::ConfiguredFile(const std::string& name) const {
  const std::string relativePath = soundConfig ? soundConfig->GetSoundPath(name) : std::string();
  if (relativePath.empty()) return {};
  return engine::Application::persistentDataPath + "/" + relativePath;
}

void MusicManager::PlaySoundByAgoraEngine(const std::string& name) {
  const std::string file = ConfiguredFile(name);
  if (file.empty() || !(soundVolume > 0)) return;
  std::error_code ec;
  // A missing file is only logged, and its path still goes to the voice engine. The error_code
  // overload keeps exists from throwing.
  if (!std::filesystem::exists(file, ec)) Debuger::Error("该音效路径不存在：{0}", file);
  VoiceManager::Instance().PlayEffect(file);
}

void MusicManager::PlayMusicEffect(const std::string& name) {
  const std::string file = ConfiguredFile(name);
  if (!file.empty()) VoiceManager::Instance().PlayEffect(file);
}

// The table's music goes to the voice engine once; with music switched off nothing is
// handed on, since the voice engine has no mute of its own for it.
void MusicManager::PlayTableMusic(const std::string& path) {
  if (!MusicState()) return;
  PlayMusicEffect(LastComponent(path));
}

void MusicManager::PlayMusic(const std::string& path) {
  if (WorldManager::IsLudoWorld() || WorldManager::IsDominoWorld()) {
    PlayTableMusic(path);
    return;
  }
  auto clip = GetAudioClip(path);
  engine::AudioSource* music = musicSource.Get();
  // Tested before Stop, so a path that loads nothing leaves the current music running.
  if (!clip || !music) return;
  music->Stop();
  music->SetClip(clip);
  music->SetVolume(musicVolume);
  music->loop = true;
  music->Play();
}

void MusicManager::PlayMusicFade(const std::string& path, float seconds) {
  if (WorldManager::IsLudoWorld()) {
    PlayTableMusic(path);
    return;
  }
  auto clip = GetAudioClip(path);
  engine::AudioSource* music = musicSource.Get();
  if (!clip || !music) return;
  music->Stop();
  music->SetClip(clip);
  // Starts silent; the tween then raises the volume to musicVolume, 0.5 by default, over
  // `seconds`.
  music->SetVolume(0.0f);
  music->loop = true;
  engine::TweenVolume(music, musicVolume, seconds);
  music->Play();
}

void MusicManager::StopMusic() {
  if (engine::AudioSource* music = musicSource.Get(); music && music->isPlaying()) music->Stop();
}

void MusicManager::StopSoundByPath(const std::string& path) {
  auto clip = GetAudioClip(path);
  for (auto& info : sourcePool) {
    // Only the first source holding the clip is cleared; a second one playing the same clip goes
    // on.
    if (info.source && info.source->clip() == clip) {
      info.source->SetClip(nullptr);
      return;
    }
  }
}

void MusicManager::OnSoundChanged(bool on) {
  // PlayClip reads this when an effect starts, so effects already playing keep their volume.
  soundVolume = on ? 1.0f : 0.0f;
  engine::PlayerPrefs::SetInt(SoundTag, on ? OpenSound : CloseSound);
}

void MusicManager::OnMusicChanged(bool on) {
  if (engine::AudioSource* music = musicSource.Get()) music->mute = !on;
  engine::PlayerPrefs::SetInt(MusicTag, on ? OpenMusic : CloseMusic);
}

std::shared_ptr<engine::AudioClip> MusicManager::GetAudioClip(const std::string& path) {
  if (auto it = clipCache.find(path); it != clipCache.end()) return it->second;
  auto clip = AssetsManager::Instance().LoadAudio(path);
  // A null clip is cached too, so a path that failed once is not loaded again.
  clipCache.emplace(path, clip);
  return clip;
}

AudioSourceInfo* MusicManager::GetAudioSource() {
  for (auto& info : sourcePool) {
    if (info.source && !info.source->isPlaying()) {
      info.priority = -1;
      return &info;
    }
  }
  AudioSourceInfo* candidate = nullptr;
  int32_t lowest = kMaxReplaceablePriority;
  for (auto& info : sourcePool) {
    // With all sources busy at priorities 5, 3 and 3, the third is chosen: `<=` lets a later equal
    // replace an earlier one.
    if (info.source && info.priority <= lowest) {
      lowest = info.priority;
      candidate = &info;
    }
  }
  return candidate;
}

void MusicManager::LogNoFreeSource() const {
  Debuger::Log("name：{0} 音频优先级过低且音源池无空闲音频，无法正常播放！", gameObject()->name());
}

void MusicManager::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, int32_t priority, float volume) {
  if (!clip) return;
  AudioSourceInfo* info = GetAudioSource();
  // With every source busy above the replaceable priorities there is no candidate at all.
  if (!info || info->priority > priority) {
    LogNoFreeSource();
    return;
  }
  engine::AudioSource* source = info->source;
  // With sound switched off the effect still runs at volume 0 and occupies its source.
  source->SetVolume(soundVolume == 1.0f ? volume : soundVolume);
  source->Stop();
  source->SetClip(clip);
  source->Play();
  info->priority = priority;
}
