// The hall window of the signed-in hall over the loopback service: on screen after the hall
// login, its controls with their reports on the wire, its window events, the start-up pop-up
// sequence, the currency refresh, the segment and season-pass entries, the quick-start answer,
// the season rank rewards, the feedback poll and the hot-update notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "account/account_context.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "hall/face_pictures.h"
#include "hall/hall_window_fixture.h"
#include "account/heads/head_ctrl.h"
#include "hall/matching_window.h"
#include "hall/mode_select_window.h"
#include "hall/record_last_game_info.h"
#include "hall/rule_windows.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/hall.pb.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "support/screenshot.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/tab_menu.h"

namespace halltest {
namespace {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;
namespace N = Game::Hall::HallWindowNames;
using namespace Game::Hall;
using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;

std::string Toast() {
  auto* t = ToastManager::Current();
  return t && t->IsShowing() ? t->CurrentText() : "";
}

// Mean colour of the middle of a component's screen rectangle.
engine::Color32 MiddleOf(const engine::Texture2D& png, const engine::Component* c) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  int sr = 0, sg = 0, sb = 0, n = 0;
  for (int y = r.y + r.height / 3; y < r.y + 2 * r.height / 3; ++y)
    for (int x = r.x + r.width / 3; x < r.x + 2 * r.width / 3; ++x) {
      const engine::Color32 p = png.GetPixel32(x, y);
      sr += p.r, sg += p.g, sb += p.b, ++n;
    }
  n = std::max(n, 1);
  return engine::Color32(static_cast<uint8_t>(sr / n), static_cast<uint8_t>(sg / n), static_cast<uint8_t>(sb / n), 255);
}

bool Differs(engine::Color32 a, engine::Color32 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
}

class HallWindowTests : public HallWindowTest {
 protected:
  void Click(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    b->onClick.Invoke();
  }
  // The event reports of an id the service received so far.
  size_t ReportsOf(int id) const {
    size_t n = 0;
    for (const auto& b : Bodies(HallMsgMgr::kBuryingPointPath)) n += b.value("eventId", 0) == id;
    return n;
  }
  size_t Requests(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : peer->service.HttpRequests()) n += r.path == path;
    return n;
  }
  void Segment(int32_t level, int32_t limit, int32_t rankNo, int64_t id = 31) {
    SegmentRankHallData s;
    s.segmentId = id;
    s.level = level;
    s.segmentLevelLimit = limit;
    s.rankNo = rankNo;
    hallData()->SegmentRankData = s;
  }
  std::string LanguageSkeleton() {
    engine::GameObject* rule = hall()->keptObjects().front().Get();
    auto* sk = rule->transform()->Find("Button")->gameObject()->GetComponent<engine::SkeletonGraphic>();
    auto entry = sk->animationState()->GetCurrent(0);
    return entry ? entry->AnimationName() + (entry->loop ? "/loop" : "/once") : "";
  }
  std::string TipSprite() {
    auto* image = d()->StartGameTipImage.Get();
    return image->sprite() ? image->sprite()->name() : "";
  }
};

// ---- on screen ----

TEST_F(HallWindowTests, TheHallOnScreenAfterTheLoginAndTheLanguagesButtonRow) {
  user()->SetNickName("Alexandrina Rose");
  UIEventControl::Dispatch(UIEventEnum::UserInfoChange);
  Run(0.5f);
  auto png = testsupport::Screenshot("hall_window");
  ASSERT_NE(png, nullptr);
  using testsupport::DrawsText;
  using testsupport::Ink;
  // The name cut at 9, the level, gold and diamonds in the money form.
  EXPECT_EQ(d()->NameZM_EmojiTextPro->text(), "Alexandrin...");
  EXPECT_TRUE(DrawsText(d()->NameZM_EmojiTextPro.Get(), "Alexandrin...", Ink::LighterThan(170)));
  EXPECT_TRUE(DrawsText(d()->LevelText.Get(), "7", Ink::LighterThan(170)));
  EXPECT_TRUE(DrawsText(d()->GoldText.Get(), "2M", Ink::LighterThan(170)));
  EXPECT_TRUE(DrawsText(d()->DiamondText.Get(), "50", Ink::LighterThan(170)));
  // The game entries of the region and quick start stand out from the panel behind them.
  const engine::Color32 panel = MiddleOf(*png, d()->ConterButtonRootTrans->parent()->gameObject()->GetComponent<engine::Image>());
  for (engine::Button* entry : {d()->Ludo_IndButton.Get(), d()->Domino_IndButton.Get(), d()->MuiaiButton.Get(),
                                d()->MoreButton.Get(), d()->EventsButton.Get()}) {
    EXPECT_TRUE(entry->gameObject()->activeInHierarchy()) << entry->name();
    EXPECT_TRUE(Differs(MiddleOf(*png, entry), panel)) << entry->name();
  }
  EXPECT_FALSE(d()->HallButtonTimeline_IndsObj->activeSelf());  // the India row is shown here
  EXPECT_FALSE(d()->RPButton->gameObject()->activeSelf());       // no exchange store for this account
  EXPECT_FALSE(d()->PassButton->gameObject()->activeSelf());
  // Both kept objects lie behind the window's content.
  ASSERT_EQ(hall()->keptObjects().size(), 2u);
  EXPECT_EQ(hall()->keptObjects()[0]->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(hall()->keptObjects()[1]->transform()->GetSiblingIndex(), 1);

  // The button row and the language button by language (India keeps English).
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  struct Case {
    LanguageType language;
    float spacing;
    engine::Vector3 position;
    const char* animation;
  } cases[] = {{LanguageType::Indonesia, 52.0f, {-44, -10, 0}, "K/loop"},
               {LanguageType::English, 83.4f, {-63.6f, -10, 0}, "D/loop"}};
  for (const auto& c : cases) {
    LocalizationManager::Instance().SetLanguage(c.language);
    auto* row = d()->ButtonRootHorizontalLayoutGroup.Get();

    EXPECT_FLOAT_EQ(row->spacing(), c.spacing);
    EXPECT_EQ(row->transform()->localPosition(), c.position);
    EXPECT_EQ(LanguageSkeleton(), c.animation);
    Run(0.2f);
    const std::string shot = "ui_screenshots/hall_window_language_" + std::to_string(static_cast<int>(c.language)) + ".png";
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(shot));
    // The rendered row follows: its first entry starts further left with the wider spacing.
    const auto first = testsupport::ScreenRectOf(d()->EventsButton.Get());
    const auto second = testsupport::ScreenRectOf(d()->TemanButton.Get());
    const float gap = static_cast<float>(second.x - first.xMax());
    EXPECT_NEAR(gap, c.spacing * 540.0f / 1080.0f, 1.5f) << static_cast<int>(c.language);
  }
}

// ---- controls ----

