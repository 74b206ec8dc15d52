// The rules windows over the rule table and picture pages of the content folder, the novice
// guide with its animation events and the requests it sends, and the game text colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "engine/anim/legacy_animation.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "hall/game_guide_window.h"
#include "hall/hall_fixture.h"
#include "hall/info_text_color_config.h"
#include "hall/record_last_game_info.h"
#include "hall/rule_windows.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/tab_menu.h"

namespace halltest {
namespace {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;
using namespace Game::Hall;
using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::UIManager;

// Gives an empty string both for a missing image and for an image without a sprite, so a failed
// lookup shows up as a name mismatch in the test and not as a null dereference.
std::string SpriteOf(const engine::Image* image) {
  return image && image->sprite() ? image->sprite()->name() : "";
}

class RuleGuideTest : public SignedInHallTest {
 protected:
  // An ASSERT that fails in the base SetUp returns from that function alone, so the fatal-failure
  // check is needed here to keep the rest from running on a half-built hall.
  void SetUp() override {
    SignedInHallTest::SetUp();
    if (HasFatalFailure()) return;
    // India keeps English; the language cases need the other region.
    AppConfig::Instance().AppRegion = AppRegion::Indonesia;
    // The rule module's table, as its hot update reloads it.
    ConfigConter::ReloadRuleConfig();
  }
  // Language and region live in process-wide singletons and would leak into later tests. They go
  // back to fixed values, English and India, not to whatever was set before the test.
  void TearDown() override {
    LocalizationManager::Instance().SetLanguage(LanguageType::English);
    AppConfig::Instance().AppRegion = AppRegion::India;
    SignedInHallTest::TearDown();
  }
  // Collects the captions in tab order and skips inactive tabs, so a locked game is missing here
  // although ItemList() still holds its entry.
  std::vector<std::string> Titles(TabMenu* menu) const {
    std::vector<std::string> out;
    for (TabItemBase* t : menu->ItemList())
      if (t->gameObject()->activeSelf()) out.push_back(t->onText->text());
    return out;
  }
  // The search includes inactive children. The result is empty when nothing is shown and also when
  // the page has no text label, so a test that must tell the two apart checks shown() itself.
  std::string ShownText(const RuleContent& c) const {
    auto* label = c.shown() ? c.shown()->GetComponentInChildren<engine::Text>(true) : nullptr;
    return label ? label->text() : "";
  }
};

// ---- the game rules ----

TEST_F(RuleGuideTest, TheGameRulesShowTheTableTabsTheirTopicsAndPictures) {
  // The row order of this table is what the main tab indexes rest on: row 0 is Domino (10021), row
  // 1 Six Devils (10023) and row 2 Ludo (10019).
  const auto table = ConfigConter::GetRuleDataList(40003);
  ASSERT_EQ(table.size(), 3u);
  GameRuleWindow* w = GameRuleWindow::Open(10021, 0);
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  // Three game tabs; Six Devils takes its localised title, the others the table's.
  EXPECT_EQ(Titles(d->MainTabMenu.Get()),
            (std::vector<std::string>{table[0]->englishTabName, "Six Devils", table[2]->englishTabName}));
  const auto tabs = d->MainTabMenu->ItemList();
  for (size_t i = 0; i < tabs.size(); ++i) {
    // Both icon names are built from the row's tab id, so a tabid of 400033 would need the sprites
    // 400033_on and 400033_of.
    const std::string id = std::to_string(table[i]->tabid);
    EXPECT_EQ(SpriteOf(tabs[i]->onTabIconImage.Get()), id + "_on");
    EXPECT_EQ(SpriteOf(tabs[i]->ofTabIconImage.Get()), id + "_of");
  }
  // The first topic of Domino: its English text inside the scroll view.
  EXPECT_EQ(w->mainIndex(), 0);
  EXPECT_EQ(Titles(d->SubTabMenu.Get()).size(), table[0]->subRuleDataList.size());
  EXPECT_EQ(ShownText(w->content()), table[0]->subRuleDataList[0].englishContent);
  // The scroll view must point at the page now on show; with an older page as its content,
  // dragging would not move what the player sees.
  EXPECT_EQ(d->ContentScrollRect->content, w->content().shown()->GetComponent<engine::RectTransform>());

  // On screen.
  Run(0.5f);
  // The capture goes to a relative path, so the folder is made under the working directory first.
  // An existing folder is no error.
  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/game_rule_window.png"));
  auto* label = w->content().shown()->GetComponentInChildren<engine::Text>(true);
  EXPECT_TRUE(testsupport::DrawsText(label, label->text(), testsupport::Ink::LighterThan(150)));
  // Tab 0 is selected, so tab 1 is drawn with its unselected label; that is why offText is looked
  // for here and not onText.
  EXPECT_TRUE(testsupport::DrawsText(tabs[1]->offText.Get(), "Six Devils", testsupport::Ink::LighterThan(150)));

  // Ludo's second topic has no Indonesian text: its picture page, in the page's language.
  struct Case {
    LanguageType language;
    const char* page;
  } cases[] = {{LanguageType::English, "4000332_EN"}, {LanguageType::Indonesia, "4000332_IN"}};
  // The order of the cases matters: Indonesian comes last and stays set, and the text and path
  // checks after the loop depend on it.
  for (const auto& c : cases) {
    LocalizationManager::Instance().SetLanguage(c.language);
    // The window is already open, so this also covers switching game and language in place. The
    // new language is set before the call because the page is picked while the topic is being
    // shown.
    w->OpenForGame(10019, 1);
    EXPECT_EQ(w->mainIndex(), 2);
    ASSERT_NE(w->content().shown(), nullptr);
    EXPECT_NE(w->content().shown()->name().find(c.page), std::string::npos) << w->content().shown()->name();
  }
  // The first topic in Indonesian: the Indonesian text.
  w->OpenForGame(10019, 0);
  EXPECT_EQ(ShownText(w->content()), table[2]->subRuleDataList[0].indonesiaContent);
  // The path is made of the tab id as folder, the topic id as file name and a suffix for the
  // current language, here _IN.
  EXPECT_EQ(RuleContent::PagePath(400033, 4000332), "Assets/GameData/HotAsset/RuleModule/400033/4000332_IN");

  // Hiding gives the content back to the pool.
  engine::Weak<engine::GameObject> shown = w->content().shown();
  UIManager::Instance().HideWindow(w);
  EXPECT_EQ(w->content().shown(), nullptr);
  EXPECT_TRUE(!shown || !shown->activeInHierarchy());
}

TEST_F(RuleGuideTest, OpenForGameSelectsTheGameTabQiuQiuEvenWhileLocked) {
  const int32_t unlock = user()->QiuqiuUnLockLevel();
  // The cases use unlock - 1 as a level, so the unlock level must be above 1 for that to stay at 1
  // or more.
  ASSERT_GT(unlock, 1);
  struct Case {
    int32_t game;
    // Level and tab are independent: 10023 selects tab 1 at the unlock level and also one level
    // below it, where the tab itself is hidden. The unknown game 12345 falls back to tab 0.
    int32_t level;
    int32_t tab;
    bool qiuqiuTabShown;
  } cases[] = {{10019, unlock, 2, true},     {10023, unlock, 1, true}, {10023, unlock - 1, 1, false},
               {10021, unlock - 1, 0, false}, {12345, unlock, 0, true}};
  for (const auto& c : cases) {
    // Packs both values into one number for the failure message: game 10023 at level 5 reads
    // 1002305.
    SCOPED_TRACE(c.game * 100 + c.level);
    user()->SetLevel(c.level);
    GameRuleWindow* w = GameRuleWindow::Open(c.game, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mainIndex(), c.tab);
    // A hidden tab keeps its place in the list, so index 1 is valid in all the cases and Ludo
    // stays at index 2 even while Six Devils is locked.
    EXPECT_EQ(w->dataComponent()->MainTabMenu->ItemList()[1]->gameObject()->activeSelf(), c.qiuqiuTabShown);
    EXPECT_NE(w->content().shown(), nullptr);
    UIManager::Instance().HideWindow(w);
  }
  // A topic beyond the game's topics keeps the game tab and says so.
  GameRuleWindow* w = GameRuleWindow::Open(10021, 7);
  EXPECT_EQ(w->mainIndex(), 0);
  EXPECT_TRUE(log.Contains("GameRuleWindow: no topic tab 7 in game tab 0"));
}

// ---- the rules of one type ----

TEST_F(RuleGuideTest, TheRankRulesLeaveOutTheExperienceTabWithoutExperience) {
  auto* w = UIManager::Instance().PopUpWindow<RuleWindow>();
  ASSERT_NE(w, nullptr);
  struct Case {
    // No rank data and rank data without experience must give the same two tabs; 400012 appears
    // only when data is present and exp is set.
    bool hasData, exp;
    std::vector<int32_t> tabs;
  } cases[] = {{false, false, {400011, 400013}}, {true, false, {400011, 400013}}, {true, true, {400011, 400012, 400013}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tabs.size());
    // Cleared first so that the case without data does not inherit the data of an earlier round.
    hallData()->SegmentRankData.reset();
    if (c.hasData) {
      SegmentRankHallData s;
      s.exp = c.exp;
      hallData()->SegmentRankData = s;
    }
    w->ShowRules(RuleType::Rank, 0);
    std::vector<int32_t> ids;
    for (const auto& row : w->rows()) ids.push_back(row->tabid);
    EXPECT_EQ(ids, c.tabs);
    EXPECT_EQ(w->dataComponent()->TabMenu_->ItemList().size(), c.tabs.size());
    // 400011 has pictures only: its English page, with the scroll view at rest.
    ASSERT_NE(w->content().shown(), nullptr);
    EXPECT_NE(w->content().shown()->name().find("400011_EN"), std::string::npos);
    // Speed left over from an earlier scroll would make the new page drift as soon as it opens.
    EXPECT_EQ(w->dataComponent()->ContentScrollRect->velocity(), engine::Vector2::zero());
    UIManager::Instance().HideWindow(w);
    EXPECT_EQ(w->content().shown(), nullptr);
    EXPECT_TRUE(w->dataComponent()->TabMenu_->ItemList().empty());
    // The window was just hidden, so it is opened again for the next round. After the last round
    // it stays open with experience still set, which gives the checks below their three tabs.
    w = dynamic_cast<RuleWindow*>(UIManager::Instance().PopUpWindow<RuleWindow>());
  }
  // The last tab is text in the language of the page.
  w->ShowRules(RuleType::Rank, 2);
  // Window tab 2 matches table row 2 only because no row is left out now; without experience there
  // would be just two tabs and index 2 would be out of range.
  EXPECT_EQ(ShownText(w->content()), ConfigConter::GetRuleDataList(40001)[2]->englishContent);

  // Bad input: a type without rows, a tab beyond the tabs, a missing picture page.
  log.Clear();
  w->ShowRules(static_cast<RuleType>(40099), 0);
  EXPECT_TRUE(w->rows().empty());
  EXPECT_TRUE(log.Contains("RuleWindow: no rules of type 40099; no tabs"));
  w->ShowRules(RuleType::Rank, 9);
  EXPECT_TRUE(log.Contains("RuleWindow: no tab 9 of 3"));
  RuleContent missing;
  // Uses its own RuleContent, so the window's content object is not the one that fails. The failed
  // load leaves shown() null and logs the full path, built from folder 40001, page 499999 and the
  // English suffix.
  missing.Show(nullptr, w->dataComponent()->ContentRootTrans.Get(), "English only", "", 40001, 499999);
  EXPECT_EQ(missing.shown(), nullptr);
  EXPECT_TRUE(log.Contains("rule page Assets/GameData/HotAsset/RuleModule/40001/499999_EN could not be loaded"));
}

// ---- the novice guide ----

class GuideTest : public RuleGuideTest {
 protected:
  void SetUp() override {
    RuleGuideTest::SetUp();
    if (HasFatalFailure()) return;
    // Matches are taken but never start: the guide's part ends with the request.
    loopback::HallServerOptions o;
    // SetOptions receives a whole new options object, so the token and the signing salt are filled
    // in again from the settings the client uses; otherwise the server would be left with the
    // defaults of the struct.
    o.hallToken = core::Settings::Shared()->Get("HallMsgMgr.HallToken").value_or("");
    o.hallSignSalt = core::Settings::Shared()->Get("NetConfig.HallSignSalt").value_or("");
    o.matchOpponents = 0;
    o.startMatches = false;
    script->hall().SetOptions(o);
    // With the free mode open the test table lists Domino's grade 1.
    ConfigConter::FreeModeIsOpen = [](int32_t) { return true; };
  }
  // Region and language are set before the window opens because its sprites and scales depend on
  // them. After the one frame run here the start animation is still going and busy() is true.
  GameGuideWindow* OpenGuide(AppRegion region, LanguageType language) {
    AppConfig::Instance().AppRegion = region;
    LocalizationManager::Instance().SetLanguage(language);
    auto* g = UIManager::Instance().PopUpWindow<GameGuideWindow>();
    Frame();
    return g;
  }
  void Finished(GameGuideWindow* g) {
    // The start animation finishes at 1.5 s, so 1.6 s gets just past it. Until then the buttons
    // ignore clicks, so tests that press one call this first.
    Run(1.6f);
    ASSERT_FALSE(g->busy());
  }
};

TEST_F(GuideTest, SpritesAndScalesByRegion) {
  struct Case {
    AppRegion region;
    LanguageType language;
    // The button names stand for slots, not games: in India the Ludo slot carries the domino
    // picture and the Domino slot the Ludo one, and the scales 1.2 and 0.85 swap too. With
    // Indonesia, the language changes only the Domino slot's sprite.
    const char *ludoSprite, *ludoBg, *dominoSprite, *dominoBg;
    float ludoScale, dominoScale;
  } cases[] = {
      {AppRegion::India, LanguageType::English, "domino classic_in", "xinshou_domino_in", "Ludo_in", "xinshou_ludo_in",
       0.85f, 1.2f},
      {AppRegion::Indonesia, LanguageType::Indonesia, "Ludo_2", "xinshou_ludo", "Kamar", "xinshou_domino", 1.2f, 0.85f},
      {AppRegion::Indonesia, LanguageType::English, "Ludo_2", "xinshou_ludo", "domino classic", "xinshou_domino", 1.2f,
       0.85f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dominoSprite);
    GameGuideWindow* g = OpenGuide(c.region, c.language);
    ASSERT_NE(g, nullptr);
    auto* d = g->dataComponent();
    EXPECT_EQ(SpriteOf(d->LudoButton->GetComponent<engine::Image>()), c.ludoSprite);
    EXPECT_EQ(SpriteOf(d->LudoBgImage.Get()), c.ludoBg);
    EXPECT_EQ(SpriteOf(d->DominoButton->GetComponent<engine::Image>()), c.dominoSprite);
    EXPECT_EQ(SpriteOf(d->DominoBgImage.Get()), c.dominoBg);
    EXPECT_FLOAT_EQ(d->LudoButton->transform()->localScale().x, c.ludoScale);
    EXPECT_FLOAT_EQ(d->DominoButton->transform()->localScale().x, c.dominoScale);
    EXPECT_EQ(g->ludoImage()->color().a, 0.0f);
    EXPECT_EQ(g->dominoImage()->color().a, 0.0f);
    EXPECT_TRUE(g->busy());
    UIManager::Instance().HideWindow(g);
  }
}

TEST_F(GuideTest, TheStartAnimationTypesTheTipAndUnlocksTheButtons) {
  GameGuideWindow* g = OpenGuide(AppRegion::Indonesia, LanguageType::English);
  auto* d = g->dataComponent();
  auto* animation = g->WindowObject->transform()->Find("UIContent")->gameObject()->GetComponent<engine::Animation>();
  EXPECT_EQ(animation->playingName(), "GuideStart");
  EXPECT_FALSE(d->CloseButton->gameObject()->activeSelf());
  // While it runs, the buttons do nothing.
  const size_t queries = FramesOf(kHallMsg, D::MatchGetGameServer), matches = FramesOf(kHallMsg, D::MatchGame);
  d->DominoButton->onClick.Invoke();
  d->LudoButton->onClick.Invoke();
  d->CloseButton->onClick.Invoke();
  EXPECT_TRUE(g->Visible);
  // "Speek" at 0.5 s types the tip over 1 s.
  Run(0.5f);
  Run(0.5f);
  const std::string half = d->MessageText->text();
  EXPECT_FALSE(half.empty());
  EXPECT_LT(half.size(), std::string("Pick a game").size());
  EXPECT_EQ(std::string("Pick a game").rfind(half, 0), 0u);
  // The finish at 1.5 s: the loop, the close button.
  Run(0.6f);
  EXPECT_FALSE(g->busy());
  EXPECT_EQ(animation->playingName(), "xinshouyingdao");
  EXPECT_TRUE(d->CloseButton->gameObject()->activeSelf());
  EXPECT_EQ(d->CloseButton->GetComponent<engine::Image>()->color().a, 1.0f);
  Run(0.5f);
  EXPECT_EQ(d->MessageText->text(), "Pick a game");
  // Leaves time for a request that was wrongly sent to reach the server before the counts are
  // compared.
  RunLive(0.5f, 0.1f);
  EXPECT_EQ(FramesOf(kHallMsg, D::MatchGetGameServer), queries);
  EXPECT_EQ(FramesOf(kHallMsg, D::MatchGame), matches);
  EXPECT_TRUE(Report(10219).is_null());
  EXPECT_TRUE(Report(10218).is_null());

  // Hidden: stopped and emptied.
  UIManager::Instance().HideWindow(g);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(d->MessageText->text(), "");
  EXPECT_FALSE(g->busy());
}

TEST_F(GuideTest, TheGuideStartsAFirstGameOrClosesAndIsDone) {
  struct Case {
    AppRegion region;
    bool dominoButton;  // which button: the Domino slot or the Ludo slot
    int32_t game;       // what starts; 0 for the close button
  } cases[] = {{AppRegion::Indonesia, true, 10021}, {AppRegion::Indonesia, false, 10019},
               {AppRegion::India, true, 10019},     {AppRegion::India, false, 10021},
               {AppRegion::Indonesia, false, 0}};
  // The server's frame log grows over the whole test, so these are running totals and not counts
  // per case. A case raises just the totals it should affect, and a stray or doubled request
  // breaks the equality in a later wait.
  size_t guideDone = 0, queries = 0, matches = 0;
  size_t enters = FramesOf(kDominoMsg, KorvelDomino::Domino::EnterRoom);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.region)) + (c.dominoButton ? " domino" : " ludo"));
    // Finishing the guide sets this to 0, so it is raised again for each case; otherwise the check
    // for 0 would pass without the guide doing anything.
    user()->newGuide = 2;
    // Without this, the record of the case before would satisfy the checks, and the close case
    // could not show that it writes none.
    engine::PlayerPrefs::DeleteKey("lastGameInfo" + std::to_string(kUserId));
    GameGuideWindow* g = OpenGuide(c.region, LanguageType::English);
    Finished(g);
    auto* d = g->dataComponent();
    if (!c.game)
      d->CloseButton->onClick.Invoke();
    else
      (c.dominoButton ? d->DominoButton : d->LudoButton)->onClick.Invoke();
    EXPECT_FALSE(g->Visible);
    ++guideDone;
    ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::NewGuideComplete) == guideDone; }));
    EXPECT_EQ(user()->newGuide, 0);
    const auto record = RecordLastGameInfo::Load("lastGameInfo", kUserId);
    if (c.game == 10021) {
      ++queries;
      ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::MatchGetGameServer) == queries; }));
      // Earlier cases have sent the same kind of request, so the last one belongs to this click.
      const auto q = Sent<H::GetGameServerReq>(kHallMsg, D::MatchGetGameServer).back();
      EXPECT_EQ(q.gameid(), 10021);
      EXPECT_EQ(q.grade(), 1);
      ASSERT_TRUE(record.has_value());
      EXPECT_EQ(record->gameId, 10021);
      // The server's answer records the game again: let it land before the next case clears the record.
      ++enters;
      ASSERT_TRUE(Until([&] { return FramesOf(kDominoMsg, KorvelDomino::Domino::EnterRoom) == enters; }));
    } else if (c.game == 10019) {
      ++matches;
      ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::MatchGame) == matches; }));
      const auto m = Sent<H::MatchGameRequest>(kHallMsg, D::MatchGame).back();
      EXPECT_EQ(m.gameid(), 10019);
      EXPECT_EQ(m.gamepay(), 300000);
      EXPECT_EQ(m.playernum(), 2);
      EXPECT_EQ(m.gametype(), D::Normal);
      EXPECT_EQ(m.gamegroup(), D::SportsMode);
      ASSERT_TRUE(record.has_value());
      EXPECT_EQ(record->gameId, 10019);
      EXPECT_EQ(record->playerNum, 2);
      // The stake in the saved record must equal the gamepay of the request, 300000 for two
      // players.
      EXPECT_EQ(record->betsGold, 300000);
    } else {
      EXPECT_FALSE(record.has_value());
    }
    // Let the room-grade lock pass and close what the start opened.
    Run(1.1f);
    UIManager::Instance().CloseAllDialogWindow({"HallWindow"});
  }
  std::vector<std::string> started;
  ASSERT_TRUE(Until([&] {
    // The predicate runs again on each poll and reads all the bodies from the start, so the list
    // is emptied first; otherwise a report would be counted once per poll.
    started.clear();
    for (const auto& body : Bodies(HallMsgMgr::kBuryingPointPath))
      if (body.value("eventId", 0) == 10219 && body["eventType"] == 1) started.push_back(body["ext"]["gameId"]);
    // Four cases start a game and the fifth closes the window, so four start reports and one close
    // report are awaited. They may arrive in any order, which is why the ids are sorted before
    // comparing.
    return started.size() == 4 && !Report(10218).is_null();
  }));
  std::sort(started.begin(), started.end());
  EXPECT_EQ(started, (std::vector<std::string>{"10019", "10019", "10021", "10021"}));
  EXPECT_EQ(Report(10218)["eventType"], 1);
  // The close report carries no game id, as no game was picked.
  EXPECT_TRUE(Report(10218)["ext"].is_null());
}

