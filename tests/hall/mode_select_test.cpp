// The grade window against the scripted hall server: the listed grades and their texts, the
// free-mode reveal, clicks and their reports, the server's grade answer, the more-games lock
// and the stake chooser; the window on screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/config/config_conter.h"
#include "engine/anim/animator.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "hall/record_last_game_info.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "hall/choose_bet.h"
#include "hall/hall_fixture.h"
#include "hall/mode_select_window.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/qiuqiu.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "support/screenshot.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_manager.h"

namespace halltest {
namespace {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;
using namespace Game::Hall;
using Trelm::UIFramwork::UIManager;

// Adds the steps these cases share to the signed-in hall: open the window for one game, read back
// its live items, set what the server answers next, click, and wait for a frame.
class ModeSelectTest : public SignedInHallTest {
 protected:
  // The grades are filled in by ShowModes, a second step after the pop-up. A failed pop-up skips
  // that step and comes back as null.
  ModeSelectWindow* Open(GameID game) {
    auto* w = UIManager::Instance().PopUpWindow<ModeSelectWindow>();
    if (w) w->ShowModes(game);
    return w;
  }
  // Handles whose object is gone are left out, so this list can be shorter than w->items(), and
  // its positions count live items only.
  std::vector<ModeItem*> Items(ModeSelectWindow* w) const {
    std::vector<ModeItem*> out;
    for (const auto& o : w->items())
      if (o.Get()) out.push_back(o->GetComponent<ModeItem>());
    return out;
  }
  // Grade ids in list order, so comparing with {2, 3, 9} checks the order as well as which grades
  // are there.
  std::vector<std::int32_t> Uids(ModeSelectWindow* w) const {
    std::vector<std::int32_t> out;
    for (ModeItem* i : Items(w)) out.push_back(i->data()->UID);
    return out;
  }
  // SetOptions takes a whole option set, so the token and the salt are filled in again from the
  // shared settings beside the two values a case wants to change. A grade of 0 leaves the clicked
  // grade in force, as the first case of the toast test shows.
  void Answer(std::int32_t grade, std::int32_t code = 0) {
    loopback::HallServerOptions o;
    o.hallToken = core::Settings::Shared()->Get("HallMsgMgr.HallToken").value_or("");
    o.hallSignSalt = core::Settings::Shared()->Get("NetConfig.HallSignSalt").value_or("");
    o.assignedGrade = grade;
    o.gradeCode = code;
    script->hall().SetOptions(o);
  }
  // Invokes the button's event directly, without a pointer position or a hit test, so an item can
  // be clicked wherever it stands.
  void Click(ModeItem* item) { item->button->onClick.Invoke(); }
  // Counts the frames of the whole test, so a frame sent by an earlier step satisfies the wait at
  // once. Steps that repeat a command compare exact counts instead.
  bool Arrived(std::int32_t type, std::int32_t command) {
    return Until([&] { return FramesOf(type, command) > 0; });
  }
};

TEST_F(ModeSelectTest, TheFreeModeDecidesWhichGradesAreListed) {
  ModeSelectWindow* w = Open(GameID::DOMINO);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Uids(w), (std::vector<std::int32_t>{2, 3, 9}));  // closed: no FreeType 2 grade
  EXPECT_TRUE(w->dataComponent()->DominoTitleObj->activeSelf());
  EXPECT_FALSE(w->dataComponent()->QiuQiuTitleObj->activeSelf());