TEST_F(HallWindowTests, EachControlReportsItsClickAndOpensWhatItNames) {
  struct Case {
    std::function<engine::Button*()> button;
    int report;       // 0: none
    int type;
    const char* opens;  // a feature window, or null
    std::function<void()> check;
  };
  const auto shopOn = [this](int32_t goods, int32_t entry) {
    return [this, goods, entry] {
      ASSERT_FALSE(opened.empty());
      const auto* s = std::any_cast<ShopOpen>(&opened.back().arg);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->goodsType, goods);
      EXPECT_EQ(s->entryType, entry);
      EXPECT_TRUE(Called("trackEvent shop_browse"));
    };
  };
  const auto page = [this](int32_t p) {
    return [this, p] {
      ASSERT_FALSE(opened.empty());
      const auto* o = std::any_cast<PageOpen>(&opened.back().arg);
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->page, p);
    };
  };
  const auto alpha = [this] { return hall()->WindowObject->GetComponent<engine::CanvasGroup>()->alpha; };
  const auto modes = [](GameID g) {
    return [g] {
      auto* w = UIManager::Instance().GetWindw<ModeSelectWindow>();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->gameId(), g);
      UIManager::Instance().HideWindow(w);
    };
  };
  auto* c = d();
  std::vector<Case> cases{
      {[c] { return c->HeadBaseMapButton.Get(); }, 10000, 1, N::UserInfo, {}},
      {[c] { return c->HeadButton.Get(); }, 10000, 1, N::UserInfo, {}},
      {[c] { return c->GoldAddButton.Get(); }, 10003, 1, N::Shop, shopOn(1, 1)},
      {[c] { return c->StoreButton.Get(); }, 10003, 1, N::Shop, shopOn(1, 1)},
      {[c] { return c->LockButton.Get(); }, 10033, 1, N::AccountSecurity, {}},
      {[c] { return c->SettingButton.Get(); }, 10035, 1, N::GameSetting, {}},
      {[c] { return c->HelpButton.Get(); }, 10034, 1, nullptr,
       [] {
         auto* rules = UIManager::Instance().GetWindw<GameRuleWindow>();
         ASSERT_NE(rules, nullptr);
         EXPECT_TRUE(rules->Visible);
         EXPECT_EQ(rules->mainIndex(), 0);
         UIManager::Instance().HideWindow(rules);
       }},
      {[c] { return c->EventsButton.Get(); }, 10005, 3, N::EventRoot, page(0)},
      {[c] { return c->TemanButton.Get(); }, 10014, 1, N::Social, page(1)},
      {[c] { return c->RankButton.Get(); }, 10087, 1, N::Rank, page(0)},
      {[c] { return c->TokoButton.Get(); }, 10009, 1, N::Skin, {}},
      {[c] { return c->RPButton.Get(); }, 10226, 1, N::ExchangeStore, {}},
      {[c] { return c->PackGiftButton.Get(); }, 10013, 1, N::DiscountPackage, {}},
      {[c] { return c->PassButton.Get(); }, 10006, 1, N::Pass, [&] { EXPECT_EQ(alpha(), 0.0f); }},
      {[c] { return c->EventSevenRewardButton.Get(); }, 0, 0, N::EventRoot, page(8)},
      {[c] { return c->DominoButton.Get(); }, 10015, 1, nullptr, modes(GameID::DOMINO)},
      {[c] { return c->Domino_IndButton.Get(); }, 10015, 1, nullptr, modes(GameID::DOMINO)},
      {[c] { return c->LudoButton.Get(); }, 10017, 1, N::LudoSelect, {}},
      {[c] { return c->Ludo_IndButton.Get(); }, 10017, 1, N::LudoSelect, {}},
      {[c] { return c->MoreButton.Get(); }, 0, 0, nullptr,
       [] {
         auto* more = UIManager::Instance().GetWindw<MoreGameWindow>();
         ASSERT_NE(more, nullptr);
         UIManager::Instance().HideWindow(more);
       }},
      {[c] { return c->TurntableButton.Get(); }, 0, 0, nullptr, {}},
  };
  std::map<int, int> expectedReports;
  for (const auto& row : cases) {
    engine::Button* b = row.button();
    SCOPED_TRACE(b->name());
    opened.clear();
    calls.clear();
    hall()->SetCanvasAlpha(1);
    Click(b);
    Frame();
    if (row.opens) {
      EXPECT_EQ(OpenedNames(), std::vector<std::string>{row.opens});
      EXPECT_NE(UIManager::Instance().GetWindw(row.opens), nullptr);
    } else {
      EXPECT_TRUE(opened.empty());
    }
    if (row.check) row.check();
    if (row.report) ++expectedReports[row.report];
    CloseFeatureWindows();
  }
  // The reports on the wire: one per click, with its type and no extras.
  for (const auto& [id, n] : expectedReports)
    EXPECT_TRUE(Until([&] { return ReportsOf(id) >= static_cast<size_t>(n); })) << id;
  Run(0.2f);
  for (const auto& [id, n] : expectedReports) EXPECT_EQ(ReportsOf(id), static_cast<size_t>(n)) << id;
  for (const auto& row : cases) {
    if (!row.report) continue;
    EXPECT_EQ(Report(row.report)["eventType"], row.type) << row.report;
    EXPECT_TRUE(Report(row.report)["ext"].is_null()) << row.report;
  }
}

TEST_F(HallWindowTests, QuickStartFriendRoomsComingSoonAndTheFoldOutList) {
  // Quick start: off for 0.5 s, and with no last game the Domino grade-1 query goes out.
  Click(d()->MuiaiButton.Get());
  EXPECT_FALSE(d()->MuiaiButton->interactable());
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::MatchGetGameServer) == 1; }));
  const auto query = Sent<H::GetGameServerReq>(kHallMsg, D::MatchGetGameServer).back();
  EXPECT_EQ(query.gameid(), 10021);
  EXPECT_EQ(query.grade(), 1);
  Run(0.6f);
  EXPECT_TRUE(d()->MuiaiButton->interactable());

  // Friend rooms: the creation window in mode 1 without preselection once the configuration
  // knows its game numbers; before that the configuration is asked for.
  Click(d()->MabarButton.Get());
  EXPECT_TRUE(Called("getFriendRoomConfig"));
  EXPECT_TRUE(opened.empty());
  friendRoomReady = true;
  Click(d()->MabarButton.Get());
  ASSERT_EQ(OpenedNames(), std::vector<std::string>{N::CreateRoom});
  const auto* room = std::any_cast<CreateRoomOpen>(&opened.back().arg);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->mode, 1);
  EXPECT_EQ(room->preselect, -1);
  CloseFeatureWindows();

  // The match entry says it is coming.
  Click(d()->MatchButton.Get());
  auto* dialog = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(UIManager::Instance().GetWindw("SelectWindow"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->dataComponent()->ConentTextPro->text(), "Coming soon");
  UIManager::Instance().HideWindow(dialog);
  ASSERT_TRUE(Until([&] { return ReportsOf(10019) == 1 && ReportsOf(10150) == 2; }));
  EXPECT_EQ(Report(10150)["eventType"], 1);

  // The fold-out list toggles; a touch on its closer hides it and reaches what lies below.
  auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  Frame();
  engine::GameObject* list = d()->ExtendedListRootObj.Get();
  Click(d()->ExtendedListButton.Get());
  EXPECT_TRUE(list->activeSelf());
  Click(d()->ExtendedListButton.Get());
  EXPECT_FALSE(list->activeSelf());
  Click(d()->ExtendedListButton.Get());
  Frame();
  const auto more = testsupport::ScreenRectOf(d()->MoreButton.Get());
  es->InjectClick(engine::Vector2(more.x + more.width / 2.0f, more.y + more.height / 2.0f));
  EXPECT_FALSE(list->activeSelf());
  EXPECT_NE(UIManager::Instance().GetWindw<MoreGameWindow>(), nullptr);
}

