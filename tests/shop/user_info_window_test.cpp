// The profile card: the own card opened by the hall by name (balances, level and experience,
// signature, the daily panel, the win rates answered by the hall server, failures), another
// player's card over the details API (buttons by relation, gold, add, delete, message, the
// hide's reset), and the listener sets of repeated openings.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "account/user_data_mgr.h"
#include "core/event_manager.h"
#include "hall/hall_msg_mgr.h"
#include "core/util/time_helper.h"
#include "engine/application.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"
#include "platform/clipboard.h"
#include "profile_fixture.h"
#include "screen_pixels.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "shop/profile/profile_hooks.h"
#include "shop/profile/user_info_window.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace shoptest {
namespace {

using Game::Hall::PlayerInfoType;
using Game::Hall::UserInfoWindow;
using nlohmann::json;
namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;
namespace U = KorvelDomino::User;

class UserInfoTest : public ProfileTest {
 protected:
  void SetUp() override {
    CopyUserInfoCard();
    CopyWindows({"SelectWindow"});
    content.Write("Assets/GameData/GameHall/Data/TxtData/LevelDataConfig.txt",
                  R"([{"FID": 7, "FMinExperience": 0, "FMaxExperience": 1000}, {"FID": 50, "FMinExperience": 0,
                      "FMaxExperience": -1}])");
    moreTexts = R"({"Key": "DayExpMaxTips", "value": "Daily limit "}, {"Key": "DayExpOutClampTips", "value": "Full today"},
      {"Key": "Current", "value": "Current"}, {"Key": "Highest", "value": "Highest"},
      {"Key": "FriendDeleteTips", "value": "Delete this friend?"}, {"Key": "Segment_6", "value": "Legend"})";
    moreSocketErrors = R"({"Key": 10200, "value": "Name taken", "toastEnum": 0, "showErrorCode": false})";
    ProfileTest::SetUp();
  }
  Game::Hall::UserDataMgr* me() const { return user(); }
  UserInfoWindow* OpenOwn() {
    auto* w = dynamic_cast<UserInfoWindow*>(Game::Hall::HallWindowLinks::Open(Game::Hall::HallWindowNames::UserInfo,
                                                                              kUserId));
    Frame();
    return w;
  }
  static std::string TextOf(const engine::Text* t) { return t ? t->text() : "<none>"; }
  static U::GameWinRate Rate(int32_t game, int32_t wins, int32_t total, int32_t kills = 0) {
    U::GameWinRate r;
    r.set_gameid(game);
    r.set_winnum(wins);
    r.set_totalnum(total);
    r.set_killcount(kills);
    return r;
  }
};

