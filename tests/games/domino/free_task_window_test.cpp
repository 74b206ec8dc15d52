// The Domino free-task window from its packed template, reached as a player reaches it: the
// service opens the free mode, the free grade of the Domino mode list is tapped, the service
// offers three tasks, the cards are tapped, and the chosen task's bar enters on the real table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/free_task/domino_free_task.h"
#include "games/domino/free_task/free_task_bar.h"
#include "games/domino/table_window_fixture.h"
#include "hall/mode_select_window.h"
#include "net/protocol/task.pb.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace dominotest {
namespace {

namespace T = KorvelDomino::Task;
using Game::Hall::DominoFreeTaskWindow;
using Game::Hall::FreeTaskItem;
using Game::Hall::ModeItem;
using Game::Hall::ModeSelectWindow;
using Trelm::UIFramwork::UIManager;

class FreeTaskWindowTest : public TableWindowTest {
 protected:
  FreeTaskWindowTest() { realFreeTaskWindow = true; }
  void SetUp() override {
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* key : {ModeItem::kFreeModePlayedKey, Game::Domino::FreeTaskBar::kBarPlayedKey,
                            Game::Domino::FreeTaskBar::kBubblePlayedKey})
      engine::PlayerPrefs::DeleteKey(key);
  }
  static int32_t Language() {
    return static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  }
  // Three tasks from `firstId` on; a task's names hold another language before its own.
  static T::FindGameTaskRsp Offer(int32_t firstId, bool checkSelected, bool forceRefresh, const std::string& words) {
    T::FindGameTaskRsp rsp;
    rsp.set_command(Dic::FindGameTask);
    rsp.set_result(Dic::Success);
    rsp.set_checkselected(checkSelected);
    rsp.set_forcerefresh(forceRefresh);
    for (int i = 0; i < 3; ++i) {
      T::GameTaskInfo* t = rsp.add_selectabletaskinfos();
      t->set_id(firstId + i);
      t->set_type(i + 1);
      auto* other = t->add_displayname();
      other->set_languageid(Language() + 7);
      other->set_content("lain");
      auto* own = t->add_displayname();
      own->set_languageid(Language());
      own->set_content(words + " " + std::to_string(i + 1));
      if (i == 2) {  // a second text in the same language: the first one counts
        auto* later = t->add_displayname();
        later->set_languageid(Language());
        later->set_content("later words");
      }
      auto* r = t->add_reward();
      r->set_goodsid(1);
      r->set_count(1500 * (i + 1));
    }
    return rsp;
  }
  DominoFreeTaskWindow* Window() const { return UIManager::Instance().GetWindw<DominoFreeTaskWindow>(); }
  FreeTaskItem* Card(int i) const { return Window() ? Window()->items[i].Get() : nullptr; }
  // The free grade drawn over the first row of the Domino list.
  ModeItem* FreeGrade() const {
    auto* modes = UIManager::Instance().GetWindw<ModeSelectWindow>();
    if (!modes || modes->items().empty() || !modes->items()[0].Get()) return nullptr;
    ModeItem* first = modes->items()[0]->GetComponent<ModeItem>();
    return first ? first->coverItem.Get() : nullptr;
  }
  // Opens the free-task window through the hall's Domino list.
  void OpenFromTheModeList() {
    loopback::HallServerOptions o;
    o.hallToken = core::Settings::Shared()->Get("HallMsgMgr.HallToken").value_or("");
    o.hallSignSalt = core::Settings::Shared()->Get("NetConfig.HallSignSalt").value_or("");
    o.assignedGrade = 5;  // the service seats free-mode players in the task grade
    script->hall().SetOptions(o);
    T::GameTaskFreeGradeStatusPub open;
    open.set_command(Dic::GameTaskFreeGradeStatusPub);
    auto* s = open.add_freegradestatuses();
    s->set_gameid(10021);
    s->set_opened(true);
    Push(kHallMsg, Dic::GameTaskFreeGradeStatusPub, open);
    // What the hall's Domino button opens.
    auto* modes = UIManager::Instance().PopUpWindow<ModeSelectWindow>();
    ASSERT_NE(modes, nullptr);
    modes->ShowModes(GameID::DOMINO);
    Frame();
    ModeItem* free = FreeGrade();
    ASSERT_NE(free, nullptr);
    ASSERT_TRUE(free->gameObject()->activeInHierarchy());
    Tap(free->button.Get());
    // The grade answer sends the task query (check first) on the hall connection.
    ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, Dic::FindGameTask) >= 1; }));
    const auto asked = Requests(kHallMsg, Dic::FindGameTask, 1);
    EXPECT_EQ(Raw(asked.back()), "1: 21001\n2: 10021\n3: 1\n");
    Push(kHallMsg, Dic::FindGameTask, Offer(40, true, false, "Win games"));
    ASSERT_NE(Window(), nullptr);
    Run(1.0f);  // the content enters after 0.2 s and its clip plays 0.5 s
  }
};