TEST_F(HallWindowTests, TheExchangeStoreEntryFollowsTheAccountRecord) {
  for (bool shown : {true, false}) {
    H::Restrict restrict = user()->restrict();
    restrict.set_rpstoredisplay(shown);
    user()->SetLoginHallUserData(user()->PlayerInfo(), *user()->MatchInfo(), restrict);
    UIManager::Instance().DestroyWindow<HallWindow>();
    ASSERT_NE(UIManager::Instance().PopUpWindow<HallWindow>(), nullptr);
    EXPECT_EQ(d()->RPButton->gameObject()->activeSelf(), shown);
  }
}

// The hall's head shows the player's real picture, fetched over HTTPS once the window opens.
TEST_F(HallWindowTests, TheHeadShowsThePlayersPicture) {
  Game::Hall::HeadManager::Instance().ResetState();
  const engine::Color32 face(30, 170, 90, 255);
  user()->SetFaceUrl(ServeFace(peer->service, "/faces/me.png", face));
  UIManager::Instance().DestroyWindow<HallWindow>();
  ASSERT_NE(UIManager::Instance().PopUpWindow<HallWindow>(), nullptr);
  ASSERT_TRUE(Until([&] { return ShowsFace(d()->HeadImagePro.Get(), face); }));
  Game::Hall::HeadManager::Instance().ResetState();
}

TEST_F(HallWindowTests, TheOperationsEntriesAskTheActivityLogic) {
  // Without operations information the entry only locks itself for a second.
  Click(d()->EventOperationsButton.Get());
  EXPECT_FALSE(d()->EventOperationsButton->interactable());
  EXPECT_TRUE(opened.empty());
  Run(1.1f);
  EXPECT_TRUE(d()->EventOperationsButton->interactable());
  operations[{2, 0}] = OperationsInfo{"op-3", "act-3", "https://op/3", ""};
  Click(d()->EventOperationsButton.Get());
  ASSERT_EQ(OpenedNames(), std::vector<std::string>{N::OperationsWeb});
  EXPECT_EQ(std::any_cast<WebOpen>(opened[0].arg).url, "https://op/3");
  ASSERT_TRUE(Until([&] { return ReportsOf(10128) == 1; }));
  EXPECT_EQ(Report(10128)["ext"], nlohmann::json({{"activityId", "act-3"}}));
  EXPECT_EQ(Report(10128)["eventType"], 1);
  CloseFeatureWindows();
  opened.clear();

  // The discount entry: the operations request without information, the loading toast when
  // its form cannot be loaded, the discount window when it can.
  Click(d()->OperationsDiscountButton.Get());
  EXPECT_TRUE(Called("operationsRequest"));
  operations[{2, 1}] = OperationsInfo{"op-4", "act-4", "", "pack-4"};
  discountFormLoads = false;
  Click(d()->OperationsDiscountButton.Get());
  EXPECT_TRUE(Called("loadDiscountForm pack-4 DiscountUIForm"));
  EXPECT_EQ(Toast(), "Still loading");
  EXPECT_TRUE(opened.empty());
  discountFormLoads = true;
  Click(d()->OperationsDiscountButton.Get());
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{N::OperationsDiscount});
}

TEST_F(HallWindowTests, WithoutARuleTableTheRulesWindowsOpenWithoutTabs) {
  // The rule module has not been loaded in this hall: no rows of any type.
  ASSERT_TRUE(ConfigConter::GetRuleDataList(40003).empty());
  Click(d()->HelpButton.Get());
  auto* rules = UIManager::Instance().GetWindw<GameRuleWindow>();
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(rules->rows().empty());
  EXPECT_TRUE(rules->dataComponent()->MainTabMenu->ItemList().empty());
  EXPECT_EQ(rules->content().shown(), nullptr);
  EXPECT_TRUE(log.Contains("GameRuleWindow: the rule table has no game rules; no tabs"));
  auto* rank = UIManager::Instance().PopUpWindow<RuleWindow>();
  ASSERT_NE(rank, nullptr);
  rank->ShowRules(RuleType::Rank, 0);
  EXPECT_TRUE(rank->dataComponent()->TabMenu_->ItemList().empty());
  EXPECT_TRUE(log.Contains("RuleWindow: no rules of type 40001; no tabs"));
}

// ---- window events ----