// The own card by the hall's name: gold and diamonds with thousands separators, the pretty id,
// "NoSignature", the level's experience (full at the top level, no fill for a level the table
// lacks), the daily panel below and at its limit.
TEST_F(UserInfoTest, TheOwnCardShowsTheOwnRecord) {
  struct Case {
    int32_t level, exp, daily, limit;
    std::string rate;
    float fill;
    std::string dailyText;
  };
  const Case cases[] = {{7, 250, 40, 100, "250/1000", 0.25f, "40/100"},
                        {50, 999, 100, 100, "MAX", 1.0f, "Full today"},
                        {33, 120, 0, 100, "120/0", 0.0f, "0/100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    me()->SetGold(1234567);
    me()->SetDiamond(9876);
    me()->SetLevel(c.level);
    me()->SetExp(c.exp);
    me()->SetExpDaily(c.daily);
    me()->SetExpLimit(c.limit);
    me()->SetSignature("");
    UserInfoWindow* w = OpenOwn();
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    EXPECT_EQ(w->infoType(), PlayerInfoType::Self);
    EXPECT_EQ(TextOf(d->GoldTextPro.Get()), "1,234,567");
    EXPECT_EQ(TextOf(d->DiamondTextPro.Get()), "9,876");
    EXPECT_EQ(TextOf(d->IDText.Get()), std::to_string(me()->prettyId()));
    EXPECT_EQ(TextOf(d->LevelTextPro.Get()), std::to_string(c.level));
    EXPECT_EQ(TextOf(d->SignatureTrelm_EmojiTextPro.Get()), "Say something");
    EXPECT_EQ(TextOf(d->ExpRateText.Get()), c.rate);
    EXPECT_FLOAT_EQ(d->UserExpSliderImage.Get()->fillAmount(), c.fill);
    EXPECT_TRUE(Active(d->UserInfoRootObj.Get()));
    EXPECT_FALSE(Active(d->FriendsrInfoRootObj.Get()));
    Click(d->HelpButton.Get());
    EXPECT_TRUE(Active(d->HelpRootObj.Get()));
    EXPECT_EQ(TextOf(d->MaxExpRateText.Get()), c.dailyText);
    EXPECT_EQ(TextOf(d->MaxExpTipsText.Get()), "Daily limit " + std::to_string(c.limit));
    w->Hide();
    Frame();
  }
}

// The own win rates from the hall server's answer to the card's request: "7 of 14" is 50%,
// "1 of 8" 12.5%, a game without an entry keeps its text, and no games shows 0%.
TEST_F(UserInfoTest, TheOwnWinRatesComeFromTheHallServersAnswer) {
  H::WinRateListResponse answer;
  answer.set_command(D::WinrateList);
  answer.set_idx(kUserId);
  *answer.add_winrate() = Rate(10021, 7, 14);
  *answer.add_winrate() = Rate(10023, 1, 8);
  *answer.add_winrate() = Rate(10019, 3, 0, 12);
  script->hall().ScriptAnswer(D::WinrateList, answer.SerializeAsString());
  UserInfoWindow* w = OpenOwn();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  ASSERT_TRUE(Until([&] { return TextOf(d->DominoWinRateText.Get()) == "7 of 14"; }));
  const auto asked = Sent<H::WinRateListRequest>(halltest::kHallMsg, D::WinrateList);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().idx(), kUserId);
  EXPECT_EQ(TextOf(d->DominoMaxWinText.Get()), "50%");
  EXPECT_EQ(TextOf(d->QiuQiuWinRateText.Get()), "1 of 8");
  EXPECT_EQ(TextOf(d->QiuQiuMaxWinText.Get()), "12.5%");
  EXPECT_EQ(TextOf(d->LudoWinRateText.Get()), "3 of 0");
  EXPECT_EQ(TextOf(d->LudoKillWinText.Get()), "12");

  // A later list without QiuQiu leaves QiuQiu's texts; wins over no games is 0%.
  answer.clear_winrate();
  *answer.add_winrate() = Rate(10021, 2, 0);
  script->hall().ScriptAnswer(D::WinrateList, answer.SerializeAsString());
  w->Hide();
  Frame();
  w = OpenOwn();
  ASSERT_TRUE(Until([&] { return TextOf(d->DominoWinRateText.Get()) == "2 of 0"; }));
  EXPECT_EQ(TextOf(d->DominoMaxWinText.Get()), "0%");
  EXPECT_EQ(TextOf(d->QiuQiuWinRateText.Get()), "1 of 8");
}

