// The sound player on the fake clock: the pool of ten effect sources and its priorities, the
// click cooldown, the saved switches, the routes to the voice engine at the tables, music
// with and without fade, and what stops it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "assets/hotupdate/hot_updater_manage.h"
#include "device/sound_fixture.h"
#include "engine/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "ui/framework/ui_manager.h"

namespace devicetest {

// A game world of the tests: its class name makes it the Domino area.
class DominoWorld : public World {};
// A pop-up with one button.
class SoundPopup : public Trelm::UIFramwork::WindowBase {};

}  // namespace devicetest

KORVEL_WORLD_CLASSES(devicetest::DominoWorld);

namespace devicetest {
namespace {

// The test matches this text behind "name：MusicManager", so the leading space and the full-width
// punctuation are part of it.
constexpr const char* kDropped = " 音频优先级过低且音源池无空闲音频，无法正常播放！";

class MusicTest : public SoundTest {
 protected:
  // Every pooled source busy with the long hall music at `priority`.
  void FillPool(int32_t priority) {
    // Emptying each source first gives the ten calls below an idle source apiece, so a row is not
    // held to the priorities that the row before left in the pool.
    for (auto& info : manager->sourcePool) info.source->SetClip(nullptr);
    for (int i = 0; i < MusicManager::PoolSize; ++i) manager->PlaySoundByPath(kBgmHall, priority, 1.0f);
    // A failed ASSERT returns from this helper only, so the calling test still runs on with a pool
    // that is not full.
    ASSERT_EQ(Playing(), MusicManager::PoolSize);
  }
  // Clips are compared by address. That works because Clip() asks the manager's own GetAudioClip,
  // which must hand back the same object that the player put on the source.
  engine::AudioClip* ClipOf(int index) const { return manager->sourcePool[index].source->clip().get(); }
  engine::AudioClip* Clip(const char* path) { return manager->GetAudioClip(path).get(); }
};

TEST_F(MusicTest, ABusyPoolCutsTheLastSourceOfLowestPriorityOrDropsTheSound) {
  StartSound();
  struct Case {
    const char* what;
    int32_t busy;
    int32_t next;
    // Index of the source expected to change hands. The value -1 matches no index in the loop
    // below, so such a row expects all ten sources untouched and one log line.
    int reused;  // -1: dropped
  } cases[] = {
      {"equal priority takes the tenth", 5, 5, 9},
      {"lower priority is dropped", 5, 4, -1},
      {"higher priority takes the tenth", 5, 6, 9},
      {"every source above 1000: no candidate", 1001, 5000, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FillPool(c.busy);
    // Cleared after the pool is filled, so the count at the end of the row covers the one sound
    // under test.
    log.Clear();
    // With 5 busy and 5 asked, index 9 must end with the bonus clip at priority 5 while 0 to 8
    // keep the hall music. With 5 busy and 4 asked nothing moves. Sources at 1001 are not up for
    // replacement, so even 5000 is turned away.
    manager->PlaySoundByPath(kBonus, c.next, 1.0f);
    for (int i = 0; i < MusicManager::PoolSize; ++i) {
      const bool isReused = i == c.reused;
      EXPECT_EQ(ClipOf(i), isReused ? Clip(kBonus) : Clip(kBgmHall)) << i;
      EXPECT_EQ(manager->sourcePool[i].priority, isReused ? c.next : c.busy) << i;
      EXPECT_TRUE(manager->sourcePool[i].source->isPlaying()) << i;
    }
    EXPECT_EQ(log.Count(std::string("name：MusicManager") + kDropped), c.reused < 0 ? 1u : 0u);
  }
}

TEST_F(MusicTest, AnIdleSourceIsTakenFirstAndAClipThatEndedFreesItsSource) {
  StartSound();
  FillPool(5);
  manager->sourcePool[3].source->Stop();
  // Stop() acts on the engine's source and no frame runs before this call, so the 5 that FillPool
  // stored is replaced by -1 within the lookup itself. The returned pointer is the pool's own
  // entry, not a copy.
  AudioSourceInfo* idle = manager->GetAudioSource();
  ASSERT_EQ(idle, &manager->sourcePool[3]);
  EXPECT_EQ(idle->priority, -1);
  // Even a sound below every busy priority gets the idle source.
  manager->PlaySoundByPath(kBonus, 0, 1.0f);
  EXPECT_EQ(ClipOf(3), Clip(kBonus));
  EXPECT_EQ(manager->sourcePool[3].priority, 0);

  // The bonus clip (0.5 s) ends on the clock; the hall music (3 s) does not.
  Run(0.6f);
  EXPECT_FALSE(manager->sourcePool[3].source->isPlaying());
  EXPECT_EQ(Playing(), MusicManager::PoolSize - 1);
  // Priority 1 is below the 5 of the nine sources still playing, so this sound can only start on
  // the one that the ended clip freed.
  manager->PlaySoundByPath(kDiceRoll, 1, 1.0f);
  EXPECT_EQ(ClipOf(3), Clip(kDiceRoll));
  EXPECT_TRUE(manager->sourcePool[3].source->isPlaying());
}

TEST_F(MusicTest, WindowClicksPassTheCooldownOncePerTenthOfASecond) {
  StartSound();
  struct Case {
    float apart;
    int playing;
  } cases[] = {{0.05f, 1}, {0.15f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.apart);
    // The cooldown outlives a row. Without this, the second row's first click would come 0.05 s
    // after the first row's accepted click, be refused, and leave one source playing where two are
    // expected.
    TimeHelper::ClearCooldowns();
    for (auto& info : manager->sourcePool) info.source->SetClip(nullptr);
    manager->PlaySoundByPath(kClick, 5, 1.0f);
    Run(c.apart, 0.01f);
    manager->PlaySoundByPath(kClick, 5, 1.0f);
    // The 2 also needs the first click's clip to last beyond 0.15 s, because only sources still
    // running are counted.
    EXPECT_EQ(Playing(), c.playing);
  }
}

TEST_F(MusicTest, AWindowButtonClickPlaysTheClickAtPriorityFiveAndFullVolume) {
  // The click below goes to (480, 270), the middle of this screen. Change the size and the click
  // point together, or the click misses the button.
  engine::Screen::width = 960;
  engine::Screen::height = 540;
  StartSound({uiframeworktest::TemplateSpec("SoundPopup").Root(R"({"type": "GraphicRaycaster"})")
                  .Panel(uiframeworktest::ButtonJson("SoundButton"))});
  auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* window = ui().PopUpWindow<SoundPopup>();
  ASSERT_NE(window, nullptr);
  engine::Button* button = window->FindButton("SoundButton");
  ASSERT_NE(button, nullptr);
  int clicked = 0;
  window->AddButtonClickListener(button, [&] { ++clicked; });
  Run(0.5f);
  es->InjectClick({480, 270});
  // Checked before the pool: it shows that the click reached the button, so a silent pool then
  // means a missing sound and not a missed click. The listener itself only counts.
  ASSERT_EQ(clicked, 1);
  ASSERT_EQ(Playing(), 1);
  EXPECT_EQ(ClipOf(0), Clip(kClick));
  EXPECT_EQ(manager->sourcePool[0].priority, 5);
  EXPECT_FLOAT_EQ(manager->sourcePool[0].source->volume(), 1.0f);
}

TEST_F(MusicTest, SoundOffRunsLocalEffectsSilentlyStartsNothingAtTheLudoTableAndSurvivesARestart) {
  StartSound();
  WriteVoiceFiles();
  manager->OnSoundChanged(false);
  EXPECT_FALSE(manager->Soundstate());
  manager->PlaySoundByPath(kBonus, 5, 1.0f);
  // A switched-off sound still takes a pooled source and its priority; only the volume is 0.
  ASSERT_EQ(Playing(), 1);
  EXPECT_EQ(manager->sourcePool[0].priority, 5);
  EXPECT_FLOAT_EQ(manager->sourcePool[0].source->volume(), 0.0f);

  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  manager->PlaySoundByPath(kDiceRoll, 5, 1.0f);
  EXPECT_TRUE(voice->effects.empty());
  // The 1 is the silent bonus from above, as no time has passed. The dice sound started neither in
  // the voice engine nor on a second source.
  EXPECT_EQ(Playing(), 1);
  WorldManager::curWorldEnum = WorldEnum::HallWorld;

  Restart();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicManager::SoundTag), MusicManager::CloseSound);
  // The player is fetched anew after the restart and the old pointer is not used again. The volume
  // of 0 must come from the saved switch, and the music switch, which was not touched, must still
  // read on.
  MusicManager* again = MusicManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->Soundstate());
  EXPECT_FLOAT_EQ(again->soundVolume, 0.0f);
  EXPECT_TRUE(again->MusicState());
}