TEST_F(HallWindowTests, WindowEventsActFromCreationToDestruction) {
  struct Case {
    const char* what;
    UIEventEnum event;
    std::function<std::any()> prepare;  // sets the scene (no window parts) and gives the argument
    std::function<void()> check;        // what the window did
    std::function<bool()> acted;        // after destruction: whether anything happened
  };
  engine::Weak<HeadCtrl> head = d()->HeadImagePro->gameObject()->GetComponent<HeadCtrl>();
  engine::Weak<HeadFrameCtrl> frame = d()->HeadFrameHeadFrameCtrl.Get();
  const auto matchingShown = [] {
    auto* m = UIManager::Instance().GetWindw<MatchingWindow>();
    return m && m->Visible;
  };
  std::vector<Case> cases{
      {"head", UIEventEnum::HeadChange,
       [&] {
         user()->SetFaceUrl("https://faces/7.png");
         user()->SetFaceDynamicID(4);
         user()->SetFrameid(1005);
         return std::any();
       },
       [&] {
         EXPECT_EQ(head->headUrl(), "https://faces/7.png");
         EXPECT_EQ(head->dynamicId(), 4);
         EXPECT_EQ(frame->frameId(), 1005);
       },
       {}},
      {"name and level", UIEventEnum::UserInfoChange,
       [&] {
         user()->SetNickName("Bartholomew the Great");
         user()->SetLevel(12);
         return std::any();
       },
       [&] {
         EXPECT_EQ(d()->NameZM_EmojiTextPro->text(), "Bartholome...");
         EXPECT_TRUE(d()->NameZM_EmojiTextPro->gameObject()->activeSelf());
         EXPECT_EQ(d()->LevelText->text(), "12");
         EXPECT_TRUE(log.Contains("hallWindow Level Update:12"));
       },
       [&] { return log.Contains("hallWindow Level Update:12"); }},
      {"match success", UIEventEnum::MatchSuccess, [] { return std::any(); },
       [&] {
         EXPECT_TRUE(matchingShown());
         UIManager::Instance().HideWindow<MatchingWindow>();
         // Not while the Ludo select window is open.
         HallWindowLinks::Open(N::LudoSelect);
         UIEventControl::Dispatch(UIEventEnum::MatchSuccess);
         EXPECT_FALSE(matchingShown());
         CloseFeatureWindows();
       },
       matchingShown},
      {"discount gift", UIEventEnum::HideDiscountPack,
       [&] {
         user()->SetIsDiscountsGift(false);
         return std::any();
       },
       [&] {
         EXPECT_TRUE(d()->PackGiftButton->gameObject()->activeSelf());  // not offered: stays
         user()->SetIsDiscountsGift(true);
         UIEventControl::Dispatch(UIEventEnum::HideDiscountPack);
         EXPECT_FALSE(d()->PackGiftButton->gameObject()->activeSelf());
       },
       {}},
      {"pass red point", UIEventEnum::PassRedpoint, [] { return std::any(PassRedPoint{true, 12, true, 3}); },
       [&] {
         EXPECT_TRUE(d()->PassButton->gameObject()->activeSelf());
         EXPECT_EQ(d()->LevelNumTextPro->text(), "12");
         EXPECT_TRUE(d()->PassRedDotObj->activeSelf());
         EXPECT_EQ(d()->PassDotNumTextPro->text(), "3");
         UIEventControl::Dispatch(UIEventEnum::PassRedpoint, std::any(PassRedPoint{true, 13, false, 0}));
         EXPECT_FALSE(d()->PassRedDotObj->activeSelf());
         EXPECT_EQ(d()->LevelNumTextPro->text(), "13");
         UIEventControl::Dispatch(UIEventEnum::PassRedpoint, std::any(PassRedPoint{false, 14, true, 1}));
         EXPECT_FALSE(d()->PassButton->gameObject()->activeSelf());
         EXPECT_FALSE(d()->LevelNumTextPro->gameObject()->activeSelf());
       },
       {}},
      {"task red dots", UIEventEnum::TaskRedDotRefersh, [] { return std::any(); },
       [&] {
         EXPECT_EQ(calls, (std::vector<std::string>{"sendPassRedpoint", "sendActivityRedPoint 1"}));
         calls.clear();
         activityLoggedOut = true;
         UIEventControl::Dispatch(UIEventEnum::TaskRedDotRefersh);
         EXPECT_EQ(calls, std::vector<std::string>{"sendPassRedpoint"});
         activityLoggedOut = false;
       },
       [&] { return Called("sendActivityRedPoint 1"); }},
      {"segment rank", UIEventEnum::SegmentRank,
       [&] {
         Segment(20, 10, 3);
         return std::any(true);
       },
       [&] {
         EXPECT_EQ(calls, std::vector<std::string>{"segmentInitShow true"});
         EXPECT_TRUE(d()->SegmentDotObj->activeSelf());
         // Without segment data nothing happens.
         calls.clear();
         hallData()->SegmentRankData.reset();
         UIEventControl::Dispatch(UIEventEnum::SegmentRank, std::any(true));
         EXPECT_TRUE(calls.empty());
       },
       [&] { return Called("segmentInitShow true"); }},
      {"quick-start tip", UIEventEnum::InitQuickStart,
       [&] {
         RecordLastGameInfo r;
         r.gameId = 10019;
         r.Save(RecordLastGameInfo::kLastGameKey, kUserId);
         return std::any();
       },
       [&] { EXPECT_EQ(TipSprite(), "Ludo"); }, {}},
      {"seven-day entry", UIEventEnum::HallSevenRewardEnter, [] { return std::any(std::vector<int32_t>{2, 8}); },
       [&] {
         EXPECT_TRUE(d()->EventSevenRewardButton->gameObject()->activeSelf());
         d()->EventSevenRewardButton->gameObject()->SetActive(false);
         UIEventControl::Dispatch(UIEventEnum::HallSevenRewardEnter, std::any(std::vector<int32_t>{1, 2}));
         EXPECT_FALSE(d()->EventSevenRewardButton->gameObject()->activeSelf());
       },
       {}},
      {"start-up parameters", UIEventEnum::HandleGameStartParam,
       [] { return std::any(std::string("roomId:123:shareType:2")); },
       [&] {
         EXPECT_TRUE(log.Contains("启动参数:roomId:123:shareType:2"));
         EXPECT_TRUE(Called("joinFriendRoom 0 123"));
         calls.clear();
         UIEventControl::Dispatch(UIEventEnum::HandleGameStartParam, std::any(std::string()));
         EXPECT_TRUE(calls.empty());
       },
       [&] { return Called("joinFriendRoom 0 123") || log.Contains("启动参数:"); }},
      {"operations entries while shown", UIEventEnum::HallOperationsEnter, [] { return std::any(); },
       [&] {
         EXPECT_EQ(calls, (std::vector<std::string>{"setupOperations 2 0", "setupOperations 2 1"}));
         calls.clear();
         UIManager::Instance().HideWindow(hall());
         UIEventControl::Dispatch(UIEventEnum::HallOperationsEnter);
         EXPECT_TRUE(calls.empty());
         UIManager::Instance().PopUpWindow<HallWindow>();
       },
       [&] { return Called("setupOperations 2 0"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    log.Clear();
    const std::any arg = c.prepare();
    UIEventControl::Dispatch(c.event, arg);
    c.check();
  }

  // Destroyed, the window no longer acts on any of them.
  UIManager::Instance().DestroyWindow<HallWindow>();
  EXPECT_TRUE(Called("closePrivateChat"));
  for (const auto& c : cases) {
    if (!c.acted) continue;
    SCOPED_TRACE(c.what);
    calls.clear();
    log.Clear();
    const std::any arg = c.prepare();
    UIEventControl::Dispatch(c.event, arg);
    EXPECT_FALSE(c.acted());
  }
}

// An invite link whose room id names no room (absent, "0" or "null") joins nothing and shows
// the invite; a real room id joins that room.
TEST_F(HallWindowTests, AStartUpLinkWithoutARoomShowsTheInviteInsteadOfJoining) {
  const struct {
    const char* text;
    const char* joined;  // null: no join
  } cases[] = {
      {"inviteCode:abc", nullptr},
      {"roomId:0:inviteCode:abc", nullptr},
      {"roomId:null:inviteCode:abc", nullptr},
      {"roomId::inviteCode:abc", nullptr},
      {"roomId:77:inviteCode:abc", "joinFriendRoom 0 77"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    calls.clear();
    UIEventControl::Dispatch(UIEventEnum::HandleGameStartParam, std::any(std::string(c.text)));
    bool joined = false;
    for (const auto& call : calls) joined |= call.rfind("joinFriendRoom", 0) == 0;
    if (c.joined) {
      EXPECT_TRUE(Called(c.joined));
      EXPECT_FALSE(Called("prepareDrawNewInvite abc"));
    } else {
      EXPECT_FALSE(joined);
      EXPECT_TRUE(Called("prepareDrawNewInvite abc"));
      EXPECT_TRUE(Called("openActivityRootWindow"));
    }
  }
}

// ---- the start-up pop-up sequence ----

// The sequence as a table of server dates, saved preferences and activity data. The pops go
// through the pop-up stack, so each case closes what it opened.
TEST_F(HallWindowTests, TheStartUpSequenceChoosesItsPopsByDateAndSavedPreferences) {
  const std::string last = "lastPopActivityTime" + std::to_string(kUserId);
  const std::string since = "NewUserTimeInfo" + std::to_string(kUserId);
  const std::string games = "NewUserGameCount" + std::to_string(kUserId);
  struct Case {
    const char* what;
    const char* saved;       // "lastPopActivityTime"
    const char* firstSeen;   // "NewUserTimeInfo"
    int32_t gameCount;
    std::optional<std::string> date;
    std::optional<std::vector<int32_t>> list;
    int32_t seven, daily;    // remembered counts
    int32_t point8, point2;  // red points of types 8 and 2
    std::vector<int32_t> pages;  // activity root pages pushed
    int32_t sevenAfter, dailyAfter;
  } cases[] = {
      {"first day: rewards, not the sign-in", "", "", 0, "2026-12-30", std::vector<int32_t>{8}, 0, 0, 1, 0, {8}, 1, 0},
      {"same saved date: no sign-in", "2026-12-30", "2026-12-01", 4, "2026-12-30", std::vector<int32_t>{8}, 0, 0, 0, 2,
       {2}, 0, 2},
      {"new server date: the sign-in", "2026-12-29", "2026-12-01", 4, "2026-12-30", std::vector<int32_t>{8}, 0, 0, 3, 3,
       {1}, 0, 0},
      {"past the first day by date alone", "", "2026-12-29", 0, "2026-12-30", std::vector<int32_t>{}, 0, 0, 0, 0, {1}, 0,
       0},
      {"negative count resets both", "2026-12-30", "", 0, "2026-12-30", std::vector<int32_t>{}, -1, 5, 9, 9, {}, 0, 0},
      {"seven-day first, then nothing", "2026-12-30", "", 0, "2026-12-30", std::vector<int32_t>{}, 2, 0, 3, 5, {8}, 3,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::SetString(last, c.saved);
    engine::PlayerPrefs::SetString(since, c.firstSeen);
    engine::PlayerPrefs::SetInt(games, c.gameCount);
    serverDate = c.date;
    activities = c.list;
    sevenCount = c.seven;
    dailyCount = c.daily;
    redPoints = {{8, c.point8}, {2, c.point2}};
    opened.clear();
    hall()->StartPopSequence();
    Run(0.1f);
    std::vector<int32_t> pages;
    for (const auto& o : opened)
      if (o.name == N::EventRoot) pages.push_back(std::any_cast<PageOpen>(o.arg).page);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(sevenCount, c.sevenAfter);
    EXPECT_EQ(dailyCount, c.dailyAfter);
    CloseFeatureWindows();
  }
  // The first sighting is written once, with the server date.
  engine::PlayerPrefs::SetString(since, "");
  serverDate = "2026-12-31";
  hall()->StartPopSequence();
  EXPECT_EQ(engine::PlayerPrefs::GetString(since, ""), "2026-12-31");
  serverDate = "2027-01-01";
  hall()->StartPopSequence();
  EXPECT_EQ(engine::PlayerPrefs::GetString(since, ""), "2026-12-31");
}

TEST_F(HallWindowTests, TheDailySignInWaitsFiveTriesForItsListsThenGoesOn) {
  engine::PlayerPrefs::SetInt("NewUserGameCount" + std::to_string(kUserId), 2);
  activities.reset();
  serverDate.reset();
  hall()->StartPopSequence();
  Run(0.7f);  // tries at 0, 0.2, 0.4, 0.6
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(log.Contains("eventDaily  PushAndPopStackWindow"));
  Run(0.4f);  // the fifth try at 0.8, then on without them at 1.0
  ASSERT_EQ(OpenedNames(), std::vector<std::string>{N::EventRoot});
  EXPECT_EQ(std::any_cast<PageOpen>(opened[0].arg).page, 1);
  EXPECT_TRUE(log.Contains(" eventDaily  PushAndPopStackWindow  EventRootWindow!"));
  Run(1.0f);
  EXPECT_EQ(opened.size(), 1u);

  // A list that arrives between tries ends the wait.
  CloseFeatureWindows();
  opened.clear();
  hall()->StartPopSequence();
  Run(0.3f);
  EXPECT_TRUE(opened.empty());
  activities = std::vector<int32_t>{1};
  serverDate = "2026-12-30";
  Run(0.25f);
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{N::EventRoot});
}

TEST_F(HallWindowTests, LoginAwardLevelUpBankruptcyOperationsAndNoNetwork) {
  // No sign-in pop today; the reward counts are met.
  serverDate = "2026-12-30";
  activities = std::vector<int32_t>{};
  engine::PlayerPrefs::SetString("lastPopActivityTime" + std::to_string(kUserId), "2026-12-30");
  // Login award with the guide done: the items window with the award, which is then cleared.
  user()->SetLoginAward({3, 500});
  user()->newGuide = 0;
  engine::PlayerPrefs::SetInt("LEVELDATA_" + std::to_string(kUserId), 5);  // level 7 now
  needsHelp = true;
  engine::PlayerPrefs::SetInt("NewUserGameCount" + std::to_string(kUserId), 1);
  operations[{4, 0}] = OperationsInfo{"op-9", "act-9", "https://op/9", ""};
  hall()->StartPopSequence();
  Run(0.1f);
  EXPECT_TRUE(log.Contains("登陆注册奖励入栈 ..."));
  EXPECT_EQ(user()->loginAward().awardNum, 0);
  EXPECT_TRUE(Called("sendBankruptRequest"));
  EXPECT_FALSE(hall()->bankruptCheck());
  EXPECT_FALSE(hall()->operationsIntroduceFlag());
  // The stack shows them one after the other.
  std::vector<std::string> shown;
  for (int i = 0; i < 5 && !opened.empty(); ++i) {
    const Opened now = opened.front();
    shown.push_back(now.name);
    if (now.name == N::ItemsGet) {
      const auto items = std::any_cast<ItemsGetOpen>(now.arg).items;
      ASSERT_EQ(items.size(), 1u);
      EXPECT_EQ(items[0].goodsId, 3);
      EXPECT_EQ(items[0].count, 500);
    }
    opened.clear();
    UIManager::Instance().HideWindow(now.name);  // the next one shows
    Run(0.3f);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{N::ItemsGet, N::LevelUp, N::OperationsIntroduce}));
  // The level-up showed: its level is the one the hall has seen, so it pops up once.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVELDATA_" + std::to_string(kUserId), 0), 7);

  // Again on the same window object: the award is gone, the level saved, the introduction done;
  // without help needed the flag is set. The guide still pending only clears an award.
  user()->SetLoginAward({3, 800});
  user()->newGuide = 1;
  needsHelp = false;
  engine::PlayerPrefs::SetInt("LEVELDATA_" + std::to_string(kUserId), 0);
  calls.clear();
  log.Clear();
  hall()->StartPopSequence();
  Run(0.5f);
  EXPECT_TRUE(opened.empty()) << opened.size();
  EXPECT_EQ(user()->loginAward().awardNum, 0);
  EXPECT_FALSE(log.Contains("登陆注册奖励入栈"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVELDATA_" + std::to_string(kUserId), 0), 7);
  EXPECT_TRUE(hall()->bankruptCheck());

  // A new window object introduces a changed configuration once; the same one never.
  struct Case {
    const char* saved;
    bool pushed;
  } cases[] = {{"op-8", true}, {"op-9", false}, {"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    engine::PlayerPrefs::SetString("OperationsInfo" + std::to_string(kUserId), c.saved);
    UIManager::Instance().DestroyWindow<HallWindow>();
    UIManager::Instance().PopUpWindow<HallWindow>();
    opened.clear();
    hall()->StartPopSequence();
    Run(0.3f);
    EXPECT_EQ(!opened.empty() && opened.front().name == N::OperationsIntroduce, c.pushed);
    if (c.pushed && !opened.empty()) {
      EXPECT_EQ(std::any_cast<PageOpen>(opened.front().arg).page, 4);
    }
    CloseFeatureWindows();
  }

  // Without network: the toast, and the sequence still runs.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  engine::PlayerPrefs::SetInt("LEVELDATA_" + std::to_string(kUserId), 3);
  opened.clear();
  hall()->StartPopSequence();
  Run(0.1f);
  EXPECT_EQ(Toast(), "No network");
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{N::LevelUp});
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// The login award waits in the record while its items window waits behind another pop-up, and
// goes only when the window listing it shows.
TEST_F(HallWindowTests, TheLoginAwardStaysUntilItsItemsWindowShows) {
  serverDate = "2026-12-30";
  activities = std::vector<int32_t>{};
  engine::PlayerPrefs::SetString("lastPopActivityTime" + std::to_string(kUserId), "2026-12-30");
  engine::PlayerPrefs::SetInt("LEVELDATA_" + std::to_string(kUserId), 7);
  user()->newGuide = 0;
  opened.clear();
  ASSERT_TRUE(HallWindowLinks::Push(N::EventRoot));
  Run(0.1f);
  ASSERT_EQ(OpenedNames(), std::vector<std::string>{N::EventRoot});
  opened.clear();

  user()->SetLoginAward({3, 500});
  hall()->StartPopSequence();
  Run(0.3f);
  EXPECT_TRUE(log.Contains("登陆注册奖励入栈 ..."));
  EXPECT_TRUE(opened.empty()) << opened.front().name;
  EXPECT_EQ(user()->loginAward().awardNum, 500);
  EXPECT_EQ(user()->loginAward().awardType, 3);

  UIManager::Instance().HideWindow(N::EventRoot);
  Run(0.3f);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.front().name, N::ItemsGet);
  const auto items = std::any_cast<ItemsGetOpen>(opened.front().arg).items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].count, 500);
  EXPECT_EQ(user()->loginAward().awardNum, 0);
  CloseFeatureWindows();
}

TEST_F(HallWindowTests, TheSequenceStartsLaterAfterTheHallThanAfterAGame) {
  struct Case {
    WorldEnum last;
    int fadesAtShow;  // the show's own fade-in
    float before, after;
  } cases[] = {{WorldEnum::HallWorld, 0, 0.5f, 0.6f}, {WorldEnum::DominoWorld, 1, 0.25f, 0.35f}};
  const std::string fade = "fadeInMusic Assets/GameData/GameHall/Sounds/bgm_hall 1.5";
  for (const auto& c : cases) {
    WorldManager::SetLastWrold(c.last);
    calls.clear();
    Reshow(0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), fade), c.fadesAtShow);
    Run(c.before);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), fade), c.fadesAtShow);
    Run(c.after - c.before);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), fade), c.fadesAtShow + 1);
    // The show's other steps, each once.
    for (const char* step : {"sendActivityRedPoint 0", "requestSocialMessages", "checkMailRedDot"})
      EXPECT_EQ(std::count(calls.begin(), calls.end(), step), 1) << step;
    Run(1.0f);
    CloseFeatureWindows();
  }
  WorldManager::SetLastWrold(WorldEnum::HallWorld);
}

