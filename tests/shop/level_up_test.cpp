// Level-up against the signed-in hall: the saved level per player, the pop-up queued by the
// hall's rule and shown from its packed template, its clips on the fake clock, its close
// button clicked through the event system, and the pop-up on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window.h"
#include "hall/level_baseline.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "shop/levelup/lv_up_facade.h"
#include "screen_pixels.h"
#include "shop_fixture.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::LevelUpWindow;
using Game::Hall::LevelUpWindowDataComponent;
using Game::Hall::LvUpFacade;
using Trelm::UIFramwork::UIManager;

constexpr const char* kTemplate = "Assets/GameData/GameHall/Prefabs/Window/LevelUpWindow.prefab";

class LevelUpTest : public ShopTest {
 protected:
  void SetUp() override {
    if (withoutTemplate) {
      // Registered, but the bundles hold no template of that name.
    } else if (withoutStart) {
      // The packed template with its skeleton's "start" clip taken out.
      const auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) / kTemplate);
      auto j = nlohmann::json::parse(std::string(bytes.begin(), bytes.end()));
      auto& clips = SkeletonOf(j)["animations"];
      clips.erase(std::remove_if(clips.begin(), clips.end(), [](const auto& c) { return c["name"] == "start"; }),
                  clips.end());
      content.Write(kTemplate, j.dump());
    } else {
      CopyWindows({"LevelUpWindow"});
    }
    ShopTest::SetUp();
  }
  static nlohmann::json& SkeletonOf(nlohmann::json& node) {
    for (auto& c : node["components"])
      if (c["type"] == "SkeletonGraphic") return c;
    for (auto& child : node["children"]) {
      nlohmann::json& found = SkeletonOf(child);
      if (!found.is_null()) return found;
    }
    static nlohmann::json none;
    none = nullptr;
    return none;
  }

  static std::string Key() { return "LEVELDATA_" + std::to_string(kUserId); }
  static int32_t Saved() { return engine::PlayerPrefs::GetInt(Key(), 0); }
  LevelUpWindow* Window() const {
    auto* w = UIManager::Instance().GetWindw<LevelUpWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // Lets a queued window show (or not) and reports it.
  LevelUpWindow* Settle() {
    Run(0.2f);
    return Window();
  }
  bool CloseShown() const {
    LevelUpWindow* w = Window();
    return w && w->dataComponent()->CloseButton->gameObject()->activeInHierarchy();
  }
  std::shared_ptr<engine::TrackEntry> Track() const {
    LevelUpWindow* w = Window();
    engine::SkeletonGraphic* s = w ? w->dataComponent()->AniSkeletonAnimation.Get() : nullptr;
    return s && s->animationState() ? s->animationState()->GetCurrent(0) : nullptr;
  }
  std::string LevelText() const {
    LevelUpWindow* w = Window();
    return w ? w->dataComponent()->LevelText->text() : std::string("?");
  }

  // Saved 5, the player now at `level`: the facade's check, and the pop-up it queued.
  LevelUpWindow* LevelUpTo(int32_t level) {
    engine::PlayerPrefs::SetInt(Key(), 5);
    user()->SetLevel(level);
    LvUpFacade::CheckLevelUp();
    return Settle();
  }

  bool withoutStart = false;
  bool withoutTemplate = false;
};