TEST_F(MusicTest, MusicSwitchedOffRunsMutedAndIsHeardWithoutRestartWhenSwitchedOn) {
  StartSound();
  manager->OnMusicChanged(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicManager::MusicTag), MusicManager::CloseMusic);
  manager->PlayMusic(kBgmHall);
  engine::AudioSource* music = MusicManager::musicSource.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  // isPlaying() and EffectiveVolume() are checked together: the clip runs on its clock while
  // nothing is heard.
  EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.0f);
  Run(1.0f);
  const float before = music->time();
  EXPECT_GT(before, 0.5f);
  manager->OnMusicChanged(true);
  EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.5f);
  EXPECT_EQ(music->clip().get(), Clip(kBgmHall));
  // The position had passed 0.5 s while muted. A player that started the clip again on switching
  // on would be back near 0 and fail here.
  EXPECT_GE(music->time(), before);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicManager::MusicTag), MusicManager::OpenMusic);
}

TEST_F(MusicTest, EffectsGoToTheVoiceEngineAtTheLudoTableAndInADominoVoiceChannel) {
  StartSound();
  WriteVoiceFiles();
  struct Case {
    const char* what;
    WorldEnum world;
    bool inChannel;
    const char* path;
    const char* voiceFile;  // null: played locally
  } cases[] = {
      {"Domino outside a channel", WorldEnum::DominoWorld, false, kCardPlay, nullptr},
      {"Domino inside a channel", WorldEnum::DominoWorld, true, kCardPlay, "Domino/card_play.mp3"},
      {"Ludo table", WorldEnum::LudoWorld, false, kDiceRoll, "Ludo/dice_roll.mp3"},
      {"bonus at the Ludo table", WorldEnum::LudoWorld, false, kBonus, nullptr},
      {"bonus in a Domino channel", WorldEnum::DominoWorld, true, kBonus, nullptr},
      {"hall in a channel", WorldEnum::HallWorld, true, kDiceRoll, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty pool makes source 0 the next one taken, which is why the local rows can look at
    // index 0 alone.
    for (auto& info : manager->sourcePool) info.source->SetClip(nullptr);
    voice->effects.clear();
    WorldManager::curWorldEnum = c.world;
    // The voice manager is shared between rows, so each row sets the channel state, also when it
    // is false.
    VoiceManager::Instance().SetInChannel(c.inChannel);
    manager->PlaySoundByPath(c.path, 5, 1.0f);
    if (c.voiceFile) {
      EXPECT_EQ(voice->effects, std::vector<std::string>{VoiceFile(c.voiceFile)});
      EXPECT_EQ(Playing(), 0);
    } else {
      EXPECT_TRUE(voice->effects.empty());
      EXPECT_EQ(ClipOf(0), Clip(c.path));
    }
  }
}

TEST_F(MusicTest, AMissingVoiceFileIsLoggedAndStillHandedOnWhileAnUnknownNameDoesNothing) {
  StartSound();
  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  manager->PlaySoundByPath(kDiceRoll, 5, 1.0f);
  // WriteVoiceFiles is not called in this test, so the list knows the name but the file is not on
  // disk. The path is expected once in the voice engine and once in an error line.
  const std::string file = VoiceFile("Ludo/dice_roll.mp3");
  EXPECT_EQ(voice->effects, std::vector<std::string>{file});
  EXPECT_EQ(log.Count(engine::LogType::Error, "该音效路径不存在：" + file), 1u);

  voice->effects.clear();
  log.Clear();
  // Three ways in with a name that the list lacks. They must end before the file check, otherwise
  // the "path does not exist" error would be counted below.
  manager->PlaySoundByPath("Assets/GameData/Ludo/Sounds/no_such_sound", 5, 1.0f);
  manager->PlaySoundByAgoraEngine("no_such_sound");
  manager->PlayMusicEffect("no_such_sound");
  EXPECT_TRUE(voice->effects.empty());
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  EXPECT_EQ(Playing(), 0);
}

TEST_F(MusicTest, TableMusicGoesToTheVoiceEngineOnlyWhileMusicIsOn) {
  StartSound();
  WriteVoiceFiles();
  struct Case {
    const char* what;
    WorldEnum world;
    bool musicOn;
    bool fade;
    bool handedOn;
  } cases[] = {
      {"Domino, plain", WorldEnum::DominoWorld, true, false, true},
      {"Domino, music off", WorldEnum::DominoWorld, false, false, false},
      {"Ludo, fade", WorldEnum::LudoWorld, true, true, true},
      {"Ludo, fade, music off", WorldEnum::LudoWorld, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    voice->effects.clear();
    WorldManager::curWorldEnum = c.world;
    // Set in each row before playing, since the switch keeps its value from the row before.
    manager->OnMusicChanged(c.musicOn);
    if (c.fade) {
      manager->PlayMusicFade(kBgmDomino, 1.5f);
    } else {
      manager->PlayMusic(kBgmDomino);
    }
    EXPECT_EQ(voice->effects.size(), c.handedOn ? 1u : 0u);
    if (c.handedOn) {
      EXPECT_EQ(voice->effects[0], VoiceFile("Domino/bgm_domino.mp3"));
    }
    // The local music source stays still in the rows with music off too. This differs from the
    // hall, where switched-off music runs muted.
    EXPECT_FALSE(MusicManager::musicSource->isPlaying());
  }
}

TEST_F(MusicTest, FadeInReachesHalfVolumeOverItsTimeWithTheDefaultEasing) {
  StartSound();
  manager->PlayMusicFade(kBgmHall, 1.5f);
  engine::AudioSource* music = MusicManager::musicSource.Get();
  ASSERT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  Frame(0.0f);  // the tween starts moving in the frame after the one that made it
  Run(0.75f);
  // Out-quad at half time: 1 - (1 - 0.5)^2 = 0.75 of the way.
  EXPECT_NEAR(music->volume(), 0.5f * 0.75f, 0.01f);
  // 0.75 s and 0.8 s make 1.55 s, just past the fade's 1.5 s, so the volume must stand exactly at
  // its end value.
  Run(0.8f);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_TRUE(music->loop);
}

TEST_F(MusicTest, CreatingOrDestroyingAWorldStopsTheMusic) {
  StartSound();
  manager->PlayMusic(kBgmHall);
  ASSERT_TRUE(MusicManager::musicSource->isPlaying());
  WorldManager::CreateWorld<DominoWorld>();
  EXPECT_FALSE(MusicManager::musicSource->isPlaying());
  World* table = WorldManager::DefaultGameWorld;
  ASSERT_NE(table, nullptr);

  // Back to the hall by hand: at the Domino table PlayMusic goes to the voice engine, and the
  // assertion that the local source plays would fail.
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  manager->PlayMusic(kBgmHall);
  ASSERT_TRUE(MusicManager::musicSource->isPlaying());
  WorldManager::DestroyWorld<DominoWorld>(table, false, true);
  // The music is checked after both calls, so the test does not fix which of the two stops it.
  WorldManager::ReleaseDestroyed();
  EXPECT_FALSE(MusicManager::musicSource->isPlaying());
}

TEST_F(MusicTest, AFailedClipIsNotLoadedAgainAndStopSoundByPathClearsTheFirstMatchOnly) {
  StartSound();
  const std::string missing = "Assets/GameData/Sounds/not_there";
  manager->PlaySoundByPath(missing, 5, 1.0f);
  // The count comes first because operator[] on the next line would insert a null entry by itself
  // and pass even if the failure had not been cached.
  ASSERT_EQ(manager->clipCache.count(missing), 1u);
  EXPECT_EQ(manager->clipCache[missing], nullptr);
  // The first failure may log; this count is the mark that a second load would push up. Stopping
  // the failed path must stay quiet as well.
  const size_t loadLines = log.Count(engine::LogType::Error);
  manager->PlaySoundByPath(missing, 5, 1.0f);
  manager->StopSoundByPath(missing);
  EXPECT_EQ(log.Count(engine::LogType::Error), loadLines);
  EXPECT_EQ(Playing(), 0);

  manager->PlaySoundByPath(kBonus, 5, 1.0f);
  manager->PlaySoundByPath(kBonus, 5, 1.0f);
  manager->PlaySoundByPath(kDiceRoll, 5, 1.0f);
  // Sources 0 and 1 both hold the bonus clip. Only 0 loses it, and 1 plays on.
  manager->StopSoundByPath(kBonus);
  EXPECT_EQ(ClipOf(0), nullptr);
  EXPECT_EQ(ClipOf(1), Clip(kBonus));
  EXPECT_TRUE(manager->sourcePool[1].source->isPlaying());
  EXPECT_EQ(ClipOf(2), Clip(kDiceRoll));
}

TEST_F(MusicTest, TheSoundListFindsNamesExactlyAndAnUnreadableListIsLogged) {
  StartSound();
  ASSERT_NE(manager->soundConfig, nullptr);
  EXPECT_EQ(manager->soundConfig->GetSoundPath("dice_roll"), "Ludo/dice_roll.mp3");
  // The lookup is case-sensitive, and a miss gives an empty string rather than an error.
  EXPECT_EQ(manager->soundConfig->GetSoundPath("Dice_roll"), "");
  EXPECT_EQ(manager->soundConfig->GetSoundPath(""), "");

  // A packaged list that does not read: the manager logs it and plays its own sources.
  testsupport::TempDir packaged;
  // The whole resource folder is copied so that the list, cut off in the middle of a key on the
  // next line, is the only thing that differs.
  std::filesystem::copy(engine::Resources::Root(), packaged.path(), std::filesystem::copy_options::recursive);
  testsupport::WriteFileBytes(packaged.path() / "GameSoundConfig.asset", R"({"$type": "GameSoundConfig", "m_Sound)");
  engine::Resources::SetRoot(packaged.path());
  // The old manager must be gone before Instance() is called, or the new root would not be read.
  // The root is switched first for the same reason.
  engine::Object::DestroyImmediate(manager->gameObject());
  log.Clear();
  MusicManager* fresh = MusicManager::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->soundConfig, nullptr);
  EXPECT_TRUE(log.Contains("GameSoundConfig does not load"));
  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  fresh->PlaySoundByPath(kDiceRoll, 5, 1.0f);
  // Without a list no name leads to a voice file, so at the Ludo table the dice sound is not
  // handed to the voice engine.
  EXPECT_TRUE(voice->effects.empty());
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  fresh->PlaySoundByPath(kBonus, 5, 1.0f);
  EXPECT_TRUE(fresh->sourcePool[0].source->isPlaying());
  // The root is process-wide state, so the default goes back for the tests that follow.
  engine::Resources::SetRoot(engine::Resources::DefaultPackagedFolder() / "Resources");
}

}  // namespace
}  // namespace devicetest