// ---- currency refresh and the discount package ----

class HallDiscountTest : public HallWindowTests {
 protected:
  void SetUp() override {
    HallWindowTests::SetUp();
    TimeHelper::Clock clock;
    clock.utcNowTicks = [this] { return nowSeconds * 10'000'000; };
    clock.utcOffsetSeconds = [](int64_t) { return int64_t{7 * 3600}; };  // Jakarta
    TimeHelper::SetClock(clock);
    // A login gift that cannot be collected: the help is used up and the balance is low.
    user()->SetBankruptState(BankruptCache{2, 2, 1000, 5000000});
    WorldManager::SetLastWrold(WorldEnum::DominoWorld);
  }
  void TearDown() override {
    TimeHelper::ResetClock();
    WorldManager::SetLastWrold(WorldEnum::HallWorld);
    HallWindowTests::TearDown();
  }
  int64_t nowSeconds = 1798660800;  // 2026-12-30 20:00 UTC, 03:00 on the 31st in Jakarta
};

TEST_F(HallDiscountTest, TheDiscountPackagePopsOncePerLocalDayAfterAGame) {
  const std::string key = "LastPopDiscountTime" + std::to_string(kUserId);
  struct Case {
    const char* what;
    std::string saved;
    WorldEnum last;
    bool offered, giftOpen;
    bool pops;
  } cases[] = {
      {"never popped", "", WorldEnum::DominoWorld, false, true, true},
      {"23:00 the day before, local", "1798646400", WorldEnum::DominoWorld, false, true, true},  // same UTC day
      {"01:00 the same local day", "1798653600", WorldEnum::LudoWorld, false, true, false},
      {"not a number", "soon", WorldEnum::QiuQiuWorld, false, true, true},
      {"straight from the login", "", WorldEnum::LoginWorld, false, true, false},
      {"back from the hall", "", WorldEnum::HallWorld, false, true, false},
      {"gift already offered", "", WorldEnum::DominoWorld, true, true, false},
      {"login gift collectable (IsGetGift false)", "", WorldEnum::DominoWorld, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::SetString(key, c.saved);
    WorldManager::SetLastWrold(c.last);
    user()->SetIsDiscountsGift(c.offered);
    user()->SetBankruptState(BankruptCache{c.giftOpen ? 2 : 0, 2, 1000, 5000000});
    opened.clear();
    log.Clear();
    hall()->DiscountPop();
    Frame();
    EXPECT_EQ(OpenedNames(), c.pops ? std::vector<std::string>{N::DiscountPackage} : std::vector<std::string>{});
    EXPECT_EQ(engine::PlayerPrefs::GetString(key, ""), c.pops ? std::to_string(nowSeconds) : c.saved);
    if (c.saved == "soon") {
      EXPECT_TRUE(log.Contains("LastPopDiscountTime \"soon\" is not a number"));
    }
    CloseFeatureWindows();
  }
}

TEST_F(HallDiscountTest, ACurrencyRefreshShowsTheAmountsAndRunsTheChecksAsTheFlagSays) {
  // After a sequence without help needed: level-up check, bankruptcy check, discount pop.
  needsHelp = false;
  engine::PlayerPrefs::SetInt("LEVELDATA_" + std::to_string(kUserId), 7);
  hall()->StartPopSequence();
  Run(0.3f);
  CloseFeatureWindows();
  opened.clear();
  ASSERT_TRUE(hall()->bankruptCheck());

  // While the matching window is open only the amounts change.
  UIManager::Instance().PopUpWindow<MatchingWindow>();
  user()->SetGold(1234567);
  user()->SetDiamond(12000);
  UIEventControl::Dispatch(UIEventEnum::RefershFlushCurrency);
  EXPECT_EQ(d()->GoldText->text(), "1.2M");
  EXPECT_EQ(d()->DiamondText->text(), "12K");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(hall()->bankruptCheck());
  UIManager::Instance().DestroyWindow<MatchingWindow>();

  UIEventControl::Dispatch(UIEventEnum::RefershFlushCurrency);
  Frame();
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{N::DiscountPackage});
  EXPECT_FALSE(hall()->bankruptCheck());
  CloseFeatureWindows();

  // Help needed on the refresh: the request instead of the pop.
  hall()->StartPopSequence();
  Run(0.3f);
  CloseFeatureWindows();
  engine::PlayerPrefs::SetString("LastPopDiscountTime" + std::to_string(kUserId), "");
  needsHelp = true;
  calls.clear();
  opened.clear();
  UIEventControl::Dispatch(UIEventEnum::RefershFlushCurrency);
  EXPECT_TRUE(Called("sendBankruptRequest"));
  EXPECT_TRUE(opened.empty());
  // The flag is cleared: the next refresh goes straight to the pop.
  UIEventControl::Dispatch(UIEventEnum::RefershFlushCurrency);
  Frame();
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{N::DiscountPackage});
}