  // Changing the hook does not rebuild a window that is already open. The event dispatched next
  // does that, without a second ShowModes.
  ConfigConter::FreeModeIsOpen = [](int32_t) { return true; };
  UIEventControl::Dispatch(UIEventEnum::GameTaskFreeGradeStatusPub);
  EXPECT_EQ(Uids(w), (std::vector<std::int32_t>{1, 2, 3}));  // open: no FreeType 1 grade
  // Uids skips dead handles, so the raw list is counted too: three entries mean the rebuild left
  // no empty handle of the old items behind.
  EXPECT_EQ(w->items().size(), 3u);
}

TEST_F(ModeSelectTest, ItemTextsMirroringAndTheFreeModeRevealThatPlaysOnce) {
  // Set before Open, because the list, the overlay and the reveal are all decided while the window
  // fills.
  ConfigConter::FreeModeIsOpen = [](int32_t) { return true; };
  ModeSelectWindow* w = Open(GameID::DOMINO);
  auto items = Items(w);
  ASSERT_EQ(items.size(), 3u);
  // 1000~50000, no carry range; the open-ended grade reads "+".
  EXPECT_EQ(items[0]->ClampText->text(), "1000~50K");
  // A grade without a carry range gets an empty text; the QiuQiu part below has the opposite case.
  EXPECT_EQ(items[0]->CanBringText->text(), "");
  EXPECT_EQ(items[2]->ClampText->text(), "500K+");
  EXPECT_EQ(items[0]->BgRectTrans->localScale().x, 1.0f);
  // The second item is mirrored by a negative x scale on its background rect, while the first
  // keeps 1.
  EXPECT_EQ(items[1]->BgRectTrans->localScale().x, -1.0f);
  // The stake stands at y -30 when there is no bottom band and at 0 when the band is shown, as for
  // QiuQiu below.
  EXPECT_EQ(items[0]->BestText->transform()->localPosition(), engine::Vector3(-8.5f, -30, 0));
  EXPECT_FALSE(items[0]->BottomBg->activeSelf());
  // The free-mode grade carries its overlay with the free row, and the reveal is on.
  ModeItem* cover = items[0]->coverItem.Get();
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->gameObject()->activeSelf());
  // The listed grades are 1, 2 and 3, yet the overlay on the first item carries grade 9, the one
  // that is listed only while the free mode is closed.
  EXPECT_EQ(cover->data()->UID, 9);
  EXPECT_TRUE(items[0]->animator->enabled());
  EXPECT_FALSE(items[1]->animator->enabled());
  // Showing the reveal stores this flag in the player preferences, which outlive the window. The
  // second opening below therefore finds it set and stays still.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ModeItem::kFreeModePlayedKey, 0), 1);

  // Shown again: no reveal, no overlay.
  UIManager::Instance().HideWindow(w);
  w = Open(GameID::DOMINO);
  // Read again after each opening, since closing gives the items back and the old pointers no
  // longer stand for what is listed.
  items = Items(w);
  EXPECT_FALSE(items[0]->coverItem->gameObject()->activeSelf());
  EXPECT_FALSE(items[0]->animator->enabled());

  // QiuQiu: carry range "min/max", the bottom band, the stake higher up.
  UIManager::Instance().HideWindow(w);
  w = Open(GameID::QiuQiu);
  items = Items(w);
  ASSERT_EQ(items.size(), 2u);
  // Only the larger bound is shortened: 5000 keeps its digits while 100000 becomes 100K, just as
  // 1000~50K mixes both forms above.
  EXPECT_EQ(items[0]->CanBringText->text(), "5000/100K");
  EXPECT_TRUE(items[0]->BottomBg->activeSelf());
  EXPECT_EQ(items[0]->BestText->transform()->localPosition(), engine::Vector3(-8.5f, 0, 0));
  EXPECT_TRUE(w->dataComponent()->QiuQiuTitleObj->activeSelf());

  // A click on the background closes it and gives its items back.
  auto* mask = w->mUIMask->gameObject()->GetComponent<engine::Button>();
  ASSERT_NE(mask, nullptr);
  mask->onClick.Invoke();
  EXPECT_EQ(UIManager::Instance().GetWindw<ModeSelectWindow>(), nullptr);
  // The window has left the manager's lookup but is still read here, so closing must empty it
  // without destroying the object.
  EXPECT_TRUE(w->items().empty());
}

