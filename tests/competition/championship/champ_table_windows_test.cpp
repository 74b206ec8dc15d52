// The championship windows around a table, from their packed templates over the signed-in hall:
// the award window with its reward strip, the rules window and the championship dialog, the
// round ranking, the result rows of each game from real protobuf bytes, and the start banner
// with the notification window. Clicks and drags are injected through the event system.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "competition/championship/champ_award_window.h"
#include "competition/championship/champ_game_windows.h"
#include "competition/championship/champ_notification.h"
#include "competition/championship/champ_rule_windows.h"
#include "competition/championship/champ_settle_rows.h"
#include "competition/championship/champ_window_fixture.h"
#include "competition/championship/championship_game.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "net/protocol/ludo.pb.h"
#include "support/solid_picture.h"
#include "ui/framework/ui_event_control.h"

namespace champtest {
namespace {

using Game::Hall::ChampAwardGoodItem;
using Game::Hall::ChampGameAwardWindow;
using Game::Hall::ChampGameRuleWindow;
using Game::Hall::ChampionshipGameDataMgr;
using Game::Hall::ChampionshipGameMsgMgr;
using Game::Hall::ChampionshipGameRankItem;
using Game::Hall::ChampionshipGameRankWindow;
using Game::Hall::ChampionshipNotificationWindow;
using Game::Hall::ChampNotification;
using Game::Hall::SelectChampWindow;
using Trelm::UIFramwork::SelectType;

// Puts packed window templates and small config tables into the test content, boots the fixture
// over them, then opens each window and checks what it shows. Most data takes one path: an answer,
// a list or serialized bytes goes in, frames run, and the test reads the components of the live
// objects. The fixtures below derive from this one and add only their own helpers or content.
// Content has to be written before the base SetUp and config loaded after it. Requests, pictures
// and animations finish over later frames, so a check that needs one first waits for it or runs
// the clock.
class ChampTableWindowsTest : public ChampWindowTest {
 protected:
  // Works in three steps that must keep their order: templates, textures and tables are written,
  // the base SetUp starts the fixture, and then the config is loaded. A template copied after the
  // start, or a table written after the load, would come too late for the tests.
  void SetUp() override {
    CopyWindows({"ChampGameAwardWindow", "ChampGameRuleWindow", "SelectChampWindow", "ChampionshipGameRankWindow",
                 "ChampionshipResultWindow", "ChampionshipNotificationWindow"});
    CopyContent("Assets/GameData/GameHall/Prefabs/DynamicItem/ChampNotification.prefab");
    for (const char* f : {"Assets/GameData/GameHall/Texture/Items/_Items.spriteatlas",
                          "Assets/GameData/GameHall/Texture/Items/1001.png"})
      CopyContent(f);
    // Takes each entry directly inside the folder, without descending into subfolders. The path is
    // made relative to the content root and given forward slashes, the form of the literal paths
    // above. The iterator throws if the folder does not exist, so a missing folder fails the test
    // during set-up.
    const std::filesystem::path friendRoom =
        std::filesystem::path(KORVEL_CONTENT_DIR) / "Assets/GameData/GameHall/Texture/FriendRoom";
    for (const auto& e : std::filesystem::directory_iterator(friendRoom))
      CopyContent(std::filesystem::relative(e.path(), KORVEL_CONTENT_DIR).generic_string());
    // The item's source is "1001", the name under which the picture test later asks the atlas for
    // its expected sprite. The id, this source and the copied picture have to stay in step.
    content.Write(ConfigConter::kItemsPath, R"({"1001": {"id": 1001, "englishName": "Gold frame", "source": "1001"}})");
    // A fragment of list entries without enclosing brackets. "Body" maps to the different text
    // "Body text", so the dialog test can tell a looked-up key from a text shown as written; for
    // the other three keys both would look the same.
    moreTexts = R"({"Key": "Title", "value": "Title"}, {"Key": "Body", "value": "Body text"},
      {"Key": "Yes", "value": "Yes"}, {"Key": "No", "value": "No"})";
    // Gives code 500 the toast text that the failure test expects after an answer with that code.
    moreSocketErrors = R"({"Key": 500, "value": "Server busy", "toastEnum": 0, "showErrorCode": false})";
    ChampWindowTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the config would be loaded over a fixture that is half set up.
    if (HasFatalFailure()) return;
    ConfigConter::LoadAllConfig();
    // As the rule module's hot update does.
    ConfigConter::ReloadRuleConfig();
  }
  ChampionshipGameDataMgr* gameData() const { return World::GetExitsDataCtrl<ChampionshipGameDataMgr>(); }
  ChampionshipGameMsgMgr* gameMsg() const { return World::GetExitsMsg<ChampionshipGameMsgMgr>(); }