// ---- segment, season pass, quick-start tip ----

TEST_F(HallWindowTests, TheSegmentEntryByLevelAndRank) {
  const size_t before = Requests(HallMsgMgr::kSegmentHomePath);
  // No segment data: only the summary is asked for.
  hallData()->SegmentRankData.reset();
  Click(d()->SegmentButton.Get());
  EXPECT_TRUE(log.Contains("Segment entry without segment data"));
  struct Case {
    int32_t level, limit, rankNo;
    const char* toast;  // or the segment window
  } cases[] = {{5, 10, 3, "Opens at level 10"}, {12, 10, 0, "Join next season"}, {12, 10, 4, nullptr}};
  size_t asked = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level * 100 + c.rankNo);
    Segment(c.level, c.limit, c.rankNo);
    hall()->SetCanvasAlpha(1);
    opened.clear();
    Click(d()->RootButton.Get());
    if (c.toast) {
      ++asked;
      EXPECT_EQ(Toast(), c.toast);
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(hall()->WindowObject->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    } else {
      EXPECT_EQ(OpenedNames(), std::vector<std::string>{N::Segment});
      EXPECT_EQ(hall()->WindowObject->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    }
    if (auto* t = ToastManager::Current()) t->HideToast();
  }
  ASSERT_TRUE(Until([&] { return Requests(HallMsgMgr::kSegmentHomePath) >= before + asked; }));
  ASSERT_TRUE(Until([&] { return ReportsOf(10079) > 0; }));
  Run(0.2f);
  EXPECT_EQ(ReportsOf(10079), 1u);  // only for the opened window

  // The red dot: unopened segment, level reached, ranked.
  struct Dot {
    int32_t level, limit, rankNo, opened;
    bool shown;
  } dots[] = {{12, 10, 4, 0, true}, {12, 10, 4, 1, false}, {9, 10, 4, 0, false}, {12, 10, 0, 0, false},
              {10, 10, 1, 0, true}};
  for (const auto& dot : dots) {
    Segment(dot.level, dot.limit, dot.rankNo, 77);
    engine::PlayerPrefs::SetInt("SegmentOpened_77_" + std::to_string(kUserId), dot.opened);
    UIEventControl::Dispatch(UIEventEnum::SegmentRedDot);
    EXPECT_EQ(d()->SegmentDotObj->activeSelf(), dot.shown) << dot.level << " " << dot.rankNo << " " << dot.opened;
  }
}