TEST_F(ModeSelectTest, ClicksReportTheirGradeAndAskTheServer) {
  ConfigConter::FreeModeIsOpen = [](int32_t) { return true; };
  ModeSelectWindow* w = Open(GameID::DOMINO);
  auto items = Items(w);
  Click(items[0]);  // the free-mode grade
  Run(1.1f);
  Click(items[1]);
  Run(1.1f);
  UIManager::Instance().HideWindow(w);
  w = Open(GameID::QiuQiu);
  Click(Items(w)[1]);
  // All three reports are awaited before any is read, because their order of arrival is not fixed.
  ASSERT_TRUE(Answered(HallMsgMgr::kBuryingPointPath, 3));
  // The three requests travel side by side: found by their event ids.
  ASSERT_FALSE(Report(10084).is_null());
  // The free-mode grade reports under its own event id and without extra data; the other two
  // clicks carry an index.
  EXPECT_TRUE(Report(10084)["ext"].is_null());
  // Both clicks were on list position 1, one in each game, and both report the index as the text
  // "2", not as a number.
  EXPECT_EQ(Report(10046)["ext"]["index"], "2");
  EXPECT_EQ(Report(10047)["ext"]["index"], "2");
  EXPECT_EQ(RecordLastGameInfo::Load("LastGameTaskInfo", kUserId)->gameId, 10023);
  // Exactly three requests for three clicks, so the free-mode grade asks the server like the
  // others.
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::MatchGetGameServer) == 3; }));
}

TEST_F(ModeSelectTest, TheServersGradeEntersItsRoomWithAToastWhenItDiffers) {
  ModeSelectWindow* w = Open(GameID::DOMINO);
  auto items = Items(w);  // grades 2, 3, 9
  // With grades 2, 3, 9 listed: item 0 and answer 0 enters the clicked grade 2 with no toast; item
  // 0 and answer 3 enters the higher grade 3; item 1 is grade 3 and answer 2 enters the lower
  // grade 2. Each direction has its own toast key.
  struct Case {
    int item;
    std::int32_t assigned;
    const char* toast;
  } cases[] = {{0, 0, nullptr}, {0, 3, "outRangeChoiceOther"}, {1, 2, "lessRangeChoiceOther"}};
  // The frame count runs on through the loop, so each round waits for one more. The log, in
  // contrast, is cleared each round, or the toast of the round before would still be found.
  size_t entered = 0;
  for (const auto& c : cases) {
    log.Clear();
    Answer(c.assigned);
    Click(items[static_cast<size_t>(c.item)]);
    ++entered;
    ASSERT_TRUE(Until([&] { return FramesOf(kDominoMsg, KorvelDomino::Domino::EnterRoom) == entered; }));
    const auto enter = Sent<KorvelDomino::Domino::EnterRoomReq>(kDominoMsg, KorvelDomino::Domino::EnterRoom).back();
    EXPECT_EQ(enter.grade(), c.assigned ? c.assigned : items[static_cast<size_t>(c.item)]->data()->UID);
    // The remembered mode follows the grade that was entered, not the one that was clicked.
    EXPECT_EQ(logic()->lastModeData.UID, enter.grade());
    // Both keys are looked for in every round, so a wrong or additional toast fails too. In the
    // first case the null toast stops the && before a string is built from it.
    for (const char* key : {"outRangeChoiceOther", "lessRangeChoiceOther"})
      EXPECT_EQ(log.Contains(std::string("Tost key:") + key), c.toast && std::string(c.toast) == key) << key;
    Run(1.1f);
  }
}

TEST_F(ModeSelectTest, AGradeTheTableDoesNotKnowIsEnteredAsQuickStartEntersOne) {
  ModeSelectWindow* w = Open(GameID::QiuQiu);
  Answer(7);
  Click(Items(w)[0]);
  ASSERT_TRUE(Arrived(kQiuQiuMsg, KorvelDomino::QiuQiu::QQMsgId_JoinRoomRequest));
  const auto join = Sent<KorvelDomino::QiuQiu::JoinRoomRequest>(kQiuQiuMsg, KorvelDomino::QiuQiu::QQMsgId_JoinRoomRequest);
  // Grade 7 goes into the join request unchanged although the lookup found no row; the log line
  // checked next is the trace of that miss.
  EXPECT_EQ(join.back().grade(), 7);
  EXPECT_TRUE(log.Contains("没有找到场次为"));
}