// A win-rate frame whose body does not decode, while the own card shows its rates: one log
// line, the card and the stored list as they were, and the next frame is taken as usual.
TEST_F(UserInfoTest, AWinRateFrameThatDoesNotDecodeChangesNothingShown) {
  H::WinRateListResponse answer;
  answer.set_command(D::WinrateList);
  answer.set_idx(kUserId);
  *answer.add_winrate() = Rate(10021, 7, 14);
  *answer.add_winrate() = Rate(10023, 1, 8);
  script->hall().ScriptAnswer(D::WinrateList, answer.SerializeAsString());
  UserInfoWindow* w = OpenOwn();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  ASSERT_TRUE(Until([&] { return TextOf(d->QiuQiuWinRateText.Get()) == "1 of 8"; }));
  const auto shown = [&] {
    return std::vector<std::string>{TextOf(d->DominoWinRateText.Get()), TextOf(d->DominoMaxWinText.Get()),
                                    TextOf(d->QiuQiuWinRateText.Get()), TextOf(d->QiuQiuMaxWinText.Get()),
                                    TextOf(d->LudoWinRateText.Get())};
  };
  const std::vector<std::string> before = shown();
  ASSERT_NE(me()->GetWinRateData(10021), nullptr);

  testsupport::LogCapture log;
  Push(halltest::kHallMsg, D::WinrateList, std::string("\xFF\xFF\xFF\x0F\x01", 5));
  Frame();
  EXPECT_EQ(log.Count("WinrateList: the answer does not decode"), 1u);
  EXPECT_EQ(shown(), before);
  ASSERT_NE(me()->GetWinRateData(10021), nullptr);
  EXPECT_EQ(me()->GetWinRateData(10021)->winnum(), 7);
  EXPECT_NE(me()->GetWinRateData(10023), nullptr);
  EXPECT_TRUE(w->Visible);

  answer.clear_winrate();
  *answer.add_winrate() = Rate(10021, 3, 4);
  Push(halltest::kHallMsg, D::WinrateList, answer);
  ASSERT_TRUE(Until([&] { return TextOf(d->DominoWinRateText.Get()) == "3 of 4"; }));
  EXPECT_EQ(TextOf(d->DominoMaxWinText.Get()), "75%");
  EXPECT_EQ(TextOf(d->QiuQiuWinRateText.Get()), "1 of 8");
}

// The help button: on the day the card was shown it only reports 10007 and shows the panel; on a
// new server day it also sends the currency refresh (type 10, command 30).
TEST_F(UserInfoTest, TheHelpButtonRefreshesTheBalancesOnceANewServerDayBegins) {
  TimeHelper::serverTimeMs = 1798700000000LL;  // some day, midday-ish
  UserInfoWindow* w = OpenOwn();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  const size_t refreshes = FramesOf(halltest::kHallMsg, D::FlushCurrency);
  const size_t reports = Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath).size();
  Click(d->HelpButton.Get());
  EXPECT_TRUE(Active(d->HelpRootObj.Get()));
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, reports + 1));
  EXPECT_FALSE(Report(10007).is_null());
  EXPECT_EQ(FramesOf(halltest::kHallMsg, D::FlushCurrency), refreshes) << "the same day only reports";
  Click(d->HelpCloseButton.Get());
  EXPECT_FALSE(Active(d->HelpRootObj.Get()));

  TimeHelper::serverTimeMs += 24LL * 3600 * 1000;
  Click(d->HelpButton.Get());
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FlushCurrency) == refreshes + 1; }));
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, reports + 2));
  // Asked again the same (new) day: no second refresh.
  Click(d->HelpCloseButton.Get());
  Click(d->HelpButton.Get());
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, reports + 3));
  EXPECT_EQ(FramesOf(halltest::kHallMsg, D::FlushCurrency), refreshes + 1);
}

TEST(UserInfoWinPercent, OneDecimalWithoutATrailingZero) {
  struct Case {
    double wins, games;
    const char* text;
  };
  for (const Case& c : {Case{7, 14, "50%"}, Case{1, 8, "12.5%"}, Case{0, 9, "0%"}, Case{3, 0, "0%"}, Case{1, 3, "33.3%"},
                        Case{2, 2, "100%"}, Case{-1, 4, "0%"}})
    EXPECT_EQ(UserInfoWindow::WinPercent(c.wins, c.games), c.text) << c.wins << " of " << c.games;
}