TEST_F(FreeTaskWindowTest, TheCardsOfThePackedWindowShowTheOfferAndAreDrawn) {
  OpenFromTheModeList();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->gameId, 10021);
  EXPECT_TRUE(InDomino());  // the empty table stands behind
  const char* modes[] = {"Easy", "Normal", "Hard"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    FreeTaskItem* card = Card(i);
    ASSERT_NE(card, nullptr);
    // The card is the template's own component on its task button.
    EXPECT_EQ(card->gameObject()->name(), "task" + std::to_string(i) + "Button");
    ASSERT_NE(card->desText.Get(), nullptr);
    ASSERT_NE(card->goldText.Get(), nullptr);
    ASSERT_NE(card->modeText.Get(), nullptr);
    EXPECT_EQ(card->desText->text(), "Win games " + std::to_string(i + 1));
    EXPECT_EQ(card->lang_des, "Win games " + std::to_string(i + 1));
    EXPECT_EQ(card->goldText->text(), VantHelper::OptimizeMoney(1500 * (i + 1)));
    EXPECT_EQ(card->modeText->text(), modes[i]);
  }

  Run(2.5f);  // the grade answer's toast is gone
  auto shot = testsupport::Screenshot("domino_free_task_cards");
  ASSERT_NE(shot, nullptr);
  // Each face keeps its colour beside its texts; the texts are drawn as the cards hold them.
  const engine::Color32 faces[] = {{41, 140, 82, 255}, {46, 97, 184, 255}, {143, 51, 158, 255}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    FreeTaskItem* card = Card(i);
    const engine::RectInt r = testsupport::ScreenRectOf(card);
    const engine::Color32 p = shot->GetPixel32(r.x + r.width / 10, r.y + r.height / 2);
    EXPECT_LT(std::abs(p.r - faces[i].r) + std::abs(p.g - faces[i].g) + std::abs(p.b - faces[i].b), 30)
        << int(p.r) << "," << int(p.g) << "," << int(p.b);
    EXPECT_TRUE(testsupport::DrawsText(card->desText.Get(), "Win games " + std::to_string(i + 1),
                                       testsupport::Ink::LighterThan(200)));
    EXPECT_TRUE(testsupport::DrawsText(card->goldText.Get(), VantHelper::OptimizeMoney(1500 * (i + 1)),
                                       testsupport::Ink::LighterThan(170)));
    EXPECT_TRUE(testsupport::DrawsText(card->modeText.Get(), modes[i], testsupport::Ink::LighterThan(200)));
  }
  auto* data = Window()->WindowObject->GetComponent<Game::Hall::DominoFreeTaskWindowDataComponent>();
  ASSERT_NE(data, nullptr);
  const engine::RectInt change = testsupport::ScreenRectOf(data->ChangeRoomButton.Get());
  const engine::Color32 orange = shot->GetPixel32(change.x + 4, change.y + change.height / 2);
  EXPECT_LT(std::abs(orange.r - 242) + std::abs(orange.g - 153) + std::abs(orange.b - 38), 30)
      << int(orange.r) << "," << int(orange.g) << "," << int(orange.b);
  EXPECT_TRUE(testsupport::DrawsText(data->ChangeRoomTextPro.Get(), "Other tasks", testsupport::Ink::LighterThan(200)));
}