TEST_F(GuideTest, WithoutADominoGradeOneRowNothingIsSent) {
  // With no hook set, free mode counts as closed and the grade 1 row drops out of the list, so the
  // Domino button finds nothing to start.
  ConfigConter::FreeModeIsOpen = nullptr;  // grade 1 is a free-mode row of the test table
  GameGuideWindow* g = OpenGuide(AppRegion::Indonesia, LanguageType::English);
  Finished(g);
  const size_t queries = FramesOf(kHallMsg, D::MatchGetGameServer);
  g->dataComponent()->DominoButton->onClick.Invoke();
  EXPECT_TRUE(log.Contains("GameGuideWindow: no Domino grade 1; nothing sent"));
  RunLive(0.5f, 0.1f);
  EXPECT_EQ(FramesOf(kHallMsg, D::MatchGetGameServer), queries);
  // The guide is not marked done either, so the failed start leaves no trace on the server or in
  // the saved record.
  EXPECT_EQ(FramesOf(kHallMsg, D::NewGuideComplete), 0u);
  EXPECT_FALSE(RecordLastGameInfo::Load("lastGameInfo", kUserId).has_value());
  EXPECT_TRUE(g->Visible);  // the player can still pick Ludo or close
}

// ---- game text colours ----

TEST_F(RuleGuideTest, TheGameTextColours) {
  struct Case {
    int32_t game;
    const char *info, *name;
  } cases[] = {{10019, "#c0ad73", "#786a40"}, {10021, "#85b4af", "#3e7480"}, {10023, "#bea082", "#884f29"},
               {10099, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(InfoTextColorConfig::GetInfoColor(c.game), c.info) << c.game;
    EXPECT_EQ(InfoTextColorConfig::GetNameColor(c.game), c.name) << c.game;
  }
  EXPECT_TRUE(log.Contains("InfoTextColorConfig: no colours for game 10099"));
}

}  // namespace
}  // namespace halltest