// A refused change: the limitation code shows the reason of the current language in a dialog,
// another code its toast.
TEST_F(UserInfoTest, AModifyFailureShowsTheFreezeReasonOrTheCodesToast) {
  UserInfoWindow* w = OpenOwn();
  ASSERT_NE(w, nullptr);
  H::PlayerInfoSetResponse refused;
  refused.set_code(static_cast<D::ErrorCode>(10105));
  refused.set_freezereason_en("Frozen for spam");
  refused.set_freezereason_id("Dibekukan");
  UIEventControl::Dispatch(UIEventEnum::ModifyUserInfoFialed, refused);
  Frame();
  auto* select = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(
      Trelm::UIFramwork::UIManager::Instance().GetWindw("SelectWindow"));
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->Visible);
  EXPECT_EQ(TextOf(select->dataComponent()->ConentTextPro.Get()), "Frozen for spam");
  select->Hide();
  Frame();
  {
    LanguageScope indonesian(LanguageType::Indonesia);
    UIEventControl::Dispatch(UIEventEnum::ModifyUserInfoFialed, refused);
    Frame();
    EXPECT_TRUE(select->Visible);
    EXPECT_EQ(TextOf(select->dataComponent()->ConentTextPro.Get()), "Dibekukan");
    select->Hide();
    Frame();
  }
  refused.set_code(static_cast<D::ErrorCode>(10200));
  UIEventControl::Dispatch(UIEventEnum::ModifyUserInfoFialed, refused);
  EXPECT_EQ(ToastText(), "Name taken");
}

// Another player's card: the buttons by relation, the cached record at once, the details'
// gold unless the opener gave one, "BioisNull", and the hide's reset.
TEST_F(UserInfoTest, AnotherPlayersCardShowsTheirDetailsAndButtonsByRelation) {
  struct Case {
    PlayerInfoType type;
    bool add, del, message;
  };
  json p = Details(2002, "Budi");
  p["signature"] = "";
  p["gameRatePercentList"] = json::array({{{"gameId", 10021}, {"gameCount", 4}, {"winCount", 2.5}}});
  Serve(p);
  for (const Case& c : {Case{PlayerInfoType::FriendInfo, false, true, true},
                        Case{PlayerInfoType::FaceBookFriendInfo, false, false, true},
                        Case{PlayerInfoType::StrangerInfo, true, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const size_t before = DetailRequests();
    UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2002, static_cast<int32_t>(c.type), -1);
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    if (before > 0) EXPECT_EQ(TextOf(d->NickNameTrelm_EmojiTextPro.Get()), "Budi") << "the cached record at once";
    ASSERT_TRUE(Answered(kDetailsPath, before + 1));
    Frame();
    EXPECT_EQ(Active(d->AddFriendButton.Get()), c.add);
    EXPECT_EQ(Active(d->DeleteFriendButton.Get()), c.del);
    EXPECT_EQ(Active(d->MessageButton.Get()), c.message);
    EXPECT_EQ(TextOf(d->FriendsGoldTextPro.Get()), "1,234,567");
    EXPECT_EQ(TextOf(d->SignatureTrelm_EmojiTextPro.Get()), "No bio yet");
    EXPECT_EQ(TextOf(d->IDText.Get()), "882002");
    EXPECT_EQ(TextOf(d->DominoWinRateText.Get()), "2.5 of 4");
    EXPECT_EQ(TextOf(d->DominoMaxWinText.Get()), "62.5%");
    EXPECT_TRUE(d->NickNameTrelm_EmojiTextPro.Get()->playerText());
    w->Hide();
    Frame();
    EXPECT_EQ(TextOf(d->NickNameTrelm_EmojiTextPro.Get()), " ");
    EXPECT_EQ(TextOf(d->IDText.Get()), "0");
    EXPECT_EQ(TextOf(d->SignatureTrelm_EmojiTextPro.Get()), "");
    EXPECT_FALSE(Active(d->AddFriendButton.Get()));
  }
  // An opener's gold is shown as given.
  const size_t before = DetailRequests();
  UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2002, static_cast<int32_t>(PlayerInfoType::FriendInfo), 777);
  ASSERT_TRUE(Answered(kDetailsPath, before + 1));
  EXPECT_EQ(TextOf(w->dataComponent()->FriendsGoldTextPro.Get()), "777");
}