TEST_F(LevelUpTest, TheSavedLevelDecidesOnceAndTheHallAndTheFacadeFollowOneRule) {
  struct Case {
    const char* name;
    int32_t saved, current;
    bool window;
  } cases[] = {
      {"first run", 0, 7, false},
      {"two levels up", 5, 7, true},
      {"same level", 7, 7, false},
      {"lower level", 9, 7, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.saved) engine::PlayerPrefs::SetInt(Key(), c.saved);
    else engine::PlayerPrefs::DeleteKey(Key());
    user()->SetLevel(c.current);
    LvUpFacade::CheckLevelUp();
    ASSERT_EQ(Settle() != nullptr, c.window);
    // Shown: the newest level, saved as it shows; the next check shows nothing.
    EXPECT_EQ(Saved(), c.current);
    if (c.window) {
      EXPECT_EQ(LevelText(), std::to_string(c.current));
      EXPECT_EQ(Window()->level(), c.current);
      Window()->Close();
      ASSERT_EQ(Settle(), nullptr);
      // The hall's own check reads the same saved level.
      EXPECT_FALSE(Game::Hall::LevelBaseline::Check(*user()));
      LvUpFacade::CheckLevelUp();
      EXPECT_EQ(Settle(), nullptr);
    }
  }
  // Queued behind another pop-up, the window shows the level of the moment it shows, and the
  // level is saved only then.
  Game::Hall::BankruptFacade::PopUpBankruptWindow(0, 3, 20000, 1000, {}, 0);
  ASSERT_TRUE(Until([] { return UIManager::Instance().GetWindw<Game::Hall::BankruptWindow>() != nullptr; }));
  user()->SetLevel(8);
  EXPECT_TRUE(Game::Hall::LevelBaseline::Check(*user()));
  EXPECT_EQ(Settle(), nullptr);
  EXPECT_EQ(Saved(), 7);
  user()->SetLevel(9);
  UIManager::Instance().GetWindw<Game::Hall::BankruptWindow>()->Collect();
  ASSERT_NE(Settle(), nullptr);
  EXPECT_EQ(LevelText(), "9");
  EXPECT_EQ(Saved(), 9);
  Window()->Close();
  Settle();

  // The start-up routing's save before a direct game entry is the facade's.
  user()->SetLevel(12);
  Game::Hall::HallHooks::saveLevelBaseline();
  EXPECT_EQ(Saved(), 12);
  LvUpFacade::SaveLevel();
  EXPECT_EQ(Saved(), 12);
}

// The hall window's start-up pop-up queue reaches the real pop-up through the same rule.
TEST_F(LevelUpTest, TheHallsStartUpQueueShowsThePopUpOnce) {
  auto* hall = UIManager::Instance().GetWindw<Game::Hall::HallWindow>();
  ASSERT_NE(hall, nullptr);
  engine::PlayerPrefs::SetInt(Key(), 5);
  user()->SetLevel(7);
  hall->StartPopSequence();
  ASSERT_TRUE(Until([&] { return Window() != nullptr; }));
  EXPECT_EQ(LevelText(), "7");
  EXPECT_EQ(Saved(), 7);
  Window()->Close();
  Settle();
  hall->StartPopSequence();
  EXPECT_EQ(Settle(), nullptr);
}

// Another player on the same phone keeps a level of their own.
TEST_F(LevelUpTest, TheSavedLevelBelongsToThePlayer) {
  engine::PlayerPrefs::SetInt("LEVELDATA_1002", 3);
  user()->SetLevel(7);
  LvUpFacade::CheckLevelUp();
  EXPECT_EQ(Settle(), nullptr);
  EXPECT_EQ(Saved(), 7);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVELDATA_1002", 0), 3);
}

TEST_F(LevelUpTest, TheCloseButtonWaitsForTheStartClipThenTheLoopRunsAndTheWindowClosesSixSecondsLater) {
  ASSERT_NE(LevelUpTo(7), nullptr);
  ASSERT_NE(Track(), nullptr);
  EXPECT_EQ(Track()->AnimationName(), "start");
  EXPECT_FALSE(Track()->loop);
  EXPECT_FALSE(CloseShown());
  EXPECT_TRUE(Window()->dataComponent()->levelupTrans->activeSelf());
  // The template's "start" lasts 1.5 s.
  Run(1.0f);
  EXPECT_FALSE(CloseShown());
  EXPECT_FALSE(Window()->AutoCloseScheduled());
  Run(0.4f);
  ASSERT_TRUE(CloseShown());
  EXPECT_EQ(Track()->AnimationName(), "loop");
  EXPECT_TRUE(Track()->loop);
  // The loop repeats; the window stays until six seconds after the start clip ended.
  Run(5.5f);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Track()->AnimationName(), "loop");
  EXPECT_GT(Track()->trackTime, 4.0f);
  Run(0.6f);
  EXPECT_EQ(Window(), nullptr);
}