TEST_F(ModeSelectTest, QuickStartAndRefusals) {
  ModeSelectWindow* w = Open(GameID::QiuQiu);
  w->dataComponent()->QuickStartButton->onClick.Invoke();
  // The button locks within the click itself, before any frame runs, so a second press cannot
  // follow at once. It is free again after 0.6 s.
  EXPECT_FALSE(w->dataComponent()->QuickStartButton->interactable());
  ASSERT_TRUE(Arrived(kQiuQiuMsg, KorvelDomino::QiuQiu::QQMsgId_JoinRoomRequest));
  EXPECT_EQ(Sent<KorvelDomino::QiuQiu::JoinRoomRequest>(kQiuQiuMsg, KorvelDomino::QiuQiu::QQMsgId_JoinRoomRequest)
                .back()
                .grade(),
            1);
  // Quick start chooses no item, so no clicked grade is remembered even though a room was asked
  // for.
  EXPECT_EQ(w->clickedGrade(), nullptr);
  Run(0.6f);
  EXPECT_TRUE(w->dataComponent()->QuickStartButton->interactable());
  ASSERT_TRUE(Answered(HallMsgMgr::kBuryingPointPath));
  EXPECT_EQ(Report(10048)["ext"]["gameId"], "QiuQiu");
  Run(1.1f);

  // Not enough gold: the confirm-only dialog whose confirm opens the coin shop; nothing else.
  Answer(0, D::MatchGameNoMoney);
  Click(Items(w)[0]);
  ASSERT_TRUE(Until([&] { return UIManager::Instance().GetWindw("SelectWindow") != nullptr; }));
  auto* dialog = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(UIManager::Instance().GetWindw("SelectWindow"));
  EXPECT_EQ(dialog->dataComponent()->ConentTextPro->text(), "Not enough coins");
  dialog->dataComponent()->SureButton->onClick.Invoke();
  EXPECT_TRUE(Called("openShopCoins 14"));
  // The one join request is the one quick start sent earlier; the refused click adds none.
  EXPECT_EQ(FramesOf(kQiuQiuMsg, KorvelDomino::QiuQiu::QQMsgId_JoinRoomRequest), 1u);
  EXPECT_NE(UIManager::Instance().GetWindw<ModeSelectWindow>(), nullptr);
}

TEST_F(ModeSelectTest, TheMoreGamesWindowShowsTheLockBelowTheUnlockLevel) {
  for (std::int32_t level : {2, 9}) {
    user()->SetLevel(level);
    auto* more = UIManager::Instance().PopUpWindow<MoreGameWindow>();
    ASSERT_NE(more, nullptr);
    // The expected state is computed from the user's own unlock level. The comparison is strict,
    // so a player exactly at that level sees no lock.
    EXPECT_EQ(more->dataComponent()->UnLockSixDevilObj->activeSelf(), level < user()->QiuqiuUnLockLevel()) << level;
    EXPECT_EQ(more->dataComponent()->QiuQIuUnLockTextText->text(),
              "Level " + std::to_string(user()->QiuqiuUnLockLevel()) + " opens it");
    UIManager::Instance().HideWindow(more);
  }
  auto* more = UIManager::Instance().PopUpWindow<MoreGameWindow>();
  // The loop left the level at 9. Despite its name, this button opens the grade window for QiuQiu.
  more->dataComponent()->SixDevilButton->onClick.Invoke();
  auto* modes = UIManager::Instance().GetWindw<ModeSelectWindow>();
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(modes->gameId(), GameID::QiuQiu);
}