// Another player's details with what the card cannot place: a game outside the three is left
// out with a line, a negative game count shown as given at 0%, a gender outside 0-3 as None.
// Details that do not read (a name of the wrong kind) change nothing: the card shows the cached
// record it had.
TEST_F(UserInfoTest, AnotherPlayersCardShowsWhatItCanOfOddDetails) {
  json p = Details(2003, "Sari");
  p["gender"] = 9;
  p["gameRatePercentList"] = json::array({{{"gameId", 10050}, {"gameCount", 5}, {"winCount", 2}},
                                          {{"gameId", 10023}, {"gameCount", -3}, {"winCount", 1}}});
  Serve(p);
  testsupport::LogCapture log;
  const size_t asked = DetailRequests();
  UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2003, static_cast<int32_t>(PlayerInfoType::StrangerInfo), -1);
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  const std::string domino = TextOf(d->DominoWinRateText.Get()), ludo = TextOf(d->LudoWinRateText.Get());
  ASSERT_TRUE(Answered(kDetailsPath, asked + 1));
  Frame();
  EXPECT_EQ(TextOf(d->NickNameTrelm_EmojiTextPro.Get()), "Sari");
  EXPECT_EQ(TextOf(d->QiuQiuWinRateText.Get()), "1 of -3");
  EXPECT_EQ(TextOf(d->QiuQiuMaxWinText.Get()), "0%");
  EXPECT_EQ(TextOf(d->DominoWinRateText.Get()), domino);
  EXPECT_EQ(TextOf(d->LudoWinRateText.Get()), ludo);
  EXPECT_EQ(log.Count("win rates of game 10050 have no place"), 1u);
  EXPECT_EQ(log.Count("gender 9 is none of the four"), 1u);
  ASSERT_NE(d->GenderImage.Get()->sprite(), nullptr);
  EXPECT_EQ(d->GenderImage.Get()->sprite()->name(), "None");
  w->Hide();
  Frame();

  p["name"] = 12;
  Serve(p);
  w = UserInfoWindow::ShowUserInfo(2003, static_cast<int32_t>(PlayerInfoType::StrangerInfo), -1);
  EXPECT_EQ(TextOf(d->NickNameTrelm_EmojiTextPro.Get()), "Sari") << "the cached record at once";
  ASSERT_TRUE(Answered(kDetailsPath, asked + 2));
  Frame();
  EXPECT_TRUE(log.Contains("member name is of the wrong kind"));
  EXPECT_TRUE(w->Visible);
  EXPECT_EQ(TextOf(d->NickNameTrelm_EmojiTextPro.Get()), "Sari");
  EXPECT_EQ(TextOf(d->QiuQiuWinRateText.Get()), "1 of -3");
}