TEST_F(FreeTaskWindowTest, TappingChangeAndACardAsksTheServiceAndTheChosenTaskEntersItsRoom) {
  OpenFromTheModeList();
  DominoFreeTaskWindow* w = Window();
  ASSERT_NE(w, nullptr);
  auto* data = w->WindowObject->GetComponent<Game::Hall::DominoFreeTaskWindowDataComponent>();
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->ChangeRoomTextPro.Get(), nullptr);

  // Other tasks: the query names the current ones, and the new offer reaches the cards.
  Tap(data->ChangeRoomButton.Get());
  const auto again = Requests(kHallMsg, Dic::FindGameTask, 2);
  EXPECT_EQ(Raw(again.back()), "1: 21001\n2: 10021\n4: 1\n5: \"()*\"\n");
  Push(kHallMsg, Dic::FindGameTask, Offer(50, false, true, "Play"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Card(i)->desText->text(), "Play " + std::to_string(i + 1));
  // While the refresh clip plays a tap chooses nothing; after it the second card is chosen.
  Tap(data->task1Button.Get());
  Run(0.5f);
  Tap(data->task1Button.Get());
  const auto chose = Requests(kHallMsg, Dic::ChooseGameTask, 1);
  EXPECT_EQ(Raw(chose.back()), "1: 21002\n2: 10021\n3: 51\n");
  EXPECT_EQ(FramesOf(kHallMsg, Dic::ChooseGameTask), 1u);

  // The choice: the window goes, the bar enters in the middle of the real table and then asks
  // for the free room.
  T::ChooseGameTaskRsp ok;
  ok.set_command(Dic::ChooseGameTask);
  ok.set_result(Dic::Success);
  ok.set_gameid(10021);
  ok.set_taskid(51);
  *ok.mutable_taskinfo() = Offer(50, false, true, "Play").selectabletaskinfos(1);
  ok.set_completeprogress(0);
  ok.set_thresholdcount(6);
  Push(kHallMsg, Dic::ChooseGameTask, ok);
  EXPECT_EQ(Window(), nullptr);
  ASSERT_NE(table(), nullptr);
  Game::Domino::FreeTaskBar* bar = table()->freeTaskBar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->desText->text(), "Play 2<color=#54eb49ff> (0/6)</color>");
  Run(1.7f);
  D::EnterRoomReq enter;
  ASSERT_TRUE(enter.ParseFromString(Requests(kDominoMsg, KorvelDomino::Domino::EnterRoom, 1).back()));
  EXPECT_EQ(enter.grade(), 5);
  EXPECT_EQ(enter.roomid(), 0);
}

// At a free-mode table between games, the bar's swap asks the service to reselect; its answer
// leaves the room and the new offer opens the window again, its cards filled.
TEST_F(FreeTaskWindowTest, TheBarsSwapBetweenGamesBringsTheWindowBackWithANewOffer) {
  D::RoomInfo room = Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Prepare, Dic::RoomGold);
  room.set_activitytype(2);
  Enter(room);
  Frame();
  Game::Domino::FreeTaskBar* bar = table() ? table()->freeTaskBar.Get() : nullptr;
  ASSERT_NE(bar, nullptr);
  Run(1.5f);  // the bar's entrance is over
  Tap(bar->refreshButton.Get());
  EXPECT_EQ(Raw(Requests(kDominoMsg, Dic::ReselectGameTask, 1).back()), "1: 21007\n");
  EXPECT_EQ(Window(), nullptr);
  T::ReselectGameTaskRsp ok;
  ok.set_command(Dic::ReselectGameTask);
  ok.set_result(Dic::Success);
  PushDomino(Dic::ReselectGameTask, ok);
  // Neither a check nor a refresh: the offer comes through the pop-up queue.
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, Dic::FindGameTask) >= 1; }));
  EXPECT_EQ(Raw(Requests(kHallMsg, Dic::FindGameTask, 1).back()), "1: 21001\n2: 10021\n");
  Push(kHallMsg, Dic::FindGameTask, Offer(60, false, false, "Swap"));
  ASSERT_TRUE(Until([&] { return Window() != nullptr && Window()->Visible; }));
  Run(1.0f);
  EXPECT_EQ(Window()->gameId, 10021);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(Card(i), nullptr);
    EXPECT_EQ(Card(i)->gameTaskInfo->id(), 60 + i);
    EXPECT_EQ(Card(i)->desText->text(), "Swap " + std::to_string(i + 1));
  }
}

}  // namespace
}  // namespace dominotest