TEST_F(ModeSelectTest, TheStakeChooserWalksItsLadder) {
  engine::GameObject* root = engine::GameObject::CreateUI("Chooser");
  for (const char* name : {"m_add", "m_reduce"}) {
    auto* b = engine::GameObject::CreateUI(name, root->transform());
    b->AddComponent<engine::Image>();
    b->AddComponent<engine::Button>();
  }
  engine::GameObject::CreateUI("m_gold", root->transform())->AddComponent<engine::Text>();
  // The object is off while the component is added, so fieldPaths is filled before the chooser
  // becomes active and looks for its buttons and label.
  root->SetActive(false);
  auto* chooser = root->AddComponent<ChooseBet>();
  chooser->fieldPaths = {{"m_add", "m_add"}, {"m_reduce", "m_reduce"}, {"m_gold", "m_gold"}};
  root->SetActive(true);
  std::vector<std::int64_t> chosen;
  chooser->SetChooseBet([&](std::int64_t b) { chosen.push_back(b); });

  // A stake off the ladder: index -1, up allowed, down not.
  user()->SetGold(100);
  // The stake is taken over although ladder 0 does not hold it, and the callback does not run: 777
  // is missing from the chosen list below.
  chooser->ChangeToBet(0, 777);
  EXPECT_EQ(chooser->index(), -1);
  EXPECT_TRUE(chooser->m_add->interactable());
  EXPECT_FALSE(chooser->m_reduce->interactable());
  EXPECT_TRUE(chooser->warning());
  // From index -1 one step up lands on index 0, the lowest stake of the ladder, 300000.
  chooser->m_add->onClick.Invoke();
  EXPECT_EQ(chooser->GetCurrentSetting(), 300000);
  chooser->m_add->onClick.Invoke();
  EXPECT_EQ(chooser->GetCurrentSetting(), 1000000);
  EXPECT_FALSE(chooser->m_add->interactable());
  // Invoke passes over the disabled state, so the chooser itself must stop at the top. It stays at
  // 1000000 and still reports it, which is why that stake appears twice in the list.
  chooser->m_add->onClick.Invoke();  // not past the top
  chooser->m_reduce->onClick.Invoke();
  EXPECT_EQ(chosen, (std::vector<std::int64_t>{300000, 1000000, 1000000, 300000}));
  EXPECT_EQ(chooser->m_gold->text(), "300K");
  EXPECT_FALSE(chooser->m_reduce->interactable());

  // The bounds belong to the lower stake: on ladder 3, 20000 gold still gives 2000, and one coin
  // more gives 10000. Zero and negative gold also give a stake, never none.
  struct Case {
    std::int32_t ladder;
    std::int64_t gold;
    std::int64_t bet;
  } cases[] = {{0, 6000000, 300000}, {0, 6000001, 1000000}, {0, 1, 300000},  {2, 5000001, 1500000},
               {3, 20000, 2000},     {3, 20001, 10000},     {0, 0, 300000},  {1, -5, 500}};
  for (const auto& c : cases) {
    user()->SetGold(c.gold);
    EXPECT_EQ(chooser->MatchBets(c.ladder), c.bet) << c.ladder << " " << c.gold;
  }
  user()->SetGold(2000000);
  // The stake is now matched to the gold: 2000000 is below the 6000001 that ladder 0 needs for its
  // second stake, so 300000 is set and the warning goes off.
  chooser->SetProperMatchBets(0, 0);
  EXPECT_EQ(chooser->GetCurrentSetting(), 300000);
  EXPECT_FALSE(chooser->warning());
  // Switches the ladder as well as the stake. Ladder 3 has 2000 below 10000, so the index becomes
  // 1.
  chooser->SetNightModeBets(10000);
  EXPECT_EQ(chooser->ladder(), 3);
  EXPECT_EQ(chooser->index(), 1);
}

TEST_F(ModeSelectTest, TheWindowOnScreen) {
  ConfigConter::FreeModeIsOpen = [](int32_t) { return true; };
  // Marked as played beforehand, so neither the reveal nor its overlay covers the first item in
  // the picture.
  engine::PlayerPrefs::SetInt(ModeItem::kFreeModePlayedKey, 1);
  ModeSelectWindow* w = Open(GameID::DOMINO);
  Run(0.6f);
  auto png = testsupport::Screenshot("mode_select_window");
  ASSERT_NE(png, nullptr);
  using testsupport::DrawsText;
  using testsupport::Ink;
  auto items = Items(w);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(DrawsText(items[0]->BestText.Get(), "100", Ink::LighterThan(150)));
  EXPECT_TRUE(DrawsText(items[1]->ClampText.Get(), "20K~500K", Ink::LighterThan(200)));
  EXPECT_TRUE(DrawsText(items[2]->ClampText.Get(), "500K+", Ink::LighterThan(200)));
  EXPECT_TRUE(DrawsText(w->dataComponent()->QuickStartButton->GetComponentInChildren<engine::Text>(), "Quick start",
                        Ink::LighterThan(200)));
  // The three items stand side by side, left to right in table order.
  EXPECT_LT(testsupport::ScreenRectOf(items[0]).x, testsupport::ScreenRectOf(items[1]).x);
  EXPECT_LT(testsupport::ScreenRectOf(items[1]).x, testsupport::ScreenRectOf(items[2]).x);
}

}  // namespace
}  // namespace halltest