// The segment strip of another player's card: no segment hides it and names no league; segment
// 6 shows its name without stars and the stars with them; a highest segment without a current
// one has a second page (page 1's emblem hidden) reached by Next; each page's emblem box gets its
// tier through the segments' hook at 200 x 200.
TEST_F(UserInfoTest, TheSegmentStripFollowsTheSegmentsAndStars) {
  // The tier each emblem box was last given, and the boxes' sizes.
  std::map<engine::GameObject*, std::tuple<int32_t, float, float>> boxes;
  auto saved = Game::Hall::ProfileHooks::showSegmentIcon;
  Game::Hall::ProfileHooks::showSegmentIcon = [&](engine::GameObject* box, int32_t id, float w, float h, bool) {
    boxes[box] = {id, w, h};
  };
  struct Case {
    int32_t cur, highest, stars;
    bool strip, name, starsShown, next;
    std::vector<int32_t> pages;  // the tier in each page's emblem box
  };
  const Case cases[] = {{0, 0, 0, false, false, false, false, {}},
                        {6, 0, 0, true, true, false, false, {6}},
                        {6, 0, 3, true, false, true, false, {6}},
                        {0, 5, 0, true, false, false, true, {0, 5}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cur) + "/" + std::to_string(c.highest) + "/" + std::to_string(c.stars));
    const int32_t id = 2100 + n;  // a player per case: no cached record shows first
    json p = Details(id, "Budi");
    p["currentSegmentId"] = c.cur;
    p["highestSegmentId"] = c.highest;
    p["startNum"] = c.stars;
    Serve(p);
    boxes.clear();
    UserInfoWindow* w = UserInfoWindow::ShowUserInfo(id, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Answered(kDetailsPath, ++n));
    Frame();
    auto* d = w->dataComponent();
    engine::LoopListView2* strip = d->PageLoopListView2.Get();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(Active(strip), c.strip);
    EXPECT_EQ(Active(d->SeamentNameText.Get()), c.name);
    if (c.name) EXPECT_EQ(TextOf(d->SeamentNameText.Get()), "Legend");
    EXPECT_EQ(Active(d->SegmentStartsObj.Get()), c.starsShown);
    if (c.starsShown) EXPECT_EQ(TextOf(d->LeagueStartsNumText.Get()), "3");
    EXPECT_EQ(Active(d->NextSementButton.Get()), c.next);
    EXPECT_FALSE(Active(d->LastSementButton.Get()));
    if (!c.strip) {
      ASSERT_NE(d->SegmentNameImage.Get()->sprite(), nullptr);
      EXPECT_EQ(d->SegmentNameImage.Get()->sprite()->name(), "League -_");
    } else {
      ASSERT_EQ(strip->ItemTotalCount(), static_cast<int32_t>(c.pages.size()));
      for (size_t i = 0; i < c.pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        engine::LoopListViewItem2* page = strip->GetShownItemByItemIndex(static_cast<int32_t>(i));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->gameObject()->name().rfind("ItemPrefab1", 0), 0u) << page->gameObject()->name();
        engine::GameObject* box = page->transform()->GetChild(0)->gameObject();
        ASSERT_TRUE(boxes.count(box));
        EXPECT_EQ(boxes[box], std::make_tuple(c.pages[i], 200.0f, 200.0f));
        EXPECT_EQ(box->activeSelf(), !(i == 0 && c.cur == 0)) << "page 0's emblem is hidden without a current segment";
      }
    }
    if (c.next) {
      Click(d->NextSementButton.Get());
      ASSERT_TRUE(Until([&] { return Active(d->LastSementButton.Get()); }));
      EXPECT_EQ(w->segmentPage(), 2);
      EXPECT_FALSE(Active(d->NextSementButton.Get()));
      Click(d->LastSementButton.Get());
      ASSERT_TRUE(Until([&] { return Active(d->NextSementButton.Get()); }));
      EXPECT_EQ(w->segmentPage(), 1);
    }
    w->Hide();
    Frame();
    EXPECT_EQ(w->segmentPage(), 1);
  }
  Game::Hall::ProfileHooks::showSegmentIcon = saved;
}