// Closed by its button, the window shows again for the next level-up, and the first showing's
// timed close does not cut the second one short.
TEST_F(LevelUpTest, TheCloseButtonClosesAndASecondShowingKeepsItsOwnSixSeconds) {
  ASSERT_NE(LevelUpTo(7), nullptr);
  Run(1.5f);
  ASSERT_TRUE(CloseShown());
  LevelUpWindow* w = Window();
  Click(w->dataComponent()->CloseButton.Get());
  Run(0.2f);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(w->dataComponent()->levelupTrans->activeSelf());
  EXPECT_EQ(Saved(), 7);

  // 4.5 s after the first close was due to run: the next level-up shows.
  Run(4.5f);
  user()->SetLevel(8);
  LvUpFacade::CheckLevelUp();
  ASSERT_NE(Settle(), nullptr);
  EXPECT_EQ(LevelText(), "8");
  EXPECT_FALSE(CloseShown());
  EXPECT_EQ(Track()->AnimationName(), "start");
  // Past the moment the first showing would have closed itself.
  Run(1.0f);
  ASSERT_NE(Window(), nullptr);
  Run(0.6f);
  EXPECT_TRUE(CloseShown());
  Run(5.3f);
  ASSERT_NE(Window(), nullptr);
  Run(0.5f);
  EXPECT_EQ(Window(), nullptr);
}

class LevelUpWithoutStartTest : public LevelUpTest {
 protected:
  void SetUp() override {
    withoutStart = true;
    LevelUpTest::SetUp();
  }
};

TEST_F(LevelUpWithoutStartTest, ASkeletonWithoutTheStartClipOffersTheCloseButtonAtOnceAndClosesLater) {
  testsupport::LogCapture log;
  ASSERT_NE(LevelUpTo(7), nullptr);
  EXPECT_TRUE(log.Contains("no \"start\" clip"));
  EXPECT_TRUE(CloseShown());
  EXPECT_TRUE(Window()->AutoCloseScheduled());
  EXPECT_EQ(LevelText(), "7");
  ASSERT_NE(Track(), nullptr);
  EXPECT_EQ(Track()->AnimationName(), "loop");
  Run(5.6f);
  ASSERT_NE(Window(), nullptr);
  Run(0.4f);
  EXPECT_EQ(Window(), nullptr);
}

class LevelUpWithoutTemplateTest : public LevelUpTest {
 protected:
  void SetUp() override {
    withoutTemplate = true;
    LevelUpTest::SetUp();
  }
};

// A pop-up that cannot show saves nothing: the level-up waits for a check that can show it.
TEST_F(LevelUpWithoutTemplateTest, AMissingTemplateLogsAndKeepsTheLevelUpForLater) {
  testsupport::LogCapture log;
  EXPECT_EQ(LevelUpTo(7), nullptr);
  EXPECT_TRUE(log.Contains("没有加载到 LevelUpWindow界面"));
  EXPECT_EQ(Saved(), 5);
}

TEST_F(LevelUpTest, ThePopUpOnScreenShowsTheNewLevel) {
  ASSERT_NE(LevelUpTo(17), nullptr);
  Run(1.5f);
  ASSERT_TRUE(CloseShown());
  engine::Canvas::ForceUpdateCanvases();
  LevelUpWindowDataComponent* d = Window()->dataComponent();
  EXPECT_TRUE(testsupport::DrawsText(d->LevelText.Get(), "17", testsupport::Ink::LighterThan(200)));

  auto shot = testsupport::Screenshot("shop_level_up");
  ASSERT_NE(shot, nullptr);
  auto image = [&](const char* path) {
    return d->levelupTrans->transform()->Find(path)->gameObject()->GetComponent<engine::Image>();
  };
  // The blue badge around the level, the red ribbon, the gold glow, the grey close button.
  EXPECT_TRUE(NearColour(PixelOf(*shot, d->LevelText.Get(), 0.05f, 0.5f), engine::Color32(51, 82, 184, 255)));
  EXPECT_TRUE(NearColour(PixelOf(*shot, image("Ribbon"), 0.03f, 0.5f), engine::Color32(199, 41, 51, 255)));
  EXPECT_TRUE(NearColour(PixelOf(*shot, image("Glow"), 0.05f, 0.5f), engine::Color32(250, 199, 56, 255)));
  EXPECT_TRUE(NearColour(PixelOf(*shot, d->CloseButton.Get(), 0.1f, 0.1f), engine::Color32(140, 143, 158, 255)));
  // The mask darkens the hall around the pop-up.
  const engine::Color32 corner = shot->GetPixel32(2, 2);
  EXPECT_LT(corner.r + corner.g + corner.b, 3 * 90);
}

}  // namespace
}  // namespace shoptest