TEST_F(HallWindowTests, TheQuickStartTipByRecordAndLanguage) {
  struct Case {
    int32_t game;  // 0: no record
    LanguageType language;
    const char* sprite;
  } cases[] = {{0, LanguageType::English, "DominoClassic"}, {0, LanguageType::Indonesia, "KamarBiasa"},
               {10021, LanguageType::English, "DominoClassic"}, {10021, LanguageType::Indonesia, "KamarBiasa"},
               {10023, LanguageType::English, "QiuQiu"}, {10019, LanguageType::Indonesia, "Ludo"}};
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;  // India keeps English
  for (const auto& c : cases) {
    engine::PlayerPrefs::DeleteKey(std::string(RecordLastGameInfo::kLastGameKey) + std::to_string(kUserId));
    if (c.game) {
      RecordLastGameInfo r;
      r.gameId = c.game;
      r.Save(RecordLastGameInfo::kLastGameKey, kUserId);
    }
    LocalizationManager::Instance().SetLanguage(c.language);
    UIEventControl::Dispatch(UIEventEnum::InitQuickStart);
    EXPECT_EQ(TipSprite(), c.sprite) << c.game << " " << static_cast<int>(c.language);
    // The image takes the sprite's own size.
    engine::Image* tip = d()->StartGameTipImage.Get();
    EXPECT_FLOAT_EQ(tip->gameObject()->rectTransform()->sizeDelta.x, tip->sprite()->rect().width / tip->pixelsPerUnit());
  }
}

// ---- the quick-start answer ----

TEST_F(HallWindowTests, TheQuickStartAnswerEntersTheRoomOrSaysWhy) {
  auto answer = [&](int32_t grade, int32_t code) {
    loopback::HallServerOptions o;
    o.hallToken = core::Settings::Shared()->Get("HallMsgMgr.HallToken").value_or("");
    o.hallSignSalt = core::Settings::Shared()->Get("NetConfig.HallSignSalt").value_or("");
    o.assignedGrade = grade;
    o.gradeCode = code;
    script->hall().SetOptions(o);
  };
  // Code 0: the room of the answered grade, and the last game saved. (The free mode open
  // keeps grade 1 in the table for the first quick start.)
  ConfigConter::FreeModeIsOpen = [](int32_t) { return true; };
  answer(3, 0);
  Click(d()->MuiaiButton.Get());
  ASSERT_TRUE(Until([&] { return FramesOf(kDominoMsg, KorvelDomino::Domino::EnterRoom) == 1; }));
  EXPECT_EQ(Sent<KorvelDomino::Domino::EnterRoomReq>(kDominoMsg, KorvelDomino::Domino::EnterRoom)[0].grade(), 3);
  EXPECT_EQ(logic()->lastModeData.UID, 3);
  EXPECT_TRUE(log.Contains(" 服务端返回 Grade:3"));
  EXPECT_TRUE(log.Contains("条件满足，发送进入房间请求..."));
  ASSERT_TRUE(RecordLastGameInfo::Load(RecordLastGameInfo::kLastGameKey, kUserId).has_value());
  EXPECT_EQ(RecordLastGameInfo::Load(RecordLastGameInfo::kLastGameKey, kUserId)->gameId, 10021);
  EXPECT_EQ(RecordLastGameInfo::Load(RecordLastGameInfo::kLastTaskGameKey, kUserId)->gameId, 10021);
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  Run(1.1f);

  // Not enough coins: the dialog whose confirm opens the coin shop with entry type 14.
  answer(0, D::MatchGameNoMoney);
  Click(d()->MuiaiButton.Get());
  ASSERT_TRUE(Until([&] { return UIManager::Instance().GetWindw("SelectWindow") != nullptr; }));
  auto* dialog = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(UIManager::Instance().GetWindw("SelectWindow"));
  EXPECT_EQ(dialog->dataComponent()->ConentTextPro->text(), "Not enough coins");
  opened.clear();
  dialog->dataComponent()->SureButton->onClick.Invoke();
  ASSERT_EQ(OpenedNames(), std::vector<std::string>{N::Shop});
  EXPECT_EQ(std::any_cast<ShopOpen>(opened[0].arg).goodsType, 1);
  EXPECT_EQ(std::any_cast<ShopOpen>(opened[0].arg).entryType, 14);
  CloseFeatureWindows();
  Run(1.1f);

  // Any other code: its own message, no shop dialog.
  answer(0, 500);
  Click(d()->MuiaiButton.Get());
  ASSERT_TRUE(Until([&] { return Toast() == "Server busy"; }));
  auto* again = UIManager::Instance().GetWindw("SelectWindow");
  EXPECT_TRUE(again == nullptr || !again->Visible);
  EXPECT_EQ(FramesOf(kDominoMsg, KorvelDomino::Domino::EnterRoom), 1u);
  Run(1.1f);

  // While the grade window is open it takes the answer itself.
  answer(2, 0);
  auto* modes = UIManager::Instance().PopUpWindow<ModeSelectWindow>();
  modes->ShowModes(GameID::QiuQiu);
  log.Clear();
  logic()->EnterGameByLastGameInfo(false);
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::MatchGetGameServer) == 4; }));
  Run(0.3f);
  EXPECT_FALSE(log.Contains(" 服务端返回 Grade:"));
}