// Add, delete and message: the friend request through the friends' hook with the added mark;
// the delete disabled for 0.3 s behind the confirm dialog, then the request; the message raises
// the friend-chat event with the friend's record and hides; event 22 hides the card.
TEST_F(UserInfoTest, AddDeleteAndMessageReachTheFriendsFeature) {
  Serve(Details(2002, "Budi"));
  std::vector<std::tuple<int32_t, int32_t, int32_t>> adds;
  Game::Hall::HallHooks::sendAddFriendRequest = [&](int32_t a, int32_t b, int32_t t) { adds.emplace_back(a, b, t); };
  UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2002, static_cast<int32_t>(PlayerInfoType::StrangerInfo), -1);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(kDetailsPath, 1));
  auto* d = w->dataComponent();
  Click(d->AddFriendButton.Get());
  EXPECT_EQ(adds, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{kUserId, 2002, 1}}));
  EXPECT_TRUE(Active(d->AlreadAddFriendObj.Get()));
  w->Hide();
  Frame();

  std::vector<int32_t> deleted;
  auto savedDelete = Game::Hall::ProfileHooks::deleteFriend;
  Game::Hall::ProfileHooks::deleteFriend = [&](int32_t id) { deleted.push_back(id); };
  w = UserInfoWindow::ShowUserInfo(2002, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1);
  ASSERT_TRUE(Answered(kDetailsPath, 2));
  Click(d->DeleteFriendButton.Get());
  EXPECT_FALSE(d->DeleteFriendButton.Get()->interactable());
  auto* select = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(
      Trelm::UIFramwork::UIManager::Instance().GetWindw("SelectWindow"));
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(deleted.empty()) << "nothing before the confirm";
  select->OnSureClick();
  EXPECT_EQ(deleted, std::vector<int32_t>{2002});
  Run(0.35f);
  EXPECT_TRUE(d->DeleteFriendButton.Get()->interactable());
  UIEventControl::Dispatch(UIEventEnum::DeleteFriendSuccess);
  EXPECT_FALSE(w->Visible);
  Game::Hall::ProfileHooks::deleteFriend = savedDelete;

  U::PlayerSimpleInfo friendRecord;
  friendRecord.set_idx(2002);
  auto savedInfo = Game::Hall::ProfileHooks::friendInfo;
  Game::Hall::ProfileHooks::friendInfo = [&](int64_t id) { return id == 2002 ? &friendRecord : nullptr; };
  std::vector<const U::PlayerSimpleInfo*> chats;
  const EventManager::Event01<const U::PlayerSimpleInfo*>::Handler listener(
      [&](const U::PlayerSimpleInfo* p) { chats.push_back(p); });
  EventManager::Instance().FriendInfoChanged.AddListener(listener);
  w = UserInfoWindow::ShowUserInfo(2002, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1);
  ASSERT_TRUE(Answered(kDetailsPath, 3));
  Click(d->MessageButton.Get());
  EXPECT_EQ(chats, std::vector<const U::PlayerSimpleInfo*>{&friendRecord});
  EXPECT_FALSE(w->Visible);
  EventManager::Instance().FriendInfoChanged.RemoveListener(listener);
  Game::Hall::ProfileHooks::friendInfo = savedInfo;
}

// Two openings without a hide between, then the hide: neither opening's listeners are left, so
// later win rates and details no longer reach the hidden card (either order).
TEST_F(UserInfoTest, TwoOpeningsThenAHideLeaveNoListener) {
  me()->CacheWinRateDatalist({});
  for (const bool ownFirst : {true, false}) {
    SCOPED_TRACE(ownFirst ? "own card first" : "friend card first");
    UserInfoWindow* w = nullptr;
    auto own = [&] { w = OpenOwn(); };
    auto other = [&] { w = UserInfoWindow::ShowUserInfo(2002, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1); };
    if (ownFirst) own(), other(); else other(), own();
    ASSERT_NE(w, nullptr);
    w->Hide();
    Frame();
    auto* d = w->dataComponent();
    const std::string before = TextOf(d->DominoWinRateText.Get());
    me()->CacheWinRateDatalist({Rate(10021, 9, 10)});
    UIEventControl::Dispatch(UIEventEnum::RefershWinRateInfo);
    Game::Hall::PlayerDetailsHttpModel late;
    late.id = 2002;
    late.name = "Late";
    UIEventControl::Dispatch(UIEventEnum::GetPlayerDetailCallBack, late);
    EXPECT_EQ(TextOf(d->DominoWinRateText.Get()), before);
    EXPECT_NE(TextOf(d->NickNameTrelm_EmojiTextPro.Get()), "Late");
    me()->CacheWinRateDatalist({});
  }
}