  // The award window shown with this rank-reward answer.
  ChampGameAwardWindow* Award(const json& data, int code = 200) {
    // The answer is set before the window can ask for it. The request count is taken just before
    // ShowRankReward, so the wait is for this call's answer and not for one from an earlier Award
    // in the same test. A code other than 200 still returns the window, since only the arrival of
    // an answer is awaited; null means that no window opened or no answer came.
    SetAnswer(ChampionshipGameMsgMgr::kRankRewardPath, Envelope(data, code));
    auto* w = ui().PopUpWindow<ChampGameAwardWindow>();
    if (!w) return nullptr;
    const size_t before = RequestsOf(ChampionshipGameMsgMgr::kRankRewardPath);
    w->ShowRankReward("c1");
    if (!Answered(ChampionshipGameMsgMgr::kRankRewardPath, before + 1)) return nullptr;
    Frame();
    return w;
  }
  // Builds n rewards of the same id with rising counts: Rewards(3) gives 1000, 2000 and 3000.
  // Starting from json::array() makes n = 0 an empty array instead of a JSON null.
  static json Rewards(int n, int32_t id = 1001) {
    json a = json::array();
    for (int i = 0; i < n; ++i) a.push_back({{"id", id}, {"count", 1000 * (i + 1)}});
    return a;
  }
};

// Five rewards fit: no dragging and the strip as wide as its items; six drag at the design width.
TEST_F(ChampTableWindowsTest, TheRewardStripDragsFromSixRewards) {
  struct Case {
    int rewards;
    bool drags;
  };
  // One reward comes after six on purpose of order: if dragging or the wide strip stayed on from
  // the case before, the last case would show it.
  for (const Case c : {Case{5, false}, Case{6, true}, Case{1, false}}) {
    ChampGameAwardWindow* w = Award({{"rank", "3"}, {"categoryId", 2}, {"rewards", Rewards(c.rewards)}});
    ASSERT_NE(w, nullptr) << c.rewards;
    auto* d = w->dataComponent();
    EXPECT_EQ(TextOf(d->RankTextPro.Get()), "3");
    EXPECT_EQ(w->rewards().size(), static_cast<size_t>(c.rewards));
    engine::LoopListView2* list = d->RewardLoopListView2.Get();
    EXPECT_EQ(list->scrollRect()->horizontal, c.drags) << c.rewards;
    const float content = list->scrollRect()->content->rect().width;
    // The strip is as wide as its content until the content outgrows the design width, and then
    // stays at the design width. With six rewards the content is wider than the strip, which
    // leaves something to drag; with five or one the two widths are equal.
    const float width = d->RwdRect->rect().width;
    if (c.drags)
      EXPECT_FLOAT_EQ(width, w->designSize().x) << c.rewards;
    else
      EXPECT_FLOAT_EQ(width, content) << c.rewards;
    // Six items are wider than the strip's design, five fit in it.
    if (c.drags)
      EXPECT_GT(content, w->designSize().x);
    else
      EXPECT_LE(content, w->designSize().x);
    EXPECT_TRUE(Active(d->TopObj.Get()));
    EXPECT_FALSE(Active(d->NormalObj.Get()));
    EXPECT_FALSE(Active(d->DesTextPro->gameObject())) << "category 2 has no description";
    // Hides the window and lets a frame pass, so that the next case starts from a closed window
    // and not from one still showing these rewards.
    w->Hide();
    Frame();
  }
}

// No rewards (empty or null) show the normal presentation; a daily championship its description.
TEST_F(ChampTableWindowsTest, NoRewardsShowTheNormalPresentation) {
  // The two values reach the window as "rewards": [] and "rewards": null, and both have to end in
  // an empty reward list.
  for (const json& rewards : {json::array(), json()}) {
    // Here the rank is a number and the category a string, the reverse of the strip test, so
    // between them the two tests cover both JSON types for both fields.
    ChampGameAwardWindow* w = Award({{"rank", 12}, {"categoryId", "1"}, {"rewards", rewards}});
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    EXPECT_EQ(TextOf(d->RankTextPro.Get()), "12");
    EXPECT_FALSE(Active(d->TopObj.Get())) << rewards.dump();
    EXPECT_TRUE(Active(d->NormalObj.Get())) << rewards.dump();
    EXPECT_TRUE(Active(d->DesTextPro->gameObject())) << rewards.dump();
    EXPECT_TRUE(w->rewards().empty());
    w->Hide();
    Frame();
  }
}

// A real prize from its loopback picture, an item by its table sprite; the same goods id again
// only changes the amount.
TEST_F(ChampTableWindowsTest, RewardItemsShowPrizeAndItemPictures) {
  const std::string png = testsupport::SolidPng(24, 16, engine::Color32(220, 40, 40, 255));
  // The handler captures the picture by value because it runs later, when the request comes in,
  // and may answer more than once.
  peer->service.OnHttp("/prize/cup.png", [png](const loopback::HttpRequestRecord&) {
    loopback::HttpReply r;
    r.contentType = "image/png";
    r.body = png;
    return r;
  });
  const std::string url = peer->service.HttpsUrl("/prize/cup.png");
  std::shared_ptr<GlobalItemData> listed;
  // Checks the precondition first: if id 1001 were not in the global item table, the test would
  // stop here and not at a sprite comparison further down.
  ASSERT_TRUE(ConfigConter::TryGetGlobalItemData(1001, listed));
  // The first reward is marked as a real item and brings its own picture address. The second has
  // neither field, so its picture has to come from the item table and the atlas.
  ChampGameAwardWindow* w = Award({{"rank", "1"}, {"rewards", json::array({{{"id", 9001}, {"count", 1}, {"realItem", true}, {"imgUrl", url}},
                                                                           {{"id", 1001}, {"count", 2500}}})}});
  ASSERT_NE(w, nullptr);
  engine::LoopListView2* list = w->dataComponent()->RewardLoopListView2.Get();
  // Looks the item up afresh on each call and gives null when the list does not currently show
  // that index, or when the shown item has no such component.
  auto good = [&](int i) {
    engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(i);
    return item ? item->gameObject()->GetComponent<ChampAwardGoodItem>() : nullptr;
  };
  ASSERT_NE(good(0), nullptr);
  ASSERT_NE(good(1), nullptr);
  // The picture comes over HTTP, so its sprite appears some frames after the list is filled. The
  // size and colour checks that follow would read a null sprite without this wait.
  ASSERT_TRUE(Until([&] { return good(0)->img->sprite() && good(0)->img->sprite()->texture(); }));
  EXPECT_EQ(good(0)->img->sprite()->texture()->width(), 24);
  EXPECT_EQ(good(0)->img->sprite()->texture()->GetPixels32().front(), engine::Color32(220, 40, 40, 255));
  ASSERT_NE(good(1)->img->sprite(), nullptr);
  const auto expected = AssetsManager::Instance().LoadAtlasSprite(ChampAwardGoodItem::kItemAtlas, "1001");
  ASSERT_NE(expected, nullptr);
  // Compared by texture and rectangle, which together say which part of the atlas is drawn, so the
  // test does not depend on both loads returning the same sprite object.
  EXPECT_EQ(good(1)->img->sprite()->texture(), expected->texture());
  EXPECT_EQ(good(1)->img->sprite()->rect().x, expected->rect().x);
  EXPECT_EQ(good(1)->img->sprite()->rect().width, expected->rect().width);
  EXPECT_FALSE(Active(good(1)->root.Get()));
  EXPECT_EQ(TextOf(good(1)->num.Get()), VantHelper::OptimizeMoney(2500));
  // The same id in the same item: only the amount changes.
  auto sprite = good(1)->img->sprite();
  // Goes to the item directly, without a request. The unchanged sprite pointer shows that the
  // picture was kept for the same id, while the amount moves from 2500 to 7000.
  good(1)->SetBasicInfo({{"id", 1001}, {"count", 7000}});
  EXPECT_EQ(good(1)->img->sprite(), sprite);
  EXPECT_EQ(TextOf(good(1)->num.Get()), VantHelper::OptimizeMoney(7000));
}

// A code other than 200 shows its toast and raises nothing; an answer that is not JSON shows
// nothing; neither changes what was stored.
TEST_F(ChampTableWindowsTest, RankRewardFailuresKeepThePreviousReward) {
  Listen(UIEventEnum::GetRankReward);
  ASSERT_NE(Award({{"rank", "4"}, {"rewards", json::array()}}), nullptr);
  ASSERT_EQ(Heard(UIEventEnum::GetRankReward).size(), 1u);
  EXPECT_EQ(gameData()->rankRewardInfo()["rank"], "4");
  // Award returns its window here although the code is 500, so the checks below run after the
  // failure has been handled: still one event from the first answer, and rank "4" and not "9" in
  // the store.
  ASSERT_NE(Award({{"rank", "9"}}, 500), nullptr);
  EXPECT_EQ(ToastText(), "Server busy");
  EXPECT_EQ(Heard(UIEventEnum::GetRankReward).size(), 1u);
  EXPECT_EQ(gameData()->rankRewardInfo()["rank"], "4");
  // Sets a raw body without the envelope, so reading it as JSON fails before any code can be
  // looked at.
  SetAnswer(ChampionshipGameMsgMgr::kRankRewardPath, "<html>busy</html>");
  const size_t before = RequestsOf(ChampionshipGameMsgMgr::kRankRewardPath);
  gameMsg()->GetRankReward("c1");
  // That no second event was raised means something only once the answer has arrived, so the test
  // waits for the request and then runs a frame before it counts.
  ASSERT_TRUE(Answered(ChampionshipGameMsgMgr::kRankRewardPath, before + 1));
  Frame();
  EXPECT_EQ(Heard(UIEventEnum::GetRankReward).size(), 1u);
  EXPECT_EQ(gameData()->rankRewardInfo()["rank"], "4");
  EXPECT_EQ(BodyTexts(ChampionshipGameMsgMgr::kRankRewardPath).back(), R"({"championshipId":"c1"})");
}

// The dialog's buttons per type, at 340 side by side and 460 alone; a click runs its action
// (when there is one) and hides the dialog.
TEST_F(ChampTableWindowsTest, TheChampionshipDialogShowsTheButtonsOfItsType) {
  struct Case {
    SelectType type;
    bool sure, cancel;
    float width;
  };
  // The width depends on whether both buttons show: 340 for NORMAL, 460 for the rest, including
  // the two types that show neither. Both buttons are measured in each case, so a hidden button
  // must have the width as well.
  for (const Case c : {Case{SelectType::NEVERCLOSE, true, false, 460}, Case{SelectType::NORMAL, true, true, 340},
                       Case{SelectType::ONLYCONFRIM, true, false, 460}, Case{SelectType::ONLYCANCEL, false, true, 460},
                       Case{SelectType::ONLYGOT, false, false, 460},
                       Case{SelectType::NORMALNEVERCLOSECONFRIM, false, false, 460}}) {
    auto* w = ui().PopUpWindow<SelectChampWindow>();
    ASSERT_NE(w, nullptr);
    w->Show(c.type, "Body", nullptr, nullptr, "Yes", "No", true, "Title", engine::TextAnchor::MiddleLeft);
    auto* d = w->dataComponent();
    EXPECT_EQ(Active(d->SureButton->gameObject()), c.sure) << static_cast<int>(c.type);
    EXPECT_EQ(Active(d->CancelButton->gameObject()), c.cancel) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(d->SureButton->gameObject()->rectTransform()->rect().width, c.width);
    EXPECT_FLOAT_EQ(d->CancelButton->gameObject()->rectTransform()->rect().width, c.width);
    EXPECT_EQ(TextOf(d->TitleTextPro.Get()), "Title");
    EXPECT_EQ(TextOf(d->ConentTextPro.Get()), "Body text");
    EXPECT_EQ(d->ConentTextPro->alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(TextOf(d->SureTextPro.Get()), "Yes");
    w->Hide();
    Frame();
  }
  // Through the window manager while the theme is the championship's.
  data()->popTheme = Trelm::UIFramwork::SelectWindowTheme::CHAMPSHIP;
  std::vector<std::string> ran;
  // The theme picks the window that ShowUISelect opens: the championship dialog here, the plain
  // SelectWindow once the theme is back to NORMAL at the end. The actions write into a local list
  // by reference, so that list has to outlive the clicks.
  ui().ShowUISelect(SelectType::NORMAL, "plain words", [&] { ran.push_back("sure"); }, [&] { ran.push_back("cancel"); },
                    "Yes", "No", false, "Title", engine::TextAnchor::MiddleCenter);
  auto* w = Shown<SelectChampWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TextOf(w->dataComponent()->ConentTextPro.Get()), "plain words");
  Click(w->dataComponent()->CancelButton.Get());
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
  EXPECT_EQ(Shown<SelectChampWindow>(), nullptr);
  // Opened again without actions: a click only hides.
  ui().ShowUISelect(SelectType::NORMAL, "again", nullptr, nullptr, "Yes", "No", false, "Title",
                    engine::TextAnchor::MiddleCenter);
  // The same window object is reused for the second opening. An action left over from the first
  // would add "sure" to the list on this click, so the list staying at one "cancel" shows that the
  // null actions replaced the old ones.
  ASSERT_EQ(Shown<SelectChampWindow>(), w);
  Click(w->dataComponent()->SureButton.Get());
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
  EXPECT_EQ(Shown<SelectChampWindow>(), nullptr);
  data()->popTheme = Trelm::UIFramwork::SelectWindowTheme::NORMAL;
  ui().ShowUISelect(SelectType::NORMAL, "normal", nullptr, nullptr, "Yes", "No", false, "Title",
                    engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(Shown<SelectChampWindow>(), nullptr);
  EXPECT_NE(Shown<Trelm::UIFramwork::SelectWindow>(), nullptr);
}

// The rules of a rule type by language: pages "_EN" for English, "_IN" otherwise; the title in
// Indonesian only for Indonesian; text pages in English only for English. An empty type
// changes nothing; hiding releases the content.
TEST_F(ChampTableWindowsTest, RulesFollowTheLanguage) {
  auto* w = ui().PopUpWindow<ChampGameRuleWindow>();
  ASSERT_NE(w, nullptr);
  auto& lang = Trelm::UGUIPro::LocalizationManager::Instance();
  // India keeps English; the language cases need the other region.
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  using L = LanguageType;
  // An empty page or text means that the case does not check it. Each case fills one of the two,
  // as its type starts with either a picture or a text page.
  struct Case {
    L language;
    int32_t type;
    std::string title, page, text;
  };
  // 40001 starts with a picture page, 40004 with a text page.
  for (const Case& c : {Case{L::English, 40001, "Rewards", "400011_EN", ""}, Case{L::Indonesia, 40001, "Hadiah", "400011_IN", ""},
                        Case{L::Chinese, 40001, "Rewards", "400011_IN", ""},
                        Case{L::English, 40004, "Friend room", "", "Create a room"},
                        Case{L::Indonesia, 40004, "Kamar teman", "", "Buat kamar"},
                        Case{L::Chinese, 40004, "Friend room", "", "Buat kamar"}}) {
    // The language is set before ShowRules, and the window stays open from case to case, so each
    // call has to replace both the title and the page left by the previous one.
    lang.SetLanguage(c.language);
    w->ShowRules(c.type);
    const std::string what = std::to_string(static_cast<int>(c.language)) + "/" + std::to_string(c.type);
    EXPECT_EQ(TextOf(w->dataComponent()->titleTextPro.Get()), c.title) << what;
    engine::GameObject* shown = w->content();
    ASSERT_NE(shown, nullptr) << what;
    if (!c.page.empty()) EXPECT_NE(shown->name().find(c.page), std::string::npos) << shown->name() << " " << what;
    if (!c.text.empty()) {
      auto* t = shown->GetComponentInChildren<engine::Text>(true);
      ASSERT_NE(t, nullptr);
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // page text begins with the expected words, whatever follows them.
      EXPECT_EQ(t->text().rfind(c.text, 0), 0u) << t->text() << " " << what;
    }
    // The scroll area has to point at the page just shown; if it kept the previous one, dragging
    // would not move what the player sees.
    EXPECT_EQ(w->dataComponent()->ContentScrollRect->content.Get(), shown->transform()->AsRect());
  }
  // Language and region are held by singletons, so the values of the last case would otherwise
  // carry over into whatever runs next in the process.
  lang.SetLanguage(L::English);
  AppConfig::Instance().AppRegion = AppRegion::India;
  const std::string title = TextOf(w->dataComponent()->titleTextPro.Get());
  engine::GameObject* before = w->content();
  w->ShowRules(99999);
  EXPECT_EQ(TextOf(w->dataComponent()->titleTextPro.Get()), title);
  // Compares the object itself, so rebuilding an equal page for the unknown type would fail as
  // well.
  EXPECT_EQ(w->content(), before);
  w->Hide();
  Frame();
  EXPECT_EQ(w->content(), nullptr);
  // Shown again: a new content object.
  ui().PopUpWindow<ChampGameRuleWindow>();
  w->ShowRules(40001);
  EXPECT_NE(w->content(), nullptr);
}

// The round ranking shows the same full list on two shows; odd rows have their second
// background; names are cut at 9.
TEST_F(ChampTableWindowsTest, TheRoundRankingShowsTheWholeListEachTime) {
  // Scores fall from 999 to 994 as ranks rise from 1 to 6. Only the second row has a long name
  // with markup, which lets one row test both the cutting and the escaping.
  json rows = json::array();
  for (int i = 1; i <= 6; ++i)
    rows.push_back({{"rank", std::to_string(i)}, {"id", 100 + i}, {"name", i == 2 ? "<b>Abcdefghijkl</b>" : "P" + std::to_string(i)},
                    {"score", 1000 - i}, {"headImg", ""}, {"faceDynamicID", 0}, {"ornamentID", 0}, {"rewards", json::array()}});
  json answer = {{"rankList", rows}, {"selfRank", rows[3]}};
  data()->SetChampRankList(&answer);
  ASSERT_EQ(data()->ranks.size(), 6u);
  // The second show catches a window that takes entries out of the shared ranking or adds them to
  // its own list again: after both shows the window and the data manager must each hold six.
  for (int show = 0; show < 2; ++show) {
    auto* w = ui().PopUpWindow<ChampionshipGameRankWindow>();
    ASSERT_NE(w, nullptr);
    Frame();
    EXPECT_EQ(w->rankList.size(), 6u) << show;
    EXPECT_EQ(data()->ranks.size(), 6u);
    engine::LoopListView2* list = w->dataComponent()->LoopLoopListView2.Get();
    // Only the first three rows are read, because the list gives an item just for indices it
    // currently shows. The index counts from 0, so the second background belongs to indices 1, 3
    // and so on, and index 0 has score 999.
    for (int i = 0; i < 3; ++i) {
      engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(i);
      ASSERT_NE(item, nullptr) << i;
      auto* row = item->gameObject()->GetComponent<ChampionshipGameRankItem>();
      EXPECT_EQ(TextOf(row->rankOrder.Get()), std::to_string(i + 1));
      EXPECT_EQ(Active(row->otherBg.Get()), i % 2 == 1) << i;
      EXPECT_EQ(TextOf(row->Poin.Get()), std::to_string(999 - i));
    }
    auto* second = list->GetShownItemByItemIndex(1)->gameObject()->GetComponent<ChampionshipGameRankItem>();
    // Cut at 9 and shown as written (the markup is escaped, not applied).
    const std::string shownName = TextOf(second->nickName.Get());
    // The search text leaves out the leading "<", the character that escaping touches. The letter
    // g is the last one kept, which is why the next check looks for the name going on to h.
    EXPECT_NE(shownName.find("b>Abcdefg..."), std::string::npos) << shownName;
    EXPECT_EQ(shownName.find("Abcdefgh"), std::string::npos) << shownName;
    EXPECT_FALSE(second->nickName->supportRichText());
    // The player's own row and the Top1 row both show the self rank of the answer, which is the
    // fourth entry, and not the first place of the list.
    auto* mine = w->dataComponent()->MyRankItemChampionshipGameRankItem.Get();
    EXPECT_EQ(TextOf(mine->rankOrder.Get()), "4");
    EXPECT_EQ(TextOf(w->dataComponent()->Top1ChampionshipGameRankItem->rankOrder.Get()), "4");
    w->Hide();
    Frame();
  }
}


// The result rows from real bytes, on copies of the result list's row templates.
class ChampSettleRowsTest : public ChampTableWindowsTest {
 protected:
  // Opens the result window on the first call and takes one new row from the named template on
  // each call. Returns null when the window does not open, the list gives no item, or the item
  // lacks the asked component, so callers assert on it before use.
  template <class Row>
  Row* Copy(const std::string& name) {
    if (!result) {
      result = ui().PopUpWindow<Game::Hall::ChampionshipResultWindow>();
      if (!result) return nullptr;
      list = result->dataComponent()->LoopLoopListView2.Get();
      // The list is initialised only if the window has not done so already. It gets zero entries
      // and a callback that returns no item, so the list makes no rows itself and the only ones
      // are those a test takes.
      if (!list->ListViewInited())
        list->InitListView(0, [](engine::LoopListView2*, int32_t) -> engine::LoopListViewItem2* { return nullptr; });
    }
    engine::LoopListViewItem2* item = list->NewListViewItem(name);
    return item ? item->gameObject()->GetComponent<Row>() : nullptr;
  }
  // Both pointers are null until the first Copy and are not owned here. A new fixture object is
  // made for each test, so each test opens its own result window.
  Game::Hall::ChampionshipResultWindow* result = nullptr;
  engine::LoopListView2* list = nullptr;
};

TEST_F(ChampSettleRowsTest, DominoScoresReadWithTheirSignAndColour) {
  struct Case {
    int64_t score;
    std::string text;
    engine::Color32 colour;
  };
  using Game::Hall::SettleBaseItem;
  // The sign and the colour change at different scores. Zero has a plus sign but the losing
  // colour, and only from 1 on does the winning colour apply. For -1200 the amount is formatted
  // without its sign and the minus is put in front.
  for (const Case& c : {Case{-1200, "-" + VantHelper::OptimizeMoney(1200), SettleBaseItem::LoseColor},
                        Case{0, "+0", SettleBaseItem::LoseColor}, Case{1, "+1", SettleBaseItem::WinColor}}) {
    // The losing template serves the winning score too, so the colour has to come from the score
    // and not from the template.
    auto* row = Copy<Game::Hall::ChampionshipDominoSettleItem>("DOMINO_Lose");
    ASSERT_NE(row, nullptr);
    KorvelDomino::ChampionshipDominoGame::ChampionshipSettlementPlayerInfo info;
    info.set_idx(2002);
    info.set_nickname("<color=red>Bima</color>");
    info.set_winscore(c.score);
    info.set_winepochcount(4);
    // The two counts differ so that swapping them would show: passcardcount 2 must appear in
    // BeLewated and passedcardcount 3 in LewatOther.
    info.set_passcardcount(2);
    info.set_passedcardcount(3);
    info.set_currentsegment(2);
    Game::Hall::ChampSettle settle;
    settle.winnerIdx = 2002;
    const std::string bytes = info.SerializeAsString();
    row->SetItemData(std::vector<uint8_t>(bytes.begin(), bytes.end()), settle);
    EXPECT_EQ(TextOf(row->Num.Get()), c.text) << c.score;
    EXPECT_EQ(engine::Color32(row->Num->color()), c.colour) << c.score;
    EXPECT_EQ(TextOf(row->WinCount.Get()), "4");
    EXPECT_EQ(TextOf(row->LewatOther.Get()), "3");
    EXPECT_EQ(TextOf(row->BeLewated.Get()), "2");
    EXPECT_EQ(row->gameid, 2002);
    EXPECT_EQ(row->segmentId, 2);
    EXPECT_FALSE(row->Name->supportRichText()) << "names from the wire show as written";
    EXPECT_FALSE(Active(row->Host.Get()));
  }
}

TEST_F(ChampSettleRowsTest, LudoScoresPickTheirSprite) {
  struct Case {
    int64_t score;
    bool win;
    std::string sprite;
  };
  // Only score 3 has separate pictures for winning and losing; the cases with 2 and 0 give a name
  // without a suffix, even for a winner, as "Settle_0" shows.
  for (const Case& c : {Case{2, false, "Settle_2"}, Case{3, true, "Settle_3_true"}, Case{3, false, "Settle_3_false"},
                        Case{0, true, "Settle_0"}}) {
    auto* row = Copy<Game::Hall::ChampionshipLudoSettleItem>(c.win ? "LUDO_Win" : "LUDO_Lose");
    ASSERT_NE(row, nullptr);
    KorvelDomino::Ludo::PlayerSimpleInfo info;
    info.set_idx(3003);
    info.set_nickname("Ayu");
    info.set_segment(4);
    info.set_reachcnt(2);
    info.set_fightcnt(5);
    info.set_befightcnt(1);
    info.set_winscore(c.score);
    Game::Hall::ChampSettle settle;
    settle.isWin = c.win;
    // The winner index differs from the row's 3003 even where isWin is true, so the hidden icon
    // below shows that the mark follows the player index and not the winning side.
    settle.winnerIdx = 9;
    const std::string bytes = info.SerializeAsString();
    row->SetItemData(std::vector<uint8_t>(bytes.begin(), bytes.end()), settle);
    EXPECT_EQ(Game::Hall::LudoSettleSprite(c.score, c.win), c.sprite);
    ASSERT_NE(row->Num->sprite(), nullptr) << c.sprite;
    EXPECT_EQ(row->Num->sprite()->name(), c.sprite);
    // The image takes the width of the chosen sprite, so pictures of different widths are not
    // squeezed into one size.
    EXPECT_FLOAT_EQ(row->Num->rectTransform()->sizeDelta.x, row->Num->sprite()->rect().width);
    EXPECT_EQ(TextOf(row->FinshCount.Get()), "2");
    EXPECT_EQ(TextOf(row->KillCount.Get()), "5");
    EXPECT_EQ(TextOf(row->BeKilled.Get()), "1");
    EXPECT_EQ(row->segmentId, 4);
    Run(0.5f);
    EXPECT_FALSE(Active(row->WinIcon.Get())) << "3003 is not the winner";
  }
  // A QiuQiu row has only the common part, with the winner mark.
  auto* qq = Copy<Game::Hall::ChampionshipQiuQiuSettleItem>("QiuQiu_Win");
  ASSERT_NE(qq, nullptr);
  qq->SetItemData({0x08, 0x01}, Game::Hall::ChampSettle());
  Run(0.5f);
  EXPECT_TRUE(Active(qq->WinIcon.Get()));
  // A row that does not read is logged and left as it is.
  auto* broken = Copy<Game::Hall::ChampionshipDominoSettleItem>("DOMINO_Win");
  ASSERT_NE(broken, nullptr);
  broken->SetItemData({0xff, 0xff, 0xff}, Game::Hall::ChampSettle());
  EXPECT_TRUE(log.Contains("ChampionshipDominoSettleItem: a row of 3 bytes does not read"));
}

// The start banner and the window that stacks them.
class ChampBannerTest : public ChampTableWindowsTest {
 protected:
  ChampionshipNotificationWindow* Notices() {
    auto* w = ui().PopUpWindow<ChampionshipNotificationWindow>();
    Frame();
    return w;
  }
  // The banner's height in its parent: 200 when it is added, 0 at rest, with larger values further
  // up.
  static float Y(ChampNotification* n) { return n->rect()->anchoredPosition.y; }
};

TEST_F(ChampBannerTest, TheBannerDropsInCountsDownAndLiftsOutByItself) {
  // The go text and the ten-second stay that this test counts on belong to the hall, so the world
  // is checked before anything is timed.
  ASSERT_TRUE(WorldManager::IsHallWorld());
  ChampionshipNotificationWindow* w = Notices();
  ASSERT_NE(w, nullptr);
  // "d1" begins in two days and three hours: the hours count the days.
  List(ListData(json::array({Champ(1, "Far Cup", json::array({Window("d1", kNow, kNow + 2 * kDay + 3 * kHour, kNow + 3 * kDay)}))})));
  w->AddNotification(Info("d1"));
  ASSERT_EQ(w->shownQueue.size(), 1u);
  ChampNotification* n = w->shownQueue.front().Get();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(TextOf(n->title.Get()), "Far Cup");
  const std::string far = TextOf(n->startTime.Get());
  // Two days and three hours are 2 * 24 + 3 = 51 hours. The second value allows for one second
  // passing before the text is read.
  EXPECT_TRUE(far == "51:00:00" || far == "50:59:59") << far;
  EXPECT_TRUE(Active(n->goTxt.Get()->gameObject())) << "the hall shows the go text";
  EXPECT_FLOAT_EQ(Y(n), 200.0f);
  Run(0.5f);
  EXPECT_GT(Y(n), 0.0f);
  EXPECT_LT(Y(n), 200.0f);
  // A close while it drops in is ignored.
  Click(n->closeBtn.Get());
  // The drop takes one second and 0.5 + 0.6 = 1.1 s have now run. Had the close click worked, the
  // banner would not be resting at 0.
  Run(0.6f);
  EXPECT_FLOAT_EQ(Y(n), 0.0f);
  // It ticks each second, and reads "00:00:00" once the window has begun.
  SetServerTime(kNow + 2 * kDay + 3 * kHour - 3000);
  Run(1.0f);
  const std::string near = TextOf(n->startTime.Get());
  EXPECT_TRUE(near == "00:00:02" || near == "00:00:01") << near;
  // Takes the clock past the start, where the text must stay at zero and not count on below it.
  Run(3.0f);
  EXPECT_EQ(TextOf(n->startTime.Get()), "00:00:00");
  // Ten seconds in the hall, then one to lift out.
  Listen(UIEventEnum::ChampNotificationHideComp);
  // By now 0.5 + 0.6 + 1 + 3 + 4 = 9.1 s have run, short of the 11 s at which the lift begins. The
  // next 3.2 s reach 12.3 s, past its end at 12 s. Moving the server clock changed the countdown
  // but not this stay.
  Run(4.0f);
  EXPECT_FLOAT_EQ(Y(n), 0.0f);
  Run(3.2f);
  EXPECT_EQ(Heard(UIEventEnum::ChampNotificationHideComp).size(), 1u);
  EXPECT_TRUE(w->shownQueue.empty());
  EXPECT_FALSE(w->Visible) << "no banner left";
}

TEST_F(ChampBannerTest, AnUpwardFlickHidesItOnceADownwardDragLeavesIt) {
  ChampionshipNotificationWindow* w = Notices();
  ASSERT_NE(w, nullptr);
  w->AddNotification(Info("c1"));
  ASSERT_EQ(w->shownQueue.size(), 1u);
  ChampNotification* first = w->shownQueue.front().Get();
  Run(1.1f);
  Listen(UIEventEnum::ChampNotificationHideComp);
  // Brings the layout up to date before the screen rectangle is read, since the drags start from
  // its middle. That point serves both drags because the banner is at rest before each.
  engine::Canvas::ForceUpdateCanvases();
  engine::RectInt r = testsupport::ScreenRectOf(first);
  const engine::Vector2 mid(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
  es->InjectDrag(mid, {mid.x, mid.y - 40});
  Run(1.5f);
  EXPECT_FLOAT_EQ(Y(first), 0.0f) << "a downward drag leaves it";
  es->InjectDrag(mid, {mid.x, mid.y + 40});
  Run(1.2f);
  EXPECT_EQ(Heard(UIEventEnum::ChampNotificationHideComp).size(), 1u) << "the flick lifts it out";
  // The flick came at about 2.6 s. Running on to about 15.8 s passes the 12 s at which the
  // automatic hide would have finished, so a timer left running would have raised a second event.
  Run(12.0f);
  EXPECT_EQ(Heard(UIEventEnum::ChampNotificationHideComp).size(), 1u) << "no second hide from the cancelled auto-hide";
  EXPECT_FALSE(w->Visible);
}


// Outside the hall the go text is hidden and the banner leaves after 5 s; the window shows its
// queue and drops the oldest banner each time one reports it has hidden.
TEST_F(ChampBannerTest, OutsideTheHallItLeavesSoonerAndTheQueueDropsTheOldest) {
  ChampionshipNotificationWindow* w = Notices();
  ASSERT_NE(w, nullptr);
  const WorldEnum saved = WorldManager::curWorldEnum;
  WorldManager::curWorldEnum = WorldEnum::DominoWorld;
  w->AddNotification(Info("c1"));
  ChampNotification* first = w->shownQueue.front().Get();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(Active(first->goTxt->gameObject()));
  Run(1.2f);
  // The hall is back after 1.2 s, yet the first banner still leaves after the short stay, so its
  // length is not decided again when the time is up.
  WorldManager::curWorldEnum = saved;
  w->AddNotification(Info("w1"));
  ASSERT_EQ(w->shownQueue.size(), 2u);
  ChampNotification* second = w->shownQueue.back().Get();
  EXPECT_TRUE(Active(second->goTxt->gameObject()));
  Listen(UIEventEnum::ChampNotificationHideComp);
  // The first leaves at 1 + 5 + 1 s; the window keeps the second.
  Run(4.5f);
  EXPECT_TRUE(Heard(UIEventEnum::ChampNotificationHideComp).empty());
  // The first check falls at 1.2 + 4.5 = 5.7 s, before the lift starts at 6 s, and this run ends
  // at 7.2 s, after it is done at 7 s. The second banner is then 6 s old.
  Run(1.5f);
  ASSERT_EQ(Heard(UIEventEnum::ChampNotificationHideComp).size(), 1u);
  ASSERT_EQ(w->shownQueue.size(), 1u);
  EXPECT_EQ(w->shownQueue.front().Get(), second);
  EXPECT_TRUE(w->Visible);
  // The second, in the hall, leaves at 1 + 10 + 1 s after it came.
  Run(4.5f);
  EXPECT_EQ(Heard(UIEventEnum::ChampNotificationHideComp).size(), 1u);
  // The second banner was 10.5 s old at the check above and is 12.5 s old after this run, past its
  // end at 12 s. With the queue empty the window hides as well.
  Run(2.0f);
  EXPECT_EQ(Heard(UIEventEnum::ChampNotificationHideComp).size(), 2u);
  EXPECT_FALSE(w->Visible);
}


// A decoration reward: its skin icon under `root`, the item picture hidden.
class ChampAwardSkinTest : public ChampTableWindowsTest {
 protected:
  // The prefab and the global item table are written before the parent SetUp, and the table is
  // then read by its own call once that has finished.
  void SetUp() override {
    CopyContent("Assets/GameData/GameHall/Prefabs/DynamicItem/Skin.prefab");
    content.Write(ConfigConter::kGlobalItemPath, R"([
      {"id": 2802, "englishName": "Wave bubble", "quality": 1, "isAttire": true, "isDynamic": false, "type": 15, "subType": 0}])");
    ChampTableWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    ConfigConter::LoadGlobalItemConfig();
  }
};

TEST_F(ChampAwardSkinTest, ADecorationShowsItsSkinIcon) {
  ChampGameAwardWindow* w = Award({{"rank", "1"}, {"rewards", json::array({{{"id", 2802}, {"count", 1}}})}});
  ASSERT_NE(w, nullptr);
  engine::LoopListViewItem2* item = w->dataComponent()->RewardLoopListView2->GetShownItemByItemIndex(0);
  ASSERT_NE(item, nullptr);
  auto* good = item->gameObject()->GetComponent<ChampAwardGoodItem>();
  // The skin icon is created some frames after the reward is set, so the test waits for it before
  // looking at what is shown. Here root is on and the picture off, the opposite of an ordinary
  // item such as 1001.
  ASSERT_TRUE(Until([&] { return good->skin.Get() != nullptr; }));
  EXPECT_TRUE(Active(good->root.Get()));
  EXPECT_FALSE(Active(good->img->gameObject()));
  EXPECT_EQ(good->skin->transform()->parent(), good->root->transform());
  // Released: the icon goes and the next reward of the same id loads again.
  good->Release();
  EXPECT_EQ(good->skin.Get(), nullptr);
  // The id has to be reset along with the icon. An item that still held 2802 would take the next
  // reward of that id as already shown, change only the amount and stay without an icon.
  EXPECT_EQ(good->shownId, -1);
}

}  // namespace
}  // namespace champtest