// With the free mode closed the table has no Domino grade 1; the quick start with no last game
// still asks for a Domino room, and its answer enters Domino and records Domino as the last game.
TEST_F(HallWindowTests, AQuickStartWithoutADominoGradeOneRecordsDomino) {
  ConfigConter::FreeModeIsOpen = [](int32_t) { return false; };
  ASSERT_EQ(ConfigConter::GetModeSelectData(10021, 1), nullptr);
  ASSERT_FALSE(RecordLastGameInfo::Load(RecordLastGameInfo::kLastGameKey, kUserId).has_value());
  loopback::HallServerOptions o;
  o.hallToken = core::Settings::Shared()->Get("HallMsgMgr.HallToken").value_or("");
  o.hallSignSalt = core::Settings::Shared()->Get("NetConfig.HallSignSalt").value_or("");
  o.assignedGrade = 3;
  o.gradeCode = 0;
  script->hall().SetOptions(o);
  Click(d()->MuiaiButton.Get());
  ASSERT_TRUE(Until([&] { return FramesOf(kDominoMsg, KorvelDomino::Domino::EnterRoom) == 1; }));
  EXPECT_EQ(Sent<H::GetGameServerReq>(kHallMsg, D::MatchGetGameServer).back().gameid(), 10021);
  EXPECT_EQ(Sent<KorvelDomino::Domino::EnterRoomReq>(kDominoMsg, KorvelDomino::Domino::EnterRoom)[0].grade(), 3);
  const auto last = RecordLastGameInfo::Load(RecordLastGameInfo::kLastGameKey, kUserId);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->gameId, 10021);
  EXPECT_EQ(RecordLastGameInfo::Load(RecordLastGameInfo::kLastTaskGameKey, kUserId)->gameId, 10021);
}

// ---- season rank rewards ----

TEST_F(HallWindowTests, SeasonRankRewardsComeInThreeWindowsInOrder) {
  SegmentRankHallData s;
  s.globalReward = {{{1001, 5, 3}}, 1500, 2000};
  s.newStarReward = {{{1002, 1, -1}, {1003, 2, 7}}, 3000, 2000};
  s.expReward = {{{1004, 9, -1}}, 10, 20};
  hallData()->SegmentRankData = s;
  UIEventControl::Dispatch(UIEventEnum::RankSeasonUpate);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "resetRankData"), 3);
  struct Expect {
    const char* title;
    const char* subTitle;
    size_t items;
  } expected[] = {{"Top 1000+ of Global", "NewRank", 1}, {"Top 2000 of New Star", "NewRank", 2},
                  {"Top 1000+ of New Star", "", 1}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.title);
    Frame();
    ASSERT_EQ(OpenedNames(), std::vector<std::string>{N::ItemsGet});
    const ItemsGetOpen open = std::any_cast<ItemsGetOpen>(opened[0].arg);
    EXPECT_EQ(open.title, e.title);
    EXPECT_EQ(open.titleKey, "RankSeasonRewardTitle");
    EXPECT_EQ(open.subTitleKey, e.subTitle);
    EXPECT_EQ(open.items.size(), e.items);
    // Closing the global one opens the rank window on its first page.
    const bool global = std::string(e.title).find("Global") != std::string::npos;
    opened.clear();
    if (open.onClose) open.onClose();
    EXPECT_EQ(OpenedNames(), global ? std::vector<std::string>{N::Rank} : std::vector<std::string>{});
    UIManager::Instance().HideWindow(N::Rank);
    opened.clear();
    UIManager::Instance().HideWindow(N::ItemsGet);  // the next one shows
  }
}

// ---- feedback poll and the hot-update notice ----

TEST_F(HallWindowTests, OneFeedbackPollPerWindowAndTheSkinBundleNotice) {
  const auto polls = [&] { return std::count(calls.begin(), calls.end(), "sendHasNewReplayRequest"); };
  for (int i = 0; i < 3; ++i) Reshow(0.1f);
  calls.clear();
  RunLive(30.0f, 0.25f);
  EXPECT_EQ(polls(), 1);
  // Not while the conversation window is open, nor while disconnected.
  account::AccountContext::loginFeedBackOpen = [] { return true; };
  RunLive(30.0f, 0.25f);
  EXPECT_EQ(polls(), 1);
  account::AccountContext::loginFeedBackOpen = [] { return false; };
  // The connection manager's probe answers "down" for a while.
  using Trelm::UIFramwork::GameConnectionState;
  GameConnectionState::SetProbe([] { return false; });
  RunLive(30.0f, 0.25f);
  EXPECT_EQ(polls(), 1);
  GameConnectionState::SetProbe([] { return NetWorkManager::Existing() && NetWorkManager::Existing()->IsConnected(); });
  RunLive(30.0f, 0.25f);
  EXPECT_EQ(polls(), 2);

  // The hot update's notice after the Skin module finished reloads head and frame and asks
  // for the balances, once; the notices of the other modules (and Skin's earlier one, raised
  // before its update counts as finished) change no skin and do nothing.
  auto& updater = Trelm::AssetFramework::HotUpdaterManage::Instance();
  auto* head = d()->HeadImagePro->gameObject()->GetComponent<HeadCtrl>();
  auto* frame = d()->HeadFrameHeadFrameCtrl.Get();
  // The record changes without a head event: only a reload shows the new values.
  const std::string before = head->headUrl();
  const int32_t frameBefore = frame->frameId();
  user()->SetFaceUrl("https://127.0.0.1:1/reloaded.png");
  user()->SetFrameid(1006);
  const size_t refreshes = FramesOf(kHallMsg, D::FlushCurrency);
  updater.ModuleAssetsReady.Invoke();
  Frame();
  EXPECT_EQ(head->headUrl(), before);
  EXPECT_EQ(frame->frameId(), frameBefore);
  EXPECT_FALSE(log.Contains("OnSkinBundleLoadFinish"));
  // Without network the chain's next module stops at once and asks no one.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  updater.OnSkinAssetsFinish();
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  EXPECT_EQ(head->headUrl(), "https://127.0.0.1:1/reloaded.png");
  EXPECT_EQ(frame->frameId(), 1006);
  EXPECT_TRUE(log.Contains("OnSkinBundleLoadFinish 开始加载头像！>>>>>>>>>>>>>>>>>>>>>>>>"));
  Frame();
  user()->SetFaceUrl("https://127.0.0.1:1/not-reloaded.png");
  updater.ModuleAssetsReady.Invoke();
  EXPECT_EQ(head->headUrl(), "https://127.0.0.1:1/reloaded.png");
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::FlushCurrency) == refreshes + 1; }));
  Run(0.2f);
  EXPECT_EQ(FramesOf(kHallMsg, D::FlushCurrency), refreshes + 1);
  // Destroyed, the notice no longer reaches it.
  UIManager::Instance().DestroyWindow<HallWindow>();
  log.Clear();
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  updater.OnSkinAssetsFinish();
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  EXPECT_FALSE(log.Contains("OnSkinBundleLoadFinish"));
}

}  // namespace
}  // namespace halltest