// Copy puts the id on the clipboard with its toast; the theme's close without network toasts
// "NoNet" and keeps the card.
TEST_F(UserInfoTest, CopyAndTheThemesCloseButton) {
  me()->SetThemeID(2302);
  UserInfoWindow* w = OpenOwn();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  Click(d->CopyIDButton.Get());
  EXPECT_EQ(platform::Clipboard::GetText(), std::to_string(me()->prettyId()));
  EXPECT_EQ(ToastText(), "Copied");
  ASSERT_NE(w->themeObj(), nullptr);
  EXPECT_FALSE(Active(d->CloseButton.Get()));
  engine::Transform* close = w->themeObj()->transform()->Find("Close");
  ASSERT_NE(close, nullptr);
  const auto saved = engine::Application::internetReachability;
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Click(close->gameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(ToastText(), "No network");
  EXPECT_TRUE(w->Visible);
  engine::Application::internetReachability = saved;
  Click(close->gameObject()->GetComponent<engine::Button>());
  EXPECT_FALSE(w->Visible);
}

// The own card in its worn decorations, on screen: the theme's background fills the card with
// its own close button (the window's is hidden), the pendant hangs on the theme, the stickers sit
// in their corners, and the balances are drawn.
TEST_F(UserInfoTest, TheOwnCardWearsItsThemePendantAndStickers) {
  me()->SetThemeID(2302);
  me()->SetPendantID(2502);
  me()->SetStickerLeftID(2601);
  me()->SetStickerRightID(2701);
  me()->SetGold(1234567);
  me()->SetLevel(7);
  UserInfoWindow* w = OpenOwn();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  ASSERT_NE(w->themeObj(), nullptr);
  ASSERT_NE(w->pendantObj(), nullptr);
  ASSERT_NE(w->stickerLeftObj(), nullptr);
  ASSERT_NE(w->stickerRightObj(), nullptr);
  EXPECT_EQ(d->BaseMapTrans.Get()->parent(), w->themeObj()->transform());
  EXPECT_EQ(w->pendantObj()->transform()->parent(), w->themeObj()->transform());
  EXPECT_FALSE(Active(d->NoneBGObj.Get()));
  EXPECT_FALSE(Active(d->CloseButton.Get()));
  Run(0.5f);
  auto shot = testsupport::Screenshot("user_info_own_theme");
  ASSERT_NE(shot, nullptr);
  struct Spot {
    const char* what;
    const engine::Component* on;
    float fx, fy;
    engine::Color32 colour;
  };
  const engine::Transform* theme = w->themeObj()->transform();
  const Spot spots[] = {
      {"the theme's background", theme, 0.03f, 0.5f, engine::Color32(40, 70, 140, 255)},
      {"the theme's border", theme, 0.002f, 0.5f, engine::Color32(250, 210, 60, 255)},
      {"the theme's close button", theme->Find("Close"), 0.5f, 0.5f, engine::Color32(230, 77, 77, 255)},
      {"the left sticker", w->stickerLeftObj()->transform(), 0.5f, 0.5f, engine::Color32(230, 80, 160, 255)},
      {"the right sticker", w->stickerRightObj()->transform(), 0.5f, 0.5f, engine::Color32(80, 220, 120, 255)},
      {"the pendant", w->pendantObj()->transform(), 0.5f, 0.5f, engine::Color32(250, 220, 90, 255)},
      {"the card body", d->InfoBoxImage.Get(), 0.5f, 0.05f, engine::Color32(237, 235, 224, 255)},
  };
  for (const Spot& s : spots) {
    ASSERT_NE(s.on, nullptr) << s.what;
    const engine::Color32 px = PixelOf(*shot, s.on, s.fx, s.fy);
    EXPECT_TRUE(NearColour(px, s.colour, 16)) << s.what << ": " << int(px.r) << "," << int(px.g) << "," << int(px.b);
  }
  // The pendant keeps the corner its root gives it, clear of the card's texts.
  const engine::RectInt pendant = testsupport::ScreenRectOf(w->pendantObj()->transform());
  const engine::RectInt root = testsupport::ScreenRectOf(d->PendantTrans.Get());
  EXPECT_NEAR(pendant.x + pendant.width / 2, root.x, 2);
  EXPECT_NEAR(pendant.y + pendant.height / 2, root.y, 2);
  EXPECT_TRUE(testsupport::DrawsText(d->GoldTextPro.Get(), "1,234,567", testsupport::Ink::DarkerThan(150)));
}

}  // namespace
}  // namespace shoptest
